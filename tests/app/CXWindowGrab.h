#pragma once

// The pixels of a top-level window as the X server of $DISPLAY shows it,
// for comparing what a program draws on its display with the picture it
// writes of itself. Kept apart from the Qt code: the X headers define names
// such as None and Bool as macros.

#include <cstdint>
#include <vector>

class CXWindowGrab {
public:
    // The first mapped child of the root window of this size; false without
    // a display or such a window. Pixels are 0xRRGGBB, row by row.
    static bool Grab(int iWidth, int iHeight, std::vector<std::uint32_t>& pixels);
};
