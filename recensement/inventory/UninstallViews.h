#pragma once

#include "recensement/platform/ProcessApi.h"

#include <cstdint>
#include <vector>

// The registry views the scan reads, in order, each as the registry-view flag
// its opens add (0: the process's own view, as Windows gives it).
//
// By default, one view: the process's own, with no flag, as the program always
// did. With bothViews, on a 64-bit system the 32-bit view and then the 64-bit
// one, whichever the bitness of the program, so that either build lists the
// same programs in the same order; on 32-bit Windows, which has one view, that
// view once. A system that cannot say whether a 32-bit process runs under
// WoW64 is taken for one with a single view.
std::vector<std::uint32_t> UninstallViews(bool bothViews, bool sixtyFourBitProcess, ProcessApi& process);
