/*
 * Checks, decodes and encodes UTF-8. One strict decoder, Sequence, settles what is well formed;
 * the validity test, the length query and the stepping decoder rest on it, so they agree on
 * malformed input. Positions are byte offsets, and the caller must keep them below the text's size
 * because the lead byte is read unchecked.
 */
#include "common/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at text[at] and its code point, or 0.
std::size_t Sequence(std::string_view text, std::size_t at, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards only values past U+10FFFF, so
    // these leads fall through to 0, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; the subtraction cannot wrap while at
    // lies inside the text.
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte & 0x3F);
    }
    // The lead byte does not rule these out: E0 80 80 gives 0, below 0x800; ED A0 80 gives the
    // surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text)
{
    char32_t code = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Most text is ASCII: 32 bytes, then eight, at a time while no high bit is set.
        std::uint64_t words[4] = {};
        // memcpy because the text may not be aligned for 64-bit reads. Byte order is irrelevant,
        // since the mask tests the top bit of every byte.
        while (text.size() - at >= sizeof words &&
               (std::memcpy(words, text.data() + at, sizeof words),
                ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0))
            at += sizeof words;
        std::uint64_t eight = 0;
        while (text.size() - at >= sizeof eight &&
               (std::memcpy(&eight, text.data() + at, sizeof eight), (eight & 0x8080808080808080ULL) == 0))
            at += sizeof eight;
        if (at == text.size())
            break;
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Sequence(text, at, code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    char32_t code = 0;
    return Sequence(text, at, code);
}

char32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    char32_t code = 0;
    const std::size_t length = Sequence(text, at, code);
    // Moving by at least one byte lets a loop over malformed text end: E9 41 gives U+FFFD, then
    // 'A'.
    at += std::max<std::size_t>(length, 1);
    return length == 0 ? Replacement : code;
}

}  // namespace text
