#include "synthese/Arguments.h"

#include "synthese/messages/Messages.h"

#include <algorithm>

namespace synthese {

namespace {

constexpr std::size_t MaxDigits = 5;  // some 270 years of days: any real age fits
constexpr int MaxDays = 99999;
constexpr int MaxReaders = 64;        // beyond, a share gains nothing and the server suffers

bool Wanted(const std::string& argument, std::initializer_list<const char*> names)
{
    return std::find(names.begin(), names.end(), argument) != names.end();
}

// The value that follows an option, which must be there.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& i, const std::string& what)
{
    if (i + 1 == arguments.size())
        throw UsageError(messages::MissingValue(arguments[i], what));
    return arguments[++i];
}

int NumberIn(const std::string& option, const std::string& text, const std::string& what, int least, int most)
{
    if (text.empty() || text.size() > MaxDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw UsageError(messages::BadValue(option, what, text));
    const int number = std::stoi(text);
    if (number < least || number > most)
        throw UsageError(messages::BadValue(option, what, text));
    return number;
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (Wanted(argument, {"--help", "-h", "--aide"})) {
            parsed.action = Arguments::Action::Help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.action = Arguments::Action::Version;
            return parsed;
        }
        if (argument == "--jours") {
            // Below a day, every inventory would count as old.
            const std::string& what = messages::DaysNumber;
            parsed.oldAfterDays = NumberIn(argument, ValueOf(arguments, i, what), what, 1, MaxDays);
        } else if (argument == "--lectures") {
            const std::string& what = messages::ReadersNumber;
            parsed.readers =
                static_cast<unsigned>(NumberIn(argument, ValueOf(arguments, i, what), what, 1, MaxReaders));
        } else if (argument == "--attendus" || argument == "--interdits") {
            std::string& file = argument == "--attendus" ? parsed.requiredRules : parsed.forbiddenRules;
            if (!file.empty())
                throw UsageError(messages::GivenTwice(argument));
            file = ValueOf(arguments, i, messages::ARulesFile);
            if (file.empty())
                throw UsageError(messages::BadValue(argument, messages::ARulesFile, file));
        } else if (argument == "--strict") {
            parsed.strict = true;
        } else if (!argument.empty() && argument.front() == '-') {
            throw UsageError(messages::UnknownOption(argument));
        } else if (argument.empty()) {
            throw UsageError(messages::EmptyFolderName);
        } else if (folders.size() == 2) {
            throw UsageError(messages::OneFolderTooMany(argument));
        } else {
            folders.push_back(argument);
        }
    }
    if (folders.size() < 2)
        throw UsageError(folders.empty() ? messages::NoFolders : messages::NoReportFolder);
    parsed.inventoryFolder = folders[0];
    parsed.reportFolder = folders[1];
    return parsed;
}

}  // namespace synthese
