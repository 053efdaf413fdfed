/*
 * Converts text with two calls to the system: the first, given no output, counts the units needed,
 * and the second fills a string of that size. ToUtf8 and ToCodePage share ToBytes and differ only
 * in the code page.
 */
#include "synthese/system/WideText.h"

#include <windows.h>

namespace synthese::wide {

namespace {

std::string ToBytes(std::wstring_view text, UINT codePage)
{
    // The system calls reject a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    std::string out(static_cast<std::size_t>(
                        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), static_cast<int>(out.size()), nullptr,
                        nullptr);
    return out;
}

}  // namespace

std::wstring FromBytes(std::string_view text, unsigned codePage)
{
    if (text.empty())
        return {};
    // With an explicit length the view needs no final null, and none is counted in the result.
    const int length = static_cast<int>(text.size());
    std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0)),
                     L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string ToUtf8(std::wstring_view text)
{
    return ToBytes(text, CP_UTF8);
}

std::string ToCodePage(std::wstring_view text, unsigned codePage)
{
    return ToBytes(text, codePage);
}

}  // namespace synthese::wide
