#pragma once

#include "synthese/system/SystemCode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace synthese::folder {

// A new file open for writing: created, never an existing one taken over, so
// that two runs can never write into one file. Others may read it meanwhile.
// Failures are returned, not raised, so that a stream buffer can use it.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    SystemCode Create(const std::string& path);
    SystemCode Write(const char* data, std::size_t size);
    // Closing can report a failure too: a network file system may write only then.
    SystemCode Close();

private:
    std::intptr_t handle_ = -1;  // a file descriptor, or a HANDLE
};

}  // namespace synthese::folder
