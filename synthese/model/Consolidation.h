#pragma once

#include "synthese/model/Synthesis.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace synthese {

// Gathers the distinct programs and the computers that list them, one
// inventory file at a time. What a file brings is held aside until the file
// has been read to its end: a file found unreadable halfway adds nothing.
class Consolidation {
public:
    explicit Consolidation(Synthesis& synthesis) : synthesis_(synthesis) {}

    void AddProgram(std::string_view name);
    void AddAmbiguous(AmbiguousLine line);

    // The file of this computer was read to its end: what it brought counts.
    // Computers are kept in ascending index order.
    void Keep(std::uint32_t computer);
    // The file turned out unreadable: what it brought is forgotten.
    void Drop();

    // Fills the synthesis's programs: most widespread first, then by name.
    void Finish();

private:
    Synthesis& synthesis_;
    std::deque<std::string> names_;  // a deque never moves its elements, so the index may view them
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::vector<std::vector<std::uint32_t>> computers_;  // by program, as in names_
    std::vector<std::uint32_t> pendingPrograms_;
    std::vector<AmbiguousLine> pendingAmbiguous_;
};

}  // namespace synthese
