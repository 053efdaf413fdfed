#include "recensement/inventory/UninstallScan.h"

#include "recensement/platform/Registry.h"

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

// Appends the rows of one view; n counts the entry rows already in the table.
// False when the view has no uninstall key that opens.
bool ReadView(registry::Api& api, std::uint32_t view, InventoryTable& table, int& n)
{
    TRegistry uninstall(api);
    uninstall.SetRootKey(registry::LocalMachine);
    uninstall.SetView(view);
    // Read-only: an ordinary logon may read the key but never open it for writing.
    if (!uninstall.OpenKeyReadOnly(UninstallKeyPath))
        return false;
    // A key that opens but will not list its subkeys would export as an empty inventory.
    const std::optional<TKeyNames> subKeys = uninstall.GetKeyNames();
    if (!subKeys)
        throw ERegistryException(OpenFailedMessage(UninstallKeyPath));

    for (const std::u16string& subKey : *subKeys) {
        // Opened by name under the open uninstall key, as enumerated: a name
        // outside the code page, or one that makes the whole path too long, still opens.
        TRegistry entry(api);
        entry.SetRootKey(uninstall.CurrentKey());
        entry.SetView(view);
        if (!entry.OpenKeyReadOnly(subKey))
            continue;
        const std::optional<TStrings> values = entry.GetValueNames();
        if (!values)
            continue;
        const auto displayName = FindName(*values, DisplayNameValue);
        const auto uninstallString = FindName(*values, UninstallStringValue);
        if (!displayName || !uninstallString)
            continue;
        // Written one by one on purpose: when the command fails to read, the
        // name already stands in row n + 1 while the row count stays put.
        table.SetCell(0, n + 1, entry.ReadString(*displayName));
        table.SetCell(1, n + 1, entry.ReadString(*uninstallString));
        table.SetRowCount(n + 2);
        ++n;
    }
    return true;
}

}  // namespace

void ReadUninstallEntries(registry::Api& api, InventoryTable& table)
{
    ReadUninstallEntries(api, table, {0});
}

void ReadUninstallEntries(registry::Api& api, InventoryTable& table, const std::vector<std::uint32_t>& views)
{
    int n = 0;
    bool anyOpened = false;
    // A system where one view never had a program installed may lack that
    // view's key: the other view still holds the whole inventory.
    for (const std::uint32_t view : views)
        anyOpened = ReadView(api, view, table, n) || anyOpened;
    if (!anyOpened)
        throw ERegistryException(OpenFailedMessage(UninstallKeyPath));
}
