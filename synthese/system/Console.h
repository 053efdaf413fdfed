#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace synthese::console {

// Writes UTF-8 text to stdout or stderr so that it reads right where it goes:
// a Windows console shows it as text, a Linux terminal or pipe gets the
// UTF-8, a redirected Windows stream gets it in the console's output code
// page (the OEM one by default), which PowerShell and cmd read it in.
void Write(std::FILE* stream, std::string_view utf8Text);

// The program's arguments after its name: argv's bytes on Linux; on Windows
// the command line's own UTF-16 in UTF-8, since argv holds it in the ANSI
// code page, which cannot name a folder in another script.
std::vector<std::string> Arguments(int argc, char** argv);

}  // namespace synthese::console
