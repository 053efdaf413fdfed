# embed_file(TARGET SOURCE FILE...): each FILE (from the source folder) becomes, at build
# time, <build folder>/embedded/<name>.inc, the bytes of the file as the body of an array
# initializer, which SOURCE (a source of TARGET) includes by that name. A change to the
# file rebuilds SOURCE alone.
function(embed_file target source)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(generated)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    add_custom_command(OUTPUT ${folder}/${name}.inc
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${folder}/${name}.inc
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
      COMMENT "Embedding ${file}"
      VERBATIM)
    list(APPEND generated ${folder}/${name}.inc)
  endforeach()
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PRIVATE ${folder})
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source} PROPERTIES OBJECT_DEPENDS "${generated}")
endfunction()
