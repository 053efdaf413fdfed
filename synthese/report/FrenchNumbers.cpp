/*
 * Formats counts for French text: thousands set apart, and the word form that agrees with the
 * number.
 */
#include "synthese/report/FrenchNumbers.h"

namespace synthese {

std::string Grouped(std::uint64_t number, std::string_view separator)
{
    std::string digits = std::to_string(number);
    // From the right, so positions still to come stay valid: 1234567 is cut at 4, then at 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, separator);
    return digits;
}

std::string_view Plural(std::uint64_t count, std::string_view one, std::string_view many)
{
    return count > 1 ? many : one;
}

}  // namespace synthese
