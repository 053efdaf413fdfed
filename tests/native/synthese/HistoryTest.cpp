// What changed between reports: the comparison of two inventories, the memory
// file read back, and whole runs over one folder, report after report.
#include "common/errors/Exception.h"
#include "WholeFiles.h"
#include "synthese/Run.h"
#include "synthese/model/Changes.h"
#include "synthese/store/Csv.h"
#include "synthese/store/Memory.h"
#include "synthese/model/Title.h"
#include "synthese/report/ChangesSection.h"
#include "synthese/report/HtmlReport.h"
#include "synthese/report/Summary.h"
#include "synthese/store/Journal.h"
#include "DatedShare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace synthese {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

// "kind program before after" for each change, in order.
std::vector<std::string> Described(const std::vector<Change>& changes)
{
    // Each change becomes computer|label|program|before|after, with the bars kept around empty
    // fields: "PC|installé|Lecteur||" is an install with neither version known. The date is left
    // out, so a test that cares about it has to check it separately.
    std::vector<std::string> lines;
    for (const Change& change : changes)
        lines.push_back(change.computer + "|" + ChangeLabel(change.kind) + "|" + change.program + "|" +
                        change.before + "|" + change.after);
    return lines;
}

TEST(CompareInventories, FindsEachKindOfChange)
{
    using Names = std::vector<std::string>;
    // The loop below unpacks these fields by position, so their order here has to match the names
    // in its structured binding.
    const struct {
        const char* what;
        // Order within a list carries no meaning, but repetition does: two "Runtime 1.0" before
        // and one after is one removal.
        Names before, after;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing moved, in another order", {"A 1.0", "B", "C"}, {"C", "A 1.0", "B"}, {}},
        {"an install and a removal", {"Editeur 3.2", "Outil"}, {"Outil", "Lecteur"},
         {"PC|désinstallé|Editeur 3.2|3.2|", "PC|installé|Lecteur||"}},
        {"a title that lost a version and gained another", {"Archiveur 22.01 (x64)"}, {"Archiveur 23.01 (x64)"},
         {"PC|mis à jour|Archiveur (x64)|22.01|23.01"}},
        {"two titles, not one update", {"Archiveur 22.01 (x64)"}, {"Archiveur 23.01"},
         {"PC|installé|Archiveur 23.01||23.01", "PC|désinstallé|Archiveur 22.01 (x64)|22.01|"}},
        {"a name without a version is not paired", {"Suite 2016"}, {"Suite 2019"},
         {"PC|installé|Suite 2019||", "PC|désinstallé|Suite 2016||"}},
        {"a duplicate line counts", {"Runtime 1.0", "Runtime 1.0"}, {"Runtime 1.0"},
         {"PC|désinstallé|Runtime 1.0|1.0|"}},
        {"a line listed once more", {"Runtime 1.0"}, {"Runtime 1.0", "Runtime 1.0"}, {"PC|installé|Runtime 1.0||1.0"}},
        {"one of two versions updated, the other stays", {"Runtime 1.0", "Runtime 2.0"}, {"Runtime 2.0", "Runtime 2.1"},
         {"PC|mis à jour|Runtime|1.0|2.1"}},
        {"two updates and one more install of a title", {"R 1.0", "R 2.0"}, {"R 1.1", "R 2.1", "R 3.0"},
         {"PC|mis à jour|R|1.0|1.1", "PC|mis à jour|R|2.0|2.1", "PC|installé|R 3.0||3.0"}},
        {"everything removed", {"A", "B"}, {}, {"PC|désinstallé|A||", "PC|désinstallé|B||"}},
        // Several versions of one title: paired by version, not by text.
        {"two runtimes updated side by side", {"Runtime .NET - 8.0.5 (x64)", "Runtime .NET - 9.0.5 (x64)"},
         {"Runtime .NET - 8.0.6 (x64)", "Runtime .NET - 10.0.0 (x64)"},
         {"PC|mis à jour|Runtime .NET (x64)|8.0.5|8.0.6", "PC|mis à jour|Runtime .NET (x64)|9.0.5|10.0.0"}},
        {"a version put back", {"Navigateur 119.0.1"}, {"Navigateur 118.0"},
         {"PC|rétrogradé|Navigateur|119.0.1|118.0"}},
        {"a release after its pre-release is an update", {"Outil 5.1.0-rc1"}, {"Outil 5.1.0"},
         {"PC|mis à jour|Outil|5.1.0-rc1|5.1.0"}},
        {"the lowest version above, then what remains in order", {"R 1.0", "R 5.0", "R 9.0"}, {"R 2.0", "R 0.5"},
         {"PC|mis à jour|R|1.0|2.0", "PC|rétrogradé|R|5.0|0.5", "PC|désinstallé|R 9.0|9.0|"}},
        {"more gained than lost", {"R 3.0"}, {"R 1.0", "R 4.0", "R 10.0"},
         {"PC|mis à jour|R|3.0|4.0", "PC|installé|R 1.0||1.0", "PC|installé|R 10.0||10.0"}},
        {"the same release spelt otherwise", {"Lecteur 2024.001"}, {"Lecteur 2024.1"},
         {"PC|mis à jour|Lecteur|2024.001|2024.1"}},
    };
    for (const auto& [what, before, after, expected] : cases) {
        // SplitTitle is handed in as the rule that takes a name apart: "Archiveur 22.01 (x64)"
        // gives the title "Archiveur (x64)" and the version 22.01. "Suite 2016" yields no version,
        // which is why it is never paired with "Suite 2019".
        const auto changes = CompareInventories("PC", "2026-06-15 12:00", before, after, SplitTitle);
        auto found = Described(changes);
        auto wanted = expected;
        // Both sides are sorted because the table doesn't fix the order in which changes come out.
        // A test on whole runs checks the order of the journal's lines.
        std::sort(found.begin(), found.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted) << what;
        // Described drops the date, so it is checked here: each change must carry the date passed
        // to the comparison.
        for (const Change& change : changes)
            EXPECT_EQ(change.date, "2026-06-15 12:00") << what;
    }
}

// A round trip through the writer and the reader of one CSV line. The samples hold what could
// upset it: the separator, quotes, a lone carriage return, an accent, an empty text, and a leading
// = or apostrophe, which must come back as it was when no guard is asked for.
TEST(CsvFields, GiveBackEveryFieldExactly)
{
    for (const std::string field : {"", "plain", "a;b", "say \"hi\"", "\"", ";", "=cmd", "'=x", "a\rb", "été"}) {
        // The field is written twice with a separator between, so that Split has to tell that
        // separator from one inside the field: "a;b" must give two fields, not four, and the empty
        // field must give two empty ones.
        std::string line;
        csv::AppendField(line, field, csv::Guard::None);
        line += ';';
        csv::AppendField(line, field, csv::Guard::None);
        std::vector<std::string> fields;
        ASSERT_TRUE(csv::Split(line, fields)) << line;
        EXPECT_EQ(fields, (std::vector<std::string>{field, field})) << line;
    }
    // Three ways of breaking the quoting: a quote never closed, text after a closing quote, and a
    // second field left open. Split answers false for each; what it leaves in fields is not looked
    // at.
    std::vector<std::string> fields;
    for (const char* broken : {"\"open", "\"a\"b", "x;\"y"})
        EXPECT_FALSE(csv::Split(broken, fields)) << broken;
}

class MemoryFile : public test::TemporaryFolder {
protected:
    // The base class goes first because path is built from its root. No memory file is created
    // here: each test writes its own before opening a reader.
    void SetUp() override
    {
        TemporaryFolder::SetUp();
        path = (root / "memoire.csv").string();
    }
    std::string path;
};

// The memory is built as text, written, then read through Take, which hands out a record by
// computer name, and Programs, which gets that record's names.
TEST_F(MemoryFile, GivesBackEachComputersProgramsAndTheComputersNotAskedFor)
{
    // Names that need care in a CSV line: a semicolon, quotes, an empty name and one that looks
    // like a formula. The empty one must still count as a program, or the record would hold fewer
    // than its count says.
    const std::vector<std::string> a = {"Archiveur 23.01 (x64)", "Visionneuse PDF; edition 2026", "\"cité\"", "",
                                        "=1+1"};
    std::string file = memory::Header();
    memory::AppendComputer(file, "PC;A", 1781438400, a);
    // A date before 1970 and an empty list are both valid in a record.
    memory::AppendComputer(file, "PC-B", -5, {});
    memory::AppendComputer(file, "PC-C", 7, {"x"});
    WriteFile(path, file);

    memory::Reader reader(path);
    ASSERT_TRUE(reader.Exists());
    // Asking for a name the file doesn't hold gives null, and it leaves no trace in Untaken below.
    EXPECT_EQ(reader.Take("absent"), nullptr);
    // Both pointers are kept and used after the second Take, so taking one record must leave those
    // taken earlier valid.
    const memory::Record* c = reader.Take("PC-C");
    const memory::Record* first = reader.Take("PC;A");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(first->date, 1781438400);
    EXPECT_EQ(reader.Programs(*c), std::vector<std::string>{"x"});  // out of order: found by its place
    EXPECT_EQ(reader.Programs(*first), a);
    // PC-B was never asked for. In a run, this is how a computer whose file has gone can be
    // noticed.
    EXPECT_EQ(reader.Untaken(), std::vector<std::string>{"PC-B"});
    // An absent memory is no damage: the reader opens without throwing and says that nothing
    // exists, which is the case of a first report.
    EXPECT_FALSE(memory::Reader((root / "absent.csv").string()).Exists());
}

// A record is a line "name;date;count" followed by exactly count lines of one field, each ended by
// CR LF. Most cases break one of these rules after a valid header; the first three break the
// header itself.
TEST_F(MemoryFile, ThatIsNotAsWrittenIsDamaged)
{
    const std::string header = memory::Header();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another header", "Poste;Programme\r\n"},
        {"another version", "Memoire des inventaires;version 2\r\n" + header.substr(header.find('\n') + 1)},
        {"a record without its count", header + "PC;12\r\n"},
        {"a date that is no number", header + "PC;hier;0\r\n"},
        {"fewer programs than said", header + "PC;12;2\r\nA\r\n"},
        {"a torn last line", header + "PC;12;1\r\nA"},
        {"LF line ends", header + "PC;12;1\nA\n"},
        {"an unclosed quote", header + "PC;12;1\r\n\"A\r\n"},
        {"two fields for a program", header + "PC;12;1\r\nA;B\r\n"},
        {"a computer twice", header + "PC;12;0\r\nPC;13;0\r\n"},
    };
    // The exception comes from the constructor, so the whole file is checked on opening. A run
    // therefore learns of the damage before it has compared anything.
    for (const auto& [what, bytes] : cases) {
        WriteFile(path, bytes);
        EXPECT_THROW(memory::Reader reader(path), memory::Damaged) << what;
    }
    // The three bytes cut off in the loop are the byte-order mark, which this line makes sure of
    // first. An editor may save the file without it, and it must still be read.
    ASSERT_EQ(header.substr(0, 3), "\xEF\xBB\xBF");
    for (const std::string& start : {header, header.substr(3)}) {  // with its byte-order mark or without
        WriteFile(path, start + "PC;12;1\r\nA\r\n");
        EXPECT_NO_THROW(memory::Reader reader(path));
    }
}

// Opening reads the file a large block at a time: records and names that
// straddle blocks, and a name longer than a block, come back whole.
TEST_F(MemoryFile, GivesBackRecordsAcrossTheBlocksItIsReadIn)
{
    // Each name carries its computer and its rank, so a piece taken from the wrong place in the
    // file would show up as a difference.
    std::string file = memory::Header();
    std::vector<std::vector<std::string>> programs;
    for (int computer = 0; computer < 3000; ++computer) {
        programs.emplace_back();
        // Computer n has n % 37 + 1 names, from 1 to 37, so records vary in length and block edges
        // fall in different places. Ranks 0, 5, 10 and so on hold a semicolon, which brings quoted
        // fields to those edges too.
        for (int program = 0; program <= computer % 37; ++program)
            programs.back().push_back("Programme " + std::to_string(computer) + "-" + std::to_string(program) +
                                      (program % 5 == 0 ? "; edition 2026" : ""));
        // One name of 3 MiB, at the end of record 1500.
        if (computer == 1500)
            programs.back().push_back(std::string(3 << 20, 'x'));
        memory::AppendComputer(file, "PC-" + std::to_string(computer), computer, programs.back());
    }
    // Guards the test itself: with a small file, nothing would straddle a block and the checks
    // below would prove little.
    ASSERT_GT(file.size(), 4u << 20);
    WriteFile(path, file);

    memory::Reader reader(path);
    ASSERT_EQ(reader.Size(), programs.size());
    // Asked for out of order: the last record, the first, the one with the long name, and 1501
    // right after it, whose position would be wrong if the long name had been measured wrongly.
    for (int computer : {2999, 0, 1500, 1234, 1501, 27})
        EXPECT_EQ(reader.Programs(*reader.Take("PC-" + std::to_string(computer))), programs[computer]) << computer;

    // Without its last byte the file ends in CR alone, so the last line is torn. This must be
    // noticed in a file of many blocks as in a short one.
    WriteFile(path, file.substr(0, file.size() - 1));
    EXPECT_THROW(memory::Reader torn(path), memory::Damaged);
}

// CopyEarlier does two things in one pass: it copies the journal on, byte for byte, and collects
// the changes dated from the given time on. Here the change of 2026-05-01 is copied but not
// collected, since the limit is 2026-05-20.
TEST(Journal, CopiesTheEarlierJournalAndGivesItsRecentChanges)
{
    std::string earlier = journal::Header();
    journal::AppendChange(earlier, {"2026-05-01 08:00", "PC-A", ChangeKind::Installed, "Vieux 1.0", "", "1.0"});
    journal::AppendChange(earlier, {"2026-06-10 08:00", "PC-B", ChangeKind::Updated, "=Outil", "1.0", "2.0"});
    // A leading apostrophe in a name or a version must not be mistaken, when read back, for
    // something the journal added when writing.
    journal::AppendChange(earlier, {"2026-06-10 08:05", "PC-B", ChangeKind::Installed, "'=X 1.0", "", "'1"});
    earlier += "une ligne ajoutée à la main\r\n";
    journal::AppendChange(earlier, {"2026-06-11 09:30", "PC;C", ChangeKind::ComputerRemoved, "", "", ""});

    // Called for a month that is to leave the journal. The oldest change here is of May, the month
    // of the limit itself, so no month may leave and a call is a failure. The stream is static
    // because a reference to it is returned.
    const auto noMonth = [](const std::string& month) -> std::ostream& {
        ADD_FAILURE() << "a line of " << month << " left";
        static std::ostringstream none;
        return none;
    };
    // In the torn round the final CR LF is cut off, yet the output must equal the whole journal:
    // the line end is put back, so that a line appended later doesn't run into the last one. The
    // torn line still counts as a change.
    for (const bool torn : {false, true}) {
        std::istringstream in(torn ? earlier.substr(0, earlier.size() - 2) : earlier);
        std::ostringstream out;
        std::vector<Change> recent;
        ASSERT_TRUE(journal::CopyEarlier(in, out, "2026-05-20 00:00", recent, noMonth));
        EXPECT_EQ(out.str(), earlier);
        EXPECT_EQ(Described(recent), (std::vector<std::string>{"PC-B|mis à jour|=Outil|1.0|2.0",
                                                                 "PC-B|installé|'=X 1.0||'1",
                                                                 "PC;C|poste retiré|||"}));
    }
    // Under another header the file is refused and nothing is written out, which lets the caller
    // set it aside instead of mixing the two.
    std::istringstream other("Date;Poste;Programme\r\n");
    std::ostringstream out;
    std::vector<Change> recent;
    EXPECT_FALSE(journal::CopyEarlier(other, out, "", recent, noMonth));
    EXPECT_EQ(out.str(), "");
}

// Journals of many months, written as runs would append them, with what
// else a journal may hold: late lines of an earlier month, lines added by
// hand, a name on two lines, the last line without its end.
TEST(Journal, SplitsOffTheMonthsBeforeTheDaysShownByteForByte)
{
    // A fixed seed, so that a round that fails can be run again.
    std::mt19937 random(30);
    for (int round = 0; round < 200; ++round) {
        // lines and months grow together: months[i] says where lines[i] must end up. The expected
        // files are worked out from these two alone, without asking the journal code.
        std::vector<std::string> lines;  // with their ends
        std::vector<std::string> months;  // of each line: where it must go, "" for the journal
        // A limit between 10 and 19 of a month from February to August. Lines are dated from 01 to
        // 09, so the month of the limit has lines before it that must stay all the same: months
        // leave whole.
        const std::string since = "2026-0" + std::to_string(2 + random() % 7) + "-1" + std::to_string(random() % 10) + " 00:00";
        // month is that of the last line that reads as a change; it is empty until there is one,
        // and lines before that stay in the journal.
        std::string journal = journal::Header(), month;
        for (int day = 0, count = static_cast<int>(random() % 60); day < count; ++day) {
            // The month moves on every eight lines, and about one line in six may fall back by up
            // to two months. A late line can thus belong to a month already left behind, and must
            // still reach that month's file.
            const int m = 1 + day / 8 - (random() % 6 == 0 ? static_cast<int>(random() % 3) : 0);  // some late
            std::string date = "2026-" + std::string(m < 10 ? "0" : "") + std::to_string(std::max(m, 1)) + "-0" +
                               std::to_string(1 + random() % 9) + " 08:00";
            std::string line;
            switch (random() % 8) {
            case 0: line = "une ligne ajoutée à la main\r\n"; break;
            case 1:
                // Read line by line, neither half is a change.
                journal::AppendChange(line, {date, "PC-A", ChangeKind::Installed, "Nom\r\nsur deux lignes", "", ""});
                break;
            default:
                journal::AppendChange(line, {date, "PC-" + std::to_string(random() % 9), ChangeKind::Removed,
                                             "Outil " + std::to_string(day), "1.0", ""});
                // Set only for real changes. With a limit in May, month "2026-04" sends the line
                // to April's file, and "2026-05" keeps it in the journal; as text, year-month
                // compares in date order.
                month = date.substr(0, 7);
            }
            // A line that is no change goes with the line before it.
            const std::string to = month.empty() || month >= since.substr(0, 7) ? "" : month;
            // A name on two lines makes two lines of the journal. They are cut apart here and both
            // get the same destination, as CopyEarlier too works line by line.
            for (std::size_t end; (end = line.find('\n')) != std::string::npos; line.erase(0, end + 1)) {
                lines.push_back(line.substr(0, end + 1));
                months.push_back(to);
            }
        }
        const bool torn = !lines.empty() && random() % 4 == 0;
        for (const std::string& line : lines)
            journal += line;
        // Takes the last line's CR LF away, while lines keeps it: the expected output has the end
        // restored.
        if (torn)
            journal.resize(journal.size() - 2);

        // The journal's own entry exists from the start, since its header must come out even when
        // no line stays.
        std::map<std::string, std::string> expected{{"", journal::Header()}};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto [at, first] = expected.try_emplace(months[i], journal::Header());
            at->second += lines[i];
        }
        // The reference to written[""] is held during the whole copy while the callback adds
        // months to the same map. This works because inserting into a std::map leaves references
        // to its other elements valid.
        std::map<std::string, std::ostringstream> written;
        std::istringstream in(journal);
        std::vector<Change> recent;
        ASSERT_TRUE(journal::CopyEarlier(in, written[""], since, recent,
                                         [&](const std::string& m) -> std::ostream& {
                                             // The callback may be asked for the same month again,
                                             // so it writes the header only when the stream is
                                             // new. The journal's own header, by contrast, is
                                             // copied from the input.
                                             auto [at, first] = written.try_emplace(m);
                                             if (first)
                                                 at->second << journal::Header();
                                             return at->second;
                                         }));
        std::map<std::string, std::string> got;
        for (const auto& [m, out] : written)
            got[m] = out.str();
        // Comparing whole maps also catches a month file that should not exist.
        ASSERT_EQ(got, expected) << journal;
    }
}

// Whole runs over one folder, one report after another.
class Successive : public test::DatedShare {
protected:
    // days: the three delays at once, as --jours gives them.
    Synthesis Run(std::int64_t now, int days = 30)
    {
        // The time of the run is given, not read from the clock, so delays of days can be played
        // through at once and dates in the files are known beforehand.
        Request request{share.string(), report.string(), now};
        request.options.oldAfterDays = request.options.retireAfterDays = request.options.changesDays = days;
        return RunSynthesis(request);
    }

    // The journal's lines after its header.
    std::vector<std::string> Journal()
    {
        // getline drops the LF but leaves the CR, which is why the lines expected throughout these
        // tests end in \r. The header is checked on each call and not returned.
        std::istringstream in(ReadFile(report / "historique.csv"));
        std::vector<std::string> lines;
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line + "\n", journal::Header());
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }

};

// Follows one folder over several days. The rule behind it: the memory changes only when programs
// do, and the journal gets each change once, however many runs see it.
TEST_F(Successive, RecordEachChangeOnceAndNothingForPassingFaults)
{
    const std::vector<std::string> a1 = {"Archiveur 22.01 (x64)", "Editeur 3.2", "Lecteur PDF 2024.001"};
    const std::vector<std::string> a2 = {"Lecteur PDF 2024.001", "Navigateur 120.0", "Archiveur 23.01 (x64)"};
    Inventory("PC-A", a1, Start - 2 * Hour);
    Inventory("PC-B", {"Editeur 3.2", "Editeur 3.2"}, Start - 2 * Hour);
    Inventory("PC-C", {"Outil"}, Start - 2 * Hour);

    // The first report has nothing to compare with.
    Synthesis synthesis = Run(Start);
    // With no memory, the programs found are a starting point and not installs, so the journal
    // holds its header alone.
    EXPECT_TRUE(synthesis.changes.firstReport);
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());
    EXPECT_TRUE(Journal().empty());
    EXPECT_NE(ReadFile(report / "synthese.html").find("premier rapport"), std::string::npos);

    // An update, an install, a removal, one of two identical lines gone, a new computer, a file away
    // (absent: nothing to journal yet).
    Inventory("PC-A", a2, Start + 20 * Hour);
    Inventory("PC-B", {"Editeur 3.2"}, Start + 21 * Hour);
    Inventory("PC-D", {"Outil"}, Start + 22 * Hour);
    fs::remove(share / "PC-C.csv");
    synthesis = Run(Start + Day);
    // Lines carry the date of the inventory file, not of the run: PC-A's file is dated 20 hours
    // after Start, hence 08:00, though the run is at 12:00. PC-C, whose file is away, has no line.
    const std::vector<std::string> second = {
        "2026-06-16 08:00;PC-A;désinstallé;Editeur 3.2;3.2;\r",
        "2026-06-16 08:00;PC-A;installé;Navigateur 120.0;;120.0\r",
        "2026-06-16 08:00;PC-A;mis à jour;Archiveur (x64);22.01;23.01\r",
        "2026-06-16 09:00;PC-B;désinstallé;Editeur 3.2;3.2;\r",
        "2026-06-16 10:00;PC-D;nouveau poste;;;\r",
    };
    auto journal = Journal();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, second);
    EXPECT_EQ(CountSinceLastReport(synthesis.changes, ChangeKind::Installed), 1u);
    // One removal is PC-A's Editeur; the other is PC-B's second identical line.
    EXPECT_EQ(CountSinceLastReport(synthesis.changes, ChangeKind::Removed), 2u);
    EXPECT_EQ(CountSinceLastReport(synthesis.changes, ChangeKind::Updated), 1u);
    EXPECT_EQ(synthesis.changes.sinceLastReport.front().computer, "PC-D");  // newest first
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport).size(), 5u);
    const std::string memoryAfterSecond = ReadFile(report / "memoire.csv");

    // Unreadable, then empty, then readable again with the same programs: nothing changed. Runs
    // of the same day keep the day's changes in the first list, each once, and journal none again.
    const std::vector<std::string> day = Described(synthesis.changes.sinceLastReport);
    Dated("PC-A", "ceci n'est pas un inventaire\r\n", Start + Day + Hour);
    Dated("PC-B", ";\r\n", Start + Day + Hour);
    synthesis = Run(Start + Day + 2 * Hour);
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), day);
    // Equal bytes show that neither the unreadable file nor the empty one replaced what was
    // remembered. Otherwise all the programs would seem removed now and installed again once the
    // files are back.
    EXPECT_EQ(ReadFile(report / "memoire.csv"), memoryAfterSecond);
    Inventory("PC-A", a2, Start + Day + 3 * Hour);
    Inventory("PC-B", {"Editeur 3.2"}, Start + Day + 3 * Hour);
    synthesis = Run(Start + Day + 4 * Hour);
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), day);
    EXPECT_EQ(Journal().size(), second.size());
    EXPECT_TRUE(synthesis.changes.earlier.empty());  // the journal's five are those of the first list

    // A run that fails after comparing publishes nothing: the next one finds the change once.
    Inventory("PC-B", {"Editeur 3.2", "Tableur 7.1"}, Start + 2 * Day);
    const std::string journalBefore = ReadFile(report / "historique.csv");
    const std::string memoryBefore = ReadFile(report / "memoire.csv");
    fs::remove(report / "synthese.html");
    // A directory with something in it stands where the page goes, so moving the new page into
    // place fails after the comparison has been done.
    fs::create_directories(report / "synthese.html" / "dans");  // nothing can be moved over it
    EXPECT_THROW(Run(Start + 2 * Day + Hour), Exception);
    // Journal and memory have to stay behind together. If only the memory moved on, the change
    // would never be journalled; if only the journal did, the next run would write the change a
    // second time.
    EXPECT_EQ(ReadFile(report / "historique.csv"), journalBefore);
    EXPECT_EQ(ReadFile(report / "memoire.csv"), memoryBefore);
    fs::remove_all(report / "synthese.html");
    synthesis = Run(Start + 2 * Day + 2 * Hour);
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport),
              std::vector<std::string>{"PC-B|installé|Tableur 7.1||7.1"});
    EXPECT_EQ(Described(synthesis.changes.earlier).size(), second.size());  // the day before's, within 30 days
    // Another run on the same day finds nothing new in the files, but the day's change stays in
    // the first list and the journal still has it once.
    synthesis = Run(Start + 2 * Day + 3 * Hour);
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport),
              std::vector<std::string>{"PC-B|installé|Tableur 7.1||7.1"});
    journal = Journal();
    ASSERT_EQ(journal.size(), second.size() + 1);
    // Dated 12:00, when PC-B's file was written, although the run that recorded it came two hours
    // later.
    EXPECT_EQ(journal.back(), "2026-06-17 12:00;PC-B;installé;Tableur 7.1;;7.1\r");

    // The next day, the first list starts afresh; only the last days' changes are shown from the journal.
    synthesis = Run(Start + 3 * Day, 1);
    // PC-C's inventory is three days old and its file gone, so with a delay of one day it is
    // retired. That same day also limits the journal's list: the change of 2026-06-17 12:00 is in,
    // those of 2026-06-16 are not.
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), std::vector<std::string>{"PC-C|poste retiré|||"});
    EXPECT_EQ(Described(synthesis.changes.earlier), std::vector<std::string>{"PC-B|installé|Tableur 7.1||7.1"});
}

TEST_F(Successive, AppendTheirLinesInDateOrderThenByComputer)
{
    // Files are made in the order C, B, A, so that the expected order cannot come from the order
    // of writing.
    Inventory("PC-C", {"Navigateur 119.0.1"}, Start - Hour);
    Inventory("PC-B", {"Outil 1.0", "Editeur 3.2"}, Start - Hour);
    Inventory("PC-A", {"Outil 1.0"}, Start - Hour);
    Run(Start);
    Inventory("PC-C", {"Navigateur 118.0"}, Start + 3 * Hour);
    Inventory("PC-B", {"Outil 1.1"}, Start + 2 * Hour);
    Inventory("PC-A", {"Outil 1.1"}, Start + 2 * Hour);
    Synthesis synthesis = Run(Start + 4 * Hour);
    // PC-C comes last because its file is an hour later; PC-A and PC-B share 14:00, and the name
    // decides between them.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "2026-06-15 14:00;PC-A;mis à jour;Outil;1.0;1.1\r",
                             "2026-06-15 14:00;PC-B;désinstallé;Editeur 3.2;3.2;\r",
                             "2026-06-15 14:00;PC-B;mis à jour;Outil;1.0;1.1\r",
                             "2026-06-15 15:00;PC-C;rétrogradé;Navigateur;119.0.1;118.0\r",
                         }));
    EXPECT_EQ(CountSinceLastReport(synthesis.changes, ChangeKind::Downgraded), 1u);

    // Read back from the journal as the same kind, the next day.
    synthesis = Run(Start + Day);
    // The next day the four changes come back out of the journal, newest first, so the downgrade
    // of 15:00 leads.
    ASSERT_EQ(synthesis.changes.earlier.size(), 4u);
    EXPECT_EQ(synthesis.changes.earlier.front().kind, ChangeKind::Downgraded);
    // On the page, a kind of its own that the earlier change is drawn as.
    const std::string page = ReadFile(report / "synthese.html");
    const std::size_t kinds = page.find("\"genres\":[");
    ASSERT_NE(kinds, std::string::npos);
    const std::string downgraded = "[\"rétrogradé\",\"retrograde\"]";
    const std::size_t kind = page.find(downgraded, kinds);
    ASSERT_NE(kind, std::string::npos);
    // A row of the page's data gives its kind as a position in "genres". Each pair before the
    // wanted one closes one bracket, so counting the brackets up to it gives that position: two
    // pairs before it make index 2.
    const auto index = std::count(page.begin() + static_cast<std::ptrdiff_t>(kinds), page.begin() + static_cast<std::ptrdiff_t>(kind), ']');
    EXPECT_NE(page.find("[\"2026-06-15 15:00\",\"PC-C\"," + std::to_string(index) + ","), std::string::npos);
}

TEST_F(Successive, CountTheRestOfAnInventoryWithANameOnTwoLines)
{
    Dated("PC-A", ";\r\nNavigateur\r\n(Entreprise) 120.0;n.exe\r\nOutil 1.0;o.exe\r\n", Start - Hour);
    const Synthesis synthesis = Run(Start);
    ASSERT_EQ(synthesis.computers.size(), 1u);
    EXPECT_EQ(synthesis.computers[0].state, State::UpToDate);
    EXPECT_EQ(synthesis.computers[0].programLines, 2u);
    EXPECT_EQ(synthesis.lines, 2u);
    ASSERT_EQ(synthesis.ambiguous.size(), 1u);
    EXPECT_EQ(synthesis.ambiguous[0].lineNumber, 2u);
    EXPECT_EQ(synthesis.ambiguous[0].line, "Navigateur");
    EXPECT_EQ(synthesis.ambiguous[0].splitAt, AmbiguousLine::Broken);
    EXPECT_EQ(ReadFile(report / "inventaire.csv").find("Navigateur;"), std::string::npos);
    EXPECT_NE(ReadFile(report / "synthese.html").find("<code>Navigateur</code> <small>ligne sans « ; »"),
              std::string::npos);
}

TEST_F(Successive, ChangeNothingWhenTheFolderHoldsNoInventoryAnyMore)
{
    Inventory("PC-A", {"Editeur 3.2"}, Start - Hour);
    Inventory("PC-B", {"Outil 1.0"}, Start - Hour);
    Run(Start);
    // The four files are kept as they were, to prove that the refused run published none of them.
    std::vector<std::string> before;
    for (const char* name : {"memoire.csv", "historique.csv", "postes.csv", "synthese.html"})
        before.push_back(ReadFile(report / name));

    // The share did not mount: an empty mount point.
    fs::remove(share / "PC-A.csv");
    fs::remove(share / "PC-B.csv");
    // Caught by hand because the message matters: it gives the number of computers in the last
    // report and suggests the likely cause. Had the run gone through, each computer would have
    // passed for absent.
    try {
        Run(Start + Day);
        ADD_FAILURE() << "a run over an empty folder went through";
    } catch (const Exception& failure) {
        EXPECT_NE(failure.Message().find("ne contient aucun inventaire, alors que le rapport précédent comptait 2 "
                                         "postes : le partage n'est peut-être pas monté"),
                  std::string::npos)
            << failure.Message();
    }
    std::vector<std::string> after;
    for (const char* name : {"memoire.csv", "historique.csv", "postes.csv", "synthese.html"})
        after.push_back(ReadFile(report / name));
    EXPECT_EQ(after, before);

    // Starting afresh is deleting the memory.
    fs::remove(report / "memoire.csv");
    // Without a memory there is no earlier count to contradict the empty folder, so the same run
    // is now accepted as a first report.
    EXPECT_TRUE(Run(Start + Day).changes.firstReport);
}

TEST_F(Successive, KeepAComputerWhoseFileIsAwayUntilItIsOlderThanTheDays)
{
    Inventory("PC-A", {"Editeur 3.2"}, Start - Hour);
    Inventory("PC-B", {"Outil 1.0", "Tableur 7.1"}, Start - Hour);
    Run(Start);

    // Away for a while: absent, remembered, nothing journalled, its programs out of the counts.
    fs::remove(share / "PC-B.csv");
    Synthesis synthesis = Run(Start + Day);
    // The absent computer stays in the list with the date of its last inventory, taken from the
    // memory, while its programs leave the counts.
    ASSERT_EQ(synthesis.computers.size(), 2u);
    const Computer& away = synthesis.computers[1];
    EXPECT_EQ(away.name, "PC-B");
    EXPECT_EQ(away.state, State::Absent);
    EXPECT_EQ(away.modified, Start - Hour);
    EXPECT_EQ(synthesis.programs.size(), 1u);
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());
    EXPECT_TRUE(Journal().empty());
    // The last column counts whole days: from 11:00 on the 15th to 12:00 on the 16th is 25 hours,
    // hence 1.
    EXPECT_NE(ReadFile(report / "postes.csv")
                  .find("PC-B;2026-06-15 11:00;0;absent;le fichier n'est plus dans le dossier des inventaires;1\r\n"),
              std::string::npos);
    EXPECT_NE(ReadFile(report / "memoire.csv").find("PC-B;"), std::string::npos);
    EXPECT_NE(SummaryLine(synthesis).find("0 illisible, 1 absent ;"), std::string::npos);

    // Back with a change: compared with the memory, never a new computer.
    Inventory("PC-B", {"Outil 1.1", "Tableur 7.1"}, Start + 2 * Day);
    synthesis = Run(Start + 2 * Day + Hour);
    // One update and nothing else: Tableur 7.1 was remembered during the absence, so it isn't
    // reported as installed.
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), std::vector<std::string>{"PC-B|mis à jour|Outil|1.0|1.1"});

    // Away past the days: retired once, then forgotten.
    fs::remove(share / "PC-B.csv");
    synthesis = Run(Start + 33 * Day, 30);  // its inventory is 31 days old
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), std::vector<std::string>{"PC-B|poste retiré|||"});
    EXPECT_EQ(synthesis.computers.size(), 1u);
    synthesis = Run(Start + 34 * Day, 30);
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());
    EXPECT_EQ(ReadFile(report / "memoire.csv").find("PC-B;"), std::string::npos);
    // A retirement has no inventory file to take a date from, so it carries the time of the run:
    // Start plus 33 days is 2026-07-18 12:00.
    EXPECT_EQ(Journal().back(), "2026-07-18 12:00;PC-B;poste retiré;;;\r");
}

TEST_F(Successive, JournalAChangeWhateverTheFilesDateSays)
{
    Inventory("PC-A", {"Editeur 3.2"}, Start - Hour);
    Inventory("PC-B", {"Outil 1.0"}, Start - Hour);
    Run(Start);
    // A line added with the date kept (touch -r), or two writes within one second.
    Inventory("PC-A", {"Editeur 3.2", "Tableur 7.1"}, Start - Hour);
    Synthesis synthesis = Run(Start + Hour);
    // The programs are compared even when the file's date is the one remembered. A shortcut that
    // skipped files of unchanged date would miss this install.
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), std::vector<std::string>{"PC-A|installé|Tableur 7.1||7.1"});
    EXPECT_EQ(Journal(), std::vector<std::string>{"2026-06-15 11:00;PC-A;installé;Tableur 7.1;;7.1\r"});
    // The same programs under the same date: nothing to tell, the memory as it was (the next days).
    const std::string memory = ReadFile(report / "memoire.csv");
    synthesis = Run(Start + Day);
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());
    EXPECT_EQ(ReadFile(report / "memoire.csv"), memory);
    // Two lines swapped, same date: the same programs.
    Inventory("PC-A", {"Tableur 7.1", "Editeur 3.2"}, Start - Hour);
    EXPECT_TRUE(Run(Start + 2 * Day).changes.sinceLastReport.empty());
}

TEST_F(Successive, JournalAReplacedInventoryAsOneLinePerKindWithItsCount)
{
    std::vector<std::string> before, after;
    // From 901 names to 1501: 900 removals, 1500 installs and one update of Outil. That is past
    // the limit, so PC-A gets one line per kind, while PC-B, judged by itself, keeps its ordinary
    // line.
    for (int i = 0; i < 900; ++i)
        before.push_back("Ancien " + std::to_string(i));
    before.push_back("Outil 1.0");
    for (int i = 0; i < 1500; ++i)
        after.push_back("Nouveau " + std::to_string(i));
    after.push_back("Outil 2.0");
    Inventory("PC-A", before, Start - Hour);
    Inventory("PC-B", {"Outil 1.0"}, Start - Hour);
    Run(Start);

    Inventory("PC-A", after, Start + Hour);
    Inventory("PC-B", {"Outil 1.0", "Editeur 3.2"}, Start + Hour);
    Synthesis synthesis = Run(Start + 2 * Hour);
    auto journal = Journal();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "2026-06-15 13:00;PC-A;désinstallé;inventaire remplacé : 900 changements;;\r",
                           "2026-06-15 13:00;PC-A;installé;inventaire remplacé : 1 500 changements;;\r",
                           "2026-06-15 13:00;PC-A;mis à jour;inventaire remplacé : 1 changement;;\r",
                           "2026-06-15 13:00;PC-B;installé;Editeur 3.2;;3.2\r",
                       }));
    EXPECT_EQ(synthesis.changes.sinceLastReport.size(), 4u);
    // The memory takes the new inventory: the next run finds nothing more.
    EXPECT_NE(ReadFile(report / "memoire.csv").find("PC-A;" + std::to_string(Start + Hour) + ";1501\r\n"),
              std::string::npos);
    EXPECT_TRUE(Run(Start + Day).changes.sinceLastReport.empty());  // the next day

    // Up to the limit, each change has its line.
    std::vector<std::string> thousand = {"Outil 1.0", "Editeur 3.2"};
    // PC-B already had both first names, so the comparison gives exactly 1000 installs. This
    // equals MaxChangesListed: the limit itself is still listed line by line, and one more change
    // would not be.
    thousand.insert(thousand.end(), after.begin(), after.begin() + 1000);
    Inventory("PC-B", thousand, Start + 4 * Hour);
    synthesis = Run(Start + 2 * Day);
    EXPECT_EQ(CountSinceLastReport(synthesis.changes, ChangeKind::Installed), 1000u);
    EXPECT_EQ(synthesis.changes.sinceLastReport.size(), MaxChangesListed);
}

TEST_F(Successive, TakeTheRunsTimeForADateInTheFuture)
{
    Inventory("PC-A", {"Editeur 3.2"}, Start + 40 * 365 * Day);  // 2066
    Inventory("PC-B", {"Outil 1.0"}, Start + 23 * Hour);        // a clock a little ahead: its own date
    Synthesis synthesis = Run(Start);
    ASSERT_EQ(synthesis.computers.size(), 2u);
    // A date far ahead is replaced by the run's time; 23 hours ahead is let through as it is. The
    // replaced date is also the one shown in postes.csv and inventaire.csv, with a note in the
    // first.
    EXPECT_EQ(synthesis.computers[0].modified, Start);
    EXPECT_EQ(synthesis.computers[1].modified, Start + 23 * Hour);
    const std::string computers = ReadFile(report / "postes.csv");
    EXPECT_NE(computers.find("\r\nPC-A;2026-06-15 12:00;1;à jour;date dans le futur;0\r\n"), std::string::npos) << computers;
    EXPECT_NE(computers.find("\r\nPC-B;2026-06-16 11:00;1;à jour;;0\r\n"), std::string::npos) << computers;
    EXPECT_NE(ReadFile(report / "inventaire.csv").find("PC-A;Editeur 3.2;uninstall.exe;2026-06-15 12:00\r\n"), std::string::npos);

    // Gone: absent, then retired as any other.
    synthesis = Run(Start + 31 * Day);  // still in the future: the run's time again, up to date
    EXPECT_EQ(synthesis.computers[0].state, State::UpToDate);
    // While the file is there, its date is replaced anew at each run, so the computer stays up to
    // date.
    EXPECT_EQ(synthesis.computers[0].modified, Start + 31 * Day);
    fs::remove(share / "PC-A.csv");
    synthesis = Run(Start + 32 * Day);
    EXPECT_EQ(synthesis.computers[0].state, State::Absent);
    // The memory holds the replaced date, Start plus 31 days, so at day 62 the computer is 31 days
    // old and leaves. Had the date of 2066 been remembered, its age would not have reached the
    // delay for decades.
    synthesis = Run(Start + 62 * Day);
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), std::vector<std::string>{"PC-A|poste retiré|||"});

    // A memory that remembers a date in the future, as earlier versions wrote it: absent from now, then retired.
    std::string memory = memory::Header();
    memory::AppendComputer(memory, "PC-B", Start + 40 * 365 * Day, {"Outil 1.0"});
    memory::AppendComputer(memory, "PC-C", Start, {"Outil 1.0"});
    WriteFile(report / "memoire.csv", memory);
    fs::remove(share / "PC-B.csv");
    Inventory("PC-C", {"Outil 1.0"}, Start + 63 * Day);
    synthesis = Run(Start + 63 * Day);
    ASSERT_EQ(synthesis.computers.size(), 2u);
    EXPECT_EQ(synthesis.computers[0].state, State::Absent);
    // The remembered date is brought back to the run's time as well, and the delay counts from
    // there: day 94 is 31 days after day 63.
    EXPECT_EQ(synthesis.computers[0].modified, Start + 63 * Day);
    synthesis = Run(Start + 94 * Day);
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport), std::vector<std::string>{"PC-B|poste retiré|||"});
}

TEST_F(Successive, MoveTheJournalsOldMonthsToFilesOfTheirOwnWrittenOnce)
{
    // A journal of a year, from before the months had files of their own.
    std::string old = journal::Header(), march, april;
    // Four lines a month, on days 1, 10, 19 and 28, from January to May. Those of March and April
    // are also kept apart, to compare with the files they should end up in.
    for (int month = 1; month <= 5; ++month)
        for (int day = 1; day <= 28; day += 9) {
            std::string line;
            const std::string date = "2026-0" + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
                                     std::to_string(day) + " 08:00";
            journal::AppendChange(line, {date, "PC-A", ChangeKind::Installed, "Outil " + date, "", ""});
            old += line;
            if (month == 3)
                march += line;
            if (month == 4)
                april += line;
        }
    // The first run creates the memory, so the next one compares and is no first report. The old
    // journal is put in place after it and takes over from the one that run wrote.
    Inventory("PC-A", {"Editeur 3.2"}, Start - Hour);
    Run(Start - 2 * Hour);
    WriteFile(report / "historique.csv", old);

    // 2026-06-15 with 60 days: from 2026-04-16 on shown, the months before April leave.
    Run(Start, 60);
    // The limit of 2026-04-16 falls within April, so April stays whole, its lines of the 1st and
    // the 10th included.
    EXPECT_FALSE(fs::exists(report / "historique-2026-04.csv"));
    std::string months;
    for (const char* name : {"historique-2026-01.csv", "historique-2026-02.csv", "historique-2026-03.csv"}) {
        const std::string file = ReadFile(report / name);
        ASSERT_EQ(file.substr(0, journal::Header().size()), journal::Header()) << name;
        months += file.substr(journal::Header().size());
    }
    const std::string kept = ReadFile(report / "historique.csv").substr(journal::Header().size());
    // The months in order, then what was kept, all without headers, must give back the old journal
    // byte for byte.
    EXPECT_EQ(months + kept, old.substr(journal::Header().size()));  // nothing lost, nothing changed
    EXPECT_EQ(ReadFile(report / "historique-2026-03.csv"), journal::Header() + march);

    // A change of a month gone already (a file dated long ago) comes late: a file of its own, the first untouched.
    const fs::file_time_type written = fs::last_write_time(report / "historique-2026-03.csv");
    Inventory("PC-C", {"Outil 1.0"}, Start - 90 * Day);  // 2026-03-17
    Run(Start + Hour, 60);
    Run(Start + 2 * Hour, 60);
    EXPECT_EQ(ReadFile(report / "historique-2026-03.csv"), journal::Header() + march);
    // The date is compared as well as the content: a month's file, once written, isn't even
    // rewritten with the same bytes.
    EXPECT_EQ(fs::last_write_time(report / "historique-2026-03.csv"), written);
    // March already has its file, so the late change goes to one numbered 2. Two runs have passed,
    // and the line is there once.
    EXPECT_EQ(ReadFile(report / "historique-2026-03-2.csv"),
              journal::Header() + "2026-03-17 12:00;PC-C;nouveau poste;;;\r\n");

    // A month later, April leaves too.
    Run(Start + 31 * Day, 60);
    // Start plus 31 days is 2026-07-16, and 60 days before that is 2026-05-17: April now lies
    // wholly before the month of the limit.
    EXPECT_EQ(ReadFile(report / "historique-2026-04.csv"), journal::Header() + april);
    EXPECT_EQ(ReadFile(report / "historique.csv").find("2026-04-"), std::string::npos);
}

TEST_F(Successive, KnowAComputerWhateverTheCaseOfItsFileName)
{
    Inventory("pc-05", {"Editeur 3.2"}, Start - Hour);
    Inventory("PC-É", {"Outil 1.0"}, Start - Hour);
    Run(Start);

    // Renamed by case only, with a change: the same computer, under its new spelling.
    // An accent is no case: PC-E is another computer.
    fs::remove(share / "pc-05.csv");
    Inventory("PC-05", {"Editeur 3.3"}, Start + Hour);
    Inventory("PC-E", {"Outil 1.0"}, Start + Hour);
    Synthesis synthesis = Run(Start + 2 * Hour);
    // Comparing folded names makes PC-05 an update of pc-05, under the spelling of the new file.
    // PC-É has no change, and PC-E is new beside it.
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport),
              (std::vector<std::string>{"PC-05|mis à jour|Editeur|3.2|3.3", "PC-E|nouveau poste|||"}));
    EXPECT_NE(ReadFile(report / "memoire.csv").find("PC-05;"), std::string::npos);
    EXPECT_EQ(ReadFile(report / "memoire.csv").find("pc-05;"), std::string::npos);

    // Two files of one computer: the one the memory follows counts, however new
    // the other is, and the other is passed over (the next day).
    Inventory("pc-05", {"Editeur 3.4"}, Start + 3 * Hour);
    // Inventory writes pc-05.csv; the rename gives a second file that differs from PC-05.csv in
    // case alone, in its name and in its extension.
    fs::rename(share / "pc-05.csv", share / "pc-05.CSV");
    synthesis = Run(Start + Day);
    std::vector<std::string> names;
    for (const Computer& computer : synthesis.computers)
        names.push_back(computer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PC-05", "PC-E", "PC-É"}));
    ASSERT_EQ(synthesis.passedOver.size(), 1u);
    EXPECT_EQ(synthesis.passedOver[0].fileName, "pc-05.CSV");
    EXPECT_EQ(synthesis.passedOver[0].reason,
              "même poste que « PC-05.csv », que la mémoire suit déjà : ce fichier n'est pas lu, quelle que soit sa date");
    // The passed-over file is the newer of the two, with Editeur 3.4. If it were read, the
    // computer would seem to switch between two inventories from run to run.
    for (const std::string& change : Described(synthesis.changes.sinceLastReport))
        EXPECT_EQ(change.find("3.4"), std::string::npos) << change;
}

TEST_F(Successive, SetADamagedMemoryAsideAndStartANewOne)
{
    Inventory("PC-A", {"Editeur 3.2"}, Start - Hour);
    Run(Start);
    // A record added by hand that promises three programs and gives one, after a memory that was
    // valid until then.
    const std::string damaged = ReadFile(report / "memoire.csv") + "PC-X;12;3\r\nA\r\n";  // torn
    WriteFile(report / "memoire.csv", damaged);

    Inventory("PC-A", {"Editeur 3.3"}, Start + Hour);
    Synthesis synthesis = Run(Start + 2 * Hour);
    ASSERT_EQ(synthesis.changes.problems.size(), 1u);
    EXPECT_NE(synthesis.changes.problems[0].find("memoire-endommage-20260615-140000.csv"), std::string::npos);
    // With nothing to compare against, the step from 3.2 to 3.3 can't be told and is not
    // journalled. It is no first report either: the problem is named instead.
    EXPECT_TRUE(synthesis.changes.sinceLastReport.empty());
    EXPECT_FALSE(synthesis.changes.firstReport);
    // The damaged file is kept byte for byte, under a name that carries the time of the run,
    // 14:00:00.
    EXPECT_EQ(ReadFile(report / "memoire-endommage-20260615-140000.csv"), damaged);
    EXPECT_NE(ReadFile(report / "synthese.html").find("memoire-endommage-20260615-140000.csv"), std::string::npos);
    EXPECT_TRUE(Journal().empty());

    // The new memory is whole: the next run compares with it.
    Inventory("PC-A", {"Editeur 3.4"}, Start + 3 * Hour);
    synthesis = Run(Start + 4 * Hour);
    EXPECT_TRUE(synthesis.changes.problems.empty());
    EXPECT_EQ(Described(synthesis.changes.sinceLastReport),
              std::vector<std::string>{"PC-A|mis à jour|Editeur|3.3|3.4"});

    // A journal that is not Synthese's is set aside too, never written over.
    WriteFile(report / "historique.csv", "mes notes\r\n");
    Inventory("PC-A", {"Editeur 3.5"}, Start + 5 * Hour);
    synthesis = Run(Start + 6 * Hour);
    ASSERT_EQ(synthesis.changes.problems.size(), 1u);
    EXPECT_EQ(ReadFile(report / "historique-endommage-20260615-180000.csv"), "mes notes\r\n");
    // The new journal starts with this change alone. Its line has the file's time, 17:00, while
    // the name of the set-aside journal has the run's, 18:00.
    EXPECT_EQ(Journal(), std::vector<std::string>{"2026-06-15 17:00;PC-A;mis à jour;Editeur;3.4;3.5\r"});
}

TEST_F(Successive, RememberAComputerNameOnlyOnceWhenTwoFilesGiveIt)
{
    Inventory("PC-A", {"Editeur 3.2"}, Start - Hour);
    // Gives the name PC-A.csv.csv, which the rename below turns into PC-A.CSV: a second file for
    // the computer PC-A.
    Inventory("PC-A.csv", {"Editeur 3.2"}, Start - Hour);  // PC-A.csv.csv: another computer
    fs::rename(share / "PC-A.csv.csv", share / "PC-A.CSV");
    Run(Start);
    Inventory("PC-A", {"Editeur 3.3"}, Start + Hour);
    Inventory("PC-A.csv", {"Editeur 3.3"}, Start + Hour);
    fs::rename(share / "PC-A.csv.csv", share / "PC-A.CSV");
    const Synthesis synthesis = Run(Start + 2 * Hour);
    // Were PC-A written twice into the memory, the second run would find it damaged, since a
    // computer listed twice is refused on reading, and would report a problem here.
    EXPECT_TRUE(synthesis.changes.problems.empty());
    EXPECT_EQ(synthesis.changes.sinceLastReport.size(), 1u);
}

TEST(ChangesSection, CarriesTheNewestChangesAsEscapedDataAndCountsThemAll)
{
    Synthesis synthesis;
    synthesis.changes.sinceLastReport = {{"2026-06-16 09:00", "PC-<B>", ChangeKind::Updated, "Outil & co", "1.0", "2.0"}};
    // One more change than the page shows, newest first. The last has a name of its own, so its
    // absence from the page proves the cut.
    for (std::size_t i = 0; i < ChangesShown + 1; ++i)
        synthesis.changes.earlier.push_back({"2026-06-01 09:00", "PC-A", ChangeKind::Installed,
                                             i == ChangesShown ? "le plus ancien" : "<script>", "", ""});
    std::ostringstream out;
    WriteHtmlReport(out, synthesis);
    const std::string html = out.str();
    EXPECT_NE(html.find("[\"2026-06-16 09:00\",\"PC-\\u003cB\\u003e\",2,\"Outil \\u0026 co\",\"1.0\",\"2.0\"]"),
              std::string::npos);
    EXPECT_NE(html.find("\"\\u003cscript\\u003e\""), std::string::npos);
    // The first and the last occurrence are the same, so none of the many programs named
    // "<script>" got into the page unescaped.
    EXPECT_EQ(html.find("<script>"), html.rfind("<script>")) << "the page's own script only";
    EXPECT_EQ(html.find("le plus ancien"), std::string::npos) << "past the newest shown";
    // The totals count every change, also the one past the cut, so a reader can see that the list
    // is shortened.
    EXPECT_NE(html.find("\"changementsEnTout\":[1," + std::to_string(ChangesShown + 1) + "]"), std::string::npos);
    EXPECT_NE(html.find("(" + std::to_string(ChangesShown + 1) + ")</small></h3>"), std::string::npos);
    EXPECT_LT(html.find("changements-recents"), html.find("changements-anterieurs"));
}

}  // namespace
}  // namespace synthese
