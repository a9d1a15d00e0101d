#pragma once

// How the FX screens' band records take a number from the engine tree.

#include <algorithm>
#include <cmath>
#include <limits>

namespace Navigator {

// A band value read as a double, as the float the record keeps. A value
// beyond the float range, an infinity included, saturates at the largest
// finite float of its sign (converting it unclamped is undefined), and NaN
// reads as 0: what the EQ response curves draw for them, so that the
// labels, knobs and writes of a screen agree with its curves.
inline float BandFloat(double value)
{
    if (std::isnan(value))
        return 0.0f;
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

} // namespace Navigator
