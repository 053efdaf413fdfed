/*
 * Runs the grid export against an in-memory file system and checks the exact bytes, the sizes of
 * the writes and what is left on the disk. Tests with a table of cases build a new FakeFiles for
 * each export, so that counts and injected failures start afresh. The expected results follow one
 * path: a temporary file is created, written through a 128-byte buffer, flushed, closed and moved
 * over the target. The last two tests cover the error texts and the file name.
 */
#include "recensement/export/GridExport.h"

#include "FakeFiles.h"
#include "recensement/export/InOutError.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Call = FakeFiles::Call;

class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = ExportFolder();
        fs.folders.push_back(folder.substr(0, folder.size() - 1));
    }

    void AddRow(const std::string& name, const std::string& command)
    {
        // Row 0 is the header, so the first entry goes to row 1 and gives a row count of 2.
        const int row = ++entries;
        table.SetCell(0, row, name);
        table.SetCell(1, row, command);
        table.SetRowCount(row + 1);
    }

    std::string Export()
    {
        WriteGridToFile(fs, table, target);
        return fs.disk.at(target);
    }

    FakeFiles fs;
    InventoryTable table;
    int entries = 0;
    const std::string target = ExportFolder() + "POSTE.csv";
};

TEST_F(GridExport, AnEmptyInventoryIsTwoLoneSemicolons)
{
    // The table starts with two rows, the header and one entry, both empty: 3 bytes each, sent in
    // one write of 6 when the file is closed.
    EXPECT_EQ(Export(), ";\r\n;\r\n");
    EXPECT_EQ(fs.writeSizes, (std::vector<std::uint32_t>{6}));
}

TEST_F(GridExport, WritesCellsUnquotedAndUnconverted)
{
    AddRow("Caf\xE9 \"Pro\"; \xC9" "dition", "\"C:\\Program Files\\x.exe\" /S");
    AddRow("", "");
    AddRow("Multi\r\nline", "u");
    EXPECT_EQ(Export(), ";\r\n"
                        "Caf\xE9 \"Pro\"; \xC9" "dition;\"C:\\Program Files\\x.exe\" /S\r\n"
                        ";\r\n"
                        "Multi\r\nline;u\r\n");
}

// An exactly full buffer adds no empty write at close: 128 bytes make one write, 129 make 128 and
// 1, and 1000 make seven of 128 and one of 104.
TEST_F(GridExport, WritesTheBufferEachTimeItIsFullAndTheRestAtClose)
{
    const struct {
        std::size_t fileSize;
        std::vector<std::uint32_t> writes;
    } cases[] = {
        {127, {127}},
        {128, {128}},
        {129, {128, 1}},
        {256, {128, 128}},
        {1000, {128, 128, 128, 128, 128, 128, 128, 104}},
    };
    for (const auto& c : cases) {
        FakeFiles fresh;
        fresh.folders = fs.folders;
        InventoryTable sized;
        // For 127 bytes the cell holds 121: the empty header row takes 3, and the entry's own
        // separator and line end 3 more.
        sized.SetCell(0, 1, std::string(c.fileSize - 6, 'x'));  // ";\r\n" + "x...;\r\n"
        WriteGridToFile(fresh, sized, target);
        EXPECT_EQ(fresh.disk.at(target).size(), c.fileSize);
        EXPECT_EQ(fresh.writeSizes, c.writes) << c.fileSize;
    }
}

TEST_F(GridExport, ShowsEachPieceAtOnceOnACharacterDevice)
{
    fs.fileType = files::TypeChar;
    Export();
    // The same 6 bytes that a disk file gets in one write go out as ";" and then CR LF for each of
    // the two rows.
    EXPECT_EQ(fs.writeSizes, (std::vector<std::uint32_t>{1, 2, 1, 2}));
}

TEST_F(GridExport, ReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    fs.disk[target] = std::string(5000, 'o');
    AddRow("New", "n");
    EXPECT_EQ(Export(), ";\r\nNew;n\r\n");
    EXPECT_EQ(fs.disk.size(), 1u);
    EXPECT_EQ(Export(), ";\r\nNew;n\r\n");
    EXPECT_EQ(fs.OpenHandles(), 0);
}

TEST_F(GridExport, AFailureAnywhereLeavesThePreviousFileAndNoTemporaryFile)
{
    const struct {
        FakeFiles::Failure failure;
        std::uint32_t code;
        // Counts the failing write too, and shows that none follows it: a failure of the second
        // gives 2, while one at flush, close or replace comes after all 3.
        std::size_t writesTried;
    } cases[] = {
        {{Call::Create, 1, 5}, 5, 0},
        {{Call::Write, 1, 112}, 112, 1},
        {{Call::Write, 2, 53}, 53, 2},
        {{Call::Write, 3, 1231}, 1231, 3},  // the last, partial buffer at close
        {{Call::Write, 2, 0, true}, 112, 2},
        {{Call::Flush, 1, 59}, 59, 3},  // a share that caches writes reports the failure late
        {{Call::Close, 1, 64}, 64, 3},
        {{Call::Replace, 1, 17}, 17, 3},
    };
    for (const auto& c : cases) {
        FakeFiles fresh;
        fresh.folders = fs.folders;
        fresh.disk[target] = "previous inventory";
        fresh.failures = {c.failure};
        InventoryTable big;
        big.SetCell(0, 1, std::string(294, 'x'));  // 300 bytes: writes of 128, 128 and 44

        const std::string what = "failure at call " + std::to_string(int(c.failure.call)) + " #" +
                                 std::to_string(c.failure.ordinal);
        try {
            WriteGridToFile(fresh, big, target);
            ADD_FAILURE() << what << ": no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << what;
            EXPECT_EQ(e.Message(), InOutErrorMessage(c.code)) << what;
        }
        EXPECT_EQ(fresh.disk, (std::map<std::string, std::string>{{target, "previous inventory"}})) << what;
        EXPECT_EQ(fresh.writeSizes.size(), c.writesTried) << what;
        EXPECT_EQ(fresh.OpenHandles(), 0) << what;
        // Even code 5 is not waited for when it comes from the creation; the waits in the next
        // test belong to the move and the deletion.
        EXPECT_EQ(fresh.pauses, std::vector<std::uint32_t>{}) << what;
    }
}

TEST_F(GridExport, WaitsAboutTwoSecondsForAFileThatSomeoneElseHolds)
{
    using Waits = std::vector<std::uint32_t>;
    // The four waits add up to 1875 ms, with one try before the first and one after each: four
    // busy answers still end in success, five give up. Codes 5, 32 and 33 are waited for; 53 ends
    // the tries at once.
    const Waits allWaits = {125, 250, 500, 1000};
    const struct {
        const char* label;
        // The last number is how many calls in a row fail, counted from the given ordinal.
        // Deleting the temporary file after a failed move gets its own fresh series of waits, and
        // the code reported stays that of the move.
        std::vector<FakeFiles::Failure> failures;
        std::uint32_t code;  // 0 when the export succeeds
        Waits pauses;
        bool temporaryLeft = false;
    } cases[] = {
        {"move busy for a moment", {{Call::Replace, 1, 32, false, 2}}, 0, {125, 250}},
        {"move refused until the last try", {{Call::Replace, 1, 5, false, 4}}, 0, allWaits},
        {"target range locked for a moment", {{Call::Replace, 1, 33, false, 1}}, 0, {125}},
        {"move busy too long", {{Call::Replace, 1, 32, false, 5}}, 32, allWaits},
        {"move busy too long, then the temporary file for a moment",
         {{Call::Replace, 1, 32, false, 99}, {Call::Delete, 1, 32, false, 2}}, 32, {125, 250, 500, 1000, 125, 250}},
        {"busy, then another failure", {{Call::Replace, 1, 32}, {Call::Replace, 2, 53}}, 53, {125}},
        {"temporary file held too long", {{Call::Replace, 1, 53}, {Call::Delete, 1, 5, false, 5}}, 53, allWaits,
         true},
    };
    for (const auto& c : cases) {
        FakeFiles fresh;
        fresh.folders = fs.folders;
        fresh.disk[target] = "previous inventory";
        fresh.failures = c.failures;
        std::uint32_t code = 0;
        try {
            WriteGridToFile(fresh, table, target);
        } catch (const EInOutError& e) {
            code = e.ErrorCode();
        }
        EXPECT_EQ(code, c.code) << c.label;
        EXPECT_EQ(fresh.pauses, c.pauses) << c.label;
        std::map<std::string, std::string> expected{{target, c.code ? "previous inventory" : ";\r\n;\r\n"}};
        // A single creation shows that a retry repeats the move, not the writing. ASSERT ends the
        // test here because created[0] may be read next.
        ASSERT_EQ(fresh.created.size(), 1u) << c.label;
        // The leftover holds the complete export, since it was fully written before the move
        // failed.
        if (c.temporaryLeft)
            expected[fresh.created[0]] = ";\r\n;\r\n";
        EXPECT_EQ(fresh.disk, expected) << c.label;
    }
}

TEST_F(GridExport, EachExportWritesATemporaryFileOfItsOwnBesideTheFinalOne)
{
    // Another run of this computer, in another session (so another process), is writing its
    // own export meanwhile: its first one, as this process's first may be when the case runs alone.
    const std::string othersTemporary = target + ".76-1.tmp";
    fs.disk[othersTemporary] = ";\r\nHalf";
    // Two exports under one process number must differ in what follows the dash, and a change of
    // the number must show in the next name.
    fs.processId = 77;
    Export();
    Export();
    fs.processId = 78;
    Export();

    ASSERT_EQ(fs.created.size(), 3u);
    std::set<std::string> names(fs.created.begin(), fs.created.end());
    names.insert(othersTemporary);
    EXPECT_EQ(names.size(), 4u) << "a temporary name used twice";
    for (const std::string& name : fs.created) {
        // rfind from position 0 can match only at the start, so it returns 0 exactly when the name
        // begins with the target and a dot.
        EXPECT_EQ(name.rfind(target + ".", 0), 0u) << name;  // same folder, named after the final file
        EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
    }
    EXPECT_NE(fs.created[0].find(".77-"), std::string::npos) << fs.created[0];
    EXPECT_NE(fs.created[2].find(".78-"), std::string::npos) << fs.created[2];
    EXPECT_EQ(fs.disk, (std::map<std::string, std::string>{{target, ";\r\n;\r\n"}, {othersTemporary, ";\r\nHalf"}}));
}

TEST_F(GridExport, AMissingFolderIsCodeThreeAndCreatesNothing)
{
    fs.folders.clear();
    try {
        Export();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), 3u);
        EXPECT_EQ(e.Message(), "Nom de fichier incorrect");
    }
    EXPECT_TRUE(fs.disk.empty());
}

TEST(InOutErrorMessage, IsTheRunTimeTextForEachCode)
{
    // A code outside the fixed texts gives the generic one with its number, as 53, 112 and 0 do.
    const std::pair<std::uint32_t, std::string> cases[] = {
        {2, "Fichier introuvable"},
        {3, "Nom de fichier incorrect"},
        {4, "Trop de fichiers ouverts"},
        {5, "Acc\xE8s au fichier refus\xE9"},
        {100, "Lecture au-del\xE0 de la fin de fichier"},
        {101, "Disque plein"},
        {106, "Saisie num\xE9rique incorrecte"},
        {53, "Erreur E/S 53"},
        {112, "Erreur E/S 112"},
        {0, "Erreur E/S 0"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(InOutErrorMessage(code), message) << code;
}

TEST(InventoryPath, NamesTheFileAfterTheComputerInTheShareFolder)
{
    EXPECT_EQ(ExportFolder(), "\\\\" RECENSEMENT_SERVER "\\Riduvodu\\Ressource\\recensement\\");

    const struct {
        // Without a usable computer name the export still gets a path, whose file name is the bare
        // extension.
        std::optional<std::string> computerName;
        std::string fileName;
    } cases[] = {
        {"POSTE-042", "POSTE-042.csv"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO.csv"},  // 15 characters: the most that fits
        {"ABCDEFGHIJKLMNOP", ".csv"},                // too long: the query fails
        {std::nullopt, ".csv"},
    };
    for (const auto& c : cases) {
        FakeComputerName names;
        names.name = c.computerName;
        EXPECT_EQ(InventoryPath(ExportFolder(), names), ExportFolder() + c.fileName);
    }
}

}  // namespace
