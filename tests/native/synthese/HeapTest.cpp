// What a run allocates on its thread may sit on large pages, where the system offers them.
#include "synthese/system/Heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "always", "madvise" or "never", as the system is set.
std::string LargePagesMode()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    const std::size_t open = modes.find('['), close = modes.find(']');
    return open == std::string::npos || close == std::string::npos ? "" : modes.substr(open + 1, close - open - 1);
}

// The system's own word, from the mapping that holds address: "THPeligible: 1".
bool MayUseLargePages(const void* address)
{
    std::ifstream maps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {  // a mapping's first line
            inside = start <= at && at < end;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0)
            return line.find('1') != std::string::npos;
    }
    return false;
}

TEST(Heap, WhatTheRunAllocatesMayUseLargePages)
{
    // Only where memory gets large pages when asked for, and not otherwise, can asking be seen.
    if (const std::string mode = LargePagesMode(); mode != "madvise")
        GTEST_SKIP() << "large pages here are \"" << mode << "\", not given on request";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's here";
#endif
    std::vector<char> before(4 << 20);
    EXPECT_FALSE(MayUseLargePages(before.data())) << "large pages before asking: the check proves nothing";
    synthese::heap::UseLargePages();
    // More than the heap held free: its end lies where the heap grew. (What the
    // heap held free before is still taken first, on small pages.)
    std::vector<char> large(24 << 20);
    EXPECT_TRUE(MayUseLargePages(&large.back()));
}

}  // namespace
