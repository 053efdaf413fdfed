// The registry's two views, as on 64-bit Windows: the PE32 exe, under WoW64,
// reads the 32-bit view (Wow6432Node), the 64-bit exe the 64-bit view. A program
// that registered in one view only is listed by the exe of that bitness alone.
#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The uninstall key of one view, whichever view this test program would see by itself.
void DeleteUninstallKeyIn(REGSAM view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Uninstall.c_str(), 0, KEY_ALL_ACCESS | view, &key) == ERROR_SUCCESS) {
        RegDeleteTreeA(key, nullptr);
        RegCloseKey(key);
    }
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, Uninstall.c_str(), view, 0);
}

void AddProgramIn(REGSAM view, const std::string& subKey, const std::string& name, const std::string& command)
{
    const std::string path = Uninstall + "\\" + subKey;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()), DWORD(name.size() + 1));
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   DWORD(command.size() + 1));
    RegCloseKey(key);
}

class RegistryViews : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        DeleteUninstallKeyIn(KEY_WOW64_64KEY);
        DeleteUninstallKeyIn(KEY_WOW64_32KEY);
        DeleteFileA(ExportFile().c_str());
    }
};

TEST_F(RegistryViews, TheExeListsTheProgramsOfItsOwnViewOnly)
{
    AddProgramIn(KEY_WOW64_64KEY, "Outil64", "Outil 64 bits", "C:\\Program Files\\Outil\\unins.exe");
    AddProgramIn(KEY_WOW64_32KEY, "Outil32", "Outil 32 bits", "C:\\Program Files (x86)\\Outil\\unins.exe");

    Program program("");
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
    // This test program is built with the exe under test, so it has its bitness.
    const bool pe32 = sizeof(void*) == 4;
    EXPECT_EQ(ReadAll(ExportFile()), pe32 ? ";\r\nOutil 32 bits;C:\\Program Files (x86)\\Outil\\unins.exe\r\n"
                                          : ";\r\nOutil 64 bits;C:\\Program Files\\Outil\\unins.exe\r\n");
}

}  // namespace
