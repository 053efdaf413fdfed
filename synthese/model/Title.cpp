#include "synthese/model/Title.h"

namespace synthese {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanksBack(std::string_view text, std::size_t end)
{
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return end;
}

// Where the parenthesised groups that close text[0, end) begin: end when there
// are none. A group starts a word and its brackets balance.
std::size_t TrailingGroupsStart(std::string_view text, std::size_t end)
{
    std::size_t start = end;
    for (;;) {
        const std::size_t close = SkipBlanksBack(text, start);
        if (close == 0 || text[close - 1] != ')')
            return start;
        std::size_t open = close - 1;
        int depth = 0;
        for (;; --open) {
            if (text[open] == ')')
                ++depth;
            else if (text[open] == '(' && --depth == 0)
                break;
            if (open == 0)
                return start;  // unbalanced
        }
        if (open > 0 && !IsBlank(text[open - 1]))
            return start;  // "x(64)" is a word, not a group
        start = open;
    }
}

bool IsVersionWord(std::string_view word)
{
    std::size_t digits = 0;
    if (word.size() > 1 && (word[0] == 'v' || word[0] == 'V'))
        digits = 1;
    if (digits >= word.size() || !IsDigit(word[digits]))
        return false;
    for (std::size_t i = digits + 1; i + 1 < word.size(); ++i)
        if (word[i] == '.' && IsDigit(word[i - 1]) && IsDigit(word[i + 1]))
            return true;
    return false;
}

}  // namespace

TitleAndVersion SplitTitle(std::string_view name)
{
    const std::size_t groups = TrailingGroupsStart(name, name.size());
    const std::size_t wordEnd = SkipBlanksBack(name, groups);
    std::size_t wordStart = wordEnd;
    while (wordStart > 0 && !IsBlank(name[wordStart - 1]))
        --wordStart;
    std::size_t before = SkipBlanksBack(name, wordStart);
    if (before == 0 || !IsVersionWord(name.substr(wordStart, wordEnd - wordStart)))
        return {std::string(name), {}};

    // A lone '-' before the version goes with it, unless it is all the title would keep.
    if (name[before - 1] == '-' && (before == 1 || IsBlank(name[before - 2]))) {
        const std::size_t beforeDash = SkipBlanksBack(name, before - 1);
        if (beforeDash > 0)
            before = beforeDash;
    }
    std::string title(name.substr(0, before));
    std::size_t after = groups;
    while (after < name.size() && IsBlank(name[after]))
        ++after;
    if (after < name.size()) {
        title += ' ';
        title += name.substr(after);
    }
    return {std::move(title), std::string(name.substr(wordStart, wordEnd - wordStart))};
}

}  // namespace synthese
