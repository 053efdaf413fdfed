#pragma once

#include "common/errors/Exception.h"
#include "synthese/system/Folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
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
    InventoryFile(const std::string& folder, const folder::Entry& entry);
    ~InventoryFile() override;
    InventoryFile(const InventoryFile&) = delete;
    InventoryFile& operator=(const InventoryFile&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::FILE* file_;
};

// Receives each program line (the empty-table row ";" is none) in UTF-8,
// without its end, with its number in the file counted from 1. The text is
// valid only during the call.
using ProgramLineSink = std::function<void(std::uint64_t number, std::string_view line)>;
// Receives each line without ';' the same way: the rest of a display name or
// of a command that holds a line break, which Recensement writes unchanged.
using BrokenLineSink = ProgramLineSink;

// How much a file that passed brings: its program lines, and their bytes as
// read (before any decoding), so that a receiver makes room once.
struct InventoryShape {
    std::size_t programLines = 0;
    std::size_t programBytes = 0;
};
using ShapeSink = std::function<void(const InventoryShape&)>;

// Reads inventories one after another and keeps its buffers from file to
// file: a thread that reads many files has one of its own.
class InventoryReader {
public:
    InventoryReader();
    ~InventoryReader();
    InventoryReader(const InventoryReader&) = delete;
    InventoryReader& operator=(const InventoryReader&) = delete;

    // Reads an inventory and hands its program lines to the sink once the whole
    // file has passed these rules, kept few so that they can be stated in full:
    // - Lines end in LF, or CR LF; the last one may have no end.
    // - The first line is exactly ";", after an optional UTF-8 byte-order mark
    //   (EF BB BF: an editor that saved the file wrote it, and it says UTF-8).
    // - No line holds a NUL byte. Every other line is a program line when it holds
    //   a ';', else a broken line, which counts for nothing but is told apart: a
    //   name or a command that held a line break, not a reason to drop the file.
    // - The text is UTF-8 when the file begins with that mark (it must then be
    //   well-formed UTF-8), or when it is well-formed UTF-8 (a PC set to the
    //   UTF-8 code page; ASCII alone reads the same either way); anything else
    //   is cp1252, the code page of French Windows. Either way the sink gets UTF-8.
    // A file that breaks a rule raises UnreadableInventory naming the cause, in
    // this order: on the first line, UTF-16 (the mark FF FE or FE FF, or a NUL
    // beside its ';'), a NUL byte, CR-only line ends (";" then CR and more text:
    // the whole file reads as one line), anything else than ";"; then per line a
    // NUL byte; at the end an empty file, or the UTF-8 mark before text that is
    // not UTF-8. Nothing goes to either sink from a file that fails; from one
    // that passes, every line goes to one of them, in the file's order, after
    // shape, when given, has been told how much is coming.
    void Read(ByteSource& source, const ProgramLineSink& programLine, const BrokenLineSink& brokenLine,
              const ShapeSink& shape = {});

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

}  // namespace synthese
