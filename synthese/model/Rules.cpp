#include "synthese/model/Rules.h"

#include "synthese/Messages.h"
#include "synthese/share/Cp1252.h"

#include <algorithm>

namespace synthese {

namespace {

// The length of the UTF-8 sequence starting text[at], 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    const auto second = static_cast<unsigned char>(text[at + 1 < text.size() ? at + 1 : at]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90))
        return 0;  // overlong, a surrogate, or past U+10FFFF
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

void CheckPattern(std::string_view pattern, std::uint64_t number)
{
    for (const char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            throw RuleLineError(number, messages::RuleControlCharacter);
    }
    if (pattern.find("\xEF\xBF\xBD") != std::string_view::npos)
        throw RuleLineError(number, messages::RuleUndefinedCharacter);
    if (pattern.find_first_not_of('*') == std::string_view::npos)
        throw RuleLineError(number, messages::RuleOnlyStars);
}

// What the letters U+00C0 to U+00FF become; nullptr for the signs × and ÷ and for þ.
constexpr const char* Latin1Folds[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", nullptr, "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", nullptr, "y",
};

const char* FoldOf(std::uint32_t code)
{
    if (code >= 0xC0 && code <= 0xFF)
        return Latin1Folds[code - 0xC0];
    switch (code) {
    case 0x152: case 0x153: return "oe";
    case 0x160: case 0x161: return "s";
    case 0x178: return "y";
    case 0x17D: case 0x17E: return "z";
    default: return nullptr;
    }
}

std::uint32_t CodePoint(std::string_view sequence)
{
    if (sequence.size() == 1)
        return static_cast<unsigned char>(sequence[0]);
    std::uint32_t code = static_cast<unsigned char>(sequence[0]) & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code = code << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return code;
}

}  // namespace

std::vector<std::string> ParseRulePatterns(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        throw RuleLineError(1, messages::RuleUtf16);
    std::string text;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        text = bytes.substr(3);
    else if (IsUtf8(bytes))
        text = bytes;
    else
        text = Cp1252ToUtf8(bytes);

    std::vector<std::string> patterns;
    std::string_view rest = text;
    for (std::uint64_t number = 1; !rest.empty(); ++number) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        CheckPattern(line, number);
        patterns.emplace_back(line);
    }
    return patterns;
}

std::string FoldForRules(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8Length(utf8, at), 1);
        const std::string_view sequence = utf8.substr(at, length);
        at += length;
        const char* fold = length > 1 ? FoldOf(CodePoint(sequence)) : nullptr;
        if (fold)
            folded += fold;
        else if (length == 1 && sequence[0] >= 'A' && sequence[0] <= 'Z')
            folded += static_cast<char>(sequence[0] - 'A' + 'a');
        else
            folded += sequence;
    }
    return folded;
}

bool PatternMatches(std::string_view pattern, std::string_view text)
{
    // On a mismatch, the last '*' takes one more character and the rest is tried again.
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace synthese
