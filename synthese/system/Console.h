#pragma once

#include <cstdio>
#include <string_view>

namespace synthese::console {

// Writes UTF-8 text to stdout or stderr so that it reads right where it goes:
// a Windows console shows it as text, a Linux terminal or pipe gets the
// UTF-8, a redirected Windows stream gets it in the ANSI code page, as the
// system's own tools write there.
void Write(std::FILE* stream, std::string_view utf8Text);

}  // namespace synthese::console
