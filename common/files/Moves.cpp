/*
 * Runs a move or a removal through the given Moves and repeats it while the returned code counts
 * as busy; placing a file is one such move, followed by one such removal if the move fails.
 */
#include "common/files/Moves.h"

#include <iterator>

namespace files {

namespace {

// Growing, so that a short hold costs little and a longer one still gets its chance.
constexpr std::uint32_t WaitsBetweenTries[] = {125, 250, 500, 1000};

template <typename Call>
Code WhileBusy(Moves& moves, Call call)
{
    for (std::size_t tried = 0;; ++tried) {
        const Code code = call();
        // With tried at 4 all four waits are used up, so the fifth failure returns before the
        // array is read past its end.
        if (code == Success || !moves.IsBusy(code) || tried == std::size(WaitsBetweenTries))
            return code;
        moves.Pause(WaitsBetweenTries[tried]);
    }
}

}  // namespace

Code MoveWhileBusy(Moves& moves, const std::string& from, const std::string& to)
{
    return WhileBusy(moves, [&] { return moves.Move(from, to); });
}

Code RemoveWhileBusy(Moves& moves, const std::string& path)
{
    return WhileBusy(moves, [&] { return moves.Remove(path); });
}

Code PlaceOrDiscard(Moves& moves, const std::string& temporary, const std::string& final)
{
    const Code code = MoveWhileBusy(moves, temporary, final);
    // The removal's own code is dropped, so the caller learns why the move failed.
    if (code != Success)
        RemoveWhileBusy(moves, temporary);
    return code;
}

}  // namespace files
