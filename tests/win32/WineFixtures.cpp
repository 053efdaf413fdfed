/*
 * Prepares and cleans up what the Windows tests share: it runs commands, fills or deletes the
 * machine's uninstall key, and reads files back as bytes. Fixtures go through reg.exe, while the
 * other helpers write the registry directly. Most failures to set something up throw
 * std::runtime_error, so a test does not go on with a half-made key. The view argument is added to
 * the access rights and selects the 32-bit or 64-bit registry.
 */
#include "WineFixtures.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string TempPath(const std::string& name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends its result with a backslash, so the name follows directly.
    return folder + name;
}

std::string FixturePath(const std::string& name)
{
    return std::string(RECENSEMENT_FIXTURE_DIR) + "\\" + name;
}

}  // namespace

// Waits without a time limit and returns the command's exit code. It throws only if the command
// cannot be started, so callers must check the code themselves.
unsigned long RunAndWait(const std::string& commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("cannot run " + commandLine);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// Widens the fixture to UTF-16 in a temporary copy and imports that. Each byte becomes one 16-bit
// unit with a zero high byte, so fixtures should keep to ASCII.
void ImportRegFixture(const std::string& name)
{
    std::ifstream in(FixturePath(name), std::ios::binary);
    if (!in)
        throw std::runtime_error("no fixture " + name);
    const std::string ascii{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // The UTF-16 little-endian byte order mark.
    std::string utf16 = "\xFF\xFE";
    for (char c : ascii) {
        // Gives a lone line feed its carriage return. The previous character's low byte is two
        // places from the end, so "a\n" gains a \r while "a\r\n" stays as it is. The length 2
        // keeps the zero byte, at which the literal would otherwise stop.
        if (c == '\n' && (utf16.size() < 2 || utf16[utf16.size() - 2] != '\r'))
            utf16 += std::string("\r\0", 2);
        utf16 += c;
        utf16 += '\0';
    }
    const std::string widened = TempPath(name);
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before reg.exe opens it.
    std::ofstream(widened, std::ios::binary) << utf16;
    if (RunAndWait("reg.exe import \"" + widened + "\"") != 0)
        throw std::runtime_error("reg import failed for " + name);
    DeleteFileA(widened.c_str());
}

namespace {

const std::string Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

}  // namespace

void DeleteUninstallKey(unsigned long view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Uninstall.c_str(), 0, KEY_ALL_ACCESS | view, &key) == ERROR_SUCCESS) {
        // With no subkey named, this empties the key but leaves the key itself. RegDeleteKeyExA
        // below removes it, and can do so only once it has no subkeys. A key that is already
        // absent is no error.
        RegDeleteTreeA(key, nullptr);
        RegCloseKey(key);
    }
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, Uninstall.c_str(), view, 0);
}

// Leaves the key present with nothing in it, which differs from a missing key: a scan can open it
// and finds no programs.
void EmptyUninstallKey(unsigned long view)
{
    DeleteUninstallKey(view);
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Uninstall.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the uninstall key");
    RegCloseKey(key);
}

// Creates the subkey, with any missing parent, or opens the one already there and adds to it. The
// data is stored byte for byte, so text must bring its own terminating null.
void WriteUninstallSubkey(const std::string& name, const std::vector<RegistryValue>& values, unsigned long view)
{
    const std::string path = Uninstall + "\\" + name;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + path);
    LSTATUS status = ERROR_SUCCESS;
    for (const RegistryValue& value : values) {
        status = RegSetValueExA(key, value.name.c_str(), 0, value.type,
                                reinterpret_cast<const BYTE*>(value.data.data()), static_cast<DWORD>(value.data.size()));
        if (status != ERROR_SUCCESS)
            break;
    }
    // The key is closed on both paths before a failed write is thrown, so the handle is not lost.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("cannot write a value under " + path + ": " + std::to_string(status));
}

void AddProgram(const std::string& subKey, const std::string& name, const std::string& command, unsigned long view)
{
    WriteUninstallSubkey(subKey, {{"DisplayName", REG_SZ, name + '\0'}, {"UninstallString", REG_SZ, command + '\0'}},
                         view);
}

// Writes count programs and returns the export they should give. For n = 8 the key is P000008 and
// the name "Programme 8; édition 1", since 8 % 7 is 1. The zeros in the key make the registry list
// the programs in the order the lines are added here.
std::string WriteNumberedPrograms(int count)
{
    std::string expected = ";\r\n";
    for (int n = 0; n < count; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "P%06d", n);
        const std::string name = "Programme " + std::to_string(n) + "; \xE9" "dition " + std::to_string(n % 7);
        const std::string command = "MsiExec.exe /X{" + std::string(key) + "-0000-4000-8000-00000000A001}";
        WriteUninstallSubkey(key, {{"DisplayName", REG_SZ, name + '\0'}, {"UninstallString", REG_SZ, command + '\0'}});
        expected += name + ";" + command + "\r\n";
    }
    return expected;
}

// Shares reading, writing and deletion, so it can read a file that another handle still has open
// for writing. Any failure to open gives "(missing)", which keeps an absent file distinct from an
// empty one.
std::string ReadAll(const std::string& path)
{
    std::string content;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[65536];
    DWORD count = 0;
    // At the end of the file ReadFile succeeds with a count of 0, so both conditions are needed to
    // stop.
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0)
        content.append(buffer, count);
    CloseHandle(file);
    return content;
}
