/*
 * Counts the windows, GDI objects, kernel handles and private memory of the calling process and
 * prints them on one line. The window enumerations share one counter, whose address travels
 * through the callbacks' LPARAM. The other counts walk an index range, a system-wide handle list
 * and a text file. A handle list or memory figure that cannot be read throws, so the caller gets a
 * full census or none.
 */
#include "ProcessCensus.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumChildWindows goes down to grandchildren by itself, so CountWindow need not recurse: a window
// with two children, one of them with a child, adds 4.
BOOL CALLBACK CountOwnWindowAndDescendants(HWND hwnd, LPARAM count)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId()) {
        CountWindow(hwnd, count);
        EnumChildWindows(hwnd, CountWindow, count);
    }
    return TRUE;
}

int CountWindows()
{
    int count = 0;
    EnumWindows(CountOwnWindowAndDescendants, reinterpret_cast<LPARAM>(&count));
    // EnumWindows leaves out message-only windows; here each search resumes after the window found
    // last, until null.
    for (HWND hwnd = nullptr; (hwnd = FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr)) != nullptr;)
        CountOwnWindowAndDescendants(hwnd, reinterpret_cast<LPARAM>(&count));
    return count;
}

void CountGdiObjects(Census& census)
{
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index) {
        const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(index));
        if (type != 0) {
            ++census.gdiObjects;
            // Slot 0 takes a type too large for the array; since 0 means no object, the slots
            // still add up to gdiObjects.
            ++census.gdiByType[type < census.gdiByType.size() ? type : 0];
        }
    }
}

// The layout of the list NtQuerySystemInformation gives for its class 16.
struct HandleEntry {
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};
struct HandleList {
    ULONG count;
    HandleEntry entries[1];
};

int CountKernelHandles()
{
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    static const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    const ULONG systemHandleInformation = 16;
    const LONG infoLengthMismatch = static_cast<LONG>(0xC0000004);
    std::vector<char> buffer(1 << 20);
    LONG status;
    ULONG needed = 0;
    // The list can grow between two calls, so the buffer doubles until it fits: 1 MiB, 2, 4.
    while ((status = query(systemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           infoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        throw std::runtime_error("no handle list: status " + std::to_string(status));
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    int count = 0;
    for (ULONG i = 0; i < list->count; ++i)
        if (list->entries[i].ownerPid == GetCurrentProcessId())
            ++count;
    return count;
}

// Linux names a Wine process after its exe file, cut to 15 characters.
std::string ProgramName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string name = path;
    // Without a backslash, npos + 1 wraps to 0 and the whole name is kept.
    // "C:\bin\LongProgramName.exe" gives "LongProgramName".
    return name.substr(name.find_last_of('\\') + 1, 15);
}

// Wine opens files in its server, so /proc/self would be the server's: the
// process is told its Linux pid, and checks that the entry is its own.
long PrivateKiB()
{
    const char* pid = std::getenv("RECENSEMENT_UNIX_PID");
    if (!pid)
        throw std::runtime_error("RECENSEMENT_UNIX_PID is not set");
    std::ifstream status("Z:\\proc\\" + std::string(pid) + "\\status");
    // If the file does not open, the loop never runs and these starting values lead to the throw
    // below.
    long kib = -1;
    bool ours = false;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Name:", 0) == 0)
            ours = line.find(ProgramName()) != std::string::npos;
        // The prefix is 8 characters long; atol skips the blanks after it and stops at the unit.
        if (line.rfind("RssAnon:", 0) == 0)
            kib = std::atol(line.c_str() + 8);
    }
    if (!ours || kib < 0)
        throw std::runtime_error("/proc/" + std::string(pid) + "/status is not this process's");
    return kib;
}

}  // namespace

Census TakeCensus()
{
    Census census;
    census.windows = CountWindows();
    CountGdiObjects(census);
    census.kernelHandles = CountKernelHandles();
    census.privateKiB = PrivateKiB();
    return census;
}

std::ostream& operator<<(std::ostream& out, const Census& census)
{
    out << census.windows << " windows, " << census.gdiObjects << " GDI objects (by type";
    for (int count : census.gdiByType)
        out << " " << count;
    return out << "), " << census.kernelHandles << " kernel handles, " << census.privateKiB << " KiB private";
}
