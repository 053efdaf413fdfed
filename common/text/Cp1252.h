#pragma once

#include <string>
#include <string_view>

namespace text {

// cp1252 text as UTF-8; the five bytes cp1252 leaves undefined become U+FFFD.
std::string Cp1252ToUtf8(std::string_view text);

// One cp1252 character (one byte) appended as UTF-8.
void AppendCp1252AsUtf8(std::string& out, char byte);

}  // namespace text
