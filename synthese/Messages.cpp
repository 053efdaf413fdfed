/*
 * Builds the French sentences for what went wrong, from the paths, line numbers and reasons the
 * caller gives. SystemReason and WindowsReason put an error code into words, in a form that fits
 * the reason the longer messages append after a colon. Texts go in as they come, control
 * characters included; Main.cpp passes these messages through ShownPlainly when it prints them.
 */
#include "synthese/Messages.h"

#include <cerrno>

namespace synthese::messages {

namespace {

std::string Quoted(const std::string& text)
{
    // The marks show where a name starts and ends, so that an empty name or a blank at its edge
    // can be seen.
    return "« " + text + " »";
}

// The cause in words, then its number, so that a rare case can still be looked up.
std::string Reason(const char* cause, const char* system, unsigned long code)
{
    return std::string(cause) + " (" + system + " " + std::to_string(code) + ")";
}

}  // namespace

std::string SystemReason(int error)
{
    // Kept for a code the switch does not list; the number that Reason adds is then all that tells
    // the cause.
    const char* cause = "erreur système";
    switch (error) {
    // The pointer is good only as long as NotFound itself is left alone; Reason copies the text
    // before this method returns.
    case ENOENT: cause = NotFound.c_str(); break;
    case ENOTDIR: cause = "chemin introuvable"; break;
    case EACCES:
    case EPERM: cause = AccessDenied.c_str(); break;
    case EBUSY:
    case ETXTBSY: cause = InUse; break;
    case ENOSPC: cause = DiskFull; break;
#ifdef EDQUOT
    // Not every platform defines this code, hence the guard; the same goes for EHOSTDOWN below.
    case EDQUOT: cause = "quota disque atteint"; break;
#endif
    case EROFS: cause = ReadOnly; break;
    case ENAMETOOLONG: cause = PathTooLong; break;
    case EISDIR: cause = "c'est un dossier"; break;
    case EIO: cause = "erreur d'entrée-sortie"; break;
#ifdef EHOSTDOWN
    // Falls through to the cause it shares with the next three codes.
    case EHOSTDOWN:
#endif
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT: cause = "serveur injoignable"; break;
    case ENOMEM: cause = "mémoire insuffisante"; break;
    case EMFILE:
    case ENFILE: cause = "trop de fichiers ouverts"; break;
    case ELOOP: cause = "trop de liens symboliques"; break;
    }
    return Reason(cause, "errno", static_cast<unsigned long>(error));
}

// Works as SystemReason does, for Windows error codes, written as numbers so that the switch needs
// no Windows header. Code 5 gives the AccessDenied text followed by "(erreur Windows 5)".
std::string WindowsReason(unsigned long code)
{
    const char* cause = "erreur système";
    switch (code) {
    case 2: cause = NotFound.c_str(); break;
    case 3: cause = "chemin introuvable"; break;
    case 5: cause = AccessDenied.c_str(); break;
    case 8:
    case 14: cause = "mémoire insuffisante"; break;
    case 4: cause = "trop de fichiers ouverts"; break;
    case 19: cause = ReadOnly; break;  // the medium is write-protected
    case 32: cause = InUse; break;
    case 33: cause = "fichier verrouillé par un autre programme"; break;
    case 39:
    case 112: cause = DiskFull; break;
    case 53:
    case 67: cause = "chemin réseau introuvable"; break;
    case 64:
    case 59: cause = "connexion réseau perdue"; break;
    case 123: cause = "nom de fichier incorrect"; break;
    case 206: cause = PathTooLong; break;
    // Same words as for 32; the number in brackets still tells the two apart.
    case 1224: cause = InUse; break;
    case 1450:
    case 1453: cause = "ressources système insuffisantes"; break;
    }
    return Reason(cause, "erreur Windows", code);
}

// The line is printed as given, here and in the other messages that take one, so the caller must
// count from 1 for it to match what an editor shows.
std::string NulByte(std::uint64_t line)
{
    return "octet nul à la ligne " + std::to_string(line);
}

std::string Utf16(std::string_view mark)
{
    // An empty mark stands for UTF-16 text without one. The view is made a std::string because +
    // does not join a literal to a string_view.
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

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "Impossible d'écrire " + Quoted(path) + " : " + reason;
}

std::string CannotLock(const std::string& folder, const std::string& reason)
{
    return "Impossible de réserver le dossier du rapport " + Quoted(folder) + " : " + reason;
}

std::string ReportFolderBusy(const std::string& folder)
{
    return "Une autre synthèse écrit déjà dans " + Quoted(folder) +
           " : rien n'a été modifié. Réessayez quand elle sera terminée.";
}

// The parameters come inventory folder first, but the sentence names the report folder first. Both
// are strings, so swapped arguments would compile and name each folder as the other.
std::string FoldersOverlap(const std::string& inventoryFolder, const std::string& reportFolder)
{
    return "Le dossier du rapport " + Quoted(reportFolder) + " et le dossier des inventaires " +
           Quoted(inventoryFolder) +
           " doivent être distincts, et aucun dans l'autre : les fichiers du rapport y seraient lus comme des "
           "postes.";
}

// Main.cpp prints one for each entry of passedOver once the synthesis is done; neither this notice
// nor the one for an unreadable inventory ends the run.
std::string PassedOverNotice(const std::string& fileName, const std::string& reason)
{
    return "Fichier écarté " + Quoted(fileName) + " : " + reason;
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

// Names the file as well as the line, since one run can read two rules files.
std::string BadRuleLine(const std::string& path, std::uint64_t line, const std::string& reason)
{
    return "Fichier de règles " + Quoted(path) + ", ligne " + std::to_string(line) + " : " + reason;
}

}  // namespace synthese::messages
