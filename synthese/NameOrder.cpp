/*
 * Orders names without regard to the case of A to Z, and falls back on the bytes only when that
 * leaves two names equal.
 */
#include "synthese/NameOrder.h"

#include <algorithm>

namespace synthese {

namespace {

unsigned char Folded(char c)
{
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool NameLess(std::string_view a, std::string_view b)
{
    const auto folded = [](char x, char y) { return Folded(x) < Folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded))
        return false;
    // Different spellings never tie: "PC1" comes before "pc1", as 'P' is 0x50 and 'p' is 0x70.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace synthese
