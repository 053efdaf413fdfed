#pragma once

#include <string>
#include <string_view>

namespace synthese {

// A display name seen as a program's title and the version it carries, so
// that "Archiveur 22.01 (x64)" and "Archiveur 23.01 (x64)" count as one
// program in two versions.
struct TitleAndVersion {
    std::string title;
    std::string version;  // empty when the name carries none
};

// The version is the last blank-separated word that starts with a digit (or
// with 'v' or 'V' and a digit), holds a '.' between two digits and is not the
// first word; only parenthesised groups may follow it, and a " - " just
// before it goes with it. The title is the rest, its blanks tidied at the
// cut. A name without such a word is its own title. Only ASCII bytes decide,
// so the split holds for any ASCII-compatible encoding.
TitleAndVersion SplitTitle(std::string_view displayName);

}  // namespace synthese
