#include "synthese/model/NameOrder.h"

#include "synthese/share/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace synthese {

namespace {

// Each character of a block as compared: a letter in lower case, without its
// accent; anything else (×, ÷, ·, the unassigned) as itself, and the
// ligatures below apart. Made from the characters' canonical decompositions,
// plus the letters that have none (ø as o, ł as l, đ as d...); й stays a
// letter of its own, as in Russian.
struct FoldedBlock {
    char32_t first;
    std::u16string_view letters;  // one per code point from first on
};

constexpr FoldedBlock Blocks[] = {
    {0x00C0,  // Latin-1 letters, then Latin Extended-A
              u"aaaaaaÆceeeeiiiidnooooo×ouuuuyÞß"
              u"aaaaaaæceeeeiiiidnooooo÷ouuuuyþy"
              u"aaaaaaccccccccddddeeeeeeeeeegggg"
              u"gggghhhhiiiiiiiiiiĲĳjjkkklllllll"
              u"lllnnnnnnnnnooooooŒœrrrrrrssssss"
              u"ssttttttuuuuuuuuuuuuwwyyyzzzzzzs"},
    {0x0386,  // Greek
              u"α·εηι΋ο΍υωιαβγδεζηθικλμνξοπρ΢στυ"
              u"φχψωιυαεηιυαβγδεζηθικλμνξοπρσστυ"
              u"φχψωιυουω"},
    {0x0400,  // Cyrillic
              u"ееђгєѕііјљњћкиуџабвгдежзийклмноп"
              u"рстуфхцчшщъыьэюяабвгдежзийклмноп"
              u"рстуфхцчшщъыьэюяееђгєѕііјљњћкиуџ"},
};

// Letters read as two.
struct Ligature {
    char32_t code;
    std::string_view letters;
};

constexpr Ligature Ligatures[] = {
    {0x00C6, "ae"}, {0x00DE, "th"}, {0x00DF, "ss"}, {0x00E6, "ae"}, {0x00FE, "th"},
    {0x0132, "ij"}, {0x0133, "ij"}, {0x0152, "oe"}, {0x0153, "oe"},
};

// A name's characters as compared, one at a time.
class FoldedText {
public:
    explicit FoldedText(std::string_view text) : text_(text) {}

    // The next character as compared; false at the end.
    bool Next(char32_t& code)
    {
        if (!pending_.empty()) {
            code = static_cast<unsigned char>(pending_.front());
            pending_.remove_prefix(1);
            return true;
        }
        if (at_ == text_.size())
            return false;
        const char byte = text_[at_];
        if (static_cast<unsigned char>(byte) < 0x80) {  // most names are ASCII: no decoding
            ++at_;
            code = static_cast<unsigned char>(AsciiLower(byte));
            return true;
        }
        code = Fold(NextCodePoint(text_, at_));
        return true;
    }

private:
    char32_t Fold(char32_t code)
    {
        for (const Ligature& ligature : Ligatures)
            if (ligature.code == code) {
                pending_ = ligature.letters.substr(1);
                return static_cast<unsigned char>(ligature.letters.front());
            }
        for (const FoldedBlock& block : Blocks)
            if (code >= block.first && code - block.first < block.letters.size())
                return block.letters[code - block.first];
        return code;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string_view pending_;  // the rest of a ligature
};

// -1, 0 or 1 as a comes before, with or after b once folded.
int CompareFolded(std::string_view a, std::string_view b)
{
    FoldedText left(a), right(b);
    for (;;) {
        char32_t x = 0, y = 0;
        const bool more = left.Next(x);
        if (more != right.Next(y))
            return more ? 1 : -1;
        if (!more)
            return 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
}

}  // namespace

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NameLess(std::string_view a, std::string_view b)
{
    const int folded = CompareFolded(a, b);
    if (folded != 0)
        return folded < 0;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace synthese
