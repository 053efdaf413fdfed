#include "recensement/ui/WorkAreaFit.h"

#include <algorithm>

namespace {

// One axis: the length first, then the start, so that the title bar (the
// start) is what stays reachable.
void FitAxis(int& start, int& length, int areaStart, int areaLength)
{
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

ScreenRect FitToWorkArea(const ScreenRect& window, const ScreenRect& workArea)
{
    if (workArea.width <= 0 || workArea.height <= 0)
        return window;  // nothing known to fit into
    ScreenRect fitted = window;
    FitAxis(fitted.left, fitted.width, workArea.left, workArea.width);
    FitAxis(fitted.top, fitted.height, workArea.top, workArea.height);
    return fitted;
}
