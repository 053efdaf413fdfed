/*
 * Decides which folder receives the inventory. ChosenExportFolder first sorts out the states in
 * which the policy gives no usable text, then checks length, characters and shape in turn, and
 * each refusal throws an EPolicyError that names the registry value. The shape check splits the
 * path at its backslashes and accepts either a share or a drive folder.
 */
#include "recensement/export/PolicyFolder.h"

#include "recensement/export/GridExport.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

const std::string Where = std::string("(HKLM\\") + policy::KeyPath + ", " + policy::FolderValue + ")";

std::string Refusal(const std::string& why)
{
    return "Le dossier des inventaires que donne la strat\xE9gie " + Where + " " + why;
}

std::string TooLong()
{
    return Refusal("d\xE9passe " + std::to_string(LongestPolicyFolder) + " caract\xE8res.");
}

bool HoldsForbiddenCharacter(const std::string& path)
{
    return std::any_of(path.begin(), path.end(), [](char c) {
        // The cast keeps accented letters, negative where char is signed, from counting as control
        // characters. Backslash and colon are not in the list because their place in the path
        // decides, which the shape checks judge.
        return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>\"|?*/", c) != nullptr;
    });
}

std::vector<std::string> Parts(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = path.find('\\', start)) != std::string::npos; start = end + 1)
        parts.push_back(path.substr(start, end - start));
    parts.push_back(path.substr(start));
    return parts;
}

// The path's parts, its one final separator dropped; nothing when a part is no name.
std::optional<std::vector<std::string>> NamedParts(const std::string& path)
{
    std::vector<std::string> parts = Parts(path);
    // "server\share\" splits into "server", "share" and "", and the last is dropped. A lone empty
    // part stays, so that an empty path is refused below.
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos)
            return std::nullopt;
    return parts;
}

// The server and the share, then the folders inside.
bool IsShareFolder(const std::string& path)
{
    if (path.compare(0, 2, "\\\\") != 0)
        return false;
    const auto parts = NamedParts(path.substr(2));
    return parts && parts->size() >= 2;
}

bool IsDriveFolder(const std::string& path)
{
    if (path.size() < 3 || path[1] != ':' || path[2] != '\\')
        return false;
    // Setting bit 0x20 lowers an ASCII capital: 'C' (0x43) becomes 'c' (0x63).
    const char letter = static_cast<char>(path[0] | 0x20);
    if (letter < 'a' || letter > 'z')
        return false;
    // "X:\" alone is accepted here, since NamedParts would refuse the empty rest.
    return path.size() == 3 || NamedParts(path.substr(3)).has_value();
}

}  // namespace

std::string ChosenExportFolder(const policy::MachinePolicy& policy)
{
    using Folder = policy::MachinePolicy::Folder;
    switch (policy.folderState) {
    case Folder::Absent:
        return ExportFolder();
    case Folder::Unreadable:
        throw EPolicyError(Refusal("n'a pu \xEAtre lu (erreur Windows " + std::to_string(policy.status) + ")."));
    case Folder::NotText:
        throw EPolicyError(Refusal("n'est pas un texte (REG_SZ)."));
    case Folder::TooLong:
        throw EPolicyError(TooLong());
    case Folder::Text:
        break;
    }
    const std::string& path = policy.folder;
    // Must come before the length check, which calls path.back().
    if (path.empty())
        throw EPolicyError(Refusal("est vide."));
    // Counts the separator that the return may add: 199 characters without one pass, 200 do not.
    if (path.size() + (path.back() == '\\' ? 0 : 1) > LongestPolicyFolder)
        throw EPolicyError(TooLong());
    if (HoldsForbiddenCharacter(path))
        throw EPolicyError(Refusal("contient un caract\xE8re qu'un nom de dossier ne peut contenir."));
    if (!IsShareFolder(path) && !IsDriveFolder(path))
        throw EPolicyError(Refusal("n'est pas un chemin de dossier (\\\\serveur\\partage\\dossier ou C:\\dossier) : " +
                                   path));
    // InventoryPath appends the computer name directly, so the folder has to end with its
    // separator.
    return path.back() == '\\' ? path : path + '\\';
}
