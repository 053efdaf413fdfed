#include "synthese/share/InventoryFolder.h"

#include "synthese/model/NameOrder.h"

#include <algorithm>

namespace synthese {

namespace {

constexpr std::string_view Extension = ".csv";

std::string_view WithoutExtension(std::string_view fileName)
{
    return fileName.substr(0, fileName.size() - Extension.size());
}

}  // namespace

bool IsInventoryName(std::string_view fileName)
{
    if (fileName.size() < Extension.size())
        return false;
    const std::string_view end = fileName.substr(fileName.size() - Extension.size());
    return std::equal(end.begin(), end.end(), Extension.begin(),
                      [](char c, char wanted) { return AsciiLower(c) == wanted; });
}

std::string ComputerName(std::string_view fileName)
{
    return std::string(WithoutExtension(fileName));
}

std::vector<folder::Entry> SelectInventories(std::vector<folder::Entry> entries)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const folder::Entry& entry) {
                                     return entry.kind == folder::Kind::Directory || !IsInventoryName(entry.name);
                                 }),
                  entries.end());
    std::sort(entries.begin(), entries.end(), [](const folder::Entry& a, const folder::Entry& b) {
        return NameLess(WithoutExtension(a.name), WithoutExtension(b.name));
    });
    return entries;
}

}  // namespace synthese
