#pragma once

#include <string>

namespace synthese::folder {

// A folder's path as the system resolves it (links followed, "." and ".."
// gone, the part that does not exist yet kept as given), ending with a
// separator; on Windows in capitals, since names there ignore case. Two folders
// are one when their paths compare equal, and one is inside the other when it
// begins with the other's.
std::string ComparablePath(const std::string& path);

}  // namespace synthese::folder
