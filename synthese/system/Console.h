#pragma once

#include <cstdio>
#include <string_view>

namespace synthese::console {

// Writes cp1252 text to stdout or stderr so that it reads right where it goes:
// a Windows console shows it as text, a Linux terminal or pipe gets UTF-8, a
// redirected Windows stream gets the bytes as they are.
void Write(std::FILE* stream, std::string_view cp1252Text);

}  // namespace synthese::console
