#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// The display names of one inventory's program lines, in file order, held one
// after the other in one string: a file's thousands of names cost two
// allocations, not thousands.
class ProgramList {
public:
    void Add(std::string_view name)
    {
        names_ += name;
        ends_.push_back(names_.size());
    }
    std::size_t Size() const { return ends_.size(); }
    bool Empty() const { return ends_.empty(); }

    template <typename Visit>
    void ForEach(Visit visit) const
    {
        std::size_t begin = 0;
        for (const std::size_t end : ends_) {
            visit(std::string_view(names_).substr(begin, end - begin));
            begin = end;
        }
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(Size());
        ForEach([&](std::string_view name) { names.emplace_back(name); });
        return names;
    }

private:
    std::string names_;
    std::vector<std::size_t> ends_;  // where each name ends in names_
};

}  // namespace synthese
