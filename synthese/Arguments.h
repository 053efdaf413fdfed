#pragma once

#include "common/errors/Exception.h"

#include <string>
#include <vector>

namespace synthese {

struct Arguments {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    int oldAfterDays = 30;
    unsigned readers = 8;  // inventories read at once
    std::string inventoryFolder;
    std::string reportFolder;
    std::string requiredRules;   // --attendus: a rules file, or empty
    std::string forbiddenRules;  // --interdits
    bool strict = false;         // a deviation from the rules makes its own exit code
};

// A command line that does not read as one; the message names the argument and why.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// "[--jours N] [--lectures N] [--attendus FICHIER] [--interdits FICHIER] [--strict]
// DOSSIER_DES_INVENTAIRES DOSSIER_DU_RAPPORT", the arguments that follow the
// program's name, options in any order, the rules files once each; or "--help"
// ("-h", "--aide") or "--version", which win over whatever follows them.
// Raises UsageError for the first argument that is wrong.
Arguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace synthese
