#pragma once

#include "synthese/model/ProgramList.h"
#include "synthese/model/Synthesis.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// Gathers the distinct programs and the computers that list them, one
// inventory file at a time. Only a file read whole is ever added: the reader
// gives nothing of a file it finds unreadable halfway.
class Consolidation {
public:
    explicit Consolidation(Synthesis& synthesis) : synthesis_(synthesis), slots_(1024) {}

    // One computer's programs and ambiguous lines. Computers come in
    // ascending index order.
    void Add(std::uint32_t computer, const ProgramList& programs, std::vector<AmbiguousLine> ambiguous);

    // Fills the synthesis's programs: most widespread first, then by name.
    void Finish();

private:
    // The program's index in programs_, added when new.
    std::uint32_t Find(std::string_view name, std::size_t hash);
    void Grow();

    Synthesis& synthesis_;
    // Every line of every inventory is looked up here, on the run's one
    // thread: an open table of indices, probed with the hash the reader
    // already took, costs a comparison or two and no allocation.
    std::vector<std::uint32_t> slots_;  // a program's index + 1, or 0 when free; a power of two in size
    std::vector<std::size_t> hashes_;   // by program, as in programs_
    std::vector<Program> programs_;
};

}  // namespace synthese
