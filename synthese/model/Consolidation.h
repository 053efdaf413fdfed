#pragma once

#include "synthese/model/ProgramList.h"
#include "synthese/model/Synthesis.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace synthese {

// Gathers the distinct programs and the computers that list them, one
// inventory file at a time. Only a file read whole is ever added: the reader
// gives nothing of a file it finds unreadable halfway.
class Consolidation {
public:
    explicit Consolidation(Synthesis& synthesis) : synthesis_(synthesis) {}

    // One computer's programs and ambiguous lines. Computers come in
    // ascending index order.
    void Add(std::uint32_t computer, const ProgramList& programs, std::vector<AmbiguousLine> ambiguous);

    // Fills the synthesis's programs: most widespread first, then by name.
    void Finish();

private:
    Synthesis& synthesis_;
    std::deque<std::string> names_;  // a deque never moves its elements, so the index may view them
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::vector<std::uint32_t>> computers_;  // by program, as in names_
};

}  // namespace synthese
