// Reading an inventory, whatever bytes a PC wrote to the share: the program
// lines handed on (in UTF-8) and the reason the file is unreadable are exactly
// those a plain model of the rules works out from the whole file at once,
// however the bytes arrive (in pieces of any size) and wherever a read fails.
#include "FuzzInput.h"
#include "TextModel.h"
#include "synthese/messages/Messages.h"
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
    std::vector<std::string> lines;  // "number:text" for a program line, "number!text" for a line without ';'
    std::optional<std::string> unreadable;

    bool operator==(const Outcome& other) const
    {
        return lines == other.lines && unreadable == other.unreadable;
    }
};

const std::string ReadFailure = "lecture impossible : le disque a disparu";

bool StartsWith(const std::string& text, std::string_view start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The file's lines: each ends at a LF, and one CR before it is part of the end;
// so is one CR that ends the file. A line cut short by a failed read is none.
std::vector<std::string> Lines(const std::string& file, bool readFails)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(file.substr(start, end - start));
    if (start < file.size() && !readFails)
        lines.push_back(file.substr(start));
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    return lines;
}

// The rules, over the whole file. The first line: UTF-16 shows in its first two
// bytes (a mark, or the NUL beside ';'); a UTF-8 mark is set aside; then it
// holds no NUL, is not ";" followed by CR and more (lines ended by CR alone),
// and is exactly ";". Every other line holds no NUL; unless it is ";" (an empty
// table), it is a program when it holds a ';', else a broken line (a name or a
// command cut by a line break), handed on apart. The first line that breaks a rule names
// the reason. A read that fails is the reason once every line it let end was
// taken; a file without lines is empty. Then the programs' text: with the mark
// it must be UTF-8; without it, it is UTF-8 when well-formed, else cp1252.
// Nothing is handed on from a file that fails.
Outcome Expected(const std::string& file, bool readFails)
{
    namespace messages = synthese::messages;
    Outcome out;
    std::vector<std::string> lines = Lines(file, readFails);
    std::vector<std::pair<std::string, std::string>> programs;  // "number:" or "number!", text
    bool marked = false;
    const auto fail = [&](const std::string& reason) {
        out.unreadable = reason;
        return out;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        const std::uint64_t number = i + 1;
        if (number == 1) {
            if (StartsWith(line, "\xFF\xFE"))
                return fail(messages::Utf16("FF FE"));
            if (StartsWith(line, "\xFE\xFF"))
                return fail(messages::Utf16("FE FF"));
            if (StartsWith(line, std::string(";\0", 2)) || StartsWith(line, std::string("\0;", 2)))
                return fail(messages::Utf16(""));
            marked = StartsWith(line, "\xEF\xBB\xBF");
            if (marked)
                line.erase(0, 3);
        }
        if (line.find('\0') != std::string::npos)
            return fail(messages::NulByte(number));
        if (number == 1) {
            if (line.size() > 2 && StartsWith(line, ";\r"))
                return fail(messages::CarriageReturnsOnly);
            if (line != ";")
                return fail(messages::NotAnInventory);
        } else if (line.find(';') == std::string::npos) {
            programs.emplace_back(std::to_string(number) + "!", line);
        } else if (line != ";") {
            programs.emplace_back(std::to_string(number) + ":", line);
        }
    }
    if (readFails)
        return fail(ReadFailure);
    if (lines.empty())
        return fail(messages::EmptyFile);

    const auto notUtf8 = std::find_if(programs.begin(), programs.end(), [](const auto& p) { return !text_model::IsUtf8(p.second); });
    if (marked && notUtf8 != programs.end())
        return fail(messages::MarkedUtf8ButNot(std::stoull(notUtf8->first)));
    const bool utf8 = marked || notUtf8 == programs.end();
    for (const auto& [numbered, text] : programs)
        out.lines.push_back(numbered + (utf8 ? text : text_model::FromCp1252(text)));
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
    // One reader for every input, as a reading thread keeps its buffers from file to file.
    static synthese::InventoryReader reader;
    PiecewiseSource source(file, seed, readFails);
    Outcome out;
    try {
        reader.Read(
            source,
            [&](std::uint64_t number, std::string_view line) {
                out.lines.push_back(std::to_string(number) + ":" + std::string(line));
            },
            [&](std::uint64_t number, std::string_view line) {
                out.lines.push_back(std::to_string(number) + "!" + std::string(line));
            });
    } catch (const synthese::UnreadableInventory& e) {
        Require(out.lines.empty(), "lines handed on from a file that fails");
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
