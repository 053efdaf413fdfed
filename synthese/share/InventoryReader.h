#pragma once

#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// A file that is not an inventory, or that could not be read; its message is
// the French reason shown to the administrator.
class UnreadableInventory : public Exception {
public:
    using Exception::Exception;
};

// Where the bytes of an inventory come from. Read returns 0 at the end and
// raises UnreadableInventory when the read fails.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// An inventory file on disk, open for reading as long as this lives.
class InventoryFile : public ByteSource {
public:
    explicit InventoryFile(const std::string& path);
    ~InventoryFile() override;
    InventoryFile(const InventoryFile&) = delete;
    InventoryFile& operator=(const InventoryFile&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::FILE* file_;
};

// Receives each program line (the empty-table row ";" is none), without its
// end, with its number in the file counted from 1. The text is valid only
// during the call.
using ProgramLineSink = std::function<void(std::uint64_t number, std::string_view line)>;

// Reads an inventory line by line, holding one line at a time, and checks it
// as it goes: first line exactly ";", every other line holding a ';', no NUL
// byte. Lines end in CR LF or a bare LF; the last may have no end. A file
// that fails a check raises UnreadableInventory, possibly after some of its
// lines went to the sink: the caller keeps them aside until the end.
void ReadInventory(ByteSource& source, const ProgramLineSink& programLine);

}  // namespace synthese
