#include "synthese/model/Rules.h"

#include "synthese/messages/Messages.h"
#include "common/text/Cp1252.h"
#include "common/text/Utf8.h"

#include <algorithm>
#include <cstring>

namespace synthese {

namespace {

// Notepad's "Unicode": two bytes a character, which no pattern can be read from.
bool IsUtf16(std::string_view bytes)
{
    if (bytes.size() < 2)
        return false;
    const auto first = static_cast<unsigned char>(bytes[0]), second = static_cast<unsigned char>(bytes[1]);
    return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// Characters, not bytes: an accent counts once.
std::size_t CharacterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void CheckPattern(std::string_view pattern, std::uint64_t number)
{
    if (CharacterCount(pattern) > MaxPatternCharacters)
        throw RuleLineError(number, messages::RuleTooLong);
    for (const char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            throw RuleLineError(number, messages::RuleControlCharacter);
    }
    if (pattern.find("\uFFFD") != std::string_view::npos)
        throw RuleLineError(number, messages::RuleUndefinedCharacter);
    if (pattern.find_first_not_of('*') == std::string_view::npos)
        throw RuleLineError(number, messages::RuleOnlyStars);
}

}  // namespace

std::vector<std::string> ParseRulePatterns(std::string_view bytes)
{
    if (IsUtf16(bytes))
        throw RuleLineError(1, messages::RuleUtf16);
    std::string decoded;
    if (bytes.substr(0, 3) == "\uFEFF")
        decoded = bytes.substr(3);
    else if (text::IsUtf8(bytes))
        decoded = bytes;
    else
        decoded = text::Cp1252ToUtf8(bytes);

    std::vector<std::string> patterns;
    std::string_view rest = decoded;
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
        if (patterns.size() == MaxRules)
            throw RuleLineError(number, messages::TooManyRules);
        patterns.emplace_back(line);
    }
    return patterns;
}

Pattern::Literal::Literal(std::string_view part) : text(part), border(part.size(), 0)
{
    for (std::size_t i = 1, k = 0; i < part.size(); ++i) {
        while (k > 0 && part[i] != part[k])
            k = border[k - 1];
        if (part[i] == part[k])
            ++k;
        border[i] = k;
    }
}

// Where the part first occurs in text, in one pass over text (Knuth, Morris
// and Pratt): a search that starts again at each place would cost the text's
// length times the part's on a text made to almost match it.
std::size_t Pattern::Literal::FindIn(std::string_view within) const
{
    const char* const begin = within.data();
    const char* const end = begin + within.size();
    std::size_t k = 0;
    for (const char* t = begin; t != end; ++t) {
        if (k == 0) {  // nothing matched yet: straight to the part's first character
            t = static_cast<const char*>(std::memchr(t, text[0], static_cast<std::size_t>(end - t)));
            if (!t)
                return std::string_view::npos;
        }
        while (k > 0 && *t != text[k])
            k = border[k - 1];
        if (*t == text[k] && ++k == text.size())
            return static_cast<std::size_t>(t - begin) + 1 - text.size();
    }
    return std::string_view::npos;
}

Pattern::Pattern(std::string_view pattern)
{
    const std::size_t first = pattern.find('*');
    starred_ = first != std::string_view::npos;
    if (!starred_) {
        head_ = pattern;
        return;
    }
    const std::size_t last = pattern.rfind('*');
    head_ = pattern.substr(0, first);
    tail_ = pattern.substr(last + 1);
    std::string_view middle = pattern.substr(first + 1, last - first);
    while (!middle.empty()) {
        const std::size_t star = middle.find('*');
        if (star > 0)
            middle_.emplace_back(middle.substr(0, star));
        middle.remove_prefix(star + 1);
    }
}

bool Pattern::Matches(std::string_view text) const
{
    // The first literal part must start the text and the last end it; each
    // one between is taken at its first place after the one before, which
    // leaves the most room to the rest, and is sought once.
    if (!starred_)
        return text == head_;
    if (text.size() < head_.size() + tail_.size() || text.compare(0, head_.size(), head_) != 0 ||
        text.compare(text.size() - tail_.size(), tail_.size(), tail_) != 0)
        return false;
    std::string_view rest = text.substr(head_.size(), text.size() - head_.size() - tail_.size());
    for (const Literal& part : middle_) {
        const std::size_t at = part.FindIn(rest);
        if (at == std::string_view::npos)
            return false;
        rest.remove_prefix(at + part.text.size());
    }
    return true;
}

bool PatternMatches(std::string_view pattern, std::string_view text)
{
    return Pattern(pattern).Matches(text);
}

}  // namespace synthese
