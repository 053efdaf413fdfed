/*
 * Exports inventory tables through Win32Files to a real share folder and compares the resulting
 * files byte for byte. TableOf and ExpectedBytes build a table and its expected file from the same
 * row count, and ExportError turns a failed export into its Windows error code. The ShareExport
 * tests empty the share before they start, then put a directory, a reader or another run's file in
 * the way. After most exports they also look for a leftover temporary file. FullDisk stands apart,
 * because it needs a share prepared by a script.
 */
#include "WineFixtures.h"
#include "recensement/export/GridExport.h"
#include "recensement/export/InOutError.h"
#include "recensement/platform/win32/Win32Files.h"

#include <windows.h>

#include "FileHolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void WriteAll(const std::string& path, const std::string& content)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD count = 0;
    WriteFile(file, content.data(), DWORD(content.size()), &count, nullptr);
    CloseHandle(file);
}

// True for a directory as well as a file, which the missing-folder test relies on.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether a file whose name ends in ".tmp" is in the folder (with its trailing backslash).
bool AnyTemporaryFile(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    // One match answers the question, so the search ends without going through the rest.
    FindClose(search);
    return true;
}

// Gives 0 when the export succeeds, otherwise the code carried by EInOutError, after checking that
// the message is the one that belongs to that code. Any other exception goes through and fails the
// test.
std::uint32_t ExportError(const InventoryTable& table, const std::string& path)
{
    Win32Files files;
    try {
        WriteGridToFile(files, table, path);
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), InOutErrorMessage(e.ErrorCode()));
        return e.ErrorCode();
    }
    return 0;
}

// Programs start at row 1. Row 0 stays empty and becomes the lone ";" line that opens each export.
InventoryTable TableOf(int rows)
{
    InventoryTable table;
    for (int row = 1; row <= rows; ++row) {
        table.SetCell(0, row, "Programme " + std::to_string(row) + " \xE9t\xE9");
        table.SetCell(1, row, "\"C:\\Program Files\\p" + std::to_string(row) + "\\u.exe\" /S");
    }
    // The grid never has fewer than two rows: 2 programs give 3 rows, and none still gives 2,
    // exported as two lines holding only ";".
    table.SetRowCount(rows > 0 ? rows + 1 : 2);
    return table;
}

std::string ExpectedBytes(int rows)
{
    std::string bytes = ";\r\n";
    for (int row = 1; row <= rows; ++row)
        bytes += "Programme " + std::to_string(row) + " \xE9t\xE9;\"C:\\Program Files\\p" + std::to_string(row) +
                 "\\u.exe\" /S\r\n";
    return rows > 0 ? bytes : ";\r\n;\r\n";
}

// The folder is emptied before a test and not after it, so what a failed test left there can still
// be looked at until the next one starts.
class ShareExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = ExportFolder();
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << "the share folder " << folder << " is not mapped";
        do {
            const std::string path = folder + found.cFileName;
            // RemoveDirectoryA takes away only an empty directory, which is enough for the one
            // that a test here puts in the place of the target.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }

    const std::string target = ExportFolder() + "POSTE.csv";
};

TEST_F(ShareExport, SavesTheInventoryUnderTheComputerName)
{
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    // GetComputerNameA reads the buffer's size from this variable, so it must be set before the
    // call.
    DWORD size = sizeof name;
    ASSERT_TRUE(GetComputerNameA(name, &size));

    Win32Files files;
    Win32ComputerName names;
    WriteGridToFile(files, TableOf(2), InventoryPath(ExportFolder(), names));
    EXPECT_EQ(ReadAll(ExportFolder() + name + ".csv"), ExpectedBytes(2));
    EXPECT_FALSE(AnyTemporaryFile(ExportFolder()));
}

TEST_F(ShareExport, ReplacesALongerFileAndWritesLargeInventoriesExactly)
{
    // 100000 bytes give way to 6: a writer that did not shorten the file would leave a tail of "o"
    // behind.
    WriteAll(target, std::string(100000, 'o'));
    Win32Files files;
    WriteGridToFile(files, TableOf(0), target);
    EXPECT_EQ(ReadAll(target), ";\r\n;\r\n");
    WriteGridToFile(files, TableOf(2000), target);
    EXPECT_EQ(ReadAll(target), ExpectedBytes(2000));
}

TEST_F(ShareExport, AMissingFolderIsCodeThreeAndCreatesNothing)
{
    const std::string absent = ExportFolder() + "absent\\";
    // 3 is ERROR_PATH_NOT_FOUND: the export reports the missing folder and does not create it.
    EXPECT_EQ(ExportError(TableOf(1), absent + "POSTE.csv"), 3u);
    EXPECT_FALSE(Exists(absent));
}

TEST_F(ShareExport, ADirectoryInThePlaceOfTheFileIsCodeFive)
{
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    EXPECT_EQ(ExportError(TableOf(1), target), 5u);
    EXPECT_FALSE(AnyTemporaryFile(ExportFolder()));
    EXPECT_TRUE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(ShareExport, OthersMayReadButNotWriteAFileWhileItIsExported)
{
    Win32Files files;
    files::Handle handle = 0;
    ASSERT_TRUE(files.CreateForWriting(target, handle));
    // The reader has to offer FILE_SHARE_WRITE because the export already holds the file open for
    // writing; without it this open would fail whatever the export allows.
    const HANDLE reader = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    // The same sharing as the reader, so only the request to write can be what is refused.
    const HANDLE writer = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 32u);  // ERROR_SHARING_VIOLATION
    CloseHandle(reader);
    EXPECT_TRUE(files.Close(handle));
}

TEST_F(ShareExport, AnotherRunWritingItsOwnExportMeanwhileIsLeftAlone)
{
    // Another session of this computer, in the middle of its export.
    const std::string othersTemporary = target + ".7-1.tmp";
    // Held without write or delete sharing, so an export that reused this temporary name or tried
    // to clear it away would run into it.
    const HANDLE other = CreateFileA(othersTemporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    WriteAll(target, "previous");
    EXPECT_EQ(ExportError(TableOf(1), target), 0u);
    EXPECT_EQ(ReadAll(target), ExpectedBytes(1));
    // The handle does not share deletion, so it must be closed before the file can be deleted
    // below.
    CloseHandle(other);
    EXPECT_TRUE(Exists(othersTemporary));
    DeleteFileA(othersTemporary.c_str());
    // With the other run's file gone, any .tmp still here would be this export's own.
    EXPECT_FALSE(AnyTemporaryFile(ExportFolder()));
}

TEST_F(ShareExport, WaitsForAReaderThatLetsGoWithinAMoment)
{
    WriteAll(target, "previous");
    // Held for 600 ms only, so the export succeeds if it tries again for at least that long.
    FileHolder reader(target, 600);
    ASSERT_TRUE(reader.Held());
    EXPECT_EQ(ExportError(TableOf(1), target), 0u);
    EXPECT_EQ(ReadAll(target), ExpectedBytes(1));
    EXPECT_FALSE(AnyTemporaryFile(ExportFolder()));
}

TEST_F(ShareExport, GivesUpOnAReaderThatHoldsOnAndLeavesThePreviousFile)
{
    WriteAll(target, "previous");
    FileHolder reader(target, 60000);
    ASSERT_TRUE(reader.Held());
    // The same code as for a directory in the target's place, so the code alone does not tell the
    // two causes apart.
    EXPECT_EQ(ExportError(TableOf(1), target), 5u);  // ERROR_ACCESS_DENIED
    EXPECT_EQ(ReadAll(target), "previous");
    EXPECT_FALSE(AnyTemporaryFile(ExportFolder()));
}

// Run by full_disk.sh, which mounts a tiny file system as the share.
TEST(FullDisk, KeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    const char* share = std::getenv("RECENSEMENT_FULL_SHARE");
    ASSERT_NE(share, nullptr) << "run through full_disk.sh";
    // The variable must end with a backslash, since the file name is added straight after it.
    const std::string path = std::string(share) + "POSTE.csv";
    const std::string previous = ReadAll(path);
    // The script has to put this file there first; otherwise finding it unchanged at the end would
    // prove nothing.
    ASSERT_EQ(previous, "previous inventory\r\n");

    // 112 is ERROR_DISK_FULL. The 2000 rows come to a little over 100000 bytes, which the mounted
    // file system must be too small to hold.
    EXPECT_EQ(ExportError(TableOf(2000), path), 112u);
    EXPECT_EQ(ReadAll(path), previous);
    EXPECT_FALSE(AnyTemporaryFile(share));
}

}  // namespace
