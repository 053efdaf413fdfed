#include "common/text/Fold.h"

#include "common/text/Utf8.h"

#include <cstdint>

namespace text {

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

// A text's characters as compared, one at a time.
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

    // Where the next character starts in the text, and whether it starts a well-formed one.
    std::size_t At() const { return at_; }
    bool Pending() const { return !pending_.empty(); }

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

// The lower-case letter of a capital, accents kept; any other code point as it is.
char32_t LowerCase(char32_t code)
{
    if ((code >= 0xC0 && code <= 0xDE && code != 0xD7) ||  // Latin-1, but ×
        (code >= 0x391 && code <= 0x3AB && code != 0x3A2) ||  // Greek
        (code >= 0x410 && code <= 0x42F))                   // Cyrillic
        return code + 0x20;
    if (code >= 0x400 && code <= 0x40F)
        return code + 0x50;
    if (code == 0x178)
        return 0xFF;
    // Latin Extended-A pairs capitals and small letters, in two runs; ı and ĸ have no capital.
    if ((code >= 0x100 && code <= 0x137 && code != 0x130) || (code >= 0x14A && code <= 0x177))
        return code | 1;
    if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E))
        return (code & 1) ? code + 1 : code;
    return code;
}

}  // namespace

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int CompareFolded(std::string_view a, std::string_view b)
{
    // Names sorted together mostly share their start ("PC-COMPTA-0"): each
    // character folds alone, and alike ASCII characters alike.
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same] && static_cast<unsigned char>(a[same]) < 0x80)
        ++same;
    FoldedText left(a.substr(same)), right(b.substr(same));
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

std::string Folded(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    FoldedText characters(text);
    for (;;) {
        const std::size_t start = characters.At();
        const bool whole = characters.Pending() || start == text.size() || SequenceLength(text, start) > 0;
        char32_t code = 0;
        if (!characters.Next(code))
            return folded;
        if (whole)
            AppendUtf8(folded, code);
        else
            folded += text[start];
    }
}

std::string CaseFolded(std::string_view text)
{
    std::string lowered;
    lowered.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char byte = text[at];
        if (static_cast<unsigned char>(byte) < 0x80 || SequenceLength(text, at) == 0) {
            lowered += AsciiLower(byte);
            ++at;
            continue;
        }
        AppendUtf8(lowered, LowerCase(NextCodePoint(text, at)));
    }
    return lowered;
}

}  // namespace text
