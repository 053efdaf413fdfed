#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters a reader cannot see in a name: controls (C0, DEL, C1, NEL among
// them), the marks and overrides that turn the direction of writing, the line
// and paragraph separators, and the invisible ones (zero-width characters,
// soft hyphen, fillers, invisible operators, tags).
// "PC-\u202EATPMOC" shows as "PC-COMPTA"; an escape sequence clears a
// terminal; a line end forges a log line.
namespace synthese {

// Whether the UTF-8 text holds one of them.
bool HoldsHiddenCharacter(std::string_view text);

// The text with each of them written as an escape ("\x1B", "\u202E"): what
// a console or a log may show without being steered. Backslashes stay as they
// are, for the paths of Windows: a name spelling an escape moves nothing.
// Past `most` characters (an escape counting as the characters it shows),
// the rest is left out and "…" says so.
std::string ShownPlainly(std::string_view text, std::size_t most = std::string_view::npos);

}  // namespace synthese
