#include "synthese/HtmlText.h"

namespace synthese {

namespace {

// The characters of 0x80 to 0x9F, where 1252 differs from Latin-1; 0 where it defines none.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr char32_t ReplacementCharacter = 0xFFFD;

char32_t CodePoint(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char16_t mapped = Windows1252High[byte - 0x80];
    return mapped != 0 ? mapped : ReplacementCharacter;
}

// Every code point of 1252 lies below U+10000: at most three bytes.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view cp1252)
{
    std::string utf8;
    utf8.reserve(cp1252.size());
    for (const char byte : cp1252)
        AppendUtf8(utf8, CodePoint(static_cast<unsigned char>(byte)));
    return utf8;
}

void AppendHtmlText(std::string& out, std::string_view cp1252)
{
    // The five characters that matter are ASCII, and 1252 is one byte per
    // character, so escaping byte by byte while decoding is exact.
    for (const char byte : cp1252) {
        switch (byte) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: AppendUtf8(out, CodePoint(static_cast<unsigned char>(byte)));
        }
    }
}

std::string HtmlText(std::string_view cp1252)
{
    std::string html;
    AppendHtmlText(html, cp1252);
    return html;
}

}  // namespace synthese
