#pragma once

#include <string_view>

namespace synthese {

// Compares two versions part by part: runs of digits as numbers ("14.38"
// after "14.4"), any other run as text; a leading 'v' or 'V' is spelling.
// Returns <0, 0 or >0; 0 also for the same numbers spelt differently
// ("2024.001" and "2024.1"), which are the same release.
int CompareVersions(std::string_view a, std::string_view b);

// A total order for listing: CompareVersions, then the text itself, so
// "2024.001" comes before "2024.1" every time.
bool VersionLess(std::string_view a, std::string_view b);

}  // namespace synthese
