// What Synthese writes: CSV fields, the summary line.
#include "synthese/model/Consolidation.h"
#include "synthese/report/CsvOutput.h"
#include "synthese/report/Summary.h"

#include <gtest/gtest.h>

namespace synthese {
namespace {

// Checks, byte for byte, the text that ends up in the CSV files and in the summary line. The field
// tests send a value through quoting and guarding and then read it back, while the line tests cut
// a raw "name;command" line at a given separator and format the two halves. The consolidation test
// feeds one program list per computer into a Synthesis and looks at the result after Finish. The
// summary test fills a Synthesis by hand. Each test builds its own objects, so they can run in any
// order.
TEST(CsvField, IsQuotedWhenItMustBeAndNeverRunsAsAFormula)
{
    // Two independent rules meet here. A field is quoted when it holds ';', a quote, CR or LF,
    // with inner quotes doubled. It gets a leading apostrophe when its first character is = + - @,
    // a tab, a CR or an apostrophe. The apostrophe goes inside the quotes: =a;b becomes '=a;b,
    // then "'=a;b".
    const std::pair<std::string, std::string> cases[] = {
        {"Editeur 3.2", "Editeur 3.2"},
        {"", ""},
        {"Café € Ωμέγα", "Café € Ωμέγα"},                // UTF-8 kept
        {"A;B", "\"A;B\""},
        {"Dit \"Pro\"", "\"Dit \"\"Pro\"\"\""},
        {"\"C:\\x.exe\" /S", "\"\"\"C:\\x.exe\"\" /S\""},
        {"deux\r\nlignes", "\"deux\r\nlignes\""},
        {"a\rb", "\"a\rb\""},
        {"a\nb", "\"a\nb\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"=1+1", "'=1+1"},
        {"+33 1 23", "'+33 1 23"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=a;b", "\"'=a;b\""},
        {"A=1-2", "A=1-2"},                                    // only the first character counts
        {" =1", " =1"},
        {"'=1", "''=1"},                                       // a real apostrophe, then a formula
        {"'Outil", "''Outil"},                                 // a spreadsheet would hide a lone one
        {"'", "''"},
        {"''", "'''"},
    };
    for (const auto& [field, written] : cases) {
        // The text already in the buffer shows that AppendField adds to it without replacing it,
        // and gives Split a first field, so the tested one is fields[1].
        std::string out = "x;";
        csv::AppendField(out, field);
        EXPECT_EQ(out, "x;" + written) << field;
        // Read back, every field is what it was.
        std::vector<std::string> fields;
        // A ';' or a line end inside quotes must not cut the field: A;B written without its quotes
        // would come back as three fields.
        ASSERT_TRUE(csv::Split(out, fields)) << out;
        ASSERT_EQ(fields.size(), 2u) << out;
        // Split takes the quotes off first, then Unguarded drops one apostrophe: ''=1 gives back
        // '=1. An apostrophe before an ordinary letter, as in 'Outil, is left alone.
        EXPECT_EQ(csv::Unguarded(fields[1]), field) << out;
    }
    // A line written before a leading apostrophe was guarded reads as it did.
    for (const auto& [old, read] : std::vector<std::pair<std::string, std::string>>{
             {"'Outil", "'Outil"}, {"'=1", "=1"}, {"Outil", "Outil"}, {"'", "'"}})
        EXPECT_EQ(csv::Unguarded(old), read) << old;
}

TEST(CsvField, AroundALinesSeparatorIsQuotedAsEachFieldAlone)
{
    // The separator is a byte offset into the raw line, and the two flags say which side needs
    // quotes once written. In the edition 2026 line the first ';' is at 6, but the cut is at 20,
    // so the name keeps its own ';' and must be quoted.
    const struct {
        std::string line;
        std::size_t separator;
        bool firstQuoted, secondQuoted;
    } cases[] = {
        {"Editeur 3.2;C:\\unins.exe", 11, false, false},
        {"Editeur;\"C:\\Program Files\\x.exe\" /S", 7, false, true},
        {"Dit \"Pro\";MsiExec.exe /X{1}", 9, true, false},
        {"Dit \"Pro\";\"C:\\x.exe\"", 9, true, true},
        {"a\rb;c", 3, true, false},
        {"a\"b;c\rd", 3, true, true},                        // a quote before, a CR after
        {"\"a\";b\"", 3, true, true},                          // quotes on both sides
        {"a;\"b\" \"c\"", 1, false, true},                     // quotes after only
        {"a;b\rc", 1, false, true},
        {"Pilote; edition 2026;C:\\x.exe", 20, true, false},  // another ';', in the name
        {"Pilote;C:\\x.exe /a;b", 6, false, true},             // another ';', in the command
        {"=1+1;-x", 4, false, false},                          // guarded, not quoted
    };
    for (const auto& c : cases) {
        // True when the first and last ';' are the same one. Otherwise one of the sides holds a
        // ';' of its own, and that side needs quotes.
        const bool onlySeparator = c.line.find(';') == c.line.rfind(';');
        const csv::FieldPair fields = csv::SplitAround(c.line, c.separator, onlySeparator);
        // Both halves come back raw, without the separator, quotes or guard: =1+1;-x gives =1+1
        // and -x with both flags false, because guarding is not part of the quoting flags.
        EXPECT_EQ(fields.first, c.line.substr(0, c.separator)) << c.line;
        EXPECT_EQ(fields.second, c.line.substr(c.separator + 1)) << c.line;
        EXPECT_EQ(fields.firstQuoted, c.firstQuoted) << c.line;
        EXPECT_EQ(fields.secondQuoted, c.secondQuoted) << c.line;
    }
}

// A line of inventaire.csv: the computer, the line's two fields, the date,
// each field quoted or guarded as it alone needs, whichever way the line goes in.
TEST(InventoryLines, WritesEachFieldQuotedAndGuardedAsItNeeds)
{
    Computer computer;
    computer.name = "PC-1";
    // The computer and the date are given once, as they are the same for each line; Append
    // receives only the two fields that go between them.
    const csv::InventoryLines format(computer, "2026-12-01 08:00");
    // A lone ';' cut at 0 is two empty fields, which still keep their places: PC-1;;; and then the
    // date. Each line ends in CRLF.
    const struct {
        std::string line;
        std::size_t separator;
        std::string written;
    } cases[] = {
        {"Editeur 3.2;C:\\u.exe", 11, "PC-1;Editeur 3.2;C:\\u.exe;2026-12-01 08:00\r\n"},
        {";", 0, "PC-1;;;2026-12-01 08:00\r\n"},
        {"=1+1;x", 4, "PC-1;'=1+1;x;2026-12-01 08:00\r\n"},
        {"a;-x", 1, "PC-1;a;'-x;2026-12-01 08:00\r\n"},
        {"@a;+b", 2, "PC-1;'@a;'+b;2026-12-01 08:00\r\n"},
        {"a;\"C:\\x\" /S", 1, "PC-1;a;\"\"\"C:\\x\"\" /S\";2026-12-01 08:00\r\n"},
        {"Pilote; edition;C:\\x", 15, "PC-1;\"Pilote; edition\";C:\\x;2026-12-01 08:00\r\n"},
    };
    for (const auto& c : cases) {
        const bool onlySeparator = c.line.find(';') == c.line.rfind(';');
        std::string out = "avant\n";
        format.Append(out, csv::SplitAround(c.line, c.separator, onlySeparator));
        EXPECT_EQ(out, "avant\n" + c.written) << c.line;
    }
}

TEST(Consolidation, CountsDistinctComputersAndListsTheMostWidespreadFirstThenByName)
{
    Synthesis synthesis;
    Consolidation consolidation(synthesis);
    // Stands for one computer's inventory: its names, each with its need for quotes, and one
    // ambiguous line.
    const auto file = [&](std::uint32_t computer, std::vector<std::string> names) {
        ProgramList programs;
        for (const auto& name : names)
            programs.Add(name, csv::NeedsQuotes(name));
        consolidation.Add(computer, programs, {{computer, 2, "a;b;c", 3}});
    };
    // "b" appears twice on computer 0: both count as lines, but the computer is listed once for
    // that program. Number 1 is skipped, so the numbers need not follow on.
    file(0, {"b", "Zeta", "a", "b"});
    file(2, {"Zeta", "B", "a"});
    file(3, {"a", "zeta"});
    consolidation.Finish();

    std::vector<std::pair<std::string, std::vector<std::uint32_t>>> programs;
    for (const auto& program : synthesis.programs)
        programs.emplace_back(program.name, program.computers);
    // "a" is on three computers and "Zeta" on two, so they lead; the three found on one computer
    // follow by name. Names that differ only in case stay separate programs.
    const decltype(programs) expected = {
        {"a", {0, 2, 3}}, {"Zeta", {0, 2}}, {"B", {2}}, {"b", {0}}, {"zeta", {3}},
    };
    EXPECT_EQ(programs, expected);
    // 4 + 3 + 2 names, the repeated "b" included.
    EXPECT_EQ(synthesis.lines, 9u);
    // One per inventory, in the order they were added, so the second belongs to computer 2.
    ASSERT_EQ(synthesis.ambiguous.size(), 3u);
    EXPECT_EQ(synthesis.ambiguous[1].computer, 2u);
}

TEST(SummaryLine, CountsWithFrenchPluralsAndGroupedThousands)
{
    Synthesis synthesis;
    // Zero takes the singular in French, and a count of zero is still written out.
    EXPECT_EQ(SummaryLine(synthesis),
              "0 poste, 0 programme distinct, 0 ligne ; 0 ancien, 0 vide, 0 illisible, 0 absent ; 0 ligne ambiguë ; "
              "0 fichier écarté ; 0 installation, 0 désinstallation, 0 mise à jour, 0 rétrogradation");

    // Twelve computers: two old, one empty, one unreadable, one absent and seven up to date. The
    // last seven show only in the total.
    for (const State state : {State::UpToDate, State::Old, State::Old, State::Empty, State::Unreadable, State::Absent,
                              State::UpToDate, State::UpToDate, State::UpToDate, State::UpToDate,
                              State::UpToDate, State::UpToDate})
        synthesis.computers.push_back({"PC", 0, state, "", 0});
    // Blank entries are enough, since the summary line gives only how many there are.
    synthesis.programs.resize(340);
    synthesis.lines = 3812;
    synthesis.ambiguous.resize(3);
    synthesis.passedOver.resize(2);
    // Nine changes, of which seven are counted in the line: 2 + 1 + 3 + 1. A new or removed
    // computer has no figure there.
    for (const ChangeKind kind : {ChangeKind::Installed, ChangeKind::Installed, ChangeKind::Removed,
                                  ChangeKind::Updated, ChangeKind::Updated, ChangeKind::Updated,
                                  ChangeKind::Downgraded, ChangeKind::NewComputer, ChangeKind::ComputerRemoved})
        synthesis.changes.sinceLastReport.push_back({"", "PC", kind, "", "", ""});
    EXPECT_EQ(SummaryLine(synthesis), "12 postes, 340 programmes distincts, 3 812 lignes ; 2 anciens, 1 vide, "
                                      "1 illisible, 1 absent ; 3 lignes ambiguës ; 2 fichiers écartés ; 2 installations, "
                                      "1 désinstallation, 3 mises à jour, 1 rétrogradation");
    // Seven digits need two group separators, where 3 812 needs only one.
    synthesis.lines = 1234567;
    EXPECT_NE(SummaryLine(synthesis).find(" 1 234 567 lignes "), std::string::npos);
}

}  // namespace
}  // namespace synthese
