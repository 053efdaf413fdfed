#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace synthese {

// The display names of one inventory's program lines, in file order, held one
// after the other in one string: a file's thousands of names cost two
// allocations, not thousands. What each name costs to learn is learnt as it
// is added, on the thread that reads the file, so that the run's own thread
// makes no pass over its bytes: its hash, and whether a CSV quotes it.
class ProgramList {
public:
    struct Name {
        std::string_view text;
        std::size_t hash;  // std::hash<std::string_view>'s
        bool quoted;       // it holds ';', '"', CR or LF
    };

    void Reserve(std::size_t bytes, std::size_t names)
    {
        names_.reserve(bytes);
        entries_.reserve(names);
    }
    void Add(std::string_view name, bool quoted)
    {
        names_ += name;
        entries_.push_back({names_.size(), std::hash<std::string_view>()(name), quoted});
    }
    std::size_t Size() const { return entries_.size(); }
    std::size_t Bytes() const { return names_.size(); }
    bool Empty() const { return entries_.empty(); }

    template <typename Visit>
    void ForEach(Visit visit) const
    {
        std::size_t begin = 0;
        for (const Entry& entry : entries_) {
            visit(Name{std::string_view(names_).substr(begin, entry.end - begin), entry.hash, entry.quoted});
            begin = entry.end;
        }
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(Size());
        ForEach([&](const Name& name) { names.emplace_back(name.text); });
        return names;
    }

private:
    struct Entry {
        std::size_t end;  // where the name ends in names_
        std::size_t hash;
        bool quoted;
    };
    std::string names_;
    std::vector<Entry> entries_;
};

}  // namespace synthese
