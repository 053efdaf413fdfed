#pragma once

#include <string_view>

namespace synthese {

// The byte with an ASCII capital letter lowered; any other byte as it is.
char AsciiLower(char c);

// The order in which computers and programs are listed, as a French reader
// expects: UTF-8 names compared letter by letter without accents or case
// (é, È and e alike, œ as oe, ß as ss; Latin, Greek and Cyrillic letters),
// other characters by their code; names alike so far then keep the order of
// their exact text, so the order is total.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace synthese
