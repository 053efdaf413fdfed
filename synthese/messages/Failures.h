#pragma once

#include "common/errors/Exception.h"

// The run's failures that the command line tells apart by its exit code; any
// other Exception means the inventories could not be read or the report written.
namespace synthese {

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
