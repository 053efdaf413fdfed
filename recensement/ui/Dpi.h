#pragma once

// The window was designed for screens of 96 pixels per inch. On a denser
// screen every designed size grows by the same ratio, so that the window
// takes the same share of the screen and its text stays readable.
constexpr int DesignDpi = 96;

// A length measured at one density, at another, to the nearest pixel (a half away from zero).
int Rescale(int pixels, int fromDpi, int toDpi);

// A designed length, in pixels at `dpi`.
inline int ScaleForDpi(int designed, int dpi)
{
    return Rescale(designed, DesignDpi, dpi);
}
