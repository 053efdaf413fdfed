/*
 * Words in French what a run or its command line has to report; the functions build and return
 * text and keep no state, so throwing, printing or going on is left to the caller. System errors
 * go through a chain: SystemReason or WindowsReason finds the files::Cause of a number, CauseWords
 * puts it in words, and Reason joins words and number. The result is a fragment without a subject,
 * fit to be the reason given to functions such as CannotReadFile, which name the action and the
 * path.
 */
#include "synthese/messages/Messages.h"

#include "common/files/SystemErrors.h"

namespace synthese::messages {

namespace {

// Shows where a path or a name with spaces starts and ends. A change here does not reach every
// message: UnknownChange, NumberExpected and SameComputerAs, among others, have the guillemets in
// their own literals.
std::string Quoted(const std::string& text)
{
    return "« " + text + " »";
}

// The cause in words, then its number, so that a rare case can still be looked up.
std::string Reason(const char* cause, const char* system, unsigned long code)
{
    // With "erreur système", "errno" and 5, this gives "erreur système (errno 5)".
    return std::string(cause) + " (" + system + " " + std::to_string(code) + ")";
}

// Returns a pointer that the caller does not own: to a literal, or into NotFound or AccessDenied,
// which must therefore outlive its use. Reason copies the words at once.
const char* CauseWords(files::Cause cause)
{
    // There is no default label, so a compiler that warns of unhandled enumerators can point at a
    // cause added without words. Other, and a value without a case, reach the general words after
    // the switch, where the number added by Reason is what tells them apart.
    switch (cause) {
    case files::Cause::FileNotFound: return NotFound.c_str();
    case files::Cause::PathNotFound: return "chemin introuvable";
    case files::Cause::TooManyOpenFiles: return "trop de fichiers ouverts";
    case files::Cause::AccessDenied: return AccessDenied.c_str();
    case files::Cause::OutOfMemory: return "mémoire insuffisante";
    case files::Cause::ReadOnly: return ReadOnly;
    case files::Cause::InUse: return InUse;
    case files::Cause::Locked: return "fichier verrouillé par un autre programme";
    case files::Cause::DiskFull: return DiskFull;
    case files::Cause::QuotaExceeded: return "quota disque atteint";
    case files::Cause::NetworkPathNotFound: return "chemin réseau introuvable";
    case files::Cause::NetworkLost: return "connexion réseau perdue";
    case files::Cause::ServerUnreachable: return "serveur injoignable";
    case files::Cause::BadName: return "nom de fichier incorrect";
    case files::Cause::PathTooLong: return PathTooLong;
    case files::Cause::IsAFolder: return "c'est un dossier";
    case files::Cause::InputOutput: return "erreur d'entrée-sortie";
    case files::Cause::TooManyLinks: return "trop de liens symboliques";
    case files::Cause::SystemResources: return "ressources système insuffisantes";
    case files::Cause::Other: break;
    }
    return "erreur système";
}

}  // namespace

// Takes the errno value as an argument, so the caller can save it before another library call
// changes it.
std::string SystemReason(int error)
{
    return Reason(CauseWords(files::ErrnoCause(error)), "errno", static_cast<unsigned long>(error));
}

std::string WindowsReason(unsigned long code)
{
    // Narrowed to 32 bits only to look up the cause; the number shown is the code as received.
    return Reason(CauseWords(files::WindowsCause(static_cast<std::uint32_t>(code))), "erreur Windows", code);
}

std::string TooLarge(std::uint64_t bytes, std::uint64_t limitMebibytes)
{
    // In tenths of a mebibyte, rounded up: a file just over the limit never reads as at it.
    constexpr std::uint64_t Mebibyte = 1u << 20;
    // Only the remainder is multiplied by ten, not the whole size, so that a huge size cannot
    // overflow.
    const std::uint64_t rest = (bytes % Mebibyte) * 10;
    // One byte over 16 Mio: 160 tenths, plus 10 / 1048576 = 0, plus 1 because something remains,
    // gives 161, shown as "16,1". Exactly 1,5 Mio leaves nothing over and stays at 15 tenths.
    const std::uint64_t tenths = bytes / Mebibyte * 10 + rest / Mebibyte + (rest % Mebibyte != 0);
    return "fichier de " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
           " Mio, plus que la limite de " + std::to_string(limitMebibytes) + " Mio (--taille-max)";
}

std::string ReportFileRefused(const std::string& path, const std::string& what)
{
    return "Fichier du dossier du rapport refusé : " + path + " (" + what + ") : rapport non écrit";
}

std::string NulByte(std::uint64_t line)
{
    return "octet nul à la ligne " + std::to_string(line);
}

std::string Utf16(std::string_view mark)
{
    // An empty mark means that no byte order mark was found, and the message says so instead of
    // naming one.
    const std::string how = mark.empty() ? "sans marque en tête" : "marque " + std::string(mark) + " en tête";
    return "texte en UTF-16 (" + how + ") : un inventaire est en texte sur 8 bits";
}

std::string MarkedUtf8ButNot(std::uint64_t line)
{
    return "marque UTF-8 en tête mais la ligne " + std::to_string(line) + " n'est pas en UTF-8";
}

std::string CannotListFolder(const std::string& folder, const std::string& reason)
{
    return "Impossible de lire le dossier des inventaires " + Quoted(folder) + " : " + reason;
}

std::string CannotCreateFolder(const std::string& folder, const std::string& reason)
{
    return "Impossible de créer le dossier du rapport " + Quoted(folder) + " : " + reason;
}

std::string CannotReadFile(const std::string& path, const std::string& reason)
{
    return "Impossible de lire " + Quoted(path) + " : " + reason;
}

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "Impossible d'écrire " + Quoted(path) + " : " + reason;
}

// For a lock that failed for a system reason; a folder held by another run has its own message,
// ReportFolderBusy, which asks to try again.
std::string CannotLock(const std::string& folder, const std::string& reason)
{
    return "Impossible de réserver le dossier du rapport " + Quoted(folder) + " : " + reason;
}

std::string ReportFolderBusy(const std::string& folder)
{
    return "Une autre synthèse écrit déjà dans " + Quoted(folder) +
           " : rien n'a été modifié. Réessayez quand elle sera terminée.";
}

// Inside this namespace the name means this function and hides the exception class of synthese;
// the same goes for ReportFolderBusy. Both folders are plain strings, so swapping them compiles
// and gives a false message.
std::string FoldersOverlap(const std::string& inventoryFolder, const std::string& reportFolder, Overlap overlap)
{
    const std::string apart = " Donnez deux dossiers distincts, aucun dans l'autre.";
    switch (overlap) {
    case Overlap::Same:
        return "Le dossier du rapport " + Quoted(reportFolder) + " est le dossier des inventaires " +
               Quoted(inventoryFolder) + " : les fichiers du rapport y seraient lus comme des postes." + apart;
    case Overlap::ReportInInventories:
        return "Le dossier du rapport " + Quoted(reportFolder) + " est dans le dossier des inventaires " +
               Quoted(inventoryFolder) + " : tout poste qui y écrit son inventaire pourrait modifier le rapport." +
               apart;
    // Leaves the switch for the last return, so that the function returns a text on every path.
    case Overlap::InventoriesInReport:
        break;
    }
    return "Le dossier des inventaires " + Quoted(inventoryFolder) + " est dans le dossier du rapport " +
           Quoted(reportFolder) + " : les inventaires des postes se mêleraient au rapport, et vider ou remplacer "
           "le dossier du rapport les effacerait." + apart;
}

// The limit itself is still accepted: the text says "plus de". RunSynthesis leaves such a line out
// of the programs but keeps it among the ambiguous ones.
std::string LongNameLine(std::size_t most)
{
    return "nom de plus de " + std::to_string(most) + " caractères : ligne écartée";
}

// Here the computer's place in the memory decides, whatever the dates; in SameComputerAs the more
// recent inventory wins.
std::string SameComputerFollowed(const std::string& fileName)
{
    return "même poste que « " + fileName + " », que la mémoire suit déjà : ce fichier n'est pas lu, quelle que soit sa date";
}

std::string SameComputerAs(const std::string& fileName)
{
    return "même poste que « " + fileName + " », dont l'inventaire est plus récent";
}

// What an emptied inventory folder most likely means, in each system's words.
#ifdef _WIN32
constexpr const char* ShareMaybeAway = "le partage est peut-être injoignable, ou son dossier vidé";
#else
constexpr const char* ShareMaybeAway = "le partage n'est peut-être pas monté";
#endif

// RunSynthesis gives the previous report's number of computers when that report could be read,
// else the number remembered. It throws before anything is published, so an unmounted share does
// not turn every computer absent.
std::string NoInventoryAnyMore(const std::string& folder, std::uint64_t remembered, std::string_view memoryFile)
{
    return "Le dossier des inventaires « " + folder + " » ne contient aucun inventaire, alors que le rapport "
           "précédent comptait " + std::to_string(remembered) + (remembered == 1 ? " poste" : " postes") +
           " : " + ShareMaybeAway + ". Rien n'a été modifié (rapport, mémoire et journal). Pour "
           "repartir de zéro, supprimez " + std::string(memoryFile) + " dans le dossier du rapport.";
}

std::string PassedOverNotice(const std::string& fileName, const std::string& reason)
{
    return "Fichier écarté " + Quoted(fileName) + " : " + reason;
}

// A notice, not a failure: the text tells the reader that the report is written all the same and
// replaces the damaged file.
std::string DamagedReference(const std::string& fileName, const std::string& reason)
{
    return "Le fichier " + fileName + " du rapport précédent n'est pas tel que Synthèse l'écrit (" + reason +
           ") : les changements trouvés plus tôt dans la journée n'y sont pas repris, et ce rapport le remplace.";
}

// Like InternalFailure, promises that the earlier report stays, so it fits only a failure that
// left the published files in place.
std::string OutOfResources(const std::string& reportFolder)
{
    return "Mémoire ou ressources insuffisantes : rapport non écrit dans " + Quoted(reportFolder) +
           " (le rapport précédent reste)";
}

std::string UnreadableMemory(const std::string& path, const std::string& reason)
{
    return "Mémoire des inventaires illisible : " + path + " (" + reason + ")";
}

std::string UnreadableJournal(const std::string& path, const std::string& reason)
{
    // Without a reason the parentheses go too, rather than standing empty.
    return "Journal des changements illisible : " + path + (reason.empty() ? "" : " (" + reason + ")");
}

// Says that no change is noted this time because a new memory has no earlier inventories to
// compare with. The view is copied to a string because a string_view cannot be joined with + here.
std::string DamagedMemoryKeptAside(std::string_view fileName, const std::string& reason, const std::string& aside)
{
    return "La mémoire des inventaires (" + std::string(fileName) + ") n'est pas telle que Synthèse l'écrit (" +
           reason + ") : elle est gardée sous " + aside +
           " et une nouvelle mémoire commence avec ce rapport ; aucun changement n'est relevé cette fois.";
}

std::string UnknownJournalKeptAside(std::string_view fileName, const std::string& aside)
{
    return "Le journal des changements (" + std::string(fileName) +
           ") n'a pas l'en-tête que Synthèse écrit : il est gardé sous " + aside +
           " et un nouveau journal commence avec ce rapport.";
}

// The common prefix for a fault placed in a file; with what from NumberExpected it reads "ligne 3
// : nombre attendu : « x »".
std::string AtLine(std::uint64_t line, const std::string& what)
{
    return "ligne " + std::to_string(line) + " : " + what;
}

std::string UnreadableLine(std::uint64_t line)
{
    return "ligne " + std::to_string(line) + " illisible";
}

std::string UnexpectedLine(std::uint64_t line)
{
    return "ligne " + std::to_string(line) + " inattendue";
}

std::string UnknownChange(std::uint64_t line, const std::string& kind)
{
    return AtLine(line, "changement inconnu « " + kind + " »");
}

std::string NumberExpected(const std::string& text)
{
    return "nombre attendu : « " + text + " »";
}

std::string NeitherReportNorReference(const std::string& field)
{
    return "« " + field + " » n'est ni rapport ni reference";
}

// An empty what, from a failure that has no description, leaves out the parentheses.
std::string InternalFailure(const std::string& reportFolder, const std::string& what)
{
    return "Erreur interne de Synthèse" + (what.empty() ? std::string() : " (" + what + ")") +
           " : rapport non écrit dans " + Quoted(reportFolder) + " (le rapport précédent reste)";
}

// Adds the exit code to a message already worded: with exit_code::Busy it ends in "(code de sortie
// 3)".
std::string FailureEvent(const std::string& message, int exitCode)
{
    return message + " (code de sortie " + std::to_string(exitCode) + ")";
}

std::string CannotReplace(const std::string& path, const std::string& reason)
{
    return "Impossible de remplacer " + Quoted(path) + " : " + reason;
}

std::string UnreadableInventoryNotice(const std::string& fileName, const std::string& reason)
{
    return "Inventaire illisible " + Quoted(fileName) + " : " + reason;
}

std::string CannotReadRules(const std::string& path, const std::string& reason)
{
    return "Impossible de lire le fichier de règles " + Quoted(path) + " : " + reason;
}

std::string BadRuleLine(const std::string& path, std::uint64_t line, const std::string& reason)
{
    return "Fichier de règles " + Quoted(path) + ", ligne " + std::to_string(line) + " : " + reason;
}


// The argument what follows "attend" directly, here and in BadValue, so it must be a noun phrase
// with its article, such as "un nombre".
std::string MissingValue(const std::string& option, const std::string& what)
{
    return option + " attend " + what + ", rien ne suit";
}

std::string BadValue(const std::string& option, const std::string& what, const std::string& value)
{
    return option + " attend " + what + " : " + Quoted(value);
}

std::string GivenTwice(const std::string& option)
{
    return option + " est donné deux fois";
}

std::string UnknownOption(const std::string& option)
{
    return "option inconnue : " + Quoted(option);
}

std::string NoValueExpected(const std::string& argument)
{
    // Names the option without its value, then quotes the whole argument: "--strict=oui" gives
    // "--strict ne prend pas de valeur : « --strict=oui »". With no equals sign, find gives npos
    // and substr keeps everything.
    return argument.substr(0, argument.find('=')) + " ne prend pas de valeur : " + Quoted(argument);
}

std::string OneFolderTooMany(const std::string& argument)
{
    // The two folders are the inventories' and the report's; what is quoted is the extra argument,
    // not one of them.
    return "argument de trop : " + Quoted(argument) + " (deux dossiers seulement)";
}

}  // namespace synthese::messages
