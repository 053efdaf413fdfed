#include "FloorScan.h"

#include <windows.h>

#include <vector>

namespace {

// A REG_SZ or REG_EXPAND_SZ value up to its first NUL, in one call while it fits the
// buffer the reader keeps; false if missing or of another type.
bool ReadText(HKEY key, const char* name, std::vector<char>& buffer, std::string& text)
{
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size());
    LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (status == ERROR_MORE_DATA) {
        buffer.resize(size);
        status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    text.assign(buffer.data(), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return true;
}

}  // namespace

std::string FloorInventory()
{
    HKEY uninstall = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                      KEY_ENUMERATE_SUB_KEYS, &uninstall) != ERROR_SUCCESS)
        return {};
    std::string lines = ";\r\n";
    std::vector<char> buffer(4096);
    std::string name, command;
    wchar_t subKey[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        const LSTATUS status = RegEnumKeyExW(uninstall, index, subKey, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        HKEY key = nullptr;
        if (status != ERROR_SUCCESS || RegOpenKeyExW(uninstall, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            continue;
        // The registry finds a value by name whatever its case, so a query by name
        // is the whole test of presence.
        if (ReadText(key, "DisplayName", buffer, name) && ReadText(key, "UninstallString", buffer, command))
            lines += name + ";" + command + "\r\n";
        RegCloseKey(key);
    }
    RegCloseKey(uninstall);
    return lines;
}

bool WriteFloorFile(const std::string& path, const std::string& lines)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    return CloseHandle(file) && wrote && written == lines.size();
}
