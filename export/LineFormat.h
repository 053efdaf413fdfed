#pragma once

#include <string_view>

// The export file's line format, which Synthese reads back: cells joined by a
// separator, each line ended by CR LF, nothing quoted.
namespace line_format {

inline constexpr char Separator = ';';
inline constexpr std::string_view LineEnd = "\r\n";

}  // namespace line_format
