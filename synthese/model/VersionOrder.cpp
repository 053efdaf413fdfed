#include "synthese/model/VersionOrder.h"

namespace synthese {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view WithoutPrefix(std::string_view version)
{
    if (version.size() > 1 && (version[0] == 'v' || version[0] == 'V') && IsDigit(version[1]))
        version.remove_prefix(1);
    return version;
}

std::string_view TakeDigits(std::string_view& text)
{
    std::size_t size = 0;
    while (size < text.size() && IsDigit(text[size]))
        ++size;
    const std::string_view digits = text.substr(0, size);
    text.remove_prefix(size);
    return digits;
}

// Numbers of any length, without converting them: leading zeros aside, the
// longer is the larger, and two of one length compare as text. An empty one is zero.
int CompareNumbers(std::string_view a, std::string_view b)
{
    while (!a.empty() && a.front() == '0')
        a.remove_prefix(1);
    while (!b.empty() && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The release numbers at the front of a version and what follows them.
struct Release {
    std::string_view numbers;  // "14.38.33135"; empty when the version does not start with a digit
    std::string_view rest;
};

Release SplitRelease(std::string_view version)
{
    std::size_t end = 0;
    while (end < version.size() && IsDigit(version[end])) {
        while (end < version.size() && IsDigit(version[end]))
            ++end;
        if (end + 1 < version.size() && version[end] == '.' && IsDigit(version[end + 1]))
            ++end;
    }
    return {version.substr(0, end), version.substr(end)};
}

// Part by part, a missing part being zero.
int CompareReleases(std::string_view a, std::string_view b)
{
    while (!a.empty() || !b.empty()) {
        const int order = CompareNumbers(TakeDigits(a), TakeDigits(b));
        if (order != 0)
            return order;
        if (!a.empty())
            a.remove_prefix(1);  // the '.'
        if (!b.empty())
            b.remove_prefix(1);
    }
    return 0;
}

// Ranks: what a release is newer than. Longer words first, so "preview" is not read as "pre".
constexpr int ReleaseRank = 4;
constexpr struct {
    std::string_view word;
    int rank;
} Markers[] = {
    {"preview", 3}, {"alpha", 1}, {"beta", 2}, {"pre", 3}, {"dev", 0}, {"rc", 3}, {"ea", 1},
    {"a", 1},       {"b", 2},     {"c", 3},
};

struct PreRelease {
    int rank = ReleaseRank;
    std::string_view number;  // empty for none, which is zero
    std::string_view rest;    // what follows the marker and its number
};

bool StartsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[i]) != word[i])
            return false;
    return true;
}

// The pre-release marker that rest may start with: one of "-._~" or nothing,
// the word, then its number, with or without a '.' before it. A one-letter
// marker needs its number: "1.1.1a" is a patch after "1.1.1", not a pre-release.
PreRelease ReadPreRelease(std::string_view rest)
{
    std::string_view text = rest;
    if (!text.empty() && std::string_view("-._~").find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    for (const auto& marker : Markers) {
        if (!StartsWithWord(text, marker.word))
            continue;
        std::string_view after = text.substr(marker.word.size());
        if (after.size() > 1 && after[0] == '.' && IsDigit(after[1]))
            after.remove_prefix(1);
        const std::string_view number = TakeDigits(after);
        const bool alone = after.empty() || !IsLetter(after.front());
        if (!number.empty() || (marker.word.size() > 1 && alone))
            return {marker.rank, number, after};
    }
    return {ReleaseRank, {}, rest};
}

// The rule for any other text: runs of digits as numbers, other runs as text, the shorter first.
int CompareRuns(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        const bool numbers = IsDigit(a.front()) && IsDigit(b.front());
        int order = 0;
        if (numbers) {
            order = CompareNumbers(TakeDigits(a), TakeDigits(b));
        } else {
            std::size_t x = 0, y = 0;
            while (x < a.size() && IsDigit(a[x]) == IsDigit(a.front()))
                ++x;
            while (y < b.size() && IsDigit(b[y]) == IsDigit(b.front()))
                ++y;
            order = a.substr(0, x).compare(b.substr(0, y));
            a.remove_prefix(x);
            b.remove_prefix(y);
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b)
{
    const Release x = SplitRelease(WithoutPrefix(a));
    const Release y = SplitRelease(WithoutPrefix(b));
    if (const int order = CompareReleases(x.numbers, y.numbers); order != 0)
        return order;
    const PreRelease p = ReadPreRelease(x.rest);
    const PreRelease q = ReadPreRelease(y.rest);
    if (p.rank != q.rank)
        return p.rank < q.rank ? -1 : 1;
    if (const int order = CompareNumbers(p.number, q.number); order != 0)
        return order;
    return CompareRuns(p.rest, q.rest);
}

bool VersionLess(std::string_view a, std::string_view b)
{
    const int order = CompareVersions(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool IsPreRelease(std::string_view version)
{
    return ReadPreRelease(SplitRelease(WithoutPrefix(version)).rest).rank != ReleaseRank;
}

}  // namespace synthese
