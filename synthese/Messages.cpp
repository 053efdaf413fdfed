#include "synthese/Messages.h"

#include <cerrno>

namespace synthese::messages {

namespace {

std::string Quoted(const std::string& text)
{
    return "\xAB " + text + " \xBB";
}

}  // namespace

std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT: return NotFound;
    case EACCES:
    case EPERM: return AccessDenied;
    default: return "erreur syst\xE8me " + std::to_string(error);
    }
}

std::string WindowsReason(unsigned long code)
{
    switch (code) {
    case 2: return NotFound;
    case 3: return "chemin introuvable";
    case 5: return AccessDenied;
    case 53:
    case 67: return "chemin r\xE9seau introuvable";
    default: return "erreur syst\xE8me " + std::to_string(code);
    }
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

std::string CannotWrite(const std::string& path)
{
    return "Impossible d'\xE9" "crire " + Quoted(path);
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
    return "Impossible de lire le fichier de r\xE8gles " + Quoted(path) + " : " + reason;
}

std::string BadRuleLine(const std::string& path, std::uint64_t line, const std::string& reason)
{
    return "Fichier de r\xE8gles " + Quoted(path) + ", ligne " + std::to_string(line) + " : " + reason;
}

}  // namespace synthese::messages
