#pragma once

#include <string>

// Fixtures for tests that run under Wine against the real registry and files.

// Runs a command line to its end with no inherited pipes; returns its exit code.
unsigned long RunAndWait(const std::string& commandLine);

// Imports tests/win32/fixtures/<name>, an ASCII .reg file, widened to UTF-16.
void ImportRegFixture(const std::string& name);

// Removes the machine's uninstall key with everything below it.
void DeleteUninstallKey();

// A file's bytes, or "(missing)"; others may be writing it meanwhile.
std::string ReadAll(const std::string& path);
