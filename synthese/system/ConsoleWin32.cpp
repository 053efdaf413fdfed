#include "synthese/system/Console.h"

#include "common/text/Utf8.h"
#include "synthese/system/WideText.h"

#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <string>

namespace synthese::console {

namespace {

// Synthese's texts are UTF-8; a byte that starts no well-formed UTF-8
// sequence is taken as an ANSI character all the same, so that a text from
// elsewhere in that code page still shows right inside a message.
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

// Redirected text goes in the console's output code page (the OEM one, 850 in France,
// unless chcp or PowerShell's [Console]::OutputEncoding changed it): PowerShell decodes a
// program's output with it, cmd's "type" and "more" show a file in it, and Windows' own
// console tools write their redirected output so. Without a console, the OEM code page.
UINT RedirectedCodePage()
{
    const UINT console = GetConsoleOutputCP();
    return console ? console : GetOEMCP();
}

}  // namespace

void Write(std::FILE* stream, std::string_view utf8Text)
{
    std::fflush(stream);
    const std::wstring wide = Readable(utf8Text);
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) {
        const std::string bytes = wide::ToCodePage(wide, RedirectedCodePage());
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
        std::fflush(stream);
        return;
    }
    // The console's own code page is usually the OEM one (850 in France): give it the text, not the bytes.
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

std::vector<std::string> Arguments(int argc, char** argv)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count),
                                                             &LocalFree);
    if (!wide)  // no memory for it: the ANSI ones still name most folders
        return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(wide::ToUtf8(wide.get()[i]));
    return arguments;
}

}  // namespace synthese::console
