#include "recensement/export/StaleTemporaries.h"

#include "common/text/Fold.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return text::AsciiLower(static_cast<char>(x)) == text::AsciiLower(static_cast<char>(y));
           });
}

bool Digits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "<base>.<digits>-<digits>.tmp", as the export names its temporary files. The
// search's pattern is looser (it also meets short names and other shapes): the
// name itself decides. The share's file system ignores case, so this does too.
bool IsTemporaryOf(std::string_view name, std::string_view base)
{
    const std::string_view suffix = ".tmp";
    if (name.size() < base.size() + 1 + suffix.size() || !SameTextIgnoringCase(name.substr(0, base.size()), base) ||
        name[base.size()] != '.' || !SameTextIgnoringCase(name.substr(name.size() - suffix.size()), suffix))
        return false;
    const std::string_view run = name.substr(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
    const auto dash = run.find('-');
    return dash != std::string_view::npos && Digits(run.substr(0, dash)) && Digits(run.substr(dash + 1));
}

}  // namespace

void RemoveStaleTemporaries(files::Api& files, const std::string& fileName)
{
    const std::size_t slash = fileName.rfind('\\');
    const std::string folder = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
    const std::string base = fileName.substr(folder.size());
    const std::uint64_t now = files.Now();
    for (const files::FoundFile& found : files.FindFiles(fileName + ".*-*.tmp")) {
        // A time ahead of this computer's clock (the server's may differ) is never old.
        if (IsTemporaryOf(found.name, base) && found.lastWrite < now && now - found.lastWrite > StaleAfter)
            files.Delete(folder + found.name);
    }
}
