#include "synthese/model/Rules.h"

#include "synthese/messages/Messages.h"
#include "common/text/Cp1252.h"
#include "common/text/Utf8.h"

#include <algorithm>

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

void CheckPattern(std::string_view pattern, std::uint64_t number)
{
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
        patterns.emplace_back(line);
    }
    return patterns;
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
