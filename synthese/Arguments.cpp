#include "synthese/Arguments.h"

#include <algorithm>

namespace synthese {

namespace {

constexpr std::size_t MaxDayDigits = 5;  // some 270 years: any real age fits
constexpr int MaxReaders = 64;            // beyond, a share gains nothing and the server suffers

std::optional<int> Number(const std::string& text)
{
    if (text.empty() || text.size() > MaxDayDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

}  // namespace

std::optional<Arguments> ParseArguments(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--jours") {
            if (i + 1 == arguments.size())
                return std::nullopt;
            const auto days = Number(arguments[++i]);
            if (!days)
                return std::nullopt;
            parsed.oldAfterDays = *days;
        } else if (arguments[i] == "--lectures") {
            const auto readers = i + 1 == arguments.size() ? std::nullopt : Number(arguments[++i]);
            if (!readers || *readers < 1 || *readers > MaxReaders)
                return std::nullopt;
            parsed.readers = static_cast<unsigned>(*readers);
        } else if (arguments[i] == "--attendus" || arguments[i] == "--interdits") {
            std::string& file = arguments[i] == "--attendus" ? parsed.requiredRules : parsed.forbiddenRules;
            if (i + 1 == arguments.size() || arguments[i + 1].empty() || !file.empty())
                return std::nullopt;
            file = arguments[++i];
        } else if (arguments[i] == "--strict") {
            parsed.strict = true;
        } else if (arguments[i].empty() || arguments[i].front() == '-') {
            return std::nullopt;  // an unknown option, or an empty folder name
        } else {
            folders.push_back(arguments[i]);
        }
    }
    if (folders.size() != 2)
        return std::nullopt;
    parsed.inventoryFolder = folders[0];
    parsed.reportFolder = folders[1];
    return parsed;
}

}  // namespace synthese
