/*
 * Gives each distinct program name one index and records under it the computers that list it. Add
 * sends every name of a computer through Find, which returns the name's index in programs_ or
 * appends it, then notes the computer there. Slots hold indices, so programs_ and hashes_ must
 * stay in step and in order until Finish hands the list over sorted.
 */
#include "synthese/model/Consolidation.h"

#include "synthese/model/NameOrder.h"

#include <algorithm>

namespace synthese {

std::uint32_t Consolidation::Find(std::string_view name, std::size_t hash)
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = slots_[slot];
        if (taken == 0) {
            const auto id = static_cast<std::uint32_t>(programs_.size());
            programs_.push_back({std::string(name), {}});
            hashes_.push_back(hash);
            slots_[slot] = id + 1;
            // Keeping at least half the slots free means a probe always meets a free one and ends:
            // with 1024 slots, the 513th program calls Grow. The id stays good, since Grow moves
            // slots and not programs.
            if (2 * programs_.size() > slots_.size())
                Grow();
            return id;
        }
        if (hashes_[taken - 1] == hash && programs_[taken - 1].name == name)
            return taken - 1;
    }
}

void Consolidation::Grow()
{
    std::vector<std::uint32_t> slots(2 * slots_.size());
    const std::size_t mask = slots.size() - 1;
    for (std::size_t id = 0; id < programs_.size(); ++id) {
        std::size_t slot = hashes_[id] & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::uint32_t>(id + 1);
    }
    slots_ = std::move(slots);
}

void Consolidation::Add(std::uint32_t computer, const ProgramList& programs, std::vector<AmbiguousLine> ambiguous)
{
    programs.ForEach([&](const ProgramList::Name& name) {
        auto& computers = programs_[Find(name.text, name.hash)].computers;
        // A name listed twice in one inventory finds this computer last already and is noted once,
        // though both lines count in the total below.
        if (computers.empty() || computers.back() != computer)
            computers.push_back(computer);
    });
    synthesis_.lines += programs.Size();
    for (auto& line : ambiguous)
        synthesis_.ambiguous.push_back(std::move(line));
}

void Consolidation::Finish()
{
    auto& programs = synthesis_.programs;
    programs = std::move(programs_);
    programs_.clear();
    hashes_.clear();
    slots_.assign(1024, 0);
    std::sort(programs.begin(), programs.end(), [](const Program& a, const Program& b) {
        if (a.computers.size() != b.computers.size())
            return a.computers.size() > b.computers.size();
        return NameLess(a.name, b.name);
    });
}

}  // namespace synthese
