/*
 * Writes the memory and reads an earlier one back. A record is a head line with the computer, its
 * date and its number of programs, then one line per program. Reader checks the whole file on
 * opening but keeps only the heads and the byte range of each record's programs; Programs and
 * Holds return to the file for the rest. Both use the same stream, so each clears and seeks it
 * first. Malformed content raises Damaged.
 */
#include "synthese/store/Memory.h"

#include "synthese/messages/Messages.h"
#include "synthese/store/Csv.h"
#include "synthese/system/Folder.h"
#include "common/text/Fold.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace synthese::memory {

namespace {

constexpr std::string_view FirstLine = "Memoire des inventaires;version 1";
constexpr std::string_view ColumnTitles = "Poste;Date (secondes depuis 1970);Programmes";

// Reads one line ended by CR LF, without them; false at the end of the file
// or on a line ended otherwise, which Synthese never writes.
bool ReadLine(std::istream& in, std::string& line, std::uint64_t& offset, bool& torn)
{
    torn = false;
    if (!std::getline(in, line))
        return false;
    // getline drops the LF, which still takes a byte in the file; a last line without one adds
    // nothing more. The CR is still in line here and so is counted.
    offset += line.size() + (in.eof() ? 0 : 1);
    if (in.eof() || line.empty() || line.back() != '\r') {
        torn = true;
        return false;
    }
    line.pop_back();
    return true;
}

// The memory's lines, as ReadLine gives them, read a large block at a time:
// opening checks every line of a file that holds every computer's programs.
class LineBlocks {
public:
    explicit LineBlocks(std::istream& in) : in_(in), block_(1 << 20) {}

    // line points into block_ and holds only until the next call, which may move or reallocate the
    // block. offset ends up just past the LF, where the next line begins.
    bool Next(std::string_view& line, std::uint64_t& offset, bool& torn)
    {
        torn = false;
        for (;;) {
            const char* start = block_.data() + begin_;
            if (const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_))) {
                const auto length = static_cast<std::size_t>(newline - start);
                begin_ += length + 1;
                offset += length + 1;
                line = std::string_view(start, length);
                if (line.empty() || line.back() != '\r') {
                    torn = true;
                    return false;
                }
                line.remove_suffix(1);
                return true;
            }
            if (atEnd_) {
                // Nothing left over is a proper end of file; leftover bytes are a line that was
                // cut.
                torn = begin_ != end_;  // a last line without its end
                offset += end_ - begin_;
                begin_ = end_;
                return false;
            }
            Refill();
        }
    }

private:
    void Refill()
    {
        // Moves the unfinished line to the front so that the rest of it is read in right behind.
        // The two ranges may overlap, hence memmove.
        std::memmove(block_.data(), block_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        if (end_ == block_.size())
            block_.resize(2 * block_.size());  // one line longer than a block
        in_.read(block_.data() + end_, static_cast<std::streamsize>(block_.size() - end_));
        end_ += static_cast<std::size_t>(in_.gcount());
        // A read that falls short sets the stream's failure state, but the bytes it did get are
        // counted above and are still searched before Next gives up.
        atEnd_ = !in_;
    }

    std::istream& in_;
    std::vector<char> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

template <typename Number>
bool ParseNumber(std::string_view text, Number& number)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // The whole text must be the number: "12x" stops before the end and is refused, as is a value
    // too large for the type.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

[[noreturn]] void Fail(const std::string& what)
{
    throw Damaged(what);
}

}  // namespace

std::string Header()
{
    std::string header = csv::Header(FirstLine);
    header += ColumnTitles;
    csv::EndLine(header);
    return header;
}

namespace {

// The count is what separates records: the reader takes that many lines as programs, so a program
// whose name looks like a head line is not mistaken for one.
void AppendRecordHead(std::string& out, std::string_view computer, std::int64_t date, std::size_t programs)
{
    csv::AppendField(out, computer, csv::Guard::None);
    out += csv::Separator;
    out += std::to_string(date);
    out += csv::Separator;
    out += std::to_string(programs);
    csv::EndLine(out);
}

}  // namespace

void AppendComputer(std::string& out, std::string_view computer, std::int64_t date,
                    const std::vector<std::string>& programs)
{
    AppendRecordHead(out, computer, date, programs.size());
    for (const std::string& program : programs) {
        csv::AppendField(out, program, csv::Guard::None);
        csv::EndLine(out);
    }
}

std::string_view ProgramLines(std::string_view record)
{
    bool quoted = false;  // a quoted name may hold a line end
    for (std::size_t i = 0; i < record.size(); ++i) {
        // An inner quote is doubled, so it flips the state twice and leaves it unchanged. For a
        // record of "PC;0;2", "A" and "B", each ended by CR LF, the result starts at "A".
        if (record[i] == '"')
            quoted = !quoted;
        else if (!quoted && record[i] == '\n')
            return record.substr(i + 1);
    }
    return {};
}

// Holds compares these program lines byte for byte with those in the earlier file, so a change in
// how names are written makes unchanged inventories go through the full comparison once.
void AppendComputerAsRead(std::string& out, std::string_view computer, std::int64_t date,
                          const ProgramList& programs)
{
    AppendRecordHead(out, computer, date, programs.Size());
    programs.ForEach([&](const ProgramList::Name& program) {
        csv::AppendKnownField(out, program.text, program.quoted, csv::Guard::None);
        csv::EndLine(out);
    });
}

Reader::Reader(const std::string& path)
{
    if (const auto refused = in_.Open(path)) {
        // No file is not an error: exists_ stays false and there are no records.
        if (refused->cause == folder::Refused::Cause::Missing)
            return;
        if (refused->cause != folder::Refused::Cause::Failed)
            throw Exception(messages::ReportFileRefused(path, refused->reason));
        throw Exception(messages::UnreadableMemory(path, refused->reason));
    }
    exists_ = true;

    LineBlocks lines(in_);
    std::string_view line;
    std::uint64_t offset = 0, number = 1;
    bool torn = false;
    if (!lines.Next(line, offset, torn))
        Fail(messages::EmptyOrTruncated);
    if (line.substr(0, csv::ByteOrderMark.size()) == csv::ByteOrderMark)
        line.remove_prefix(csv::ByteOrderMark.size());
    if (line != FirstLine)
        Fail(messages::UnknownHeading);
    if (!lines.Next(line, offset, torn) || line != ColumnTitles)
        Fail(messages::UnknownColumnTitles);

    std::vector<std::string> fields;
    for (number = 3; lines.Next(line, offset, torn); ++number) {
        Record record;
        if (!csv::Split(line, fields) || fields.size() != 3 || !ParseNumber(fields[1], record.date) ||
            !ParseNumber(fields[2], record.programs))
            Fail(messages::AtLine(number, messages::ComputerExpected));
        // offset is now the first byte of the programs. A head "PC;0;2" starting at byte 100 takes
        // 8 bytes with its line end, giving 108; programs "A" and "B" take 3 each, so end is 114.
        record.offset = offset;
        record.computer = std::move(fields[0]);
        for (std::uint32_t i = 0; i < record.programs; ++i) {
            // Counted before the read, so that a failure names the line that was expected.
            ++number;
            if (!lines.Next(line, offset, torn))
                Fail(messages::AtLine(number, messages::Truncated));
            // Most names; two scans for one character each are far quicker than one for either.
            const bool plain = line.find(';') == std::string::npos && line.find('"') == std::string::npos;
            // Gives 0 for faulty quoting and 2 or more for a bare ';'; both are refused, so
            // Programs can rely on one field per line.
            if (!plain && csv::CountFields(line) != 1)
                Fail(messages::AtLine(number, messages::ProgramExpected));
        }
        record.end = offset;
        const std::uint64_t first = number - record.programs;
        std::string key = text::CaseFolded(record.computer);
        // The key is case-folded, so two spellings of one computer count as the same and make the
        // memory damaged.
        if (!records_.emplace(std::move(key), std::move(record)).second)
            Fail(messages::AtLine(first, messages::ComputerTwice));
    }
    // The loop above also stops on a cut line or a read error; only a proper end gets past this
    // test.
    if (torn || in_.bad())
        Fail(messages::AtLine(number, messages::Truncated));
}

const Record* Reader::Take(const std::string& computer)
{
    const auto found = records_.find(text::CaseFolded(computer));
    if (found == records_.end())
        return nullptr;
    // Marks the record so that Untaken leaves it out. The pointer given back lasts as long as the
    // Reader, and taking a record again gives the same one.
    found->second.taken = true;
    return &found->second;
}

bool Reader::SpellsSo(const std::string& computer) const
{
    const auto found = records_.find(text::CaseFolded(computer));
    return found != records_.end() && found->second.computer == computer;
}

std::vector<std::string> Reader::Programs(const Record& record)
{
    // Opening read up to the end and left the stream in a failed state, in which seeking and
    // reading would do nothing.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(record.offset));
    std::vector<std::string> programs, fields;
    programs.reserve(record.programs);
    std::string line;
    std::uint64_t offset = record.offset;
    bool torn = false;
    for (std::uint32_t i = 0; i < record.programs; ++i) {
        // Checked when opened: failing now means the file changed under us.
        if (!ReadLine(in_, line, offset, torn) || !csv::Split(line, fields) || fields.size() != 1)
            Fail(messages::FileChangedWhileRead);
        programs.push_back(std::move(fields[0]));
    }
    return programs;
}

bool Reader::Holds(const Record& record, std::string_view programLines)
{
    // Different sizes settle it without reading the file.
    if (record.end - record.offset != programLines.size())
        return false;
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(record.offset));
    char block[1 << 14];
    while (!programLines.empty()) {
        // 40,000 bytes are compared as 16,384, 16,384 and 7,232. Stopping at the first difference
        // leaves the stream midway, which the next reader's seek makes up for.
        const std::size_t length = std::min(programLines.size(), sizeof block);
        if (!in_.read(block, static_cast<std::streamsize>(length)))
            Fail(messages::FileChangedWhileRead);
        if (programLines.compare(0, length, std::string_view(block, length)) != 0)
            return false;
        programLines.remove_prefix(length);
    }
    return true;
}

std::vector<std::string> Reader::Untaken() const
{
    std::vector<std::string> names;
    for (const auto& [key, record] : records_)
        if (!record.taken)
            names.push_back(record.computer);
    // Sorted by the remembered spelling, so the order does not depend on how records_ stores them.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace synthese::memory
