#pragma once

#include <optional>
#include <string>
#include <vector>

namespace synthese {

struct Arguments {
    int oldAfterDays = 30;
    unsigned readers = 8;  // inventories read at once
    std::string inventoryFolder;
    std::string reportFolder;
};

// "[--jours N] [--lectures N] DOSSIER_DES_INVENTAIRES DOSSIER_DU_RAPPORT", the arguments that
// follow the program's name; nothing when they do not read that way.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& arguments);

}  // namespace synthese
