// The export on any table, with any file call failing at any point: afterwards
// the final file is the whole new export, and no error was raised, or it is
// byte for byte the old one, and an EInOutError with the code of the call that
// failed was raised; its temporary file is gone unless deleting it failed, and
// another run's temporary file is left as it was; no
// handle stays open, and the waits for a busy file stay bounded.
#include "../native/FakeFiles.h"
#include "FuzzInput.h"
#include "export/GridExport.h"
#include "export/InOutError.h"

#include <algorithm>
#include <map>
#include <numeric>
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
//              byte(code%8: 5, 32, 2, 3, 112, 53, 6, a u32 that follows) byte(how many calls, plus 1)
//              byte(odd: a write that says it succeeded but wrote half)

// The file calls as the export made them, each with the code it failed with, if it did.
class WatchedFiles : public FakeFiles {
public:
    struct Made {
        Call call;
        std::optional<std::uint32_t> failure;
    };
    std::vector<Made> calls;

    bool CreateForWriting(const std::string& path, files::Handle& handle) override
    {
        const bool ok = FakeFiles::CreateForWriting(path, handle);
        Note(Call::Create, ok);
        if (ok)
            live_[handle] = path;
        return ok;
    }

    bool Write(files::Handle handle, const char* data, std::uint32_t size, std::uint32_t& written) override
    {
        Require(live_.count(handle) == 1, "a write to a handle already released");
        const bool ok = FakeFiles::Write(handle, data, size, written);
        calls.push_back({Call::Write, !ok ? std::optional(LastError())
                                      : written != size ? std::optional(files::ErrorDiskFull)
                                                        : std::nullopt});
        return ok;
    }

    bool Flush(files::Handle handle) override
    {
        Require(live_.count(handle) == 1, "a flush of a handle already released");
        return Note(Call::Flush, FakeFiles::Flush(handle));
    }

    bool Close(files::Handle handle) override
    {
        Require(live_.erase(handle) == 1, "a handle closed twice");
        return Note(Call::Close, FakeFiles::Close(handle));
    }

    // Windows refuses both while the file is open without delete sharing, as the export opens it.
    bool Replace(const std::string& from, const std::string& to) override
    {
        Require(!IsOpen(from) && !IsOpen(to), "a file moved while open");
        return Note(Call::Replace, FakeFiles::Replace(from, to));
    }

    bool Delete(const std::string& path) override
    {
        Require(!IsOpen(path), "a file deleted while open");
        return Note(Call::Delete, FakeFiles::Delete(path));
    }

    bool AnyLive() const { return !live_.empty(); }

private:
    bool Note(Call call, bool ok)
    {
        calls.push_back({call, ok ? std::nullopt : std::optional(LastError())});
        return ok;
    }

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
                                          files::ErrorDiskFull, 53, 6};
    const std::uint8_t pick = in.Byte() % 8;
    return pick < 7 ? codes[pick] : in.U32();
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

// The code the export must give: that of the first failed call that writes the
// temporary file or, when those all worked, of the last try of the move.
std::optional<std::uint32_t> ExpectedCode(const std::vector<WatchedFiles::Made>& calls)
{
    std::optional<std::uint32_t> moveFailure;
    for (const auto& made : calls) {
        if (made.call == Call::Replace)
            moveFailure = made.failure;
        else if (made.call != Call::Delete && made.failure)
            return made.failure;
    }
    return moveFailure;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::uint8_t setup = in.Byte();
    const std::string folder = ExportFolder().substr(0, ExportFolder().size() - 1);
    const std::string finalName = ExportFolder() + "POSTE.csv";
    const std::string othersTemp = finalName + ".tmp";

    WatchedFiles share;
    if (!(setup & 1))
        share.folders.push_back(folder);
    static const std::uint32_t types[] = {files::TypeDisk, files::TypeChar, 3, 0};
    share.fileType = types[(setup >> 3) & 3];
    std::optional<std::string> oldFile = Decoded(in, setup & 2);
    const std::optional<std::string> oldTemp = Decoded(in, setup & 4);
    const int failures = in.Byte() % 8;
    for (int i = 0; i < failures; ++i)
        share.failures.push_back(DecodeFailure(in));
    const InventoryTable table = DecodeTable(in);

    const std::string expected = ExpectedFile(table);
    // The old file differs from the new export, so that which of the two is in place tells what happened.
    if (oldFile == expected)
        *oldFile += "old";
    if (oldFile)
        share.disk[finalName] = *oldFile;
    if (oldTemp)
        share.disk[othersTemp] = *oldTemp;

    std::optional<std::uint32_t> raised;
    try {
        WriteGridToFile(share, table, finalName);
    } catch (const EInOutError& e) {
        raised = e.ErrorCode();
        Require(e.Message() == InOutErrorMessage(e.ErrorCode()), "a message not that of the code");
    }

    Require(!share.AnyLive() && share.OpenHandles() == 0, "a handle left open");
    const std::optional<std::string> finalFile = Find(share, finalName);
    if (raised)
        Require(finalFile == oldFile, "a failed export changed the final file");
    else
        Require(finalFile == expected, "an export reported done without the whole new file in place");
    Require(raised == ExpectedCode(share.calls), "the error is not that of the call that failed");

    const auto created = std::find_if(share.calls.begin(), share.calls.end(), [](const auto& made) {
        return made.call == Call::Create && !made.failure;
    });
    const auto lastDelete = std::find_if(share.calls.rbegin(), share.calls.rend(), [](const auto& made) {
        return made.call == Call::Delete;
    });
    const bool deleteFailed = lastDelete != share.calls.rend() && lastDelete->failure;
    Require(Find(share, othersTemp) == oldTemp, "another run's temporary file touched");
    if (created == share.calls.end() || !deleteFailed)
        Require(share.disk.size() == std::size_t{finalFile.has_value()} + oldTemp.has_value(),
                "a temporary file left behind");

    const auto tries = [&](Call call) {
        return std::count_if(share.calls.begin(), share.calls.end(), [&](const auto& made) {
            return made.call == call;
        });
    };
    Require(tries(Call::Replace) <= 5 && tries(Call::Delete) <= 5, "a busy file tried without end");
    Require(std::accumulate(share.pauses.begin(), share.pauses.end(), 0u) <= 2 * 2000, "waits beyond a few seconds");
    return 0;
}
