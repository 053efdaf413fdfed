#pragma once

#include <string>
#include <string_view>

// How names compare when people, not bytes, decide what is alike. Text is UTF-8.
namespace text {

// The byte with an ASCII capital letter lowered; any other byte as it is.
char AsciiLower(char c);

// The one fold: letters lowered and stripped of their accents (é, È and e
// alike), ligatures read as two letters (œ as oe, ß as ss), for Latin, Greek
// and Cyrillic; any other character as itself. -1, 0 or 1 as a comes before,
// with or after b once folded, comparing folded characters by their code.
int CompareFolded(std::string_view a, std::string_view b);

// Text through the same fold, in UTF-8, for matching; a byte that starts no
// character is kept as it is.
std::string Folded(std::string_view text);

// Text with its letters lowered and nothing else changed (é stays é, É becomes é),
// as Windows compares computer names: two names are one computer's when these are equal.
std::string CaseFolded(std::string_view text);

}  // namespace text
