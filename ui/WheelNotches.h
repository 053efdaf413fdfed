#pragma once

// Turns mouse-wheel deltas into whole notches. Fine wheels and touchpads send
// a notch in parts: what is left over waits for the next message.
class WheelNotches {
public:
    static constexpr int Notch = 120;  // the delta of one notch of a classic wheel

    // Whole notches so far, positive away from the user.
    int Add(int delta);

private:
    int remainder_ = 0;
};
