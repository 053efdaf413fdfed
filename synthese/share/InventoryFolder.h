#pragma once

#include "synthese/model/Synthesis.h"
#include "synthese/system/Folder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// Whether a folder entry's name is that of an inventory: it ends in ".csv",
// in any case. An export in flight ("*.tmp", whatever comes before) is none.
bool IsInventoryName(std::string_view fileName);

// The computer an inventory belongs to: its file name without ".csv".
std::string ComputerName(std::string_view fileName);

// Why a file named like an inventory cannot be one computer's, French; nothing
// when it can be. Computer names hold no blank and none of \ / : * ? " < > |;
// an office program's lock file ("~$...") and an explorer copy ("PC-A - Copie.csv",
// "PC-A - Copie (2).csv") are named apart, since an administrator meets them most.
std::optional<std::string> NotAComputerReason(std::string_view fileName);

struct FolderSelection {
    std::vector<folder::Entry> inventories;  // in the order of their computers' names
    std::vector<PassedOver> passedOver;      // in the order of their names
};

// Whether the memory already follows a computer under this spelling.
using Followed = std::function<bool(const std::string& computer)>;

// The inventories among a folder's entries, and the files named like one that
// are passed over with their reason, a folder named like one among them.
// Other folders, and files not ending in ".csv", are passed over silently.
// Of files that name one computer, case aside, the one the memory follows is
// read; else the newest, a date in the future counting as now.
FolderSelection SelectInventories(std::vector<folder::Entry> entries, std::int64_t now, const Followed& followed);

// Raises FoldersOverlap when the report folder is the inventory folder, or one
// lies inside the other: the report's CSV files would be read as computers, or
// a computer's inventory overwritten by the report.
void CheckFoldersApart(const std::string& inventoryFolder, const std::string& reportFolder);

}  // namespace synthese
