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
    std::string requiredRules;   // --attendus: a rules file, or empty
    std::string forbiddenRules;  // --interdits
    bool strict = false;         // a deviation from the rules makes its own exit code
};

// "[--jours N] [--lectures N] [--attendus FICHIER] [--interdits FICHIER] [--strict]
// DOSSIER_DES_INVENTAIRES DOSSIER_DU_RAPPORT", the arguments that follow the
// program's name, options in any order, the rules files once each; nothing
// when they do not read that way.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& arguments);

}  // namespace synthese
