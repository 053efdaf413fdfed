#pragma once

#include <exception>
#include <string>

namespace synthese {

// What the command line says of a run that ended by an exception.
struct FailureOutcome {
    int exitCode;
    std::string message;
};

// A failure the run tells apart keeps its exit code and message; a lack of
// memory or of threads is said as such; anything else is an internal failure,
// said with what the library told. Each leaves the earlier report as it was.
FailureOutcome OutcomeOf(std::exception_ptr failure, const std::string& reportFolder);

}  // namespace synthese
