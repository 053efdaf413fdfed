// The real program on a 64-bit system where programs are registered in both
// registry views: the default build reads its own view, the build with both
// views reads the 32-bit one and then the 64-bit one, whatever its bitness.
#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string WriteProgram(REGSAM view, const std::string& subKey, const std::string& name)
{
    const std::string command = "MsiExec.exe /X{" + subKey + "}";
    AddProgram(subKey, name, command, view);
    return name + ";" + command + "\r\n";
}

class RegistryViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        EmptyUninstallKey(KEY_WOW64_32KEY);
        EmptyUninstallKey(KEY_WOW64_64KEY);
        // Written in the order of their key names, which is the order the registry lists them in.
        lines32_ = WriteProgram(KEY_WOW64_32KEY, "edit32", "Editeur (32 bits)") +
                   WriteProgram(KEY_WOW64_32KEY, "zip32", "Archiveur (32 bits)");
        lines64_ = WriteProgram(KEY_WOW64_64KEY, "suite64", "Suite (64 bits)");
    }
    void TearDown() override
    {
        EmptyUninstallKey(KEY_WOW64_32KEY);
        EmptyUninstallKey(KEY_WOW64_64KEY);
    }

    // What a build of the exe writes on this system.
    std::string ExpectedExport(bool bothViews) const
    {
        const bool sixtyFourBit = sizeof(void*) == 8;
        if (bothViews)
            return ";\r\n" + lines32_ + lines64_;
        return ";\r\n" + (sixtyFourBit ? lines64_ : lines32_);
    }

    std::string lines32_;
    std::string lines64_;
};

TEST_F(RegistryViews, EachBuildListsTheViewsItsOptionNames)
{
    const struct {
        const char* exe;
        bool bothViews;
    } builds[] = {
        {RECENSEMENT_EXE, RECENSEMENT_BOTH_VIEWS != 0},
        {RECENSEMENT_OTHER_VIEWS_EXE, RECENSEMENT_BOTH_VIEWS == 0},
    };
    for (const auto& build : builds) {
        SCOPED_TRACE(build.exe);
        DeleteFileA(ExportFile().c_str());
        Program program("", -1, build.exe);
        ASSERT_TRUE(program.Ended());
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadAll(ExportFile()), ExpectedExport(build.bothViews)) << (build.bothViews ? "both views" : "own view");
    }
}

TEST_F(RegistryViews, TheBuildWithBothViewsListsTheViewThatHasAnUninstallKey)
{
    const std::string bothViewsExe = RECENSEMENT_BOTH_VIEWS ? RECENSEMENT_EXE : RECENSEMENT_OTHER_VIEWS_EXE;
    const struct {
        REGSAM missing;
        std::string expected;
    } cases[] = {
        {KEY_WOW64_64KEY, ";\r\n" + lines32_},
        {KEY_WOW64_32KEY, ";\r\n" + lines64_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing == KEY_WOW64_64KEY ? "no 64-bit key" : "no 32-bit key");
        SetUp();
        DeleteUninstallKey(c.missing);
        DeleteFileA(ExportFile().c_str());
        Program program("", -1, bothViewsExe);
        ASSERT_TRUE(program.Ended());
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadAll(ExportFile()), c.expected);
    }
}

}  // namespace
