/*
 * Scans the registry's own uninstall key through Win32Registry and checks the rows, their order
 * and the errors. A test fills the key from a .reg fixture or creates subkeys directly, then Scan
 * reads them into the table, which one test goes on to export. The whole key under
 * HKEY_LOCAL_MACHINE is deleted before and after each test, so these tests belong on a machine
 * whose list of installed programs may be lost.
 */
#include "TableRows.h"
#include "WineFixtures.h"
#include "recensement/export/GridExport.h"
#include "recensement/inventory/UninstallScan.h"
#include "recensement/platform/Registry.h"
#include "recensement/platform/win32/Win32Files.h"
#include "recensement/platform/win32/Win32Registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A subkey of the uninstall key holding a program's two texts, created with the wide call.
void AddProgram(const std::wstring& subKey, const std::string& name, const std::string& command)
{
    const std::wstring path = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    HKEY uninstall = nullptr;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &uninstall,
                              nullptr),
              ERROR_SUCCESS);
    // Created relative to the open parent key, so only the subkey's own name is passed here, not
    // the whole path.
    const LSTATUS created =
        RegCreateKeyExW(uninstall, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // Closed before the check below, because a failed ASSERT returns at once and would leave the
    // handle open.
    RegCloseKey(uninstall);
    ASSERT_EQ(created, ERROR_SUCCESS);
    // The size counts the terminating null, which belongs to the data of a REG_SZ value.
    RegSetValueExA(key, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()), DWORD(name.size() + 1));
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   DWORD(command.size() + 1));
    RegCloseKey(key);
}

class RealRegistryScan : public ::testing::Test {
protected:
    void SetUp() override { DeleteUninstallKey(); }
    void TearDown() override { DeleteUninstallKey(); }

    // The table is a member, so the rows read before an exception can still be checked after Scan
    // has thrown.
    Rows Scan()
    {
        ReadUninstallEntries(registry, table);
        return EntryRows(table);
    }

    Win32Registry registry;
    InventoryTable table;
};

TEST_F(RealRegistryScan, ReadsValuesAsTheRegistryHoldsThem)
{
    ImportRegFixture("uninstall.reg");
    // The texts between percent signs come back as stored, not expanded.
    EXPECT_EQ(Scan(), (Rows{
                          {"Lower case names", "lower.exe /uninstall"},
                          {"%ProgramFiles%", "%SystemRoot%\\x.exe"},
                          {"Kept", "c.exe"},
                          {"Whole", "d.exe"},
                          {"", "e.exe"},
                          {"Name; with separator", "\"C:\\Program Files\\g\\g.exe\" /x"},
                      }));
}

TEST_F(RealRegistryScan, ReadsTheValueUnderTheSpellingTheRegistryGives)
{
    ImportRegFixture("uninstall.reg");
    Win32Registry api;
    TRegistry reg(api);
    reg.SetRootKey(registry::LocalMachine);
    ASSERT_TRUE(reg.OpenKeyReadOnly(UninstallKeyPath + "\\A-Lower"));
    // Lookups in the registry ignore case, but listing the names gives them as they were written,
    // here in lower case.
    EXPECT_EQ(reg.GetValueNames(), (TStrings{"displayname", "uninstallstring"}));
    EXPECT_EQ(reg.Access(), registry::KeyRead);
}

TEST_F(RealRegistryScan, ADwordDisplayNameStopsTheScanKeepingEarlierRows)
{
    ImportRegFixture("dword-name.reg");
    try {
        Scan();
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        // The literal is split after \xE9 because the e that follows would be read as part of the
        // escape.
        EXPECT_EQ(e.Message(), "Type de donn\xE9" "es incorrect pour 'DisplayName'");
    }
    // Row 0 and the one program read before the error. A scan that finds no key also ends with two
    // rows, so the cell has to be checked as well.
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cell(0, 1), "Good");
}

TEST_F(RealRegistryScan, AMissingUninstallKeyIsReported)
{
    // SetUp has already deleted the key, so there is nothing to prepare.
    try {
        Scan();
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(),
                  "Echec \xE0 l'ouverture de la cl\xE9 '\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'");
    }
    EXPECT_EQ(table.RowCount(), 2);
}

TEST_F(RealRegistryScan, ExportsSubkeysNamedOutsideTheCodePageOrPastTheAnsiPathLimit)
{
    // The ANSI calls mangle the first name and fail on the whole path of the second.
    AddProgram(L"\x0411\x0443\x0445\x0433\x0430\x043B\x0442\x0435\x0440\x0438\x044F", "Comptabilite", "b.exe");
    // 255 characters is the longest name a key may have. With the 51 characters of the uninstall
    // path and a separator, the whole path comes to 307, past the 260 of MAX_PATH.
    AddProgram(std::wstring(255, L'L'), "Long name", "l.exe");
    AddProgram(L"Plain", "Plain", "p.exe");

    Scan();
    const std::string path = ExportFolder() + "NOMS.csv";
    Win32Files files;
    WriteGridToFile(files, table, path);
    // The registry keeps subkeys sorted by name: Latin letters before Cyrillic ones.
    EXPECT_EQ(ReadAll(path), ";\r\nLong name;l.exe\r\nPlain;p.exe\r\nComptabilite;b.exe\r\n");
    DeleteFileA(path.c_str());
}

TEST_F(RealRegistryScan, KeepsTheRegistryOrderOfManySubkeys)
{
    HKEY uninstall = nullptr;
    // UninstallKeyPath begins with a backslash, which RegCreateKeyExA does not take at the start
    // of a subkey, hence the + 1.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, UninstallKeyPath.c_str() + 1, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &uninstall, nullptr),
              ERROR_SUCCESS);
    const int count = 300;
    // Created in reverse so that creation order and enumeration order differ.
    for (int i = count - 1; i >= 0; --i) {
        char name[32];
        // Three digits with leading zeros make the order of names the order of numbers: App002
        // comes before App010, whereas App10 would come before App2.
        std::snprintf(name, sizeof name, "App%03d", i);
        HKEY sub = nullptr;
        ASSERT_EQ(RegCreateKeyExA(uninstall, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(sub, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), DWORD(strlen(name) + 1));
        RegSetValueExA(sub, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>("u"), 2);
        RegCloseKey(sub);
    }
    RegCloseKey(uninstall);

    const Rows rows = Scan();
    // An ASSERT, because the loop below indexes rows up to count.
    ASSERT_EQ(rows.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "App%03d", i);
        EXPECT_EQ(rows[i].first, name);
    }
}

}  // namespace
