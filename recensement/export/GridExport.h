#pragma once

#include "recensement/inventory/InventoryTable.h"
#include "recensement/platform/ComputerNameApi.h"
#include "recensement/platform/FileApi.h"

#include <string>

// Where this computer's inventory goes unless the machine's policy says otherwise
// (ChosenExportFolder): a folder on the share, fixed at build time.
std::string ExportFolder();

// The computer's name, or "" when Windows cannot give it in 15 characters.
std::string GetLocalComputerName(ComputerNameApi& api);

// Writes every row of the grid, header row included, as "cell;cell" CR LF,
// bytes unchanged and unquoted. The final file is either the whole new export
// or left as it was: the text goes to "<fileName>.<process>-<export>.tmp", a
// name of this export's own, which replaces the final file only once it is
// complete and flushed. The replacing, and the
// removal of the temporary file after a failure, wait a little for a file
// that someone else holds. Raises EInOutError.
void WriteGridToFile(files::Api& files, const InventoryTable& grid, const std::string& fileName);

// This computer's export file: the folder (ending with a separator) + computer name + ".csv".
std::string InventoryPath(const std::string& folder, ComputerNameApi& names);
