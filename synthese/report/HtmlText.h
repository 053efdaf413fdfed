#pragma once

#include "synthese/share/Cp1252.h"

#include <string>
#include <string_view>

// Inventory bytes are in code page 1252; the page is UTF-8, and nothing read
// from a share may ever be taken as markup.
namespace synthese {

// Decodes as Cp1252ToUtf8 does and escapes & < > " ', so the result is safe both as
// element text and inside a quoted attribute value.
void AppendHtmlText(std::string& out, std::string_view cp1252);
std::string HtmlText(std::string_view cp1252);

}  // namespace synthese
