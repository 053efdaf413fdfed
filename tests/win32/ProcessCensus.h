#pragma once

#include <array>
#include <ostream>

// What this process holds. Wine's own counters (GetGuiResources,
// GetProcessHandleCount) are stubs that answer 0, so each kind is counted
// the long way:
// - windows: every top-level window of the process, every descendant, and
//   every message-only window;
// - GDI objects: GetObjectType on every handle index (Wine takes a handle
//   whose upper half is 0 as the object of that index, whatever its reuse count);
// - kernel handles: the system's handle list (NtQuerySystemInformation), this
//   process's entries;
// - private memory: RssAnon of /proc/self/status, the Linux process itself.
struct Census {
    int windows = 0;
    int gdiObjects = 0;
    std::array<int, 16> gdiByType{};  // by GetObjectType's answer, OBJ_PEN (1) to OBJ_COLORSPACE (14)
    int kernelHandles = 0;
    long privateKiB = 0;

    bool SameObjects(const Census& other) const
    {
        return windows == other.windows && gdiByType == other.gdiByType && kernelHandles == other.kernelHandles;
    }
};

Census TakeCensus();

std::ostream& operator<<(std::ostream& out, const Census& census);
