#pragma once

#include <string_view>

namespace synthese {

// The byte with an ASCII capital letter lowered; any other byte as it is.
char AsciiLower(char c);

// The order in which computers and programs are listed: ASCII letters compared
// without case, as a Windows administrator reads names; names that differ
// only in case then keep their byte order, so the order is total.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace synthese
