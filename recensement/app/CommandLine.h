#pragma once

#include <string_view>

// How many arguments follow the program's own path on a command line. Pieces
// are separated by runs of characters 1 to 32; double quotes group blanks into
// a piece and are dropped; "" where a piece would begin is skipped; counting
// stops at the first piece that comes out empty.
int ArgumentCount(std::string_view commandLine);
