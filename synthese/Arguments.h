#pragma once

#include "synthese/Options.h"

#include "common/errors/Exception.h"

#include <string>
#include <vector>

namespace synthese {

struct Arguments {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    Options options;  // --jours, --ancien, --retrait, --changements, --lectures, --taille-max
    std::string inventoryFolder;
    std::string reportFolder;
    std::string requiredRules;   // --attendus: a rules file, or empty
    std::string forbiddenRules;  // --interdits
    bool strict = false;         // a deviation from the rules makes its own exit code
    bool strictOnNew = false;    // --strict-nouveaux: only a deviation the previous report did not have
};

// A command line that does not read as one; the message names the argument and why.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// "[--jours N] [--ancien N] [--retrait N] [--changements N] [--lectures N]
// [--taille-max N] [--attendus FICHIER] [--interdits FICHIER] [--strict]
// DOSSIER_DES_INVENTAIRES DOSSIER_DU_RAPPORT", the arguments that follow the
// program's name, options in any order, each value after a blank or an '='
// ("--jours=7"), the rules files once each; or "--help" ("-h", "--aide") or
// "--version", which win over whatever follows them. --jours sets the three
// delays at once; --ancien, --retrait and --changements each set one, wherever
// they stand beside it. Raises UsageError for the first argument that is wrong.
Arguments ParseArguments(const std::vector<std::string>& arguments);

}  // namespace synthese
