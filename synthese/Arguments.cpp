#include "synthese/Arguments.h"

#include "synthese/messages/Messages.h"

#include "common/text/Utf8.h"

#include <algorithm>
#include <optional>

namespace synthese {

namespace {

constexpr std::size_t MaxDigits = 5;  // some 270 years of days: any real age fits
constexpr int MaxDays = 99999;
constexpr int MaxReaders = 64;        // beyond, a share gains nothing and the server suffers
constexpr int MaxLargestInventory = 1024;  // MiB: a few files of it read at once still fit a 32-bit process
constexpr std::size_t MaxAddress = 2048;   // what browsers and Windows' paths take without trouble

bool Wanted(const std::string& argument, std::initializer_list<const char*> names)
{
    return std::find(names.begin(), names.end(), argument) != names.end();
}

// One argument as typed: an option's name and, for "--name=value", its value.
struct Option {
    std::string name;
    std::optional<std::string> attached;
};

Option Read(const std::string& argument)
{
    const std::size_t equals = argument.find('=');
    if (argument.compare(0, 2, "--") != 0 || equals == std::string::npos)
        return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The value of an option: after its '=', or the argument that follows, which must be there.
std::string ValueOf(const std::vector<std::string>& arguments, std::size_t& i, const Option& option,
                    const std::string& what)
{
    if (option.attached)
        return *option.attached;
    if (i + 1 == arguments.size())
        throw UsageError(messages::MissingValue(option.name, what));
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

// An address the digest and its mail give as a line of their own: UTF-8 text with no control
// character (C0, DEL, C1) and no line or paragraph separator, that no reader sees break or act.
bool IsOneLineAddress(const std::string& address)
{
    if (address.size() > MaxAddress || !text::IsUtf8(address))
        return false;
    for (std::size_t at = 0; at < address.size();) {
        const char32_t code = text::NextCodePoint(address, at);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029)
            return false;
    }
    return true;
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& arguments)
{
    Arguments parsed;
    std::vector<std::string> folders;
    std::optional<int> days, old, retire, changes;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (Wanted(argument, {"--help", "-h", "--aide", "/?"})) {
            parsed.action = Arguments::Action::Help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.action = Arguments::Action::Version;
            return parsed;
        }
        const Option option = Read(argument);
        const std::string& name = option.name;
        if (Wanted(name, {"--jours", "--ancien", "--retrait", "--changements"})) {
            // Below a day, every inventory would count as old.
            const std::string& what = messages::DaysNumber;
            std::optional<int>& delay = name == "--jours" ? days : name == "--ancien" ? old
                                                              : name == "--retrait" ? retire : changes;
            delay = NumberIn(name, ValueOf(arguments, i, option, what), what, 1, MaxDays);
        } else if (name == "--lectures") {
            const std::string& what = messages::ReadersNumber;
            parsed.options.readers =
                static_cast<unsigned>(NumberIn(name, ValueOf(arguments, i, option, what), what, 1, MaxReaders));
        } else if (name == "--taille-max") {
            const std::string& what = messages::MebibytesNumber;
            parsed.options.largestInventoryMebibytes = static_cast<unsigned>(
                NumberIn(name, ValueOf(arguments, i, option, what), what, 1, MaxLargestInventory));
        } else if (name == "--attendus" || name == "--interdits") {
            std::string& file = name == "--attendus" ? parsed.requiredRules : parsed.forbiddenRules;
            if (!file.empty())
                throw UsageError(messages::GivenTwice(name));
            file = ValueOf(arguments, i, option, messages::ARulesFile);
            if (file.empty())
                throw UsageError(messages::BadValue(name, messages::ARulesFile, file));
        } else if (name == "--adresse-rapport") {
            const std::string& what = messages::AnAddress;
            std::string address = ValueOf(arguments, i, option, what);
            if (!IsOneLineAddress(address))
                throw UsageError(messages::BadValue(name, what, address));
            parsed.options.reportAddress = std::move(address);  // empty: the page's path, as without it
        } else if (name == "--strict" || name == "--strict-nouveaux") {
            if (option.attached)
                throw UsageError(messages::NoValueExpected(argument));
            (name == "--strict" ? parsed.strict : parsed.strictOnNew) = true;
        } else if (!argument.empty() && argument.front() == '-') {
            throw UsageError(messages::UnknownOption(argument));
        } else if (argument.empty()) {
            throw UsageError(folders.empty() ? messages::EmptyInventoryFolderName : messages::EmptyReportFolderName);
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
    Options& chosen = parsed.options;
    chosen.oldAfterDays = old.value_or(days.value_or(chosen.oldAfterDays));
    chosen.retireAfterDays = retire.value_or(days.value_or(chosen.retireAfterDays));
    chosen.changesDays = changes.value_or(days.value_or(chosen.changesDays));
    return parsed;
}

}  // namespace synthese
