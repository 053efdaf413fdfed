#include "synthese/model/Titles.h"

#include "synthese/model/NameOrder.h"
#include "synthese/model/Title.h"
#include "synthese/model/VersionOrder.h"

#include <algorithm>
#include <unordered_map>

namespace synthese {

namespace {

// Marks computers as seen, once per pass, without clearing a whole array each time.
class ComputerMarks {
public:
    explicit ComputerMarks(std::size_t computers) : pass_(computers, 0), value_(computers, 0) {}

    void NextPass() { ++current_; }
    // Marks the computer with value unless this pass marked it already; true when it did.
    bool Mark(std::uint32_t computer, std::uint32_t value)
    {
        if (pass_[computer] == current_)
            return false;
        pass_[computer] = current_;
        value_[computer] = value;
        return true;
    }
    std::uint32_t Value(std::uint32_t computer) const { return value_[computer]; }

private:
    std::vector<std::uint32_t> pass_;
    std::vector<std::uint32_t> value_;
    std::uint32_t current_ = 0;
};

void OrderVersions(Title& title)
{
    std::sort(title.versions.begin(), title.versions.end(), [](const TitleVersion& a, const TitleVersion& b) {
        if (a.version.empty() != b.version.empty())
            return b.version.empty();
        return VersionLess(b.version, a.version);
    });
}

// The version the others are measured against: the first release among
// versions (newest first), so that a beta ahead of every release puts nobody
// behind; the newest of all when none is a release.
std::uint32_t NewestRelease(const std::vector<TitleVersion>& versions)
{
    for (std::uint32_t v = 0; v < versions.size(); ++v)
        if (!versions[v].version.empty() && !IsPreRelease(versions[v].version))
            return v;
    return 0;
}

// Counts the computers of each version and of the title, and finds those behind.
void CountComputers(Title& title, const Synthesis& synthesis, ComputerMarks& titleMarks, ComputerMarks& versionMarks)
{
    titleMarks.NextPass();
    std::vector<std::uint32_t> holders;
    for (std::uint32_t v = 0; v < title.versions.size(); ++v) {
        TitleVersion& version = title.versions[v];
        versionMarks.NextPass();
        for (const std::uint32_t program : version.programs)
            for (const std::uint32_t computer : synthesis.programs[program].computers) {
                if (versionMarks.Mark(computer, v))
                    ++version.computers;
                // Versions come newest first: the first one a computer is seen with is its highest.
                if (titleMarks.Mark(computer, v))
                    holders.push_back(computer);
            }
    }
    title.computers = static_cast<std::uint32_t>(holders.size());
    title.newest = NewestRelease(title.versions);
    if (title.versions.empty() || title.versions[title.newest].version.empty())
        return;
    // Once per version, not once per computer: thousands of computers share a few versions.
    const std::string& newest = title.versions[title.newest].version;
    std::vector<bool> below;
    for (const TitleVersion& version : title.versions)
        below.push_back(!version.version.empty() && CompareVersions(version.version, newest) < 0);
    for (const std::uint32_t computer : holders) {
        const std::uint32_t highest = titleMarks.Value(computer);
        if (below[highest])
            title.behind.push_back({computer, highest});
    }
    std::sort(title.behind.begin(), title.behind.end(),
              [](const Behind& a, const Behind& b) { return a.computer < b.computer; });
}

}  // namespace

void GatherTitles(Synthesis& synthesis)
{
    std::vector<Title>& titles = synthesis.titles;
    titles.clear();
    std::unordered_map<std::string, std::uint32_t> titleIndex;
    std::unordered_map<std::string, std::uint32_t> versionIndex;  // title, NUL, version
    for (std::uint32_t p = 0; p < synthesis.programs.size(); ++p) {
        TitleAndVersion split = SplitTitle(synthesis.programs[p].name);
        const auto [title, newTitle] = titleIndex.try_emplace(split.title, static_cast<std::uint32_t>(titles.size()));
        if (newTitle)
            titles.push_back({split.title, {}, 0, {}});
        std::vector<TitleVersion>& versions = titles[title->second].versions;
        const auto [version, newVersion] = versionIndex.try_emplace(split.title + '\0' + split.version,
                                                                     static_cast<std::uint32_t>(versions.size()));
        if (newVersion)
            versions.push_back({std::move(split.version), {}, 0});
        versions[version->second].programs.push_back(p);
    }

    ComputerMarks titleMarks(synthesis.computers.size()), versionMarks(synthesis.computers.size());
    for (Title& title : titles) {
        OrderVersions(title);
        CountComputers(title, synthesis, titleMarks, versionMarks);
    }
    std::sort(titles.begin(), titles.end(), [](const Title& a, const Title& b) {
        if (a.computers != b.computers)
            return a.computers > b.computers;
        return NameLess(a.name, b.name);
    });
}

std::size_t CountVersions(const Title& title)
{
    return static_cast<std::size_t>(std::count_if(title.versions.begin(), title.versions.end(),
                                                  [](const TitleVersion& v) { return !v.version.empty(); }));
}

}  // namespace synthese
