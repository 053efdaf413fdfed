#pragma once

#include "common/errors/Exception.h"
#include "synthese/model/ProgramList.h"
#include "synthese/system/InputFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Synthese's memory between runs: the last good inventory of each computer
// (its date and its programs' display names), one file in the report folder.
//
//   Memoire des inventaires;version 1
//   Poste;Date (secondes depuis 1970);Programmes
//   PC-COMPTA;1781438400;2          a computer, its inventory's date, how many lines follow
//   Archiveur 23.01 (x64)
//   "Visionneuse PDF; edition 2026"
//
// A CSV in the report's conventions (';', CR LF, fields with ';', '"' or a
// line end quoted), but without the formula guard: it is read back, not opened
// in a spreadsheet, and must give back every name exactly.
namespace synthese::memory {

inline constexpr std::string_view FileName = "memoire.csv";

// The memory is not as Synthese writes it; carries the French reason.
class Damaged : public Exception {
public:
    using Exception::Exception;
};

// The header of a memory file.
std::string Header();
// Appends one computer's record.
void AppendComputer(std::string& out, std::string_view computer, std::int64_t date,
                    const std::vector<std::string>& programs);
// The same from an inventory as read.
void AppendComputerAsRead(std::string& out, std::string_view computer, std::int64_t date,
                          const ProgramList& programs);

// The program lines of a record AppendComputer or AppendComputerAsRead formed: all after its first line.
std::string_view ProgramLines(std::string_view record);

struct Record {
    std::string computer;      // as the memory spells it
    std::int64_t date = 0;
    std::uint64_t offset = 0;  // of its first program line in the file
    std::uint64_t end = 0;     // just past its last one
    std::uint32_t programs = 0;
    bool taken = false;
};

// An earlier run's memory. Opening reads the whole file once, to check it
// and to note where each computer's record starts; a computer's programs are
// read only when asked for, so what stays in memory grows with the
// computers, not with their programs.
class Reader {
public:
    // No file there gives an empty memory that exists() says is none;
    // raises Damaged when it is not as written.
    explicit Reader(const std::string& path);

    bool Exists() const { return exists_; }

    // How many computers it remembers.
    std::size_t Size() const { return records_.size(); }
    // The computer's record, marked as taken; nothing when it has none.
    // Names compare as Windows compares computer names: case aside, accents kept.
    const Record* Take(const std::string& computer);
    // A record's programs; raises Damaged.
    std::vector<std::string> Programs(const Record& record);
    // Whether the record's program lines are these bytes, as AppendComputer
    // writes them; raises Damaged.
    bool Holds(const Record& record, std::string_view programLines);
    // Whether it holds the computer spelt exactly so (case included).
    bool SpellsSo(const std::string& computer) const;
    // The computers whose records were never taken, ascending.
    std::vector<std::string> Untaken() const;

private:
    folder::InputStream in_;
    bool exists_ = false;
    std::unordered_map<std::string, Record> records_;  // by text::CaseFolded name
};

}  // namespace synthese::memory
