#pragma once

#include <windows.h>

// The density the system gives a window, and the system sizes at a density.
// The calls that tell them per monitor came with later versions of Windows:
// they are looked up at run time, so that the program still starts where they
// are missing and then uses the one density of the whole system.

// Pixels per inch of the monitor the window is on, as the window should draw.
int WindowDpi(HWND hwnd);

// A size the system gives a part of a window drawn at `dpi` (a scroll bar's
// width, say): at that density where the system scales such parts per window
// (Windows 10 on), else at the system's one density.
int SystemMetricForDpi(int index, int dpi);
