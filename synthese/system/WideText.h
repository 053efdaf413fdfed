#pragma once

#include <string>
#include <string_view>

// Windows only: between Synthese's UTF-8 and the system's UTF-16 and ANSI code page.
namespace synthese::wide {

// codePage: CP_UTF8 or CP_ACP. Bytes that do not decode become U+FFFD.
std::wstring FromBytes(std::string_view text, unsigned codePage);
// UTF-16 as given by the system; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
// In the code page given; what it cannot hold becomes its default character.
std::string ToCodePage(std::wstring_view text, unsigned codePage);

}  // namespace synthese::wide
