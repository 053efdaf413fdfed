#pragma once

#include "recensement/platform/FileApi.h"

#include <cstdint>
#include <string>

// A temporary file of an export older than this was left by a run that died:
// no export takes so long (the wait for a busy file gives up within seconds).
inline constexpr std::uint64_t StaleAfter = 60ull * 60 * 10'000'000;  // one hour, in 100-ns steps

// Removes the temporary files that earlier exports of `fileName` left beside
// it, "<name of fileName>.<process>-<export>.tmp", when they were last written
// more than StaleAfter ago. A fresher one may be another run's export in
// flight, and files of other names belong to other computers: both are left
// alone. Tidying is best effort: a file that cannot be removed stays, silently.
void RemoveStaleTemporaries(files::Api& files, const std::string& fileName);
