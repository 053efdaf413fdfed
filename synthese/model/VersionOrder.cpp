#include "synthese/model/VersionOrder.h"

namespace synthese {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view WithoutPrefix(std::string_view version)
{
    if (version.size() > 1 && (version[0] == 'v' || version[0] == 'V') && IsDigit(version[1]))
        version.remove_prefix(1);
    return version;
}

// The next run of digits, or of anything else, taken off the front of text.
std::string_view NextPart(std::string_view& text)
{
    const bool digits = IsDigit(text.front());
    std::size_t size = 1;
    while (size < text.size() && IsDigit(text[size]) == digits)
        ++size;
    const std::string_view part = text.substr(0, size);
    text.remove_prefix(size);
    return part;
}

// Numbers of any length, without converting them: leading zeros aside, the
// longer is the larger, and two of one length compare as text.
int CompareNumbers(std::string_view a, std::string_view b)
{
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b)
{
    a = WithoutPrefix(a);
    b = WithoutPrefix(b);
    while (!a.empty() && !b.empty()) {
        const std::string_view x = NextPart(a);
        const std::string_view y = NextPart(b);
        const bool numbers = IsDigit(x.front()) && IsDigit(y.front());
        const int order = numbers ? CompareNumbers(x, y) : x.compare(y);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
}

bool VersionLess(std::string_view a, std::string_view b)
{
    const int order = CompareVersions(a, b);
    return order != 0 ? order < 0 : a < b;
}

}  // namespace synthese
