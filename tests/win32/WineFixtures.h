#pragma once

#include <string>
#include <vector>

// Fixtures for tests that run under Wine against the real registry and files.

// Runs a command line to its end with no inherited pipes; returns its exit code.
unsigned long RunAndWait(const std::string& commandLine);

// Imports tests/win32/fixtures/<name>, an ASCII .reg file, widened to UTF-16.
void ImportRegFixture(const std::string& name);

// Removes the machine's uninstall key with everything below it.
void DeleteUninstallKey();

// A file's bytes, or "(missing)"; others may be writing it meanwhile.
std::string ReadAll(const std::string& path);

// One value as the registry stores it: its name, its type and its data, byte for byte.
struct RegistryValue {
    std::string name;
    unsigned long type;
    std::string data;
};

// Writes a subkey of the machine's uninstall key with the registry calls: exact
// bytes and sizes that no .reg file conveys, fast enough for tens of thousands of keys.
void WriteUninstallSubkey(const std::string& name, const std::vector<RegistryValue>& values);

// Writes `count` programs named in registry order, and returns the export they make.
std::string WriteNumberedPrograms(int count);
