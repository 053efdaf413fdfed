// The command line: what each reads as, and what a wrong one says first.
#include "synthese/Arguments.h"

#include <gtest/gtest.h>

#include <sstream>

namespace synthese {
namespace {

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
    static const char* const actions[] = {"run", "help", "version"};
    const std::string days = parsed.oldAfterDays == parsed.retireAfterDays && parsed.oldAfterDays == parsed.changesDays
                                 ? std::to_string(parsed.oldAfterDays)
                                 : std::to_string(parsed.oldAfterDays) + "/" + std::to_string(parsed.retireAfterDays) +
                                       "/" + std::to_string(parsed.changesDays);
    return std::string(actions[static_cast<int>(parsed.action)]) + " jours=" + days +
           " lectures=" + std::to_string(parsed.readers) + " [" + parsed.inventoryFolder + "] [" +
           parsed.reportFolder + "] attendus=" + parsed.requiredRules + " interdits=" + parsed.forbiddenRules +
           (parsed.strict ? " strict" : "");
}

TEST(Arguments, ReadsWhatAnAdministratorTypes)
{
    const struct {
        const char* line;
        const char* read;
    } cases[] = {
        {"in out", "run jours=30 lectures=8 [in] [out] attendus= interdits="},
        {"--jours 1 --lectures 64 in out", "run jours=1 lectures=64 [in] [out] attendus= interdits="},
        {"in --jours 99999 out --lectures 1", "run jours=99999 lectures=1 [in] [out] attendus= interdits="},
        {"--strict --interdits b.txt in --attendus a.txt out",
         "run jours=30 lectures=8 [in] [out] attendus=a.txt interdits=b.txt strict"},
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
        {"--tout=1 in out", "option inconnue : « --tout=1 »"},
        {"", "dossier des inventaires et dossier du rapport manquants"},
        {"--strict", "dossier des inventaires et dossier du rapport manquants"},
        {"in", "dossier du rapport manquant"},
        {"in out encore", "argument de trop : « encore » (deux dossiers seulement)"},
    };
    for (const auto& [line, message] : cases) {
        try {
            ParseArguments(Words(line));
            ADD_FAILURE() << line << ": accepted";
        } catch (const UsageError& wrong) {
            EXPECT_EQ(wrong.Message(), message) << line;
        }
    }
}

}  // namespace
}  // namespace synthese
