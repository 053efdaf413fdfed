#include "synthese/report/HtmlText.h"

namespace synthese {

void AppendHtmlText(std::string& out, std::string_view text)
{
    // The five characters that matter are ASCII, and no byte of a UTF-8
    // multi-byte sequence is ASCII, so escaping byte by byte is exact.
    for (const char byte : text) {
        switch (byte) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += byte;
        }
    }
}

std::string HtmlText(std::string_view text)
{
    std::string html;
    AppendHtmlText(html, text);
    return html;
}

void AppendJsonText(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\\') {
            out += "\\\\";
        } else if (code < 0x20 || byte == '&' || byte == '<' || byte == '>' || byte == '"' || byte == '\'') {
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 15];
        } else {
            out += byte;
        }
    }
    out += '"';
}

}  // namespace synthese
