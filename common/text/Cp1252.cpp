/*
 * Converts cp1252 to UTF-8 one byte at a time, taking 0x80 to 0x9F from a table and any other byte
 * as its own code point.
 */
#include "common/text/Cp1252.h"

#include "common/text/Utf8.h"

#include <cstdint>

namespace text {

namespace {

// Bytes 0x80 to 0x9F; the rest of cp1252 is Latin-1.
constexpr std::uint16_t High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

void AppendCp1252AsUtf8(std::string& out, char c)
{
    // A plain char may be signed, which would make 0x80 negative and miss the table. As 128 it
    // takes High[0], 0x20AC, written as E2 82 AC.
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : byte);
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        AppendCp1252AsUtf8(out, c);
    return out;
}

}  // namespace text
