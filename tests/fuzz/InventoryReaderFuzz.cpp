// Reading an inventory, whatever bytes a PC wrote to the share: the program
// lines handed on and the reason the file is unreadable are exactly those a
// plain model of the rules works out from the whole file at once, however the
// bytes arrive (in pieces of any size) and wherever a read fails.
#include "FuzzInput.h"
#include "synthese/Messages.h"
#include "synthese/share/InventoryReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Input format: byte(the read fails after the file's bytes: odd) byte(seed of the piece sizes)
// then the file's bytes.

struct Outcome {
    std::vector<std::string> lines;  // "number:text"
    std::optional<std::string> unreadable;

    bool operator==(const Outcome& other) const
    {
        return lines == other.lines && unreadable == other.unreadable;
    }
};

const std::string ReadFailure = "lecture impossible : le disque a disparu";

// The rules, over the whole file: lines end at LF, one CR before it is part of the
// end, and so is one CR that ends the file; the first line is exactly ";"; every
// other holds a ';' and, unless it is ";" (an empty table), is a program; no line
// holds a NUL, and a file with no line at all is empty. The first line that breaks
// a rule names the reason. A read that fails makes the file unreadable with its
// own reason, once every line that ended before it was taken.
Outcome Expected(const std::string& file, bool readFails)
{
    Outcome out;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(file.substr(start, end - start));
    const bool lastLineEnded = start == file.size();
    if (!lastLineEnded && !readFails)
        lines.push_back(file.substr(start));
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::uint64_t number = i + 1;
        if (line.find('\0') != std::string::npos)
            out.unreadable = "octet nul \xE0 la ligne " + std::to_string(number);
        else if (number == 1 && line != ";")
            out.unreadable = "la premi\xE8re ligne n'est pas \xAB ; \xBB";
        else if (line.find(';') == std::string::npos)
            out.unreadable = "ligne " + std::to_string(number) + " sans \xAB ; \xBB";
        else if (number > 1 && line != ";")
            out.lines.push_back(std::to_string(number) + ":" + line);
        if (out.unreadable)
            return out;
    }
    if (readFails)
        out.unreadable = ReadFailure;
    else if (lines.empty())
        out.unreadable = "fichier vide";
    return out;
}

// The file in pieces of sizes from a small generator, as a share may hand them
// out, or as large as asked, as a local disk does; then either the end or a
// failed read.
class PiecewiseSource : public synthese::ByteSource {
public:
    PiecewiseSource(std::string bytes, std::optional<std::uint32_t> seed, bool readFails)
        : bytes_(std::move(bytes)), pieces_(seed.has_value()), state_(seed.value_or(0) | 1), readFails_(readFails)
    {
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        Require(size > 0, "a read into no room");
        if (at_ == bytes_.size()) {
            if (readFails_)
                throw synthese::UnreadableInventory(ReadFailure);
            return 0;
        }
        const std::size_t count = std::min({size, pieces_ ? NextPiece() : size, bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    // Mostly small pieces, so that lines and their CR LF straddle reads; now and then a large one.
    std::size_t NextPiece()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % 8 == 0 ? 1 + state_ % 70000 : 1 + state_ % 7;
    }

    std::string bytes_;
    bool pieces_;
    std::uint32_t state_;
    bool readFails_;
    std::size_t at_ = 0;
};

Outcome Read(const std::string& file, std::optional<std::uint32_t> seed, bool readFails)
{
    PiecewiseSource source(file, seed, readFails);
    Outcome out;
    try {
        synthese::ReadInventory(source, [&](std::uint64_t number, std::string_view line) {
            out.lines.push_back(std::to_string(number) + ":" + std::string(line));
        });
    } catch (const synthese::UnreadableInventory& e) {
        out.unreadable = e.Message();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const bool readFails = in.Byte() % 2 == 1;
    const std::uint32_t seed = in.Byte();
    const std::string file = in.Bytes(size);

    const Outcome expected = Expected(file, readFails);
    Require(Read(file, std::nullopt, readFails) == expected, "the lines or the reason differ from the rules");
    Require(Read(file, seed, readFails) == expected, "the lines or the reason depend on the size of the reads");
    return 0;
}
