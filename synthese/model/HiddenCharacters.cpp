#include "synthese/model/HiddenCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace synthese {

namespace {

bool IsHidden(std::uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) ||      // C0, DEL, C1
           code == 0x200E || code == 0x200F ||                      // direction marks
           (code >= 0x202A && code <= 0x202E) ||                    // embeddings and overrides
           (code >= 0x2066 && code <= 0x2069) ||                    // isolates
           (code >= 0x200B && code <= 0x200D) || code == 0x2060 ||  // zero-width characters
           code == 0xFEFF ||
           code == 0x2028 || code == 0x2029 ||                      // line and paragraph separators
           code == 0x00AD || code == 0x034F || code == 0x061C ||    // soft hyphen, grapheme joiner, Arabic mark
           code == 0x115F || code == 0x1160 || code == 0x3164 ||    // Hangul fillers
           code == 0xFFA0 || code == 0x180E ||                      // half-width filler, Mongolian separator
           (code >= 0x2061 && code <= 0x2064) ||                    // invisible operators
           (code >= 0x206A && code <= 0x206F) ||                    // deprecated format characters
           (code >= 0xE0000 && code <= 0xE007F);                    // tags
}

// The code of the UTF-8 sequence at text[at] and its length; a byte that
// starts no well-formed sequence stands for itself, one byte long (a stray
// 0x85 or 0x9B is a line end or an escape to a terminal of 8-bit text).
std::uint32_t CodeAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        length = 1;
        return first;
    }
    std::uint32_t code = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 1;
            return first;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return code;
}

}  // namespace

bool HoldsHiddenCharacter(std::string_view text)
{
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length)
        if (IsHidden(CodeAt(text, at, length)))
            return true;
    return false;
}

std::string ShownPlainly(std::string_view text, std::size_t most)
{
    std::string shown;
    shown.reserve(std::min(text.size(), most));
    std::size_t length = 0, characters = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const std::uint32_t code = CodeAt(text, at, length);
        const bool hidden = IsHidden(code);
        char escape[12];
        if (hidden)
            std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(code));
        const std::string_view written = hidden ? std::string_view(escape) : text.substr(at, length);
        // An escape counts as the characters it shows, and is never cut in two.
        const std::size_t width = hidden ? written.size() : 1;
        if (characters + width > most)
            return shown + "…";
        shown += written;
        characters += width;
    }
    return shown;
}

}  // namespace synthese
