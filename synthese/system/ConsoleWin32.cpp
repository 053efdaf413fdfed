#include "synthese/system/Console.h"

#include "synthese/system/WideText.h"

#include <io.h>
#include <windows.h>

#include <string>

namespace synthese::console {

void Write(std::FILE* stream, std::string_view utf8Text)
{
    std::fflush(stream);
    const std::wstring wide = wide::FromBytes(utf8Text, CP_UTF8);
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) {
        const std::string ansi = wide::ToAnsi(wide);  // redirected: where a script's log expects it
        std::fwrite(ansi.data(), 1, ansi.size(), stream);
        std::fflush(stream);
        return;
    }
    // The console's own code page is usually the OEM one (850 in France): give it the text, not the bytes.
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace synthese::console
