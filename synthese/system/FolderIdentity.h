#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synthese::folder {

// What a folder is, whatever path names it (a UNC path, a mapped letter, a
// subst, a link): its volume and its number there. On Windows the volume's
// serial number and the file index; on Linux the device and the inode.
struct Identity {
    std::uint64_t volume = 0;
    std::uint64_t number = 0;
    bool operator==(const Identity& other) const { return volume == other.volume && number == other.number; }
};

// The identities of a folder and of each folder it is in, out to its root:
// the folder's own first when it is there (folderExists), then its parents'.
// A folder of the path that is not there yet, or cannot be opened, is left out.
struct Lineage {
    bool folderExists = false;
    std::vector<Identity> identities;
};

Lineage LineageOf(const std::string& path);

}  // namespace synthese::folder
