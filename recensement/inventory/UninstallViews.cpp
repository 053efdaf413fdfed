/*
 * Picks the view flags, asking about WoW64 only when a 32-bit process wants both views.
 */
#include "recensement/inventory/UninstallViews.h"

#include "recensement/platform/RegistryApi.h"

namespace {

bool SystemHasTwoViews(bool sixtyFourBitProcess, ProcessApi& process)
{
    // Only 64-bit Windows runs a 64-bit process, so the answer is known.
    if (sixtyFourBitProcess)
        return true;
    bool wow64 = false;
    return process.IsWow64Process(wow64) && wow64;
}

}  // namespace

std::vector<std::uint32_t> UninstallViews(bool bothViews, bool sixtyFourBitProcess, ProcessApi& process)
{
    if (bothViews && SystemHasTwoViews(sixtyFourBitProcess, process))
        return {registry::KeyWow64_32Key, registry::KeyWow64_64Key};
    return {0};
}
