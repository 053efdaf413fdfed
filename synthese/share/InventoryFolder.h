#pragma once

#include "synthese/system/Folder.h"

#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// Whether a folder entry's name is that of an inventory: it ends in ".csv",
// in any case. An export in flight ("*.csv.tmp") is none.
bool IsInventoryName(std::string_view fileName);

// The computer an inventory belongs to: its file name without ".csv".
std::string ComputerName(std::string_view fileName);

// The inventories among a folder's entries (directories are passed over),
// in the order of their computers' names.
std::vector<folder::Entry> SelectInventories(std::vector<folder::Entry> entries);

}  // namespace synthese
