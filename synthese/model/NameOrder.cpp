/*
 * Orders names by CompareFolded, and by their exact bytes when that finds them equal.
 */
#include "synthese/model/NameOrder.h"

#include "common/text/Fold.h"

#include <algorithm>

namespace synthese {

bool NameLess(std::string_view a, std::string_view b)
{
    const int folded = text::CompareFolded(a, b);
    if (folded != 0)
        return folded < 0;
    // Compared as unsigned: where char is signed, bytes from 0x80 up would sort before ASCII.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace synthese
