#include "synthese/Messages.h"

#include <cerrno>

namespace synthese::messages {

namespace {

std::string Quoted(const std::string& text)
{
    return "« " + text + " »";
}

}  // namespace

std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT: return NotFound;
    case EACCES:
    case EPERM: return AccessDenied;
    default: return "erreur système " + std::to_string(error);
    }
}

std::string WindowsReason(unsigned long code)
{
    switch (code) {
    case 2: return NotFound;
    case 3: return "chemin introuvable";
    case 5: return AccessDenied;
    case 53:
    case 67: return "chemin réseau introuvable";
    default: return "erreur système " + std::to_string(code);
    }
}

std::string NulByte(std::uint64_t line)
{
    return "octet nul à la ligne " + std::to_string(line);
}

std::string NoSeparator(std::uint64_t line)
{
    return "ligne " + std::to_string(line) + " sans « ; »";
}

std::string Utf16(std::string_view mark)
{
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

std::string CannotWrite(const std::string& path)
{
    return "Impossible d'écrire " + Quoted(path);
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
