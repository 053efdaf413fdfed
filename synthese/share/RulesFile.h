#pragma once

#include "synthese/model/Synthesis.h"

#include "common/errors/Exception.h"

#include <string>
#include <vector>

namespace synthese {

// A rules file whose line cannot be a pattern: a mistake on the command line's
// side, which the message names by file and line.
class RulesUsageError : public Exception {
public:
    using Exception::Exception;
};

// The rules of a file (see ParseRulePatterns), each required or forbidden.
// Raises Exception when the file cannot be read, RulesUsageError for a line
// that cannot be a pattern.
std::vector<Rule> ReadRulesFile(const std::string& path, bool required);

}  // namespace synthese
