#include "synthese/share/InventoryReader.h"

#include "text/InventoryFormat.h"
#include "synthese/Messages.h"
#include "text/Cp1252.h"
#include "text/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace synthese {

namespace {

// Lines of a byte source, read in large blocks; a line longer than a block is
// gathered in a string of its own.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : source_(source), block_(1 << 16) {}

    bool Next(std::string_view& line)
    {
        long_.clear();
        for (;;) {
            const char* start = block_.data() + begin_;
            const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
            if (newline) {
                const std::size_t length = static_cast<std::size_t>(newline - start);
                begin_ += length + 1;
                if (long_.empty()) {
                    line = WithoutCarriageReturn(std::string_view(start, length));
                } else {
                    long_.append(start, length);
                    line = WithoutCarriageReturn(long_);
                }
                return true;
            }
            long_.append(start, end_ - begin_);
            begin_ = 0;
            end_ = source_.Read(block_.data(), block_.size());
            if (end_ == 0) {
                if (long_.empty())
                    return false;
                line = WithoutCarriageReturn(long_);  // a last line with no end
                return true;
            }
        }
    }

private:
    static std::string_view WithoutCarriageReturn(std::string_view line)
    {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    ByteSource& source_;
    std::vector<char> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string long_;
};

// A file's program lines as read, held until the file is known whole and
// its encoding known; in one buffer, so a file costs one allocation or few.
class HeldLines {
public:
    void Add(std::uint64_t number, std::string_view line)
    {
        text_.append(line);
        lines_.push_back({number, text_.size()});
        if (!notUtf8_ && !text::IsUtf8(line))
            notUtf8_ = number;
    }

    std::optional<std::uint64_t> FirstNotUtf8() const { return notUtf8_; }

    void Deliver(bool utf8, const ProgramLineSink& programLine) const
    {
        std::string decoded;
        std::size_t begin = 0;
        for (const auto& [number, end] : lines_) {
            const std::string_view line(text_.data() + begin, end - begin);
            begin = end;
            if (utf8) {
                programLine(number, line);
            } else {
                decoded = text::Cp1252ToUtf8(line);
                programLine(number, decoded);
            }
        }
    }

private:
    struct Line {
        std::uint64_t number;
        std::size_t end;  // in text_
    };
    std::string text_;
    std::vector<Line> lines_;
    std::optional<std::uint64_t> notUtf8_;
};

// A file saved as UTF-16 shows it in its first bytes: a byte-order mark, or,
// without one, the NUL beside the ';' that starts every inventory.
std::optional<std::string_view> Utf16Mark(std::string_view firstLine)
{
    const std::string_view start = firstLine.substr(0, 2);
    if (start == "\xFF\xFE")
        return "FF FE";
    if (start == "\xFE\xFF")
        return "FE FF";
    if (start == std::string_view(";\0", 2) || start == std::string_view("\0;", 2))
        return "";
    return std::nullopt;
}

bool StripUtf8Mark(std::string_view& firstLine)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (firstLine.substr(0, mark.size()) != mark)
        return false;
    firstLine.remove_prefix(mark.size());
    return true;
}

}  // namespace

InventoryFile::InventoryFile(const std::string& folder, const folder::Entry& entry)
    : file_(folder::OpenForReading(folder, entry))
{
    if (!file_)
        throw UnreadableInventory(messages::CannotOpen + messages::SystemReason(errno));
}

InventoryFile::~InventoryFile()
{
    std::fclose(file_);
}

std::size_t InventoryFile::Read(char* buffer, std::size_t size)
{
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, size, file_);
    if (count == 0 && std::ferror(file_))
        throw UnreadableInventory(messages::CannotRead + messages::SystemReason(errno));
    return count;
}

void ReadInventory(ByteSource& source, const ProgramLineSink& programLine)
{
    LineReader reader(source);
    HeldLines held;
    std::string_view line;
    std::uint64_t number = 0;
    bool marked = false;
    while (reader.Next(line)) {
        ++number;
        if (number == 1) {
            if (const auto utf16 = Utf16Mark(line))
                throw UnreadableInventory(messages::Utf16(*utf16));
            marked = StripUtf8Mark(line);
        }
        if (std::memchr(line.data(), '\0', line.size()))
            throw UnreadableInventory(messages::NulByte(number));
        if (number == 1) {
            if (line.size() > 2 && line[0] == inventory_format::Separator && line[1] == '\r')
                throw UnreadableInventory(messages::CarriageReturnsOnly);
            if (line != inventory_format::HeaderRow)
                throw UnreadableInventory(messages::NotAnInventory);
        } else if (line.find(inventory_format::Separator) == std::string_view::npos) {
            throw UnreadableInventory(messages::NoSeparator(number));
        } else if (line != inventory_format::HeaderRow) {
            held.Add(number, line);
        }
    }
    if (number == 0)
        throw UnreadableInventory(messages::EmptyFile);
    const auto notUtf8 = held.FirstNotUtf8();
    if (marked && notUtf8)
        throw UnreadableInventory(messages::MarkedUtf8ButNot(*notUtf8));
    held.Deliver(marked || !notUtf8, programLine);
}

}  // namespace synthese
