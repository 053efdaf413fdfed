// Required and forbidden programs: reading a rules file, comparing without
// case or accents, and who deviates.
#include "synthese/model/Conformity.h"
#include "synthese/model/Rules.h"
#include "common/text/Fold.h"

#include <gtest/gtest.h>

#include <tuple>

namespace synthese {
namespace {

using Patterns = std::vector<std::string>;

TEST(RulePatterns, SkipsBlankAndCommentLinesInEveryEncoding)
{
    // Spaces and tabs go at both ends but stay inside a pattern, and '#' opens a comment even when
    // indented. The literals are cut after \x89 because the 'd' that follows would be read as
    // another hex digit. The byte C9 followed by 'd' is not valid UTF-8, which is what makes the
    // last but one case cp1252.
    const struct {
        std::string bytes;
        Patterns patterns;
    } cases[] = {
        {"", {}},
        {"Antivirus*", {"Antivirus*"}},
        {"# commentaire\n\n   \t\nAgent de sauvegarde\n  # aussi\n", {"Agent de sauvegarde"}},
        {"  Client VPN *\t\r\nTableur\r\n\r\n", {"Client VPN *", "Tableur"}},
        {"\xEF\xBB\xBF\xC3\x89" "diteur\n", {"\xC3\x89" "diteur"}},  // UTF-8 with its mark
        {"\xC3\x89" "diteur\n\xC5\x92uvre*", {"\xC3\x89" "diteur", "\xC5\x92uvre*"}},  // without
        {"\xC9" "diteur\r\n\x8C" "uvre*\r\n", {"\xC3\x89" "diteur", "\xC5\x92uvre*"}},  // cp1252
        {"\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRulePatterns(c.bytes), c.patterns) << c.bytes;
}

TEST(RulePatterns, NamesTheLineThatCannotBeAPattern)
{
    const struct {
        std::string bytes;
        std::uint64_t line;
    } cases[] = {
        {"*", 1},
        {"# ok\n\nTableur\n **  \n", 4},
        {"Tableur\na\rb\n", 2},  // a CR alone ends no line
        {std::string("Tableur\nNul\0x\n", 13), 2},
        {"Tableur\n\x1B[31m\n", 2},
        {"Tableur\nDel\x7F\n", 2},
        {"Tableur\nTableur \x81\n", 2},  // a byte cp1252 leaves undefined
        {"\xFF\xFET\0a\0", 1},            // UTF-16
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped: what matters is that the call throws. Reaching the next line
            // is the failure.
            ParseRulePatterns(c.bytes);
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const RuleLineError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.bytes;
            EXPECT_FALSE(error.Message().empty());
        }
    }
}

TEST(RulePatterns, FoldAndMatchWithoutCaseOrAccents)
{
    // Folding can lengthen a text in letters: ligatures and ß become two, so positions in the
    // folded text don't map back to the original.
    EXPECT_EQ(text::Folded("\xC3\x89" "DITEUR \xC5\x92UVRE \xC3\x9F \xC3\x86 \xC3\xBF \xC5\xB8 \xC5\xA0 \xC5\xBD"),
              "editeur oeuvre ss ae y y s z");
    EXPECT_EQ(text::Folded("\xC3\x97 \xC3\xB7 \xE2\x82\xAC"), "\xC3\x97 \xC3\xB7 \xE2\x82\xAC");  // signs stay
    // The same fold as the sort's, in every script it folds: þ as th, Ж as ж, Ω as ω, Ł as l.
    EXPECT_EQ(text::Folded("\xC3\xBE \xD0\x96 \xCE\xA9 \xC5\x81"), "th \xD0\xB6 \xCF\x89 l");
    // C3 announces a two-byte character, but the text ends there.
    EXPECT_EQ(text::Folded("caf\xC3"), "caf\xC3");  // a broken sequence stays as it is

    // For "*aab" on "aaaab", a star taking 0 or 1 letters meets 'a' where 'b' is due; taking 2
    // leaves "aab", which fits. In "client vpn *" the space before the star is part of the
    // pattern, so the bare name fails.
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"antivirus", "antivirus", true},
        {"antivirus", "antivirus entreprise", false},  // whole text
        {"antivirus*", "antivirus entreprise", true},
        {"*entreprise", "antivirus entreprise", true},
        {"*vir*", "antivirus entreprise", true},
        {"a*s*e", "antivirus entreprise", true},
        {"a*s*z", "antivirus entreprise", false},
        {"a**e", "ae", true},
        {"*", "", true},
        {"a*", "", false},
        {"*aab", "aaaab", true},  // the star must give back what it took
        {"a*b*c", "abcbc", true},
        {"client vpn *", "client vpn", false},
        {"анти*", "Антивирус 1.0", true},  // every script the sort folds
        {"éditeur ω*", "ÉDITEUR Ω 2.0", true},
        {"łódź", "LODZ", true},
    };
    // Both sides are folded before the comparison, so patterns may be written with capitals or
    // accents too.
    for (const auto& c : cases)
        EXPECT_EQ(PatternMatches(text::Folded(c.pattern), text::Folded(c.text)), c.matches)
            << c.pattern << " / " << c.text;
}

// The plainest reading of a pattern, to check the quick one against: a star
// tries every length, one after the other.
bool MatchesByTrying(std::string_view pattern, std::string_view text)
{
    // The whole text must be used up: a remainder with no pattern left is a mismatch.
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == '*') {
        // Goes up to and including the text's size, so a star may take everything; substr at that
        // position is valid and empty. For "*b" on "ab", taking 0 compares "b" with "ab" and
        // fails, taking 1 compares "b" with "b" and succeeds.
        for (std::size_t taken = 0; taken <= text.size(); ++taken)
            if (MatchesByTrying(pattern.substr(1), text.substr(taken)))
                return true;
        return false;
    }
    // The emptiness test comes first because the two others need at least one letter in the text.
    return !text.empty() && text[0] == pattern[0] && MatchesByTrying(pattern.substr(1), text.substr(1));
}

TEST(RulePatterns, MatchAsTryingEveryLengthForEachStarWould)
{
    // Texts of two letters, where parts almost match over and over: every
    // pattern of up to 6 signs against every text of up to 7 letters.
    std::vector<std::string> patterns{""}, texts{""};
    // The range from "from" to "to" holds the texts of the previous length. Its end is fixed
    // before the loop because texts grows inside it. The result is 1 + 2 + 4 + ... + 128 = 255
    // texts.
    for (std::size_t length = 1, from = 0; length <= 7; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (const char c : {'a', 'b'})
                texts.push_back(texts[i] + c);
        from = to;
    }
    // Built the same way with three signs: 1 + 3 + 9 + ... + 729 = 1093 patterns, among them the
    // empty one and those made of stars alone, which a rules file could not hold.
    for (std::size_t length = 1, from = 0; length <= 6; ++length) {
        const std::size_t to = patterns.size();
        for (std::size_t i = from; i < to; ++i)
            for (const char c : {'a', 'b', '*'})
                patterns.push_back(patterns[i] + c);
        from = to;
    }
    for (const std::string& pattern : patterns) {
        // Built once and used on all 255 texts, so anything one match left behind would spoil a
        // later one.
        const Pattern ready(pattern);
        for (const std::string& text : texts)
            ASSERT_EQ(ready.Matches(text), MatchesByTrying(pattern, text)) << pattern << " / " << text;
    }
}

TEST(RulePatterns, RefuseAFileOfMoreRulesOrLongerPatternsThanTheirCostAllows)
{
    // The three last characters take five bytes, so the pattern is exactly at the limit in
    // characters and two over it in bytes. A limit counted in bytes would refuse it.
    const std::string longest = std::string(MaxPatternCharacters - 3, 'a') + "\xC3\xA9t\xC3\xA9";  // é counts once
    EXPECT_EQ(ParseRulePatterns("# 1\n" + longest + "\n"), Patterns{longest});
    try {
        ParseRulePatterns("# 1\n" + longest + "x\n");
        ADD_FAILURE() << "a pattern of " << MaxPatternCharacters + 1 << " characters accepted";
    } catch (const RuleLineError& error) {
        EXPECT_EQ(error.Line(), 2u);
    }

    std::string rules = "# les r\xC3\xA8gles\n";
    for (std::size_t r = 0; r < MaxRules; ++r)
        rules += "Programme " + std::to_string(r) + "\n\n";
    // Exactly the limit is accepted: the comment and the blank lines don't count as rules.
    EXPECT_EQ(ParseRulePatterns(rules).size(), MaxRules);
    try {
        ParseRulePatterns(rules + "# encore\nUn de trop\n");
        ADD_FAILURE() << MaxRules + 1 << " rules accepted";
    } catch (const RuleLineError& error) {
        EXPECT_EQ(error.Line(), 2 * MaxRules + 3);
    }
}

using Found = std::tuple<std::uint32_t, std::uint32_t, DeviationKind, std::uint32_t>;

std::vector<Found> Deviations(const Synthesis& synthesis)
{
    std::vector<Found> found;
    // Keeps the order of the deviations, so the tests check it too. The program counts only for a
    // forbidden one; elsewhere 0 stands in its place and the field goes unchecked.
    for (const Deviation& d : synthesis.deviations)
        found.emplace_back(d.computer, d.rule, d.kind, d.kind == DeviationKind::Forbidden ? d.program : 0);
    return found;
}

TEST(Conformity, FindsMissingAndForbiddenProgramsAndWhatCannotBeChecked)
{
    Synthesis synthesis;
    synthesis.computers.resize(6);
    // A computer with no program line can't be checked, so all start with some and the exceptions
    // follow.
    for (Computer& computer : synthesis.computers)
        computer.programLines = 3;
    synthesis.computers[3].programLines = 0;  // empty
    // Its line count stays 3: the reason alone must make it unverifiable.
    synthesis.computers[4].reason = "illisible";
    synthesis.computers[5].state = State::Old;  // old, but its programs are known
    synthesis.programs = {
        {"Antivirus Entreprise 8.1", {0, 1, 5}},
        {"Agent de Sauvegarde 3.9 (x64)", {0, 2}},
        {"Jeu \xC3\xA9tendu 1.0", {1, 5}},
        {"Jeu de cartes", {1}},
        {"Lecteur 9.1", {0}},
        {"Lecteur 10.2", {2}},
    };
    // The second value tells a required rule from a forbidden one. The x64 rule fits "Agent de
    // Sauvegarde 3.9 (x64)" with its version left out, while "lecteur 9.*" needs the version and
    // so spares "Lecteur 10.2". "Absent" matches no program, and shows up just for the computers
    // that can't be checked.
    synthesis.rules = {
        {"ANTIVIRUS*", true},
        {"agent de sauvegarde (x64)", true},  // the title
        {"jeu *", false},
        {"lecteur 9.*", false},                // the whole name, for a version
        {"Absent", false},
    };
    CheckConformity(synthesis);
    using K = DeviationKind;
    // Sorted by computer, then rule, then program. Computer 1 has two programs under "jeu *" and
    // gets an entry for each.
    EXPECT_EQ(Deviations(synthesis), (std::vector<Found>{
        {0, 3, K::Forbidden, 4},
        {1, 1, K::Missing, 0}, {1, 2, K::Forbidden, 2}, {1, 2, K::Forbidden, 3},
        {2, 0, K::Missing, 0},
        {3, 0, K::Unverifiable, 0}, {3, 1, K::Unverifiable, 0}, {3, 2, K::Unverifiable, 0},
        {3, 3, K::Unverifiable, 0}, {3, 4, K::Unverifiable, 0},
        {4, 0, K::Unverifiable, 0}, {4, 1, K::Unverifiable, 0}, {4, 2, K::Unverifiable, 0},
        {4, 3, K::Unverifiable, 0}, {4, 4, K::Unverifiable, 0},
        {5, 1, K::Missing, 0}, {5, 2, K::Forbidden, 2},
    }));
    // 17 entries less the 10 unverifiable ones: what could not be checked is not counted as a
    // deviation.
    EXPECT_EQ(CountDeviations(synthesis), 7u);

    synthesis.rules.clear();
    // A second check on the same synthesis must replace the earlier deviations, not add to them.
    CheckConformity(synthesis);
    EXPECT_TRUE(synthesis.deviations.empty());
}

TEST(Conformity, AnOldInventoryWithNoProgramCannotBeChecked)
{
    Synthesis synthesis;
    synthesis.computers.resize(1);
    synthesis.computers[0].state = State::Old;  // the state hides that it is empty too
    synthesis.rules = {{"Antivirus*", true}};
    CheckConformity(synthesis);
    EXPECT_EQ(Deviations(synthesis), (std::vector<Found>{{0, 0, DeviationKind::Unverifiable, 0}}));
}

TEST(Conformity, FoldsEveryScriptAndLeavesAbsentComputersOut)
{
    Synthesis synthesis;
    synthesis.computers.resize(3);
    // Without a program line, the first two computers would come out as unverifiable instead of
    // being compared.
    for (Computer& computer : synthesis.computers)
        computer.programLines = 1;
    // The reason and the zero line count would each make it unverifiable, so its state has to be
    // looked at before them.
    synthesis.computers[2] = {"PC-LOIN", 0, State::Absent, "absent", 0};  // no file to check
    synthesis.programs = {
        {"\xD0\x90\xD0\xBD\xD1\x82\xD0\xB8\xD0\xB2\xD0\xB8\xD1\x80\xD1\x83\xD1\x81 1.0", {0}},  // Антивирус 1.0
        {"\xC3\x89" "DITEUR \xCE\xA9 2.0", {1}},                                             // ÉDITEUR Ω 2.0
    };
    synthesis.rules = {
        {"\xD0\xB0\xD0\xBD\xD1\x82\xD0\xB8*", true},  // анти*
        {"\xC3\xA9" "diteur \xCF\x89*", false},           // éditeur ω*
    };
    CheckConformity(synthesis);
    using K = DeviationKind;
    // Computer 0 meets the required rule and gives nothing. Computer 1 lacks that program and has
    // the forbidden one. Nothing is listed for computer 2.
    EXPECT_EQ(Deviations(synthesis), (std::vector<Found>{{1, 0, K::Missing, 0}, {1, 1, K::Forbidden, 1}}));
}

}  // namespace
}  // namespace synthese
