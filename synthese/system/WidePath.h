#pragma once

#include "synthese/system/WideText.h"

#include <string>

#include <windows.h>

namespace synthese::folder {

// Paths for the system's wide calls, which have no 260-character limit of
// their own and take any character: Synthese's paths are UTF-8, the command
// line's included (see console::Arguments), so a folder named in any script
// opens, whatever the ANSI code page.
inline std::wstring WidePath(const std::string& path)
{
    return wide::FromBytes(path, CP_UTF8);
}

}  // namespace synthese::folder
