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

}  // namespace synthese
