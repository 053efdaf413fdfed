#include "synthese/report/HtmlText.h"

namespace synthese {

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
        default: AppendCp1252AsUtf8(out, byte);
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
