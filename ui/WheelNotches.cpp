#include "ui/WheelNotches.h"

int WheelNotches::Add(int delta)
{
    // Turned back, the wheel answers at once instead of first paying back the part it owed.
    if ((delta < 0 && remainder_ > 0) || (delta > 0 && remainder_ < 0))
        remainder_ = 0;
    remainder_ += delta;
    const int notches = remainder_ / Notch;
    remainder_ -= notches * Notch;
    return notches;
}
