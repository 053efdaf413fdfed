/*
 * Checks the text encoders and the digest by comparing exact strings, then the HTML report by
 * searching rendered pages for fragments. The encoder tests walk tables of input and expected
 * output. The report tests fill a Synthesis by hand, render it in memory through Page, and look
 * for text that must or must not be there. Entries in a Synthesis refer to each other by position:
 * programs list computer indices, title versions list program indices, and ambiguous lines and
 * deviations start with a computer index. The order in which those vectors are filled is therefore
 * part of each expectation.
 */
#include "synthese/report/HtmlReport.h"
#include "synthese/report/HtmlText.h"
#include "synthese/report/Page.h"
#include "synthese/report/Sha256.h"
#include "common/text/Cp1252.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace synthese;

TEST(Cp1252ToUtf8, DecodesEveryKindOfByte)
{
    // Some literals are cut in two because a hex escape takes in every hex digit after it:
    // "\xC9diteur" would read the d as part of the number. Each byte undefined in 1252 gives one
    // U+FFFD (EF BF BD), so the five of them in the last case give five and none is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Archiveur 22.01 (x64)", "Archiveur 22.01 (x64)"},
        {"\x7F", "\x7F"},
        {"\xC9" "diteur \xE0 \xE9t\xE9", "\xC3\x89" "diteur \xC3\xA0 \xC3\xA9t\xC3\xA9"},  // Latin-1 range
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        {"\x80", "\xE2\x82\xAC"},                                                         // euro sign
        {"\x83\x8A\x8C\x9C\x9F", "\xC6\x92\xC5\xA0\xC5\x92\xC5\x93\xC5\xB8"},             // two-byte ones
        {"\x85\x96\x97\x99", "\xE2\x80\xA6\xE2\x80\x93\xE2\x80\x94\xE2\x84\xA2"},         // three-byte ones
        {"a\x81" "b\x8D\x8F\x90\x9D",                                                    // undefined in 1252
         "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [cp1252, utf8] : cases)
        EXPECT_EQ(text::Cp1252ToUtf8(cp1252), utf8) << cp1252;
}

TEST(HtmlText, EscapesWhatCouldEndATextOrAnAttributeAndKeepsTheRest)
{
    // The "&amp;" case fixes that input is taken as plain text: an entity already there is escaped
    // again, so the reader sees the characters that were in the inventory. Both kinds of quote are
    // escaped, which lets the same result stand in an attribute.
    const std::pair<std::string, std::string> cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
        {"l'éditeur", "l&#39;éditeur"},
        {"Paie & RH", "Paie &amp; RH"},
        {"&amp;", "&amp;amp;"},
        {"«<b>»\uFFFD Ωμέγα", "«&lt;b&gt;»\uFFFD Ωμέγα"},
        {"C:\\Program Files\\x;/S", "C:\\Program Files\\x;/S"},
    };
    for (const auto& [text, html] : cases)
        EXPECT_EQ(HtmlText(text), html) << text;
}

TEST(JsonText, EscapesWhatCouldEndTheStringOrTheElementAndKeepsTheRest)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"</script><b>", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
        {"<!--", "\"\\u003c!--\""},
        {"l'\"é\" & co", "\"l\\u0027\\u0022é\\u0022 \\u0026 co\""},
        {"C:\\x\\", "\"C:\\\\x\\\\\""},
        {std::string("a\tb\r\n\x1F", 7), "\"a\\u0009b\\u000d\\u000a\\u001f\\u0000\""},
        {"Ωμέγα \u2028", "\"Ωμέγα \u2028\""},
    };
    for (const auto& [text, json] : cases) {
        // The function appends, so each case needs a fresh string; the expected values include the
        // surrounding quotes, which the function adds itself.
        std::string out;
        AppendJsonText(out, text);
        EXPECT_EQ(out, json) << text;
    }
}

TEST(Sha256Base64, MatchesKnownDigestsAcrossThePaddingBoundaries)
{
    // SHA-256 works on 64-byte blocks and ends the data with one marker byte and an 8-byte length.
    // 55 bytes are the most that fit in one block (55 + 1 + 8 = 64), the 56-letter text is the
    // first size to need a second, and 64 bytes fill a block so that the padding stands alone in
    // the next. 1000 bytes run through fifteen full blocks and a remainder of 40.
    const std::pair<std::string, std::string> cases[] = {
        {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
        {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
        {std::string(55, 'a'), "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
        {std::string(64, 'a'), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
        {std::string(1000, 'a'), "Qe3s5C1j6Nm/UVqbppMuHCDLyfWl0TRkWttdsblzfqM="},
    };
    for (const auto& [data, digest] : cases)
        EXPECT_EQ(Sha256Base64(data), digest) << data.size() << " bytes";
}

std::string Page(const Synthesis& synthesis)
{
    std::ostringstream out;
    WriteHtmlReport(out, synthesis);
    return out.str();
}

// Markup that would become an element if it reached the page unescaped, with
// an accented letter to show it went through whole.
std::string Hostile(const std::string& tag)
{
    return "<" + tag + " a='1' b=\"2\">&é";
}

// Must stay in step with Hostile: the same text with its five special characters as entities and
// the é untouched.
std::string HostileEscaped(const std::string& tag)
{
    return "&lt;" + tag + " a=&#39;1&#39; b=&quot;2&quot;&gt;&amp;é";
}

TEST(HtmlReport, EveryTextFromTheInventoriesReachesThePageEscaped)
{
    Synthesis synthesis;
    synthesis.generated = 1796112000;
    synthesis.computers = {
        {Hostile("poste"), 1796000000, State::UpToDate, "", 2},
        {"ILLISIBLE", 1796000000, State::Unreadable, Hostile("raison"), 0},
    };
    // Long enough to be shortened in the chart, where its whole name is the bar's title.
    const std::string longName = Hostile("programme") + std::string(60, 'x');
    synthesis.programs = {{longName, {0}}, {Hostile("autre"), {0}}};
    const std::string left = Hostile("gauche");
    // The last value is the byte offset of the separating ';' in the raw text, here just after the
    // left part. It can't be applied to escaped text, where entities make the left part longer and
    // bring semicolons of their own.
    synthesis.ambiguous = {{0, 3, left + ";" + Hostile("milieu") + ";" + Hostile("droite"), left.size()}};
    synthesis.lines = 2;

    const std::string page = Page(synthesis);
    // Each text is checked both ways: the raw tag must be absent, and the escaped form present,
    // since a text that was simply left out would pass the first check alone.
    for (const char* tag : {"poste", "raison", "programme", "autre", "gauche", "milieu", "droite"}) {
        EXPECT_EQ(page.find("<" + std::string(tag)), std::string::npos) << tag;
        EXPECT_NE(page.find(HostileEscaped(tag)), std::string::npos) << tag;
    }
    // Only the ';' at the given offset is marked; the one after the middle part stays plain.
    EXPECT_NE(page.find("<mark>;</mark>" + HostileEscaped("milieu") + ";"), std::string::npos);
    // The expected time goes through FormatLocalTime too, so the test doesn't depend on the time
    // zone of the machine.
    EXPECT_NE(page.find("<time id=\"date-du-rapport\">" + FormatLocalTime(synthesis.generated) + "</time>"),
              std::string::npos);
}

// The rows of a section's table, each from "<tr>" to its end.
std::vector<std::string> SectionRows(const std::string& page, const std::string& section)
{
    const std::size_t start = page.find("<section id=\"" + section + "\">");
    const std::size_t end = page.find("</section>", start);
    std::vector<std::string> rows;
    // Matching "<tr><td>" passes over rows that open with another cell, such as a header. When no
    // row is left, or the section is absent, find gives npos, which is not below end, so the loop
    // stops and the result may be empty.
    for (std::size_t at = page.find("<tr><td>", start); at < end; at = page.find("<tr><td>", at + 1))
        rows.push_back(page.substr(at, page.find("</tr>", at) - at));
    return rows;
}

// A program whose name holds a ';' is an ambiguous line on every computer
// that has it: one row for each distinct line, naming each computer and line.
TEST(HtmlReport, ListsEachDistinctAmbiguousLineOnceWithWhereItStands)
{
    Synthesis synthesis;
    for (const char* name : {"PC-A", "PC-B", "PC-C"})
        synthesis.computers.push_back({name, 1796000000, State::UpToDate, "", 2});
    const std::string pilot = "Pilote; edition 2026;C:\\x.exe", other = "Autre;a;b", broken = "suite du nom";
    // Each entry is computer index, line number, text and offset of the separator: 20 is the
    // second ';' of the pilot text, since the first, at 6, belongs to the name. Broken takes the
    // place of an offset for a line that has no separator to mark. The five entries hold three
    // distinct texts, hence three rows, although the line numbers differ.
    synthesis.ambiguous = {{0, 4, pilot, 20}, {0, 9, other, 5}, {1, 7, pilot, 20}, {2, 2, broken, AmbiguousLine::Broken},
                           {2, 12, pilot, 20}};

    const std::vector<std::string> rows = SectionRows(Page(synthesis), "ambigues");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find("<code>Pilote; edition 2026<mark>;</mark>C:\\x.exe</code>"), std::string::npos);
    EXPECT_NE(rows[0].find("<p>PC-A (ligne 4), PC-B (ligne 7), PC-C (ligne 12)</p>"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("<td>3</td>"), std::string::npos);
    EXPECT_NE(rows[1].find("<code>Autre<mark>;</mark>a;b</code>"), std::string::npos);
    EXPECT_NE(rows[1].find("<p>PC-A (ligne 9)</p>"), std::string::npos);
    EXPECT_NE(rows[1].find("<td>1</td>"), std::string::npos);
    // With no separator the text is shown whole, without a mark, and a small note follows it.
    EXPECT_NE(rows[2].find("<code>suite du nom</code> <small>"), std::string::npos);
    EXPECT_NE(rows[2].find("<p>PC-C (ligne 2)</p>"), std::string::npos);
}

// One inventory of more distinct names than the page carries, beside an
// ordinary computer: the page keeps the most common, says where all are, and
// nothing in it leads to a program it does not carry.
TEST(HtmlReport, CarriesTheMostCommonNamesUpToItsCapAndNamesTheFilesThatHoldThemAll)
{
    Synthesis synthesis;
    synthesis.computers = {{"PC-A", 0, State::UpToDate, {}, 3}, {"PC-B", 0, State::UpToDate, {}, 0}};
    const std::size_t programs = MaxProgramsOnPage + 7;
    synthesis.programs.push_back({"Commun 1.0", {0, 1}});
    // Starting at 1 makes the number in each name equal to the program's index, as index 0 is the
    // common one. With a cap of 20,000, "Rare 19999" is the last name carried and "Rare 20000" the
    // first left out.
    for (std::size_t p = 1; p < programs; ++p)
        synthesis.programs.push_back({"Rare " + std::to_string(p) + " 1.0", {1}});
    synthesis.computers[1].programLines = static_cast<std::uint32_t>(programs);
    for (std::size_t t = 0; t < MaxTitlesOnPage + 3; ++t) {
        Title title;
        title.name = "Titre " + std::to_string(t);
        // Title 0 leads to the very last program, which is past the cap; each other title leads to
        // the program with its own index, which is on the page.
        title.versions = {{"1.0", {static_cast<std::uint32_t>(t == 0 ? programs - 1 : t)}, 1}};
        synthesis.titles.push_back(title);
    }
    // The number inside each text keeps the lines distinct; equal texts would be merged into one
    // row and never reach the cap.
    for (std::uint32_t k = 0; k < MaxAmbiguousOnPage + 4; ++k)
        synthesis.ambiguous.push_back({1, k + 2, "Rare;" + std::to_string(k) + ";u.exe", 4});
    synthesis.rules = {{"rare*", false}};
    // Two deviations from the same rule on the same computer: one names a program past the cap,
    // the other a program the page carries.
    synthesis.deviations = {{1, 0, DeviationKind::Forbidden, static_cast<std::uint32_t>(programs - 1)},
                            {1, 0, DeviationKind::Forbidden, 1}};
    const std::string page = Page(synthesis);

    const std::string last = "Rare " + std::to_string(MaxProgramsOnPage - 1) + " 1.0";
    EXPECT_NE(page.find("\"" + last + "\""), std::string::npos);
    EXPECT_EQ(page.find("\"Rare " + std::to_string(MaxProgramsOnPage) + " 1.0\""), std::string::npos);
    EXPECT_NE(page.find("La page montre les 20\u00A0000 programmes les plus répandus sur 20\u00A0007 ; tous sont "
                        "dans <a href=\"programmes.csv\">programmes.csv</a>."),
              std::string::npos);
    EXPECT_NE(page.find("La page montre les 2\u00A0000 titres les plus répandus sur 2\u00A0003 ; tous sont dans "
                        "<a href=\"titres.csv\">titres.csv</a>."),
              std::string::npos);
    // Names between quotes are looked for in the page's data, names between > and < in its markup;
    // the two have different caps.
    EXPECT_NE(page.find("\"Titre " + std::to_string(MaxTitlesOnPage - 1) + "\""), std::string::npos);
    EXPECT_EQ(page.find("\"Titre " + std::to_string(MaxTitlesOnPage) + "\""), std::string::npos);
    // Without script, a short list of them, and where they all are.
    EXPECT_NE(page.find(">Titre " + std::to_string(MaxTitlesWithoutScript - 1) + "<"), std::string::npos);
    EXPECT_EQ(page.find(">Titre " + std::to_string(MaxTitlesWithoutScript) + "<"), std::string::npos);
    EXPECT_NE(page.find("Sans script, la page montre les 100 titres les plus répandus sur 2\u00A0003 ; tous sont "
                        "dans <a href=\"titres.csv\">titres.csv</a>."),
              std::string::npos);
    // A title's version whose program the page does not carry is only counted.
    EXPECT_NE(page.find("[\"Titre 0\",0,1,0,0,[],1]"), std::string::npos);
    // A version is carried as its index in the title, its name, its count and its program's index;
    // the number after the list counts the versions, even those left out of it.
    EXPECT_NE(page.find("[\"Titre 1\",0,1,0,0,[[0,\"1.0\",1,1]],1]"), std::string::npos);
    EXPECT_NE(page.find("La page montre les 2\u00A0000 premières lignes ambiguës sur 2\u00A0004 ; toutes sont dans "
                        "<a href=\"inventaire.csv\">inventaire.csv</a>."),
              std::string::npos);
    EXPECT_NE(page.find("<mark>;</mark>" + std::to_string(MaxAmbiguousOnPage - 1) + ";u.exe<"), std::string::npos);
    EXPECT_EQ(page.find("<mark>;</mark>" + std::to_string(MaxAmbiguousOnPage) + ";u.exe<"), std::string::npos);
    EXPECT_EQ(page.find("href=\"#p" + std::to_string(programs) + "\""), std::string::npos);  // the last program's row
    // Four numbers for each deviation, ending with the program's index: -1 stands for the program
    // the page lacks, so the deviation is still reported but leads nowhere.
    EXPECT_NE(page.find("\"ecarts\":[1,0,1,-1,1,0,1,1]"), std::string::npos);
    // The rare computer's list: every program the page carries, 20,000 gaps of nothing, and no more.
    EXPECT_NE(page.find(",\"" + std::string(MaxProgramsOnPage, '0') + "\""), std::string::npos);
    EXPECT_EQ(page.find(std::string(MaxProgramsOnPage + 1, '0')), std::string::npos);
}

// One title in as many versions as a share may give it: the data carries those
// that lead to a program on the page, the newest and those a computer behind
// has; the page without script the newest ones only.
TEST(HtmlReport, CarriesATitlesVersionsUpToWhatThePageLeadsTo)
{
    Synthesis synthesis;
    synthesis.computers = {{"PC-A", 0, State::UpToDate, {}, 1}, {"PC-B", 0, State::UpToDate, {}, 0}};
    const std::uint32_t versions = static_cast<std::uint32_t>(MaxProgramsOnPage + 2);
    Title title;
    title.name = "Outil";
    title.computers = 2;
    // Versions go from newest to oldest: index 0 is "20002.0" on PC-A, and index 20001 is "1.0".
    // Version and program indices are equal here, so the cap on programs falls between "3.0"
    // (index 19999) and "2.0" (index 20000).
    for (std::uint32_t v = 0; v < versions; ++v) {
        synthesis.programs.push_back({"Outil " + std::to_string(versions - v) + ".0", {v == 0 ? 0u : 1u}});
        title.versions.push_back({std::to_string(versions - v) + ".0", {v}, 1});
    }
    synthesis.computers[1].programLines = versions - 1;
    title.behind = {{1, versions - 2}};  // PC-B's highest is the one before the last: neither carried by the cap
    synthesis.titles = {title};
    const std::string page = Page(synthesis);

    const std::string data = page.substr(page.find("\"titres\":"));
    EXPECT_NE(data.find("[0,\"" + std::to_string(versions) + ".0\",1,0]"), std::string::npos);  // newest
    EXPECT_NE(data.find("[" + std::to_string(MaxProgramsOnPage - 1) + ",\"3.0\",1," +
                        std::to_string(MaxProgramsOnPage - 1) + "]"),
              std::string::npos);  // the last program on the page
    EXPECT_NE(data.find(",[" + std::to_string(versions - 2) + ",\"2.0\",1]]," + std::to_string(versions) + "]"),
              std::string::npos);  // behind: counted, no program to lead to
    // The oldest version has no program on the page, is not the newest and is no late computer's
    // version, so it appears only in the total.
    EXPECT_EQ(data.find("\"1.0\""), std::string::npos);
    // Computer 1, title 0, version index 20000: this index is why "2.0" has to stay in the data
    // above.
    EXPECT_NE(page.find("\"retards\":[1,0," + std::to_string(versions - 2) + "]"), std::string::npos);
    const std::size_t withoutScript = page.find("id=\"titres-sans-script\"");
    const std::string list = page.substr(withoutScript, page.find("</table>", withoutScript) - withoutScript);
    // The list stops after 50 versions: 20002 down to 19953 are shown, and the 19,952 below them
    // are only counted.
    EXPECT_NE(list.find(std::to_string(versions - MaxVersionsWithoutScript + 1) + ".0 <small>"), std::string::npos);
    EXPECT_EQ(list.find(std::to_string(versions - MaxVersionsWithoutScript) + ".0 <small>"), std::string::npos);
    EXPECT_NE(list.find(" … et 19\u00A0952 autres</p>"), std::string::npos);
}

TEST(HtmlReport, AnEmptyFolderGivesAPageThatSaysSo)
{
    const std::string page = Page(Synthesis{});
    EXPECT_NE(page.find("Aucun inventaire dans le dossier."), std::string::npos);
    EXPECT_NE(page.find("Aucun programme."), std::string::npos);
    // An empty list gives a sentence in place of a table or chart, and the page must still be
    // closed properly: the last eight characters are "</html>" and a newline.
    EXPECT_EQ(page.find("<table"), std::string::npos);
    EXPECT_EQ(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

}  // namespace
