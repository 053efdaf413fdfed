#pragma once

#include "synthese/model/Changes.h"
#include "synthese/model/Reference.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What Synthese learns from the share's folder of inventories: one entry per
// computer file, the distinct programs with the computers that list them, and
// the lines whose split was a guess. Every text is UTF-8: each inventory is
// decoded as it is read (from cp1252 or UTF-8, decided per file), each file
// name as it is listed, so one program written by PCs in either encoding is one.
namespace synthese {

// Absent: a remembered computer whose file is not in the folder, not yet retired.
enum class State { UpToDate, Old, Empty, Unreadable, Absent };

struct Computer {
    std::string name;               // the file's name without ".csv"
    std::int64_t modified = 0;      // the file's modification time, seconds since 1970 (UTC)
    State state = State::UpToDate;
    std::string reason;             // why it is unreadable or absent, French; empty otherwise
    std::uint32_t programLines = 0; // its program lines (the empty-table row ";" is not one)
    bool futureDate = false;        // its file was dated after the run: modified is the run's time
    std::vector<std::string> remembered;  // an absent one's programs at its last inventory, as the memory has them
};

// What postes.csv's Détail says of a computer: why it is unreadable or
// absent, and whether its file's date was in the future. Empty for most.
std::string ComputerDetail(const Computer& computer);

struct Program {
    std::string name;                      // the display name, exact text
    std::vector<std::uint32_t> computers;  // indices into Synthesis::computers, ascending, distinct
};

// A display name longer than this many characters is no program's: its line
// is passed over (an inventory holds names of a few dozen characters; one of
// megabytes would swell every file of the report and the memory).
inline constexpr std::size_t MaxNameCharacters = 1024;

// How many of a computer's lines with one text are named by their numbers;
// the others are counted (a file of millions of empty lines is one entry).
inline constexpr std::size_t NamedOccurrences = 3;

// One text of a computer's lines that could not be taken as they are: all its
// lines with that text (for LongName, all its lines whose name is too long).
struct AmbiguousLine {
    // splitAt of a line without ';': the rest of a name or a command that held
    // a line break, listed but not counted.
    static constexpr std::size_t Broken = static_cast<std::size_t>(-1);
    // splitAt of the lines whose display name is longer than MaxNameCharacters:
    // passed over, said once per file; line is the first one's name, cut.
    static constexpr std::size_t LongName = static_cast<std::size_t>(-2);

    std::uint32_t computer = 0;  // index into Synthesis::computers
    std::uint64_t lineNumber = 0;  // in its file, from 1: the first with this text
    std::string line;            // the whole line, without its end
    std::size_t splitAt = 0;     // offset in line of the ';' chosen as the separator, or Broken, or LongName
    std::uint64_t occurrences = 1;          // the computer's lines with this text
    std::vector<std::uint64_t> laterLines;  // the numbers of the next ones, up to NamedOccurrences in all
};

// A program's title with the versions it is seen in (see Title.h).
struct TitleVersion {
    std::string version;                  // empty for the programs of the title that carry none
    std::vector<std::uint32_t> programs;  // indices into Synthesis::programs, ascending
    std::uint32_t computers = 0;          // distinct computers that have it
};

struct Behind {
    std::uint32_t computer = 0;  // index into Synthesis::computers
    std::uint32_t version = 0;   // its highest, index into Title::versions
    bool operator==(const Behind& other) const { return computer == other.computer && version == other.version; }
};

struct Title {
    std::string name;
    std::vector<TitleVersion> versions;  // newest first; the one without a version last
    std::uint32_t computers = 0;         // distinct computers that have it, in any version
    std::vector<Behind> behind;          // computers whose highest version is below the newest, ascending
    std::uint32_t newest = 0;            // index into versions: the newest release, or the newest
                                         // pre-release when no computer has a release
};

// One line of a rules file: a title pattern that every computer must match
// ("attendus") or that none may ("interdits").
struct Rule {
    std::string pattern;  // as written, blanks trimmed
    bool required = true;
};

enum class DeviationKind { Missing, Forbidden, Unverifiable };

struct Deviation {
    std::uint32_t computer = 0;  // index into Synthesis::computers
    std::uint32_t rule = 0;      // index into Synthesis::rules
    DeviationKind kind = DeviationKind::Missing;
    std::uint32_t program = 0;   // for Forbidden: index into Synthesis::programs
};

// A file named like an inventory that cannot be one computer's: listed apart, counted nowhere.
struct PassedOver {
    std::string fileName;  // as on the share
    std::string reason;    // French
};

struct Synthesis {
    std::vector<Computer> computers;       // in NameLess order
    std::vector<Program> programs;         // most widespread first, then by name
    std::vector<AmbiguousLine> ambiguous;  // in the order of computers, then of lines
    std::uint64_t lines = 0;               // program lines of all readable inventories
    std::vector<Title> titles;             // most widespread first, then by name
    std::vector<Rule> rules;               // the required ones, then the forbidden ones, in file order
    std::vector<Deviation> deviations;     // by computer, then rule, then program
    std::int64_t generated = 0;            // when the run started, seconds since 1970 (UTC)
    int oldAfterDays = 0;                  // the run's delays, as its options set them
    int retireAfterDays = 0;
    std::vector<PassedOver> passedOver;    // by name
    ChangeHistory changes;                 // since the reference report and over the last days
    SinceReference since;                  // what else came or went since the reference report
};

// How many computers are in that state.
std::uint64_t CountInState(const Synthesis& synthesis, State state);

// How many lines the ambiguous entries stand for, each occurrence counted.
std::uint64_t CountAmbiguousLines(const Synthesis& synthesis);

// "AAAA-MM-JJ HH:MM" in local time, or the strftime format given.
std::string FormatLocalTime(std::int64_t secondsSince1970, const char* format = "%Y-%m-%d %H:%M");

// Whole days from the computer's inventory to the report; 0 for an inventory dated after it.
std::int64_t DaysWithoutInventory(const Computer& computer, std::int64_t generated);

// The state as the outputs spell it: "à jour", "ancien", "vide", "illisible", "absent".
std::string StateLabel(State state);

}  // namespace synthese
