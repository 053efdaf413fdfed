#include "synthese/model/Consolidation.h"

#include "synthese/model/NameOrder.h"

#include <algorithm>

namespace synthese {

void Consolidation::Add(std::uint32_t computer, const ProgramList& programs, std::vector<AmbiguousLine> ambiguous)
{
    programs.ForEach([&](std::string_view name) {
        auto found = index_.find(name);
        if (found == index_.end()) {
            const auto id = static_cast<std::uint32_t>(names_.size());
            names_.emplace_back(name);
            computers_.emplace_back();
            found = index_.emplace(names_.back(), id).first;
        }
        auto& computers = computers_[found->second];
        if (computers.empty() || computers.back() != computer)
            computers.push_back(computer);
    });
    synthesis_.lines += programs.Size();
    for (auto& line : ambiguous)
        synthesis_.ambiguous.push_back(std::move(line));
}

void Consolidation::Finish()
{
    index_.clear();
    auto& programs = synthesis_.programs;
    for (std::size_t id = 0; id < names_.size(); ++id)
        programs.push_back({std::move(names_[id]), std::move(computers_[id])});
    names_.clear();
    computers_.clear();
    std::sort(programs.begin(), programs.end(), [](const Program& a, const Program& b) {
        if (a.computers.size() != b.computers.size())
            return a.computers.size() > b.computers.size();
        return NameLess(a.name, b.name);
    });
}

}  // namespace synthese
