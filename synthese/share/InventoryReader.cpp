#include "synthese/share/InventoryReader.h"

#include "export/LineFormat.h"
#include "synthese/Messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

}  // namespace

InventoryFile::InventoryFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb"))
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
    static constexpr char header[] = {line_format::Separator, '\0'};
    LineReader reader(source);
    std::string_view line;
    std::uint64_t number = 0;
    while (reader.Next(line)) {
        ++number;
        if (std::memchr(line.data(), '\0', line.size()))
            throw UnreadableInventory(messages::NulByte(number));
        if (number == 1) {
            if (line != header)
                throw UnreadableInventory(messages::NotAnInventory);
        } else if (line.find(line_format::Separator) == std::string_view::npos) {
            throw UnreadableInventory(messages::NoSeparator(number));
        } else if (line != header) {
            programLine(number, line);
        }
    }
    if (number == 0)
        throw UnreadableInventory(messages::EmptyFile);
}

}  // namespace synthese
