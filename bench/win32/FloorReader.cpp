// The least a program can do to take the inventory: only the registry calls the
// work needs and one write of the whole file. Recensement.exe is measured
// against it. It writes <COMPUTER NAME>.floor.csv beside the real export.
#include <windows.h>

#include <string>
#include <vector>

namespace {

const char* const UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// One REG_SZ or REG_EXPAND_SZ value up to its first NUL; false if missing or of another type.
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

// Both wanted names among the key's values, whatever their case.
bool HasBothValues(HKEY key)
{
    bool name = false, command = false;
    char valueName[16384];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof valueName;
        const LSTATUS status = RegEnumValueA(key, index, valueName, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            continue;
        name = name || lstrcmpiA(valueName, "DisplayName") == 0;
        command = command || lstrcmpiA(valueName, "UninstallString") == 0;
    }
    return name && command;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HKEY uninstall = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_READ, &uninstall) != ERROR_SUCCESS)
        return 1;
    std::string lines = ";\r\n";
    std::vector<char> buffer(65536);
    wchar_t subKey[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        const LSTATUS status = RegEnumKeyExW(uninstall, index, subKey, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        HKEY key = nullptr;
        if (status != ERROR_SUCCESS || RegOpenKeyExW(uninstall, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        std::string name, command;
        if (HasBothValues(key) && ReadText(key, "DisplayName", buffer, name) &&
            ReadText(key, "UninstallString", buffer, command))
            lines += name + ";" + command + "\r\n";
        RegCloseKey(key);
    }
    RegCloseKey(uninstall);

    char computer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD computerLength = sizeof computer;
    GetComputerNameA(computer, &computerLength);
    const std::string path = std::string("\\\\" RECENSEMENT_SERVER "\\Riduvodu\\Ressource\\recensement\\") + computer +
                             ".floor.csv";
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(file);
    return wrote && written == lines.size() ? 0 : 3;
}
