#pragma once

#include "common/errors/Exception.h"
#include "recensement/platform/MachinePolicy.h"

#include <string>

// The machine's policy names a folder the program will not write to.
class EPolicyError : public Exception {
public:
    using Exception::Exception;
};

// The longest folder a policy may give, its final separator counted: the
// file's whole path (the folder, a computer name of 15 characters, ".csv" and
// the temporary file's ".<process>-<export>.tmp") must stay within the 259
// characters that the system's ANSI file calls take.
inline constexpr std::size_t LongestPolicyFolder = 200;

// The folder this computer's inventory goes to, ending with a separator: the
// policy's where it gives one, otherwise ExportFolder(), the one built in. A
// policy's folder is a path the file calls take as a folder and nothing else:
// "\\server\share[\folder...]" or "X:\[folder...]", no empty, "." or ".."
// part, no character a Windows name cannot hold, no stream (':'), within
// LongestPolicyFolder. Anything else raises EPolicyError, and nothing is
// written: a wrong policy is not mended on a guess.
std::string ChosenExportFolder(const policy::MachinePolicy& policy);
