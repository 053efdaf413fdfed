#pragma once

#include <string_view>

namespace synthese {

// The order in which computers and programs are listed, as a French reader
// expects: UTF-8 names compared through the one fold (text/Fold.h: é, È and e
// alike, œ as oe; Latin, Greek and Cyrillic letters), other characters by
// their code; names alike so far then keep the order of their exact text, so
// the order is total.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace synthese
