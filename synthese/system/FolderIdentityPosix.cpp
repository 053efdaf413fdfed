/*
 * Climbs from a folder's resolved path to the root, one name at a time, noting the device and
 * inode of each folder found.
 */
#include "synthese/system/FolderIdentity.h"

#include "synthese/system/CanonicalPath.h"

#include <sys/stat.h>

namespace synthese::folder {

Lineage LineageOf(const std::string& path)
{
    // Links and ".." resolved first, so that the parents are the real ones.
    std::string current = ComparablePath(path);
    // Otherwise the first cut would only drop the final slash and list the same folder twice.
    while (current.size() > 1 && current.back() == '/')
        current.pop_back();
    Lineage lineage;
    for (bool first = true;; first = false) {
        struct stat status {};
        if (stat(current.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            // Only the first round can set this; a parent found later must not.
            lineage.folderExists = lineage.folderExists || first;
            lineage.identities.push_back({static_cast<std::uint64_t>(status.st_dev),
                                          static_cast<std::uint64_t>(status.st_ino)});
        }
        const std::size_t slash = current.find_last_of('/');
        if (current == "/" || slash == std::string::npos)
            return lineage;
        current = slash == 0 ? "/" : current.substr(0, slash);
    }
}

}  // namespace synthese::folder
