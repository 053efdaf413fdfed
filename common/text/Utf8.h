#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8, the one encoding of every text inside Synthese: what it reads is
// decoded into it, what it writes is encoded from it.
namespace text {

// Whether text is well-formed UTF-8: no stray or missing continuation byte,
// no overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// One code point appended in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// The length of the well-formed sequence that starts at text[at], 0 when none does.
std::size_t SequenceLength(std::string_view text, std::size_t at);

// The code point that starts at text[at], moving at past it. A byte that does
// not start a well-formed sequence gives U+FFFD and moves by one.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace text
