#include "inventory/UninstallScan.h"

#include "platform/Registry.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

const std::string DisplayNameValue = "DisplayName";
const std::string UninstallStringValue = "UninstallString";

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The registry's own spelling of a value name, found whatever its case.
std::optional<std::string> FindName(const TStrings& names, const std::string& wanted)
{
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return SameText(name, wanted);
    });
    return found == names.end() ? std::nullopt : std::optional<std::string>(*found);
}

std::string OpenFailedMessage(const std::string& path)
{
    return "Echec \xE0 l'ouverture de la cl\xE9 '" + path + "'";
}

}  // namespace

void ReadUninstallEntries(registry::Api& api, InventoryTable& table)
{
    TRegistry reg(api);
    reg.SetRootKey(registry::LocalMachine);
    // Read-only: an ordinary logon may read the key but never open it for writing.
    if (!reg.OpenKeyReadOnly(UninstallKeyPath))
        throw ERegistryException(OpenFailedMessage(UninstallKeyPath));

    const TStrings subKeys = reg.GetKeyNames();
    int n = 0;
    for (const std::string& subKey : subKeys) {
        if (!reg.OpenKeyReadOnly(UninstallKeyPath + "\\" + subKey))
            continue;
        const TStrings values = reg.GetValueNames();
        const auto displayName = FindName(values, DisplayNameValue);
        const auto uninstallString = FindName(values, UninstallStringValue);
        if (!displayName || !uninstallString)
            continue;
        // Written one by one on purpose: when the command fails to read, the
        // name already stands in row n + 1 while the row count stays put.
        table.SetCell(0, n + 1, reg.ReadString(*displayName));
        table.SetCell(1, n + 1, reg.ReadString(*uninstallString));
        table.SetRowCount(n + 2);
        ++n;
    }
}
