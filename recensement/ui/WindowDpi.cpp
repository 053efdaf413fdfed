#include "recensement/ui/WindowDpi.h"

#include "recensement/ui/Dpi.h"

namespace {

// Windows 10, 1607 on.
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiCall = int(WINAPI*)(int, UINT);
// Windows 8.1 on; MONITOR_DPI_TYPE 0 is the effective density.
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

template <typename Call>
Call Resolve(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    // Casting through a generic pointer: the exported function has the documented signature.
    return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

HMODULE User32()
{
    return GetModuleHandleA("user32.dll");
}

// Loaded once, from the system folder only, and kept for the life of the process.
HMODULE Shcore()
{
    static const HMODULE module = LoadLibraryExA("shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

int SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : DesignDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : DesignDpi;
}

}  // namespace

int WindowDpi(HWND hwnd)
{
    static const auto forWindow = Resolve<GetDpiForWindowCall>(User32(), "GetDpiForWindow");
    if (forWindow) {
        if (const UINT dpi = forWindow(hwnd))
            return static_cast<int>(dpi);
    } else if (const auto forMonitor = Resolve<GetDpiForMonitorCall>(Shcore(), "GetDpiForMonitor")) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y)
            return static_cast<int>(y);
    }
    return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi)
{
    static const auto forDpi = Resolve<GetSystemMetricsForDpiCall>(User32(), "GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    // Before it, the system draws every window's parts at its one density.
    return GetSystemMetrics(index);
}
