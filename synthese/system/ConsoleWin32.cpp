#include "synthese/system/Console.h"

#include <io.h>
#include <windows.h>

#include <string>

namespace synthese::console {

void Write(std::FILE* stream, std::string_view cp1252Text)
{
    std::fflush(stream);
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) {
        std::fwrite(cp1252Text.data(), 1, cp1252Text.size(), stream);  // redirected: the bytes as they are
        std::fflush(stream);
        return;
    }
    // The console's own code page is usually the OEM one (850 in France): give it the text, not the bytes.
    const int size = static_cast<int>(cp1252Text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(1252, 0, cp1252Text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(1252, 0, cp1252Text.data(), size, wide.data(), static_cast<int>(wide.size()));
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace synthese::console
