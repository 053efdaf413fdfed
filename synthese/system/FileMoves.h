#pragma once

#include "common/files/Moves.h"
#include "synthese/system/SystemCode.h"

#include <string>

namespace synthese::folder {

// The calls that put a report in place, behind an interface so that a test
// can make any one of them fail. Each returns Success or the system's code.
class FileMoves : public files::Moves {
public:
    // Whether a file (not a folder) is there.
    virtual bool Exists(const std::string& path) = 0;
};

// The file system's own.
FileMoves& SystemMoves();

}  // namespace synthese::folder
