#pragma once

// One processor of a dynamics section as the dynamics screen holds it: the
// four values the engine keeps in "dynamics_bands[i]" and the limits within
// which the screen shows and the encoder moves them. The device's dynamics
// module announces narrower limits ("capabilities"); every processor then
// lies inside both.

#include "json/RapidJson.h"

#include <array>

namespace Navigator {

struct DynamicsBandState {
    // Gate, expander, compressor, limiter: the order of "dynamics_bands",
    // which is also the order of their thresholds.
    static constexpr int kGate = 0;
    static constexpr int kExpander = 1;
    static constexpr int kCompressor = 2;
    static constexpr int kLimiter = 3;
    static constexpr int kCount = 4;

    // The four processors before the engine has said anything.
    static std::array<DynamicsBandState, kCount> Defaults();
    // The limits before the device has announced any.
    static DynamicsBandState Capabilities();

    // Takes the members present in a band object, the ratio as BandFloat
    // reads it; a value that differs sets dirty and answers true. A value
    // that is not an object is reported on the console for each member and
    // changes nothing.
    bool Parse(const JsonValue& band);
    // Takes the limits present in a "capabilities" object ({"threshold":
    // {"min", "max"}, ...}); limits that are no whole numbers, or a pair
    // whose minimum is not below its maximum, are left as they were.
    void ReadCapabilities(const JsonValue& capabilities);
    // Narrows the limits to those of the other record and clamps the values
    // into them; a change sets dirty (the controls must show it) and answers
    // true.
    bool Narrow(const DynamicsBandState& limits);

    const char* pszSubPath = "";
    int threshold = 0;
    int thresholdMin = -1440;
    int thresholdMax = 0;
    bool bExpander = false;
    bool bGate = false;
    float ratio = 1.0f;
    float ratioMin = 0.0f;
    float ratioMax = 32.0f;
    int attack = 0;
    int attackMin = 0;
    int attackMax = 5000000;
    int release = 0;
    int releaseMin = 0;
    int releaseMax = 50000;
    bool bLast = true;
    bool bDirty = true;
};

} // namespace Navigator
