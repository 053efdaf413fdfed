/*
 * Checks which leftover temporary files of an export are deleted: those named after the target,
 * then a dot, two numbers joined by a hyphen and .tmp, whatever the case, and written more than an
 * hour ago. FakeFiles holds the disk, the write times and the clock, so the tests set ages
 * relative to fs.now and then look at what is left in fs.disk.
 */
#include "recensement/export/StaleTemporaries.h"

#include "FakeFiles.h"
#include "recensement/export/GridExport.h"

#include <gtest/gtest.h>

namespace {

// Ten million units a second are ticks of 100 nanoseconds, so a minute is 600,000,000 of them.
constexpr std::uint64_t Minute = 60ull * 10'000'000;

TEST(StaleTemporaries, OnlyThisComputersExportsOlderThanAnHourAreRemoved)
{
    const std::string folder = ExportFolder();
    const std::string target = folder + "POSTE.csv";
    const struct {
        std::string name;
        std::int64_t minutesAgo;
        bool removed;
    } cases[] = {
        {"POSTE.csv.4100-1.tmp", 120, true},
        {"POSTE.csv.4100-2.tmp", 61, true},
        {"poste.CSV.77-13.TMP", 600, true},           // the share ignores case
        {"POSTE.csv.4100-3.tmp", 59, false},          // perhaps a run writing it now
        {"POSTE.csv.4100-4.tmp", 60, false},          // one hour exactly is not older
        {"POSTE.csv.4100-5.tmp", -120, false},        // ahead of this computer's clock
        {"POSTE.csv", 600, false},                    // the inventory itself
        {"POSTE-2.csv.4100-1.tmp", 600, false},       // other computers'
        {"APOSTE.csv.4100-1.tmp", 600, false},
        {"POSTE.csv2.4100-1.tmp", 600, false},
        {"POSTE.csv.tmp", 600, false},                // not of the export's making
        {"POSTE.csv.x4100-1.tmp", 600, false},
        {"POSTE.csv.4100-.tmp", 600, false},
        {"POSTE.csv.-1.tmp", 600, false},
        {"POSTE.csv.4100-1.tmp.old", 600, false},
        {"POSTE.csv.4100-1-2.tmp", 600, false},
        {"POSTE.csv.4100_1.tmp", 600, false},
    };
    FakeFiles fs;
    for (const auto& c : cases) {
        fs.disk[folder + c.name] = "x";
        // A negative age wraps around in unsigned arithmetic, and subtracting it still lands ahead
        // of now: -120 gives a file written two hours in the future.
        fs.writtenAt[folder + c.name] = fs.now - c.minutesAgo * Minute;
    }
    const std::string elsewhere = "\\\\autre\\partage\\POSTE.csv.4100-1.tmp";
    fs.disk[elsewhere] = "x";
    fs.writtenAt[elsewhere] = fs.now - 600 * Minute;

    RemoveStaleTemporaries(fs, target);

    // The pattern lets through more than may be removed: it matches POSTE.csv.x4100-1.tmp too, so
    // each name found has to be checked again.
    EXPECT_EQ(fs.searches, std::vector<std::string>{target + ".*-*.tmp"});
    for (const auto& c : cases)
        EXPECT_EQ(fs.disk.count(folder + c.name), c.removed ? 0u : 1u) << c.name;
    EXPECT_EQ(fs.disk.count(elsewhere), 1u);
}

TEST(StaleTemporaries, AFileThatCannotBeRemovedIsPassedOverSilently)
{
    const std::string folder = ExportFolder();
    FakeFiles fs;
    for (const char* name : {"POSTE.csv.1-1.tmp", "POSTE.csv.2-1.tmp"}) {
        fs.disk[folder + name] = "x";
        fs.writtenAt[folder + name] = fs.now - 120 * Minute;
    }
    // One of the two deletes is refused, whichever file comes first, which is why the disk is
    // checked by size and not by name.
    fs.failures.push_back({FakeFiles::Call::Delete, 1, files::ErrorAccessDenied});
    EXPECT_NO_THROW(RemoveStaleTemporaries(fs, folder + "POSTE.csv"));
    EXPECT_EQ(fs.disk.size(), 1u);  // the second was still tried
    EXPECT_TRUE(fs.pauses.empty());  // and nobody waited for the first
}

}  // namespace
