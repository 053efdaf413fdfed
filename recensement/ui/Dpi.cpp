/*
 * Converts lengths between screen densities, multiplying in 64 bits.
 */
#include "recensement/ui/Dpi.h"

int Rescale(int pixels, int fromDpi, int toDpi)
{
    const long long scaled = static_cast<long long>(pixels) * toDpi;
    // 11 pixels from 96 to 144: (1584 + 48) / 96 = 17.
    const long long half = fromDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / fromDpi : (scaled - half) / fromDpi);
}
