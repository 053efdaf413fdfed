#include "synthese/store/Publication.h"

#include "common/errors/Exception.h"
#include "synthese/messages/Messages.h"

#include <chrono>
#include <random>

namespace synthese {

namespace {

constexpr std::string_view Mark = ".synthese-";
constexpr std::string_view TemporaryEnd = ".tmp";
constexpr std::string_view AsideEnd = ".precedent";

// Unique to this process: a killed run's leftovers are never taken for this one's.
const std::string& RunMark()
{
    static const std::string mark = [] {
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now;
        char text[17];
        for (int i = 0; i < 16; ++i)
            text[i] = "0123456789abcdef"[(value >> (60 - 4 * i)) & 0xF];
        text[16] = '\0';
        return std::string(Mark) + text;
    }();
    return mark;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Puts back what Publish had done when one of its moves failed, as far as the
// file system lets it; an earlier file that cannot be put back stays set aside,
// for the next run to put back.
void Undo(const std::vector<Placement>& placements, const std::vector<bool>& setAside, std::size_t placed,
          folder::FileMoves& moves)
{
    for (std::size_t i = placements.size(); i-- > 0;) {
        const std::string& final = placements[i].final;
        if (setAside[i])
            files::MoveWhileBusy(moves, AsideName(final), final);
        else if (i < placed)
            moves.Remove(final);  // there was none before
    }
}

}  // namespace

std::string TemporaryName(const std::string& finalPath)
{
    return finalPath + RunMark() + std::string(TemporaryEnd);
}

std::string AsideName(const std::string& finalPath)
{
    return finalPath + RunMark() + std::string(AsideEnd);
}

void Publish(const std::vector<Placement>& placements, folder::FileMoves& moves)
{
    std::vector<bool> setAside(placements.size());
    std::size_t placed = 0;
    const auto fail = [&](const std::string& path, folder::SystemCode code) {
        Undo(placements, setAside, placed, moves);
        throw Exception(messages::CannotReplace(path, folder::Reason(code)));
    };
    // First the earlier files: a file held open by a reader of the share stops the run before anything new is in.
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const std::string& final = placements[i].final;
        if (!moves.Exists(final))
            continue;
        if (const folder::SystemCode code = files::MoveWhileBusy(moves, final, AsideName(final)))
            fail(final, code);
        setAside[i] = true;
    }
    for (; placed < placements.size(); ++placed)
        if (const folder::SystemCode code = files::MoveWhileBusy(moves, placements[placed].temporary, placements[placed].final))
            fail(placements[placed].final, code);
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (setAside[i])
            moves.Remove(AsideName(placements[i].final));
}

void TidyLeftovers(const std::string& folder, const std::vector<folder::Entry>& entries, folder::FileMoves& moves)
{
    std::vector<std::string> aside;  // the final names
    bool cutShort = false;
    for (const folder::Entry& entry : entries) {
        const std::size_t mark = entry.name.rfind(Mark);
        if (mark == std::string::npos || mark == 0 || entry.kind == folder::Kind::Directory)
            continue;
        const std::string path = folder::Join(folder, entry.name);
        if (EndsWith(entry.name, TemporaryEnd)) {
            moves.Remove(path);
        } else if (EndsWith(entry.name, AsideEnd)) {
            const std::string final = folder::Join(folder, entry.name.substr(0, mark));
            aside.push_back(entry.name);
            cutShort = cutShort || !moves.Exists(final);
        }
    }
    for (const std::string& name : aside) {
        const std::string path = folder::Join(folder, name);
        if (cutShort)
            moves.Move(path, folder::Join(folder, name.substr(0, name.rfind(Mark))));
        else
            moves.Remove(path);
    }
}

}  // namespace synthese
