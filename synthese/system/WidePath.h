#pragma once

#include "synthese/system/WideText.h"

#include <string>

#include <windows.h>

namespace synthese::folder {

// Paths of the report's files for the system's wide calls, which have no
// 260-character limit of their own. The report folder is as the command line
// gives it, in the ANSI code page; the names joined to it are ASCII.
inline std::wstring WidePath(const std::string& path)
{
    return wide::FromBytes(path, CP_ACP);
}

}  // namespace synthese::folder
