#pragma once

#include "inventory/InventoryTable.h"
#include "platform/RegistryApi.h"

#include <string>

inline const std::string UninstallKeyPath = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Appends a row for every subkey of the machine's uninstall key that has both
// a display name and an uninstall command, in the registry's order. Raises
// ERegistryException when the key cannot be opened or listed, or a value
// cannot be read as text; the rows appended before that stay.
void ReadUninstallEntries(registry::Api& api, InventoryTable& table);
