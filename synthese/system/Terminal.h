#pragma once

#include <cstdio>

namespace synthese::console {

// Whether the stream goes to a terminal or a Windows console, where a person
// may be watching; not to a file, a pipe or the null device.
bool IsTerminal(std::FILE* stream);

}  // namespace synthese::console
