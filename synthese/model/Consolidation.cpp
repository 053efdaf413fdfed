#include "synthese/model/Consolidation.h"

#include "synthese/model/NameOrder.h"

#include <algorithm>

namespace synthese {

void Consolidation::AddProgram(std::string_view name)
{
    auto found = index_.find(name);
    if (found == index_.end()) {
        const auto id = static_cast<std::uint32_t>(names_.size());
        names_.emplace_back(name);
        computers_.emplace_back();
        found = index_.emplace(names_.back(), id).first;
    }
    pendingPrograms_.push_back(found->second);
}

void Consolidation::AddAmbiguous(AmbiguousLine line)
{
    pendingAmbiguous_.push_back(std::move(line));
}

void Consolidation::Keep(std::uint32_t computer)
{
    for (const std::uint32_t id : pendingPrograms_) {
        auto& computers = computers_[id];
        if (computers.empty() || computers.back() != computer)
            computers.push_back(computer);
    }
    synthesis_.lines += pendingPrograms_.size();
    for (auto& line : pendingAmbiguous_)
        synthesis_.ambiguous.push_back(std::move(line));
    Drop();
}

void Consolidation::Drop()
{
    pendingPrograms_.clear();
    pendingAmbiguous_.clear();
}

void Consolidation::Finish()
{
    index_.clear();
    auto& programs = synthesis_.programs;
    for (std::size_t id = 0; id < names_.size(); ++id)
        if (!computers_[id].empty())  // only files dropped later listed it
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
