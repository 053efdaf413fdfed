#pragma once

#include <cstdint>
#include <string>

namespace synthese {

// What the command line may change in a run, each with its default: the one
// place the defaults live (the manual and --help say them to the reader).
struct Options {
    int oldAfterDays = 30;     // --ancien: after how many days an inventory is old
    int retireAfterDays = 30;  // --retrait: how long an absent computer waits before it is retired
    int changesDays = 30;      // --changements: how many days of changes the page shows
    unsigned readers = 8;      // --lectures: inventories read at once
    // --taille-max: larger inventories are unreadable, not read. An inventory of a
    // few hundred programs is tens of kilobytes: this leaves hundreds of times that.
    unsigned largestInventoryMebibytes = 16;
    // --adresse-rapport: the page's address as its readers open it (\\server\share\...\synthese.html,
    // an https:// address), which the digest gives; empty: the page's path in the report folder.
    std::string reportAddress;

    std::uint64_t LargestInventoryBytes() const { return std::uint64_t{largestInventoryMebibytes} << 20; }
};

}  // namespace synthese
