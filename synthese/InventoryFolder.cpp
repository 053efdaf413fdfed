/*
 * Picks the inventories out of a folder's entries: whatever is not a directory and ends in .csv,
 * in any case, sorted by the name left once the extension is off.
 */
#include "synthese/InventoryFolder.h"

#include "synthese/NameOrder.h"

#include <algorithm>

namespace synthese {

namespace {

constexpr std::string_view Extension = ".csv";

}  // namespace

bool IsInventoryName(std::string_view fileName)
{
    if (fileName.size() < Extension.size())
        return false;
    const std::string_view end = fileName.substr(fileName.size() - Extension.size());
    return std::equal(end.begin(), end.end(), Extension.begin(), [](char c, char wanted) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == wanted;
    });
}

std::string ComputerName(std::string_view fileName)
{
    // Needs a name that IsInventoryName accepted: the last four characters are dropped unchecked.
    // ".csv" alone gives an empty name.
    return std::string(fileName.substr(0, fileName.size() - Extension.size()));
}

std::vector<folder::Entry> SelectInventories(std::vector<folder::Entry> entries)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const folder::Entry& entry) {
                                     return entry.kind == folder::Kind::Directory || !IsInventoryName(entry.name);
                                 }),
                  entries.end());
    // Compared without the extension: "PC.csv" comes before "PC-1.csv", which whole file names
    // would reverse, since '-' sorts before '.'.
    std::sort(entries.begin(), entries.end(), [](const folder::Entry& a, const folder::Entry& b) {
        return NameLess(ComputerName(a.name), ComputerName(b.name));
    });
    return entries;
}

}  // namespace synthese
