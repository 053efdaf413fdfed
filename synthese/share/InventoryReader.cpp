#include "synthese/share/InventoryReader.h"

#include "common/text/InventoryFormat.h"
#include "synthese/messages/Messages.h"
#include "common/text/Cp1252.h"
#include "common/text/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace synthese {

namespace {

// A whole file's bytes. Inventories are tens of kilobytes: reading one at once
// lets its lines be checked where they lie and handed out from there, and
// one buffer per reader, kept from file to file, costs no allocation.
class FileBytes {
public:
    // The whole file; when a read fails, its lines read whole before the
    // failure, and the failure. The reader reports a broken rule on those lines
    // before the failure, as when it read a line at a time.
    std::string_view ReadAll(ByteSource& source, std::optional<UnreadableInventory>& failure)
    {
        size_ = 0;
        try {
            return ReadToTheEnd(source);
        } catch (const UnreadableInventory& failed) {
            failure = failed;
            const std::string_view read(bytes_.get(), size_);
            const std::size_t lastEnd = read.rfind('\n');
            return read.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
        }
    }

    // Lets go of a buffer one unusual file made large.
    void Shrink()
    {
        if (capacity_ > KeptCapacity) {
            bytes_.reset();
            capacity_ = 0;
        }
    }

private:
    static constexpr std::size_t KeptCapacity = 1 << 20;

    std::string_view ReadToTheEnd(ByteSource& source)
    {
        for (;;) {
            if (size_ == capacity_)
                Grow();
            const std::size_t count = source.Read(bytes_.get() + size_, capacity_ - size_);
            if (count == 0)
                return {bytes_.get(), size_};
            size_ += count;
        }
    }

    void Grow()
    {
        const std::size_t capacity = capacity_ == 0 ? 1 << 16 : 2 * capacity_;
        auto bytes = std::make_unique<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// The file's program and broken lines, where they lie in its bytes, held
// until the file is known whole and its encoding known.
class HeldLines {
public:
    // wholeUtf8: the file is well-formed UTF-8, which one pass over it
    // tells quicker than one per line, and then so is each line.
    void Clear(bool wholeUtf8)
    {
        lines_.clear();
        notUtf8_.reset();
        checkUtf8_ = !wholeUtf8;
        programLines_ = programBytes_ = 0;
    }

    void Add(std::uint64_t number, std::string_view line, bool broken = false)
    {
        lines_.push_back({number, line, broken});
        if (!broken) {
            ++programLines_;
            programBytes_ += line.size();
        }
        if (checkUtf8_ && !notUtf8_ && !text::IsUtf8(line))
            notUtf8_ = number;
    }

    std::optional<std::uint64_t> FirstNotUtf8() const { return notUtf8_; }
    InventoryShape Shape() const { return {programLines_, programBytes_}; }

    void Deliver(bool utf8, const ProgramLineSink& programLine, const BrokenLineSink& brokenLine)
    {
        for (const auto& [number, line, broken] : lines_) {
            const ProgramLineSink& sink = broken ? brokenLine : programLine;
            if (utf8) {
                sink(number, line);
            } else {
                decoded_ = text::Cp1252ToUtf8(line);
                sink(number, decoded_);
            }
        }
    }

private:
    struct Line {
        std::uint64_t number;
        std::string_view text;
        bool broken;  // no ';'
    };
    std::vector<Line> lines_;
    std::optional<std::uint64_t> notUtf8_;
    bool checkUtf8_ = true;
    std::size_t programLines_ = 0;
    std::size_t programBytes_ = 0;
    std::string decoded_;
};

// The lines of a file's bytes, without their ends: LF or CR LF; the last
// line may have none.
class Lines {
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}

    bool Next(std::string_view& line)
    {
        if (rest_.empty())
            return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view rest_;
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
    // Read whole into the reader's own buffer: a stream buffer would cost an
    // allocation, a look at the file's size and a copy, for each file.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

InventoryFile::~InventoryFile()
{
    std::fclose(file_);
}

std::size_t InventoryFile::Read(char* buffer, std::size_t size)
{
    if (std::feof(file_))
        return 0;  // the end was seen: asking again would cost another call into the system
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, size, file_);
    if (count == 0 && std::ferror(file_))
        throw UnreadableInventory(messages::CannotRead + messages::SystemReason(errno));
    return count;
}

struct InventoryReader::Buffers {
    FileBytes file;
    HeldLines held;
};

InventoryReader::InventoryReader() : buffers_(std::make_unique<Buffers>()) {}

InventoryReader::~InventoryReader() = default;

void InventoryReader::Read(ByteSource& source, const ProgramLineSink& programLine, const BrokenLineSink& brokenLine,
                           const ShapeSink& shape)
{
    FileBytes& file = buffers_->file;
    HeldLines& held = buffers_->held;
    std::optional<UnreadableInventory> failedRead;
    const std::string_view bytes = file.ReadAll(source, failedRead);
    held.Clear(text::IsUtf8(bytes));
    // One look over the file: only one that holds a NUL is searched line by line for it.
    const bool holdsNul = !bytes.empty() && std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    Lines lines(bytes);
    std::string_view line;
    std::uint64_t number = 0;
    bool marked = false;
    while (lines.Next(line)) {
        ++number;
        if (number == 1) {
            if (const auto utf16 = Utf16Mark(line))
                throw UnreadableInventory(messages::Utf16(*utf16));
            marked = StripUtf8Mark(line);
        }
        if (holdsNul && std::memchr(line.data(), '\0', line.size()))
            throw UnreadableInventory(messages::NulByte(number));
        if (number == 1) {
            if (line.size() > 2 && line[0] == inventory_format::Separator && line[1] == '\r')
                throw UnreadableInventory(messages::CarriageReturnsOnly);
            if (line != inventory_format::HeaderRow)
                throw UnreadableInventory(messages::NotAnInventory);
        } else if (line.find(inventory_format::Separator) == std::string_view::npos) {
            held.Add(number, line, true);
        } else if (line != inventory_format::HeaderRow) {
            held.Add(number, line);
        }
    }
    if (failedRead)
        throw *failedRead;
    if (number == 0)
        throw UnreadableInventory(messages::EmptyFile);
    const auto notUtf8 = held.FirstNotUtf8();
    if (marked && notUtf8)
        throw UnreadableInventory(messages::MarkedUtf8ButNot(*notUtf8));
    if (shape)
        shape(held.Shape());
    held.Deliver(marked || !notUtf8, programLine, brokenLine);
    file.Shrink();
}

}  // namespace synthese
