#pragma once

#include <cstdint>
#include <string>

// Putting a file written beside its final place into that place, the same way
// in both programs: Recensement's export and each file of Synthese's report.
namespace files {

// A failed call's error code (see SystemErrors.h); Success when it did not fail.
using Code = std::uint32_t;
inline constexpr Code Success = 0;

// The calls it takes, behind an interface so that a test can make any one fail.
class Moves {
public:
    virtual ~Moves() = default;
    // Moves from over to, replacing a file already there.
    virtual Code Move(const std::string& from, const std::string& to) = 0;
    virtual Code Remove(const std::string& path) = 0;
    // Whether the code says someone else holds the file for a moment.
    virtual bool IsBusy(Code code) = 0;
    virtual void Pause(std::uint32_t milliseconds) = 0;
};

// A move, made again while it fails because someone else holds the file: a
// virus scanner or an indexer lets go within a moment, a reader of the share
// often within a second or two. Five tries over about two seconds; any other
// failure ends it at once. Gives the last try's code.
Code MoveWhileBusy(Moves& moves, const std::string& from, const std::string& to);
// A removal, made again the same way.
Code RemoveWhileBusy(Moves& moves, const std::string& path);

// Moves a complete temporary file over its final one. When that fails, the
// temporary file is removed, so that no reader of the folder ever takes a
// partial file for a whole one; the final file is then as it was.
Code PlaceOrDiscard(Moves& moves, const std::string& temporary, const std::string& final);

// Fills a temporary file beside its final place and moves it there: write()
// writes, flushes and closes the temporary file, raising on failure. After any
// failure the temporary file is removed and the final one is as it was.
// Gives the move's code when the move fails.
template <typename Write>
Code WriteBeside(Moves& moves, const std::string& temporary, const std::string& final, Write&& write)
{
    try {
        write();
    } catch (...) {
        RemoveWhileBusy(moves, temporary);
        throw;
    }
    return PlaceOrDiscard(moves, temporary, final);
}

}  // namespace files
