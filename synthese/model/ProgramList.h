#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// The display names of one inventory's program lines, in file order, held one
// after the other in one string: a file's thousands of names cost two
// allocations, not thousands. Each name's hash is taken as it is added, on
// the thread that reads the file, so that counting it in costs the run's own
// thread no pass over its bytes.
class ProgramList {
public:
    void Reserve(std::size_t bytes, std::size_t names)
    {
        names_.reserve(bytes);
        entries_.reserve(names);
    }
    void Add(std::string_view name)
    {
        names_ += name;
        entries_.push_back({names_.size(), std::hash<std::string_view>()(name)});
    }
    std::size_t Size() const { return entries_.size(); }
    std::size_t Bytes() const { return names_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Gives each name with its hash, std::hash<std::string_view>'s.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        std::size_t begin = 0;
        for (const Entry& entry : entries_) {
            visit(std::string_view(names_).substr(begin, entry.end - begin), entry.hash);
            begin = entry.end;
        }
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(Size());
        ForEach([&](std::string_view name, std::size_t) { names.emplace_back(name); });
        return names;
    }

private:
    struct Entry {
        std::size_t end;   // where the name ends in names_
        std::size_t hash;
    };
    std::string names_;
    std::vector<Entry> entries_;
};

}  // namespace synthese
