#pragma once

#include <cstdint>
#include <string>

// A failed system call's error code: errno on Linux, GetLastError() on Windows.
namespace synthese::folder {

using SystemCode = std::uint32_t;
constexpr SystemCode Success = 0;

// The cause in French words, then the number.
std::string Reason(SystemCode code);

// Someone else holds the file for a moment (a reader of the share, a virus
// scanner, an indexer): trying again shortly may succeed.
bool IsBusy(SystemCode code);

}  // namespace synthese::folder
