#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace synthese {

// Thousands set apart as French writes them ("3 812"), by the separator given:
// a space on a console, a no-break space on the page.
std::string Grouped(std::uint64_t number, std::string_view separator);

// French puts 0 and 1 in the singular.
std::string_view Plural(std::uint64_t count, std::string_view one, std::string_view many);

}  // namespace synthese
