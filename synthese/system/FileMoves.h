#pragma once

#include "synthese/system/SystemCode.h"

#include <string>

namespace synthese::folder {

// The calls that put a report in place, behind an interface so that a test
// can make any one of them fail. Each returns Success or the system's code.
class FileMoves {
public:
    virtual ~FileMoves() = default;
    // Moves from over to, replacing a file already there.
    virtual SystemCode Move(const std::string& from, const std::string& to) = 0;
    virtual SystemCode Remove(const std::string& path) = 0;
    // Whether a file (not a folder) is there.
    virtual bool Exists(const std::string& path) = 0;
    virtual void Pause(unsigned milliseconds) = 0;
};

// The file system's own.
FileMoves& SystemMoves();

}  // namespace synthese::folder
