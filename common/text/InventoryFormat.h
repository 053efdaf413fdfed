#pragma once

#include <string_view>

// The inventory file as Recensement writes it and Synthese reads it back:
// cells joined by a separator, each line ended by CR LF, nothing quoted, and
// a first row whose two cells are empty.
namespace inventory_format {

inline constexpr char Separator = ';';
inline constexpr std::string_view LineEnd = "\r\n";
// The first line of every inventory, without its end: the table's header row.
inline constexpr std::string_view HeaderRow = ";";

}  // namespace inventory_format
