#pragma once

#include "common/files/Moves.h"

#include <string>

// The one move that puts a file in place on Windows, for both programs.
namespace files::win32 {

// MoveFileEx(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): the file
// replaces the one there, and the move is on the disk when the call returns.
// Success, or GetLastError(). Paths in UTF-16, as Synthese holds them.
Code MoveReplacing(const wchar_t* from, const wchar_t* to);

// Paths in the ANSI code page, as Recensement holds them, given to the ANSI call.
Code MoveReplacingAnsi(const std::string& from, const std::string& to);

}  // namespace files::win32
