#pragma once

#include "synthese/system/SystemCode.h"

#include <cstddef>

namespace synthese::folder {

// Large writes on Linux: the caller's pages are lent to a pipe (vmsplice) and
// the system copies them from there into the file (splice). write() copies
// from the program's memory, which on some virtual machines costs up to ten
// times the system's own copy, more in one process than in the next, and the
// report is hundreds of megabytes. The pipe is opened at the first write.
class PagePipe {
public:
    PagePipe() = default;
    ~PagePipe() { Close(); }
    PagePipe(const PagePipe&) = delete;
    PagePipe& operator=(const PagePipe&) = delete;

    // Writes the first size bytes of data to file, from where it stands, and
    // sets written to how many reached it: all of them, or fewer where pages
    // cannot pass through a pipe here (a file system without splice, a
    // sandbox without vmsplice), which is then never tried again: the caller
    // writes the rest its own way. Returns the file's failure (disk full...),
    // or Success; the caller's bytes are free again once this returns.
    SystemCode Write(int file, const char* data, std::size_t size, std::size_t& written);

    void Close();

private:
    bool Open();
    // Never again through the pipe: the caller writes the rest its own way.
    SystemCode GiveUp();

    int ends_[2] = {-1, -1};  // read, write
    bool unusable_ = false;
};

}  // namespace synthese::folder
