#include "synthese/share/InventoryFolder.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Dates.h"
#include "synthese/model/HiddenCharacters.h"
#include "synthese/model/NameOrder.h"
#include "common/text/Fold.h"
#include "synthese/system/CanonicalPath.h"
#include "synthese/system/FolderIdentity.h"
#include "synthese/messages/Failures.h"

#include <algorithm>
#include <unordered_map>

namespace synthese {

namespace {

constexpr std::string_view Extension = ".csv";
constexpr std::string_view OfficeLockPrefix = "~$";
constexpr std::string_view CopySuffix = " - copie";
// What Windows refuses in a computer's name beyond what a file name may not hold anyway.
constexpr std::string_view ForbiddenInName = "\\/:*?\"<>| ";

std::string_view WithoutExtension(std::string_view fileName)
{
    return fileName.substr(0, fileName.size() - Extension.size());
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char wanted, char c) { return text::AsciiLower(c) == wanted; });
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "X - Copie" or "X - Copie (N)".
bool IsExplorerCopy(std::string_view name)
{
    if (!name.empty() && name.back() == ')') {
        const std::size_t open = name.rfind(" (");
        if (open != std::string_view::npos && open + 3 < name.size() &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(open) + 2, name.end() - 1, IsDigit))
            name = name.substr(0, open);
    }
    return name.size() > CopySuffix.size() && EndsWithNoCase(name, CopySuffix);
}

// Files whose names differ only by case are one computer's, as Windows sees
// its names: the one the memory follows stays the computer's, so that no
// newcomer hides it on a date; else the newest inventory is (the older name
// was renamed on a share that keeps case), a date in the future counting as
// the run's time. The others are passed over.
void KeepOneFileOfEachComputer(FolderSelection& selection, std::int64_t now, const Followed& followed)
{
    std::vector<folder::Entry>& inventories = selection.inventories;
    std::unordered_map<std::string, std::size_t> kept;  // case-folded computer name -> its file
    std::vector<std::size_t> others;
    std::unordered_map<std::size_t, bool> followedKept;  // a kept file -> whether the memory chose it
    for (std::size_t i = 0; i < inventories.size(); ++i) {
        const auto [found, first] = kept.try_emplace(text::CaseFolded(WithoutExtension(inventories[i].name)), i);
        if (first)
            continue;
        std::size_t other = i;
        const folder::Entry& a = inventories[i];
        const folder::Entry& b = inventories[found->second];
        const bool aFollowed = followed(ComputerName(a.name)), bFollowed = followed(ComputerName(b.name));
        const std::int64_t aDate = AsTheRunDatesIt(a.modified, now), bDate = AsTheRunDatesIt(b.modified, now);
        if (aFollowed != bFollowed ? aFollowed : aDate > bDate || (aDate == bDate && NameLess(a.name, b.name)))
            std::swap(found->second, other);
        others.push_back(other);
        followedKept[found->second] = aFollowed || bFollowed;
    }
    if (others.empty())
        return;
    std::vector<bool> passed(inventories.size(), false);
    for (const std::size_t other : others) {
        const std::size_t keeper = kept.at(text::CaseFolded(WithoutExtension(inventories[other].name)));
        selection.passedOver.push_back({inventories[other].name, followedKept[keeper]
                                                                     ? messages::SameComputerFollowed(inventories[keeper].name)
                                                                     : messages::SameComputerAs(inventories[keeper].name)});
        passed[other] = true;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < inventories.size(); ++i)
        if (!passed[i] && next++ != i)
            inventories[next - 1] = std::move(inventories[i]);
    inventories.resize(next);
}

// Tens of thousands of entries: the order is found on their indices, then
// each entry moved once.
void SortByComputerName(std::vector<folder::Entry>& inventories)
{
    std::vector<std::uint32_t> order(inventories.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return NameLess(WithoutExtension(inventories[a].name), WithoutExtension(inventories[b].name));
    });
    std::vector<folder::Entry> sorted;
    sorted.reserve(inventories.size());
    for (const std::uint32_t i : order)
        sorted.push_back(std::move(inventories[i]));
    inventories = std::move(sorted);
}

}  // namespace

bool IsInventoryName(std::string_view fileName)
{
    return EndsWithNoCase(fileName, Extension);
}

std::string ComputerName(std::string_view fileName)
{
    return std::string(WithoutExtension(fileName));
}

std::optional<std::string> NotAComputerReason(std::string_view fileName)
{
    const std::string_view name = WithoutExtension(fileName);
    if (name.empty())
        return messages::NoComputerName;
    if (name.substr(0, OfficeLockPrefix.size()) == OfficeLockPrefix)
        return messages::OfficeLockFile;
    if (IsExplorerCopy(name))
        return messages::ExplorerCopy;
    if (HoldsHiddenCharacter(name))
        return messages::HiddenCharacterInName;
    if (name.find_first_of(ForbiddenInName) != std::string_view::npos)
        return messages::NotAComputerName;
    return std::nullopt;
}

FolderSelection SelectInventories(std::vector<folder::Entry> entries, std::int64_t now, const Followed& followed)
{
    FolderSelection selection;
    for (auto& entry : entries) {
        if (!IsInventoryName(entry.name))
            continue;
        if (entry.kind == folder::Kind::Directory) {
            // In a computer's file's place, it would leave that computer absent without a word.
            if (!NotAComputerReason(entry.name))
                selection.passedOver.push_back({std::move(entry.name), messages::FolderNamedLikeAnInventory});
            continue;
        }
        if (auto reason = NotAComputerReason(entry.name))
            selection.passedOver.push_back({std::move(entry.name), std::move(*reason)});
        else
            selection.inventories.push_back(std::move(entry));
    }
    KeepOneFileOfEachComputer(selection, now, followed);
    SortByComputerName(selection.inventories);
    std::sort(selection.passedOver.begin(), selection.passedOver.end(),
              [](const PassedOver& a, const PassedOver& b) { return NameLess(a.fileName, b.fileName); });
    return selection;
}

void CheckFoldersApart(const std::string& inventoryFolder, const std::string& reportFolder)
{
    // First by what the folders are, which no spelling hides (a mapped letter, a subst, a UNC path).
    const folder::Lineage inventoryLineage = folder::LineageOf(inventoryFolder);
    const folder::Lineage reportLineage = folder::LineageOf(reportFolder);
    const auto among = [](const folder::Identity& identity, const folder::Lineage& lineage) {
        return std::find(lineage.identities.begin(), lineage.identities.end(), identity) != lineage.identities.end();
    };
    using messages::Overlap;
    if (inventoryLineage.folderExists && reportLineage.folderExists &&
        inventoryLineage.identities.front() == reportLineage.identities.front())
        throw FoldersOverlap(messages::FoldersOverlap(inventoryFolder, reportFolder, Overlap::Same));
    if (inventoryLineage.folderExists && among(inventoryLineage.identities.front(), reportLineage))
        throw FoldersOverlap(messages::FoldersOverlap(inventoryFolder, reportFolder, Overlap::ReportInInventories));
    if (reportLineage.folderExists && among(reportLineage.identities.front(), inventoryLineage))
        throw FoldersOverlap(messages::FoldersOverlap(inventoryFolder, reportFolder, Overlap::InventoriesInReport));
    // Then by their paths, for a folder not there yet.
    const std::string inventories = folder::ComparablePath(inventoryFolder);
    const std::string report = folder::ComparablePath(reportFolder);
    const auto within = [](const std::string& inner, const std::string& outer) {
        return inner.compare(0, outer.size(), outer) == 0;  // both end with a separator
    };
    if (report == inventories)
        throw FoldersOverlap(messages::FoldersOverlap(inventoryFolder, reportFolder, Overlap::Same));
    if (within(report, inventories))
        throw FoldersOverlap(messages::FoldersOverlap(inventoryFolder, reportFolder, Overlap::ReportInInventories));
    if (within(inventories, report))
        throw FoldersOverlap(messages::FoldersOverlap(inventoryFolder, reportFolder, Overlap::InventoriesInReport));
}

}  // namespace synthese
