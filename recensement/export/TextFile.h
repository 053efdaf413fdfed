#pragma once

#include "recensement/platform/FileApi.h"

#include <array>
#include <string>
#include <string_view>

// Text output through a 128-byte buffer: the buffer goes to the file each time
// it is full, and what is left goes at close, followed by a flush of the
// system's buffers of a disk file. Every call is checked at once; the first
// failure releases the handle, writing nothing more, and raises EInOutError
// with the code of the call that failed.
class TextFile {
public:
    // Creates the file, or empties an existing one.
    TextFile(files::Api& api, const std::string& path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void Write(std::string_view text);
    void Close();

    // Lets go of the handle without writing what the buffer holds.
    void Release();

private:
    void WriteBuffer();
    [[noreturn]] void Fail(std::uint32_t errorCode);

    files::Api& api_;
    files::Handle handle_ = 0;
    bool open_ = false;
    bool unbuffered_ = false;
    bool flushable_ = false;
    std::array<char, 128> buffer_{};
    std::size_t used_ = 0;
};
