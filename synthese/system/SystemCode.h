#pragma once

#include "common/files/Moves.h"

#include <string>

// A failed system call's error code: errno on Linux, GetLastError() on Windows.
namespace synthese::folder {

using SystemCode = files::Code;
constexpr SystemCode Success = files::Success;

// The cause in French words, then the number.
std::string Reason(SystemCode code);

}  // namespace synthese::folder
