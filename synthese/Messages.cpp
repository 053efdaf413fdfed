#include "synthese/Messages.h"

#include <cerrno>

namespace synthese::messages {

namespace {

std::string Quoted(const std::string& text)
{
    return "\xAB " + text + " \xBB";
}

// The cause in words, then its number, so that a rare case can still be looked up.
std::string Reason(const char* cause, const char* system, unsigned long code)
{
    return std::string(cause) + " (" + system + " " + std::to_string(code) + ")";
}

}  // namespace

std::string SystemReason(int error)
{
    const char* cause = "erreur syst\xE8me";
    switch (error) {
    case ENOENT: cause = NotFound.c_str(); break;
    case ENOTDIR: cause = "chemin introuvable"; break;
    case EACCES:
    case EPERM: cause = AccessDenied.c_str(); break;
    case EBUSY:
    case ETXTBSY: cause = InUse; break;
    case ENOSPC: cause = DiskFull; break;
#ifdef EDQUOT
    case EDQUOT: cause = "quota disque atteint"; break;
#endif
    case EROFS: cause = ReadOnly; break;
    case ENAMETOOLONG: cause = PathTooLong; break;
    case EISDIR: cause = "c'est un dossier"; break;
    case EIO: cause = "erreur d'entr\xE9" "e-sortie"; break;
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT: cause = "serveur injoignable"; break;
    case ENOMEM: cause = "m\xE9moire insuffisante"; break;
    case EMFILE:
    case ENFILE: cause = "trop de fichiers ouverts"; break;
    case ELOOP: cause = "trop de liens symboliques"; break;
    }
    return Reason(cause, "errno", static_cast<unsigned long>(error));
}

std::string WindowsReason(unsigned long code)
{
    const char* cause = "erreur syst\xE8me";
    switch (code) {
    case 2: cause = NotFound.c_str(); break;
    case 3: cause = "chemin introuvable"; break;
    case 5: cause = AccessDenied.c_str(); break;
    case 8:
    case 14: cause = "m\xE9moire insuffisante"; break;
    case 4: cause = "trop de fichiers ouverts"; break;
    case 19: cause = ReadOnly; break;  // the medium is write-protected
    case 32: cause = InUse; break;
    case 33: cause = "fichier verrouill\xE9 par un autre programme"; break;
    case 39:
    case 112: cause = DiskFull; break;
    case 53:
    case 67: cause = "chemin r\xE9seau introuvable"; break;
    case 64:
    case 59: cause = "connexion r\xE9seau perdue"; break;
    case 123: cause = "nom de fichier incorrect"; break;
    case 206: cause = PathTooLong; break;
    case 1224: cause = InUse; break;
    case 1450:
    case 1453: cause = "ressources syst\xE8me insuffisantes"; break;
    }
    return Reason(cause, "erreur Windows", code);
}

std::string NulByte(std::uint64_t line)
{
    return "octet nul \xE0 la ligne " + std::to_string(line);
}

std::string NoSeparator(std::uint64_t line)
{
    return "ligne " + std::to_string(line) + " sans \xAB ; \xBB";
}

std::string CannotListFolder(const std::string& folder, const std::string& reason)
{
    return "Impossible de lire le dossier des inventaires " + Quoted(folder) + " : " + reason;
}

std::string CannotCreateFolder(const std::string& folder, const std::string& reason)
{
    return "Impossible de cr\xE9" "er le dossier du rapport " + Quoted(folder) + " : " + reason;
}

std::string CannotWrite(const std::string& path, const std::string& reason)
{
    return "Impossible d'\xE9" "crire " + Quoted(path) + " : " + reason;
}

std::string CannotLock(const std::string& folder, const std::string& reason)
{
    return "Impossible de r\xE9server le dossier du rapport " + Quoted(folder) + " : " + reason;
}

std::string ReportFolderBusy(const std::string& folder)
{
    return "Une autre synth\xE8se \xE9" "crit d\xE9j\xE0 dans " + Quoted(folder) +
           " : rien n'a \xE9t\xE9 modifi\xE9. R\xE9" "essayez quand elle sera termin\xE9" "e.";
}

std::string FoldersOverlap(const std::string& inventoryFolder, const std::string& reportFolder)
{
    return "Le dossier du rapport " + Quoted(reportFolder) + " et le dossier des inventaires " +
           Quoted(inventoryFolder) +
           " doivent \xEAtre distincts, et aucun dans l'autre : les fichiers du rapport y seraient lus comme des "
           "postes.";
}

std::string PassedOverNotice(const std::string& fileName, const std::string& reason)
{
    return "Fichier \xE9" "cart\xE9 " + Quoted(fileName) + " : " + reason;
}

std::string CannotReplace(const std::string& path, const std::string& reason)
{
    return "Impossible de remplacer " + Quoted(path) + " : " + reason;
}

std::string UnreadableInventoryNotice(const std::string& fileName, const std::string& reason)
{
    return "Inventaire illisible " + Quoted(fileName) + " : " + reason;
}

}  // namespace synthese::messages
