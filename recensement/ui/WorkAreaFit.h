#pragma once

// Where a top-level window goes so that the whole of it can be reached on its
// monitor: a window that sticks out of the work area (the screen less the task
// bar) slides back into it, and one still larger than the work area shrinks to
// it, as Windows programs do. A window that fits stays exactly where it is.
struct ScreenRect {
    int left, top, width, height;
    bool operator==(const ScreenRect& other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

ScreenRect FitToWorkArea(const ScreenRect& window, const ScreenRect& workArea);
