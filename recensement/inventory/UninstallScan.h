#pragma once

#include "recensement/inventory/InventoryTable.h"
#include "recensement/platform/RegistryApi.h"

#include <cstdint>
#include <string>
#include <vector>

inline const std::string UninstallKeyPath = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Appends a row for every subkey of the machine's uninstall key that has both
// a display name and an uninstall command, in the registry's order. Raises
// ERegistryException when the key cannot be opened or listed, or a value
// cannot be read as text; the rows appended before that stay.
void ReadUninstallEntries(registry::Api& api, InventoryTable& table);

// The same over each registry view in turn (see UninstallViews), with the same
// rules and messages: the rows of a later view follow those of the earlier. A
// view whose uninstall key does not open is passed over; the scan fails for
// it only when no view's key opens.
void ReadUninstallEntries(registry::Api& api, InventoryTable& table, const std::vector<std::uint32_t>& views);
