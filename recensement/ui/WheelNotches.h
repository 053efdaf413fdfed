#pragma once

// Turns mouse-wheel deltas into whole rows to scroll, at the user's number of
// rows per notch. Fine wheels and touchpads send a notch in parts: what is
// left over, down to a fraction of a row, waits for the next message.
// The rows one notch scrolls, from the system's lines-per-notch setting: a
// setting beyond the rows in view, "one screen" among them, scrolls a page.
int RowsPerNotch(unsigned linesSetting, int visibleRows);

class WheelNotches {
public:
    static constexpr int Notch = 120;  // the delta of one notch of a classic wheel

    // Whole rows so far, positive away from the user (towards the top of the
    // list). No rows at all when rowsPerNotch is 0, as the user may set it.
    int Add(int delta, int rowsPerNotch);

private:
    long long remainder_ = 0;  // in 120ths of a row
};
