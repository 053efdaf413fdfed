#include "recensement/ui/WheelNotches.h"

int RowsPerNotch(unsigned linesSetting, int visibleRows)
{
    return linesSetting > static_cast<unsigned>(visibleRows) ? visibleRows : static_cast<int>(linesSetting);
}

int WheelNotches::Add(int delta, int rowsPerNotch)
{
    // Turned back, the wheel answers at once instead of first paying back the part it owed.
    if ((delta < 0 && remainder_ > 0) || (delta > 0 && remainder_ < 0))
        remainder_ = 0;
    remainder_ += static_cast<long long>(delta) * rowsPerNotch;
    const long long rows = remainder_ / Notch;
    remainder_ -= rows * Notch;
    return static_cast<int>(rows);
}
