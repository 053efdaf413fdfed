#pragma once

#include <string>
#include <string_view>

// Nothing read from a share may ever be taken as markup.
namespace synthese {

// The UTF-8 text with & < > " ' escaped, so the result is safe both as
// element text and inside a quoted attribute value.
void AppendHtmlText(std::string& out, std::string_view text);
std::string HtmlText(std::string_view text);

// The UTF-8 text as a JSON string, quotes included, for the data the page's
// script draws from. Besides what JSON itself needs escaped (the quote, the
// backslash, control characters), & < > " ' become \u escapes: the data sits
// in a script element, which a "</script" in a name would otherwise close.
void AppendJsonText(std::string& out, std::string_view text);

}  // namespace synthese
