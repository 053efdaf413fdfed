#include "WineFixtures.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string TempPath(const std::string& name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return folder + name;
}

std::string FixturePath(const std::string& name)
{
    return std::string(RECENSEMENT_FIXTURE_DIR) + "\\" + name;
}

}  // namespace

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

void ImportRegFixture(const std::string& name)
{
    std::ifstream in(FixturePath(name), std::ios::binary);
    if (!in)
        throw std::runtime_error("no fixture " + name);
    const std::string ascii{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::string utf16 = "\xFF\xFE";
    for (char c : ascii) {
        if (c == '\n' && (utf16.size() < 2 || utf16[utf16.size() - 2] != '\r'))
            utf16 += std::string("\r\0", 2);
        utf16 += c;
        utf16 += '\0';
    }
    const std::string widened = TempPath(name);
    std::ofstream(widened, std::ios::binary) << utf16;
    if (RunAndWait("reg.exe import \"" + widened + "\"") != 0)
        throw std::runtime_error("reg import failed for " + name);
    DeleteFileA(widened.c_str());
}

void DeleteUninstallKey()
{
    const char* path = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, path);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
}

std::string ReadAll(const std::string& path)
{
    std::string content;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0)
        content.append(buffer, count);
    CloseHandle(file);
    return content;
}
