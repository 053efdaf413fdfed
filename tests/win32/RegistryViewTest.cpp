// The registry's two views, as on 64-bit Windows: the PE32 exe, under WoW64,
// reads the 32-bit view (Wow6432Node), the 64-bit exe the 64-bit view. A program
// that registered in one view only is listed by the exe of that bitness alone.
#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class RegistryViews : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        DeleteUninstallKey(KEY_WOW64_64KEY);
        DeleteUninstallKey(KEY_WOW64_32KEY);
        DeleteFileA(ExportFile().c_str());
    }
};

TEST_F(RegistryViews, TheExeListsTheProgramsOfItsOwnViewOnly)
{
    AddProgram("Outil64", "Outil 64 bits", "C:\\Program Files\\Outil\\unins.exe", KEY_WOW64_64KEY);
    AddProgram("Outil32", "Outil 32 bits", "C:\\Program Files (x86)\\Outil\\unins.exe", KEY_WOW64_32KEY);

    Program program("");
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
    // This test program is built with the exe under test, so it has its bitness.
    const bool pe32 = sizeof(void*) == 4;
    EXPECT_EQ(ReadAll(ExportFile()), pe32 ? ";\r\nOutil 32 bits;C:\\Program Files (x86)\\Outil\\unins.exe\r\n"
                                          : ";\r\nOutil 64 bits;C:\\Program Files\\Outil\\unins.exe\r\n");
}

}  // namespace
