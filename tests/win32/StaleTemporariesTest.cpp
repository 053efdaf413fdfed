// The real program tidies the share after its export: the temporary files that
// runs of this computer killed midway left there, once they are an hour old.
#include "ProgramDriver.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ULONGLONG Minute = 60ull * 10'000'000;

// A file on the share, last written `minutesAgo` minutes before now.
void PlaceFile(const std::string& path, int minutesAgo)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= minutesAgo * Minute;
    const FILETIME then{time.LowPart, time.HighPart};
    DWORD written = 0;
    WriteFile(file, "x;y\r\n", 5, &written, nullptr);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &then)) << path;
    CloseHandle(file);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(StaleTemporaries, ASuccessfulRunRemovesOnlyItsComputersTemporaryFilesOlderThanAnHour)
{
    const std::string inventory = ExportFile();
    const std::string folder = ShareFolder() + "\\";
    const std::string computer = inventory.substr(folder.size(), inventory.size() - folder.size() - 4);
    const struct {
        std::string name;
        int minutesAgo;
        bool removed;
    } cases[] = {
        {computer + ".csv.5120-1.tmp", 90, true},
        {computer + ".csv.77-2.tmp", 24 * 60, true},
        {computer + ".csv.5120-2.tmp", 50, false},  // perhaps another run's export in flight
        {"AUTRE-PC.csv.5120-1.tmp", 24 * 60, false},
        {computer + "X.csv.5120-1.tmp", 24 * 60, false},
        {computer + ".csv.5120-1.tmp.old", 24 * 60, false},
    };
    DeleteUninstallKey();
    ImportRegFixture("uninstall.reg");
    for (const auto& c : cases)
        PlaceFile(folder + c.name, c.minutesAgo);

    Program program("");
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_TRUE(Exists(inventory));
    for (const auto& c : cases) {
        EXPECT_EQ(Exists(folder + c.name), !c.removed) << c.name;
        DeleteFileA((folder + c.name).c_str());
    }
    DeleteUninstallKey();
}

}  // namespace
