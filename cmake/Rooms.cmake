# A room is one folder of the sources built as one library, and it links only the
# rooms below it. Its headers are included by their path from the top of the sources
# ("synthese/model/Title.h"), yet the top of the sources is on no include path: that
# would show every room to every other. Each room's include path holds instead a folder
# of its own in the build tree, with one link to the room's folder, so that a header
# is found only by the room itself and the rooms that link it: an include that runs
# back up a floor fails to build.
#
#   add_room(TARGET FOLDER folder [FILES header...] [INTERFACE] SOURCES ... LINKS ...)
#
# FILES shows only those headers of the folder (for a room whose folder holds other
# rooms); INTERFACE makes a room of headers alone.
function(add_room target)
  cmake_parse_arguments(PARSE_ARGV 1 room "INTERFACE" "FOLDER" "FILES;SOURCES;LINKS")
  set(door ${CMAKE_BINARY_DIR}/rooms/${target})
  if(room_FILES)
    set(shown)
    foreach(file ${room_FILES})
      list(APPEND shown ${room_FOLDER}/${file})
    endforeach()
  else()
    set(shown ${room_FOLDER})
  endif()
  foreach(path ${shown})
    get_filename_component(parent ${door}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${door}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${door}/${path} SYMBOLIC)
    endif()
  endforeach()

  if(room_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${door})
    target_link_libraries(${target} INTERFACE ${room_LINKS})
    return()
  endif()
  list(TRANSFORM room_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${room_FOLDER}/)
  add_library(${target} STATIC ${room_SOURCES})
  target_include_directories(${target} PUBLIC ${door})
  target_link_libraries(${target} PUBLIC ${room_LINKS})
  target_compile_options(${target} PRIVATE ${warnings} ${size_options})
endfunction()

# Sources that only the Windows build has, added to a room made by add_room.
function(room_windows_sources target folder)
  if(WIN32)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
    target_sources(${target} PRIVATE ${ARGN})
  endif()
endfunction()
