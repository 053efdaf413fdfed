#pragma once

#include "files/Moves.h"

#include <string>

// The one move that puts a file in place on Windows, for both programs.
namespace files::win32 {

// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): the file
// replaces the one there, and the move is on the disk when the call returns.
// Success, or GetLastError().
Code MoveReplacing(const std::wstring& from, const std::wstring& to);

// Paths in the ANSI code page, as Recensement holds them.
Code MoveReplacingAnsi(const std::string& from, const std::string& to);

}  // namespace files::win32
