// The export on any table, with any file call failing at any point: the final
// file, the temporary file, the error raised and the waits for a busy file are
// exactly those a plain model of the rules works out from the script of the
// share and its failures; and no handle stays open or is used once released.
#include "../native/FakeFiles.h"
#include "FuzzInput.h"
#include "recensement/export/GridExport.h"
#include "recensement/export/InOutError.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Call = FakeFiles::Call;

// Input format, front to back (all integers little-endian; zeros once the input ends):
//   byte(setup: bit 0 the folder is missing, bit 1 a final file exists, bit 2 a temporary file
//        of another run is there, bits 3-4 file type: disk, character, pipe, unknown)
//   u16(length) old final file      u16(length) old temporary file
//   byte(failures%8) failure*
//   byte(rows%32, plus 2) then, for every row and the one past the last, u16(length) cell 0, u16 cell 1
//   failure := byte(call%6: create, write, flush, close, move, delete) byte(from the n-th call, plus 1)
//              byte(code%9: 5, 32, 2, 3, 112, 53, 6, 33, a u32 that follows, 0 read as 1) byte(how many calls, plus 1)
//              byte(odd: a write that says it succeeded but wrote half)

// The share in memory, which stops the run on a call the export must never make:
// a handle used once released, a file moved or deleted while it is open.
class WatchedFiles : public FakeFiles {
public:
    bool CreateForWriting(const std::string& path, files::Handle& handle) override
    {
        const bool ok = FakeFiles::CreateForWriting(path, handle);
        if (ok)
            live_[handle] = path;
        return ok;
    }

    bool Write(files::Handle handle, const char* data, std::uint32_t size, std::uint32_t& written) override
    {
        Require(live_.count(handle) == 1, "a write to a handle already released");
        return FakeFiles::Write(handle, data, size, written);
    }

    bool Flush(files::Handle handle) override
    {
        Require(live_.count(handle) == 1, "a flush of a handle already released");
        return FakeFiles::Flush(handle);
    }

    bool Close(files::Handle handle) override
    {
        Require(live_.erase(handle) == 1, "a handle closed twice");
        return FakeFiles::Close(handle);
    }

    // Windows refuses both while the file is open without delete sharing, as the export opens it.
    bool Replace(const std::string& from, const std::string& to) override
    {
        Require(!IsOpen(from) && !IsOpen(to), "a file moved while open");
        return FakeFiles::Replace(from, to);
    }

    bool Delete(const std::string& path) override
    {
        Require(!IsOpen(path), "a file deleted while open");
        return FakeFiles::Delete(path);
    }

    bool AnyLive() const { return !live_.empty(); }

private:
    bool IsOpen(const std::string& path) const
    {
        for (const auto& [handle, open] : live_)
            if (open == path)
                return true;
        return false;
    }

    std::map<files::Handle, std::string> live_;
};

std::uint32_t DecodeCode(FuzzInput& in)
{
    static const std::uint32_t codes[] = {files::ErrorAccessDenied, files::ErrorSharingViolation, 2, 3,
                                          files::ErrorDiskFull, 53, 6, files::ErrorLockViolation};
    const std::uint8_t pick = in.Byte() % 9;
    // A failing Windows call always leaves a code: never ERROR_SUCCESS.
    return pick < 8 ? codes[pick] : std::max<std::uint32_t>(in.U32(), 1);
}

FakeFiles::Failure DecodeFailure(FuzzInput& in)
{
    FakeFiles::Failure failure{};
    failure.call = static_cast<Call>(in.Byte() % 6);
    failure.ordinal = 1 + in.Byte();
    failure.code = DecodeCode(in);
    failure.times = 1 + in.Byte();
    failure.shortWrite = in.Byte() % 2 == 1;
    return failure;
}

std::optional<std::string> Decoded(FuzzInput& in, bool present)
{
    std::string bytes = in.Bytes(in.U16());
    return present ? std::optional(bytes) : std::nullopt;
}

InventoryTable DecodeTable(FuzzInput& in)
{
    InventoryTable table;
    const int rows = 2 + in.Byte() % 32;
    // The row past the last holds text too, as after a scan that failed there: it is not part of the file.
    for (int row = 0; row <= rows; ++row)
        for (int col = 0; col < InventoryTable::ColCount; ++col)
            table.SetCell(col, row, in.Bytes(in.U16()));
    table.SetRowCount(rows);
    return table;
}

std::string ExpectedFile(const InventoryTable& table)
{
    std::string text;
    for (int row = 0; row < table.RowCount(); ++row)
        text += table.Cell(0, row) + ";" + table.Cell(1, row) + "\r\n";
    return text;
}

std::optional<std::string> Find(const FakeFiles& files, const std::string& path)
{
    const auto it = files.disk.find(path);
    return it == files.disk.end() ? std::nullopt : std::optional(it->second);
}

// The share as the script sets it up, before the export.
struct Share {
    bool folderExists = false;
    std::uint32_t fileType = files::TypeDisk;
    std::optional<std::string> oldFile;
    std::optional<std::string> othersTemp;  // another run's temporary file, never this export's
    std::vector<FakeFiles::Failure> failures;
};

// What the export must leave: the final file and its own temporary one, the error, the waits.
struct Outcome {
    std::optional<std::string> finalFile;
    std::optional<std::string> tempFile;
    std::optional<std::uint32_t> error;
    std::vector<std::uint32_t> pauses;
};

// The script's failures, call by call: the k-th call of a kind fails when a failure
// of that kind covers k (the first listed wins).
class Failures {
public:
    explicit Failures(const std::vector<FakeFiles::Failure>& failures) : failures_(failures) {}

    const FakeFiles::Failure* Next(Call call)
    {
        const int ordinal = ++made_[call];
        for (const FakeFiles::Failure& failure : failures_)
            if (failure.call == call && ordinal >= failure.ordinal && ordinal < failure.ordinal + failure.times)
                return &failure;
        return nullptr;
    }

private:
    const std::vector<FakeFiles::Failure>& failures_;
    std::map<Call, int> made_;
};

// The pieces the text goes to the file in: 128-byte blocks, the last one shorter;
// to a character device, every cell, separator and line end as it comes (a long
// one in 128-byte blocks), as a console shows them.
std::vector<std::string> Pieces(const InventoryTable& table, std::uint32_t fileType)
{
    constexpr std::size_t block = 128;
    std::vector<std::string> pieces;
    const auto cut = [&](const std::string& text) {
        for (std::size_t at = 0; at < text.size(); at += block)
            pieces.push_back(text.substr(at, block));
    };
    if (fileType != files::TypeChar) {
        cut(ExpectedFile(table));
        return pieces;
    }
    for (int row = 0; row < table.RowCount(); ++row)
        for (const std::string& text : {table.Cell(0, row), std::string(";"), table.Cell(1, row), std::string("\r\n")})
            cut(text);
    return pieces;
}

// A call made while someone else holds the file, tried up to five times in all
// with growing waits between; false with the last code when it never worked.
bool Tried(Failures& failures, Call call, std::vector<std::uint32_t>& pauses, std::uint32_t& code)
{
    static const std::uint32_t waits[] = {125, 250, 500, 1000};
    for (std::size_t tried = 0;; ++tried) {
        const FakeFiles::Failure* failure = failures.Next(call);
        if (!failure)
            return true;
        code = failure->code;
        const bool busy = code == files::ErrorAccessDenied || code == files::ErrorSharingViolation ||
                          code == files::ErrorLockViolation;
        if (!busy || tried == std::size(waits))
            return false;
        pauses.push_back(waits[tried]);
    }
}

// Worked out from the script alone, never from the calls the export made: the new
// text goes to the temporary file piece by piece, is flushed when on disk, closed,
// then moved over the final file; the first failure ends the writing with its code
// (a short write with "disk full"), and the temporary file is then deleted.
Outcome Expected(const Share& share, const InventoryTable& table)
{
    Outcome out{share.oldFile, std::nullopt, std::nullopt, {}};
    Failures failures(share.failures);
    if (const FakeFiles::Failure* failure = failures.Next(Call::Create)) {
        out.error = failure->code;
        return out;
    }
    if (!share.folderExists) {
        out.error = files::ErrorPathNotFound;
        return out;
    }
    std::string written;
    for (const std::string& piece : Pieces(table, share.fileType)) {
        if (const FakeFiles::Failure* failure = failures.Next(Call::Write)) {
            if (failure->shortWrite)
                written += piece.substr(0, piece.size() / 2);
            out.error = failure->shortWrite ? files::ErrorDiskFull : failure->code;
            break;
        }
        written += piece;
    }
    if (!out.error && share.fileType == files::TypeDisk)
        if (const FakeFiles::Failure* failure = failures.Next(Call::Flush))
            out.error = failure->code;
    if (!out.error)
        if (const FakeFiles::Failure* failure = failures.Next(Call::Close))
            out.error = failure->code;
    std::uint32_t code = 0;
    if (!out.error) {
        if (Tried(failures, Call::Replace, out.pauses, code)) {
            out.finalFile = written;
            out.tempFile.reset();
            return out;
        }
        out.error = code;
    }
    std::uint32_t ignored = 0;
    out.tempFile = Tried(failures, Call::Delete, out.pauses, ignored) ? std::nullopt : std::optional(written);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::uint8_t setup = in.Byte();
    const std::string folder = ExportFolder().substr(0, ExportFolder().size() - 1);
    const std::string finalName = ExportFolder() + "POSTE.csv";
    const std::string othersTemp = finalName + ".tmp";
    // This export's temporary file: a name of its own, from the process and a count.
    const std::string ownTempStart = finalName + "." + std::to_string(FakeFiles{}.processId) + "-";

    Share script;
    script.folderExists = !(setup & 1);
    static const std::uint32_t types[] = {files::TypeDisk, files::TypeChar, 3, 0};
    script.fileType = types[(setup >> 3) & 3];
    script.oldFile = Decoded(in, setup & 2);
    script.othersTemp = Decoded(in, setup & 4);
    const int failures = in.Byte() % 8;
    for (int i = 0; i < failures; ++i)
        script.failures.push_back(DecodeFailure(in));
    const InventoryTable table = DecodeTable(in);
    const std::string newFile = ExpectedFile(table);
    // The old file differs from the new export, so that which of the two is in place tells what happened.
    if (script.oldFile == newFile)
        *script.oldFile += "old";

    WatchedFiles share;
    if (script.folderExists)
        share.folders.push_back(folder);
    share.fileType = script.fileType;
    share.failures = script.failures;
    if (script.oldFile)
        share.disk[finalName] = *script.oldFile;
    if (script.othersTemp)
        share.disk[othersTemp] = *script.othersTemp;

    std::optional<std::uint32_t> raised;
    try {
        WriteGridToFile(share, table, finalName);
    } catch (const EInOutError& e) {
        raised = e.ErrorCode();
        Require(e.Message() == InOutErrorMessage(e.ErrorCode()), "a message not that of the code");
    }

    Require(!share.AnyLive() && share.OpenHandles() == 0, "a handle left open");
    const Outcome expected = Expected(script, table);
    Require(raised == expected.error, "the error differs from the rules");
    Require(Find(share, finalName) == expected.finalFile, "the final file differs from the rules");
    Require(!share.created.empty() && std::all_of(share.created.begin(), share.created.end(),
                                                  [&](const std::string& path) { return path == share.created[0]; }),
            "not one temporary file of its own");
    const std::string& ownTemp = share.created[0];
    const std::string count = ownTemp.substr(std::min(ownTemp.size(), ownTempStart.size()));
    Require(ownTemp.compare(0, ownTempStart.size(), ownTempStart) == 0 && count.size() > 4 &&
                count.find_first_not_of("0123456789", 0) == count.size() - 4 &&
                count.compare(count.size() - 4, 4, ".tmp") == 0,
            "a temporary name not of this export's own");
    Require(Find(share, ownTemp) == expected.tempFile, "the temporary file differs from the rules");
    Require(Find(share, othersTemp) == script.othersTemp, "another run's temporary file touched");
    Require(share.disk.size() == expected.finalFile.has_value() + expected.tempFile.has_value() +
                                     script.othersTemp.has_value(),
            "a file the rules do not leave");
    Require(share.pauses == expected.pauses, "the waits for a busy file differ from the rules");
    return 0;
}
