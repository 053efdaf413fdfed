#pragma once

#include <string>
#include <vector>

// Fixtures for tests that run under Wine against the real registry and files.

// Runs a command line to its end with no inherited pipes; returns its exit code.
unsigned long RunAndWait(const std::string& commandLine);

// Imports tests/win32/fixtures/<name>, an ASCII .reg file, widened to UTF-16.
void ImportRegFixture(const std::string& name);

// The machine's uninstall key. view: 0 for the test program's own view, or
// KEY_WOW64_32KEY or KEY_WOW64_64KEY, so that a test of either bitness reaches both.
// Removes the key with everything below it.
void DeleteUninstallKey(unsigned long view = 0);
// Leaves the key there and empty.
void EmptyUninstallKey(unsigned long view = 0);

// A file's bytes, or "(missing)"; others may be writing, moving or deleting it meanwhile.
std::string ReadAll(const std::string& path);

// One value as the registry stores it: its name, its type and its data, byte for byte.
struct RegistryValue {
    std::string name;
    unsigned long type;
    std::string data;
};

// Writes a subkey of the machine's uninstall key with the registry calls: exact
// bytes and sizes that no .reg file conveys, fast enough for tens of thousands of keys.
void WriteUninstallSubkey(const std::string& name, const std::vector<RegistryValue>& values,
                          unsigned long view = 0);
// A program as an installer registers it: its display name and uninstall command as REG_SZ.
void AddProgram(const std::string& subKey, const std::string& name, const std::string& command,
                unsigned long view = 0);

// Writes `count` programs named in registry order, and returns the export they make.
std::string WriteNumberedPrograms(int count);
