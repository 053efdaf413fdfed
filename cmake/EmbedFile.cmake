# Writes the bytes of INPUT to OUTPUT as the body of a C++ array initializer
# ("0x2f,0x2a,..."), so that a source can hold a file of the tree as it is, byte for byte,
# with no tool beyond CMake and the compiler. Run at build time by embed_file().
#
#   cmake -DINPUT=file -DOUTPUT=file.inc -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line, so that a compiler's message points at a readable line.
string(REPEAT "0x..," 16 row)
string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "${bytes}\n")
