// The command line: what each reads as, and what a wrong one says first.
#include "synthese/Arguments.h"
#include "synthese/Failure.h"
#include "synthese/messages/Failures.h"
#include "synthese/messages/Messages.h"
#include "synthese/share/RulesFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace synthese {
namespace {

// Splits at blanks and knows no quotes, so an argument containing a blank cannot be written this
// way. Two apostrophes stand for an empty argument, which extraction from a stream could never
// produce.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word == "''" ? "" : word);
    return words;
}

// Every field that a command line sets, in one line, to compare at a glance.
std::string Read(const Arguments& parsed)
{
    // Indexed by the value of the action, so the words must stay in the order of its enumerators;
    // a new one needs its word here, or the index runs past the end.
    static const char* const actions[] = {"run", "help", "version"};
    const Options& chosen = parsed.options;
    // Three equal delays are shown as one number, otherwise all three as old/retire/changes: with
    // --retrait 60 and --jours 7 the text is 7/60/7.
    const std::string days = chosen.oldAfterDays == chosen.retireAfterDays && chosen.oldAfterDays == chosen.changesDays
                                 ? std::to_string(chosen.oldAfterDays)
                                 : std::to_string(chosen.oldAfterDays) + "/" + std::to_string(chosen.retireAfterDays) +
                                       "/" + std::to_string(chosen.changesDays);
    // The report's address and the largest inventory size are not part of this text, so a case
    // about either needs a check of its own.
    return std::string(actions[static_cast<int>(parsed.action)]) + " jours=" + days +
           " lectures=" + std::to_string(chosen.readers) + " [" + parsed.inventoryFolder + "] [" +
           parsed.reportFolder + "] attendus=" + parsed.requiredRules + " interdits=" + parsed.forbiddenRules +
           (parsed.strict ? " strict" : "") + (parsed.strictOnNew ? " strict-nouveaux" : "");
}

TEST(Arguments, ReadsWhatAnAdministratorTypes)
{
    // A delay given by its own option holds even when --jours comes after it, so the result does
    // not depend on their order. A value is cut at the first '=' alone, which leaves a=b.txt
    // whole, and in=x is a folder because it has no leading dash. Help and version end the reading
    // where they stand: the folders stay empty even in "in out --aide", and "--version --help"
    // gives the version.
    const struct {
        const char* line;
        const char* read;
    } cases[] = {
        {"in out", "run jours=30 lectures=8 [in] [out] attendus= interdits="},
        {"--jours 1 --lectures 64 in out", "run jours=1 lectures=64 [in] [out] attendus= interdits="},
        {"in --jours 99999 out --lectures 1", "run jours=99999 lectures=1 [in] [out] attendus= interdits="},
        {"--strict --interdits b.txt in --attendus a.txt out",
         "run jours=30 lectures=8 [in] [out] attendus=a.txt interdits=b.txt strict"},
        {"in out --strict-nouveaux", "run jours=30 lectures=8 [in] [out] attendus= interdits= strict-nouveaux"},
        {"--strict-nouveaux --strict in out",
         "run jours=30 lectures=8 [in] [out] attendus= interdits= strict strict-nouveaux"},
        // The three delays: --jours sets them all, each of the others one, wherever it stands.
        {"--jours 7 in out", "run jours=7 lectures=8 [in] [out] attendus= interdits="},
        {"--ancien 10 in out", "run jours=10/30/30 lectures=8 [in] [out] attendus= interdits="},
        {"--retrait 60 --jours 7 in out", "run jours=7/60/7 lectures=8 [in] [out] attendus= interdits="},
        {"--jours 7 --changements 2 in out", "run jours=7/7/2 lectures=8 [in] [out] attendus= interdits="},
        {"--ancien 1 --retrait 2 --changements 3 in out", "run jours=1/2/3 lectures=8 [in] [out] attendus= interdits="},
        // A value after '=' as after a blank, for every option that takes one.
        {"--jours=7 --lectures=2 --attendus=a=b.txt --interdits=c.txt in out",
         "run jours=7 lectures=2 [in] [out] attendus=a=b.txt interdits=c.txt"},
        {"--ancien=5 --retrait=6 --changements=9 in out", "run jours=5/6/9 lectures=8 [in] [out] attendus= interdits="},
        {"in=x out", "run jours=30 lectures=8 [in=x] [out] attendus= interdits="},
        {"--help", "help jours=30 lectures=8 [] [] attendus= interdits="},
        {"-h", "help jours=30 lectures=8 [] [] attendus= interdits="},
        {"/?", "help jours=30 lectures=8 [] [] attendus= interdits="},
        {"in out --aide", "help jours=30 lectures=8 [] [] attendus= interdits="},
        {"--version", "version jours=30 lectures=8 [] [] attendus= interdits="},
        {"--version --help", "version jours=30 lectures=8 [] [] attendus= interdits="},
    };
    for (const auto& [line, read] : cases)
        EXPECT_EQ(Read(ParseArguments(Words(line))), read) << line;
}

TEST(Arguments, SaysWhichArgumentIsWrongAndWhy)
{
    // An option that takes a value takes the next word, whatever it looks like. In "--attendus in
    // out" the rules file is "in", "out" becomes the inventory folder, and the report folder is
    // the one missing; "-1" after --jours is likewise a bad number, not an unknown option. An
    // empty value, as in "--ancien=", is quoted in the message, while an option at the very end
    // gets "rien ne suit".
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"--lectures 0 in out", "--lectures attend un nombre de 1 à 64 : « 0 »"},
        {"--lectures 65 in out", "--lectures attend un nombre de 1 à 64 : « 65 »"},
        {"--lectures huit in out", "--lectures attend un nombre de 1 à 64 : « huit »"},
        {"in out --lectures", "--lectures attend un nombre de 1 à 64, rien ne suit"},
        {"--jours 0 in out", "--jours attend un nombre de jours de 1 à 99 999 : « 0 »"},
        {"--jours -1 in out", "--jours attend un nombre de jours de 1 à 99 999 : « -1 »"},
        {"--jours 100000 in out", "--jours attend un nombre de jours de 1 à 99 999 : « 100000 »"},
        {"--jours +5 in out", "--jours attend un nombre de jours de 1 à 99 999 : « +5 »"},
        {"--jours in out", "--jours attend un nombre de jours de 1 à 99 999 : « in »"},
        {"--jours 0 --help", "--jours attend un nombre de jours de 1 à 99 999 : « 0 »"},  // read in order
        {"--attendus in out", "dossier du rapport manquant"},
        {"--attendus a.txt --attendus b.txt in out", "--attendus est donné deux fois"},
        {"--interdits '' in out", "--interdits attend un fichier de règles : «  »"},
        {"in out --interdits", "--interdits attend un fichier de règles, rien ne suit"},
        {"--tout in out", "option inconnue : « --tout »"},
        {"in out -v", "option inconnue : « -v »"},
        {"'' out", "nom du dossier des inventaires vide"},
        {"in ''", "nom du dossier du rapport vide"},
        {"--jours=0 in out", "--jours attend un nombre de jours de 1 à 99 999 : « 0 »"},
        {"--ancien= in out", "--ancien attend un nombre de jours de 1 à 99 999 : «  »"},
        {"--retrait 0 in out", "--retrait attend un nombre de jours de 1 à 99 999 : « 0 »"},
        {"in out --changements", "--changements attend un nombre de jours de 1 à 99 999, rien ne suit"},
        {"--strict=oui in out", "--strict ne prend pas de valeur : « --strict=oui »"},
        {"--strict-nouveaux= in out", "--strict-nouveaux ne prend pas de valeur : « --strict-nouveaux= »"},
        {"--tout=1 in out", "option inconnue : « --tout=1 »"},
        {"", "dossier des inventaires et dossier du rapport manquants"},
        {"--strict", "dossier des inventaires et dossier du rapport manquants"},
        {"in", "dossier du rapport manquant"},
        {"in out encore", "argument de trop : « encore » (deux dossiers seulement)"},
    };
    for (const auto& [line, message] : cases) {
        try {
            ParseArguments(Words(line));
            // Reached only when the line was accepted. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << line << ": accepted";
        } catch (const UsageError& wrong) {
            EXPECT_EQ(wrong.Message(), message) << line;
        }
    }
}

// The page's address is taken as typed when it reads as one line; anything that could break the
// digest's line or act in a terminal or a mail reader is refused, and said.
TEST(Arguments, TakesTheReportsAddressAsOneLineOfText)
{
    // Just this beginning of the message is compared, so what the parser puts after it may change
    // freely.
    const std::string what = "--adresse-rapport attend une adresse sur une ligne, sans caractère de contrôle, de 2048 "
                             "octets au plus";
    // The limit counts bytes: 2048 pass and 2049 do not. An empty address is accepted, unlike an
    // empty folder name or an empty rules file. Control characters are refused in their UTF-8 form
    // too, such as C2 85, which a check of single bytes below 0x20 would miss.
    const struct {
        std::string value;
        bool accepted;
    } cases[] = {
        {"\\\\srv-fichiers01\\Riduvodu\\Ressource\\rapport\\synthese.html", true},
        {"https://intranet.mairie.example/rapport/synthese.html?vue=postes#changements", true},
        {"R:\\Rapports d'inventaire\\synthèse.html", true},  // blanks and accents
        {"", true},                                          // the page's path, as without the option
        {std::string(2048, 'a'), true},
        {std::string(2049, 'a'), false},
        {"\\\\srv\\rapport\r\nBcc: x@example.org", false},
        {"https://x/\tpage", false},
        {"https://x/\x1B[2Jpage", false},
        {"https://x/\x7F", false},
        {"https://x/\xC2\x85page", false},      // NEL, a C1 control
        {"https://x/\xE2\x80\xA8page", false},  // a line separator
        {"https://x/\xE9t\xE9", false},          // not UTF-8
    };
    for (const auto& [value, accepted] : cases) {
        // Both ways of giving the value must behave alike. The arguments are built as vectors
        // because Words would split the address that has blanks.
        for (const std::vector<std::string>& line : {std::vector<std::string>{"--adresse-rapport", value, "in", "out"},
                                                     std::vector<std::string>{"--adresse-rapport=" + value, "in", "out"}}) {
            try {
                // The address must come back byte for byte, neither trimmed nor encoded.
                EXPECT_EQ(ParseArguments(line).options.reportAddress, value);
                // Getting this far means that nothing was thrown, so a value marked as refused
                // fails here.
                EXPECT_TRUE(accepted) << value;
            } catch (const UsageError& wrong) {
                EXPECT_FALSE(accepted) << value;
                EXPECT_EQ(wrong.Message().substr(0, what.size()), what);
            }
        }
    }
}

// The defaults live in Options alone; --help and the manual say them to the
// reader, and must say those.
TEST(Arguments, TheHelpAndTheManualGiveTheDefaultsTheRunTakes)
{
    // The defaults are taken from parsing the shortest valid line, so they are those a run really
    // gets, even if the parser were to change one.
    const Options defaults = ParseArguments({"in", "out"}).options;
    // Returns the help line that begins with the option, or an empty string when there is none,
    // which makes the check below fail. The line break and two blanks before the name, and the
    // blank after it, keep out mentions in running text and longer options that begin the same
    // way.
    const auto usageLine = [](const std::string& option) {
        const std::size_t start = messages::Usage.find("\n  " + option + " ");
        // start is on a line break itself, so the end is looked for one character further on;
        // otherwise the line found would be empty.
        return start == std::string::npos ? std::string()
                                          : messages::Usage.substr(start, messages::Usage.find('\n', start + 1) - start);
    };
    // The braced list needs pairs of a single type, hence the cast of the number of readers to
    // int.
    for (const auto& [option, value] : {std::pair{"--ancien", defaults.oldAfterDays},
                                        std::pair{"--retrait", defaults.retireAfterDays},
                                        std::pair{"--changements", defaults.changesDays},
                                        std::pair{"--lectures", static_cast<int>(defaults.readers)}})
        EXPECT_NE(usageLine(option).find("(" + std::to_string(value) + " par défaut)"), std::string::npos)
            << usageLine(option);
    // The default is looked for from this option to the end of the help, not on its first line
    // alone. If the option is absent, the search starts past the end and finds nothing, so the
    // check fails as it should.
    const std::size_t largest = messages::Usage.find("  --taille-max N");
    EXPECT_NE(messages::Usage.find("(" + std::to_string(defaults.largestInventoryMebibytes) + " par défaut)", largest),
              std::string::npos);

    std::ifstream file(std::string(SYNTHESE_SOURCE_DIR) + "/../packaging/synthese.8");
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string manual((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty text. Stopping here tells that apart from a
    // manual that gives other defaults.
    ASSERT_FALSE(manual.empty());
    // The manual gives one default for the three delays, as --jours sets them.
    EXPECT_TRUE(defaults.oldAfterDays == defaults.retireAfterDays && defaults.oldAfterDays == defaults.changesDays);
    EXPECT_NE(manual.find("jours, " + std::to_string(defaults.oldAfterDays) + " par défaut."), std::string::npos);
    EXPECT_NE(manual.find("de 1 à 64 (" + std::to_string(defaults.readers) + " par défaut)"), std::string::npos);
    EXPECT_NE(manual.find("(" + std::to_string(defaults.largestInventoryMebibytes) + " par défaut"), std::string::npos);
}

// What ends a run by an exception, as the command line says it: the failures it
// tells apart keep their codes; a lack of memory or of threads is said as such, and
// nothing else is (an internal fault taken for a full server would send the
// administrator looking in the wrong place).
TEST(Arguments, EachFailureEndsWithItsExitCodeAndItsOwnWords)
{
    const std::string folder = "/srv/rapport";
    const std::string lack = "Mémoire ou ressources insuffisantes : rapport non écrit dans « /srv/rapport »";
    const std::string internal = "Erreur interne de Synthèse (";
    // An exception_ptr can hold any thrown value, so one table covers unrelated types and even an
    // int. Wrong rules and overlapping folders end with 2, a busy report folder with 3, the others
    // with 1. A system_error counts as a lack of resources for resource_unavailable_try_again, the
    // code std::thread gives when it cannot start a thread; with invalid_argument it is an
    // internal error. The int carries no text, so its message has no parenthesis.
    const struct {
        std::exception_ptr failure;
        int code;
        std::string start;
    } cases[] = {
        {std::make_exception_ptr(RulesUsageError("ligne 3")), 2, "ligne 3"},
        {std::make_exception_ptr(FoldersOverlap("l'un contient l'autre")), 2, "l'un contient l'autre"},
        {std::make_exception_ptr(ReportFolderBusy("occupé")), 3, "occupé"},
        {std::make_exception_ptr(Exception("disque plein")), 1, "disque plein"},
        {std::make_exception_ptr(std::bad_alloc()), 1, lack},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))),
         1, lack},
        {std::make_exception_ptr(std::out_of_range("vector::at")), 1, internal + "vector::at) : rapport non écrit"},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::invalid_argument), "mutex")), 1,
         internal + "mutex"},
        {std::make_exception_ptr(42), 1, "Erreur interne de Synthèse : rapport non écrit dans « /srv/rapport »"},
    };
    for (const auto& [failure, code, start] : cases) {
        const FailureOutcome outcome = OutcomeOf(failure, folder);
        EXPECT_EQ(outcome.exitCode, code) << outcome.message;
        // Only the start is compared, because what follows "mutex" in a system_error's text is
        // worded by the standard library.
        EXPECT_EQ(outcome.message.substr(0, start.size()), start);
    }
}

}  // namespace
}  // namespace synthese
