#pragma once

#include <string>
#include <string_view>

// Nothing read from a share may ever be taken as markup.
namespace synthese {

// The UTF-8 text with & < > " ' escaped, so the result is safe both as
// element text and inside a quoted attribute value.
void AppendHtmlText(std::string& out, std::string_view text);
std::string HtmlText(std::string_view text);

}  // namespace synthese
