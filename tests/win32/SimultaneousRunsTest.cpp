// Several unattended runs of the real program on one computer at the same
// time, as on a terminal server where many sessions log on at once.
#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The files of the share's folder whose name ends in ".tmp".
std::vector<std::string> TemporaryFiles()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((ShareFolder() + "\\*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// A few programs with long names, a megabyte in all: each export takes a while,
// so that runs started together write at the same time, while the scan stays short.
std::string WriteLongPrograms()
{
    std::string expected = ";\r\n";
    for (int n = 10; n < 26; ++n) {  // two digits: the registry lists the keys in this order
        const std::string key = "Long" + std::to_string(n);
        const std::string name = key + " " + std::string(64 * 1024, static_cast<char>('a' + n - 10));
        const std::string command = key + ".exe /uninstall";
        WriteUninstallSubkey(key, {{"DisplayName", REG_SZ, name + '\0'}, {"UninstallString", REG_SZ, command + '\0'}});
        expected += name + ";" + command + "\r\n";
    }
    return expected;
}

class SimultaneousRuns : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        DeleteUninstallKey();
        expected_ = WriteLongPrograms();
    }
    void TearDown() override { DeleteUninstallKey(); }

    std::string expected_;
};

TEST_P(SimultaneousRuns, EveryRunSucceedsAndLeavesOneWholeFile)
{
    const int runs = GetParam();
    const int rounds = 10;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DeleteFileA(ExportFile().c_str());
        std::vector<std::unique_ptr<Program>> programs;
        for (int i = 0; i < runs; ++i)
            programs.push_back(std::make_unique<Program>(""));
        for (auto& program : programs) {
            ASSERT_TRUE(program->Ended(std::chrono::seconds(60)));
            EXPECT_EQ(program->ExitCode(), 0u);
        }
        EXPECT_EQ(ReadAll(ExportFile()), expected_);
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SimultaneousRuns, ::testing::Values(2, 8),
                         [](const auto& tested) { return std::to_string(tested.param) + "AtOnce"; });

}  // namespace
