#pragma once

#include <string>
#include <string_view>
#include <vector>

// Fields of the report's CSV lines read back: Synthese's memory and journal.
namespace synthese::csv_fields {

// Appends a field exactly as it is: in double quotes (inner ones doubled)
// when it holds ';', '"', CR or LF. No formula guard: for files read back.
void Append(std::string& out, std::string_view field);

// The fields of one line (without its end), unquoted; false when a quoted
// field is not closed or is followed by anything but ';'.
bool Split(std::string_view line, std::vector<std::string>& fields);

// How many fields Split would give; 0 when it would fail.
std::size_t CountFields(std::string_view line);

}  // namespace synthese::csv_fields
