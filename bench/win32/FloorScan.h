#pragma once

#include <string>

// The least reading of the registry that gives the same file as Recensement: per
// subkey, open it and query its two values by name, nothing else. Recensement is
// measured against it, in a process of its own (floor_reader.exe) and in process.

// The file's bytes: the header line, then one line per program with both values.
std::string FloorInventory();

// Writes those bytes to the path in one call; false if they were not all written.
bool WriteFloorFile(const std::string& path, const std::string& lines);
