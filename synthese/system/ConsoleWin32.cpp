#include "synthese/system/Console.h"

#include "text/Utf8.h"
#include "synthese/system/WideText.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace synthese::console {

namespace {

// Synthese's texts are UTF-8, but a folder path from the command line is in
// the ANSI code page: a byte that starts no well-formed UTF-8 sequence is
// taken as an ANSI character, so such a path shows right inside a message.
std::wstring Readable(std::string_view text)
{
    std::wstring out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text::SequenceLength(text, at);
        out += wide::FromBytes(text.substr(at, std::max<std::size_t>(length, 1)), length ? CP_UTF8 : CP_ACP);
        at += std::max<std::size_t>(length, 1);
    }
    return out;
}

}  // namespace

void Write(std::FILE* stream, std::string_view utf8Text)
{
    std::fflush(stream);
    const std::wstring wide = Readable(utf8Text);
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
