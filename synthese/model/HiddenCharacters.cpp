#include "synthese/model/HiddenCharacters.h"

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
           code == 0xFEFF;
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

std::string ShownPlainly(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const std::uint32_t code = CodeAt(text, at, length);
        if (IsHidden(code)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(code));
            shown += escape;
        } else {
            shown.append(text, at, length);
        }
    }
    return shown;
}

}  // namespace synthese
