#pragma once

#include <string>
#include <string_view>

// Inventory bytes are in code page 1252; the page is UTF-8, and nothing read
// from a share may ever be taken as markup.
namespace synthese {

// Each byte as the character 1252 gives it; the five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Decodes as above and escapes & < > " ', so the result is safe both as
// element text and inside a quoted attribute value.
void AppendHtmlText(std::string& out, std::string_view cp1252);
std::string HtmlText(std::string_view cp1252);

}  // namespace synthese
