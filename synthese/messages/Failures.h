#pragma once

#include "common/errors/Exception.h"

// The run's failures that the command line tells apart by its exit code; any
// other Exception means the inventories could not be read or the report written.
namespace synthese {

// Synthese's exit codes, the ones its manual (packaging/synthese.8) gives: the
// units, the task and the scripts that run it tell the outcomes apart by them.
namespace exit_code {
inline constexpr int Written = 0;         // the report is written (or --help, --version)
inline constexpr int Failed = 1;          // the report is not written; the earlier one stays
inline constexpr int WrongCommand = 2;    // the command line, the folders or a rules file are wrong
inline constexpr int Busy = 3;            // another run holds the report folder
inline constexpr int DeviationsFound = 4;  // with --strict, a computer deviates from the rules
}  // namespace exit_code

// The report folder is the inventory folder, or one holds the other: a wrong
// command line.
class FoldersOverlap : public Exception {
public:
    using Exception::Exception;
};

// Another run holds the report folder and did not let go in time; nothing was touched.
class ReportFolderBusy : public Exception {
public:
    using Exception::Exception;
};

}  // namespace synthese
