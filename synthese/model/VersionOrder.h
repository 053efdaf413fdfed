#pragma once

#include <string_view>

namespace synthese {

// Compares two versions as people write them. Returns <0, 0 or >0.
// - The release numbers at the front ("14.38.33135") compare as numbers,
//   part by part ("14.38" after "14.4"); missing parts are zeros, so "2",
//   "2.0" and "2.0.0" are one release, as are "2024.001" and "2024.1".
// - A pre-release marker just after them ("121.0b5", "5.1.0-rc1",
//   "6.0-beta2", "3.2.0.dev3") makes the version older than the same release
//   without it; among pre-releases dev < a, alpha, ea < b, beta < c, rc, pre,
//   preview, then by their number.
// - Whatever else follows compares run by run, digits as numbers, any other
//   text as text, the shorter first ("1.1.1" < "1.1.1a" < "1.1.1b").
// A leading 'v' or 'V' is spelling.
int CompareVersions(std::string_view a, std::string_view b);

// A total order for listing: CompareVersions, then the text itself, so
// "2024.001" comes before "2024.1" every time.
bool VersionLess(std::string_view a, std::string_view b);

// Whether the version carries a pre-release marker (see CompareVersions).
bool IsPreRelease(std::string_view version);

}  // namespace synthese
