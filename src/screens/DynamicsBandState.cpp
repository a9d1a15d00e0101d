#include "screens/DynamicsBandState.h"

#include "screens/BandNumbers.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <algorithm>
#include <cstdint>

namespace Navigator {

namespace {

// One whole-number member, when present; true when it changed the field.
bool TakeInt(const JsonValue& band, const char* pszName, int& field)
{
    std::int32_t iValue = 0;
    if (!JsonHasMember(band, pszName) || !JsonTryReadInt32(JsonFindMember(band, pszName), iValue) ||
        iValue == field)
        return false;
    field = iValue;
    return true;
}

// One {"min", "max"} pair of the capabilities, members taken when present
// and whole; a pair that would leave nothing between its ends is refused.
template <typename T>
void ReadLimits(const JsonValue& capabilities, const char* pszName, T& min, T& max)
{
    if (!JsonHasMember(capabilities, pszName))
        return;
    const JsonValue& limits = JsonFindMember(capabilities, pszName);
    std::int32_t newMin = static_cast<std::int32_t>(min);
    std::int32_t newMax = static_cast<std::int32_t>(max);
    if (JsonHasMember(limits, "min"))
        JsonTryReadInt32(JsonFindMember(limits, "min"), newMin);
    if (JsonHasMember(limits, "max"))
        JsonTryReadInt32(JsonFindMember(limits, "max"), newMax);
    if (newMin >= newMax)
        return;
    min = static_cast<T>(newMin);
    max = static_cast<T>(newMax);
}

template <typename T>
bool NarrowOne(T& value, T& min, T& max, T limitMin, T limitMax)
{
    const T oldValue = value;
    const T oldMin = min;
    const T oldMax = max;
    min = std::max(min, limitMin);
    max = std::min(max, limitMax);
    value = std::min(value, max);
    value = std::max(value, min);
    return value != oldValue || min != oldMin || max != oldMax;
}

} // namespace

std::array<DynamicsBandState, DynamicsBandState::kCount> DynamicsBandState::Defaults()
{
    std::array<DynamicsBandState, kCount> bands;
    const char* const subPaths[kCount] = {".dynamics_bands[0]", ".dynamics_bands[1]", ".dynamics_bands[2]",
                                          ".dynamics_bands[3]"};
    const int thresholds[kCount] = {-1440, -1440, -200, 0};
    for (int i = 0; i < kCount; ++i) {
        DynamicsBandState& band = bands[static_cast<std::size_t>(i)];
        band.pszSubPath = subPaths[i];
        band.threshold = thresholds[i];
        band.ratio = 1.0f;
        band.attack = 2;
        band.release = 200;
    }
    bands[kGate].ratio = 32.0f;
    bands[kGate].bGate = true;
    bands[kExpander].bExpander = true;
    return bands;
}

DynamicsBandState DynamicsBandState::Capabilities()
{
    DynamicsBandState limits;
    limits.threshold = 0;
    limits.ratio = 1.0f;
    return limits;
}

bool DynamicsBandState::Parse(const JsonValue& band)
{
    bool bChanged = TakeInt(band, "threshold", threshold);
    if (JsonHasMember(band, "ratio")) {
        const JsonValue& value = JsonFindMember(band, "ratio");
        const float fRatio = BandFloat(JsonReadDouble(value));
        if (value.IsNumber() && fRatio != ratio) {
            ratio = fRatio;
            bChanged = true;
        }
    }
    bChanged |= TakeInt(band, "attack", attack);
    bChanged |= TakeInt(band, "release", release);
    bDirty |= bChanged;
    return bChanged;
}

void DynamicsBandState::ReadCapabilities(const JsonValue& capabilities)
{
    ReadLimits(capabilities, "threshold", thresholdMin, thresholdMax);
    ReadLimits(capabilities, "ratio", ratioMin, ratioMax);
    ReadLimits(capabilities, "attack", attackMin, attackMax);
    ReadLimits(capabilities, "release", releaseMin, releaseMax);
}

bool DynamicsBandState::Narrow(const DynamicsBandState& limits)
{
    bool bChanged = NarrowOne(threshold, thresholdMin, thresholdMax, limits.thresholdMin, limits.thresholdMax);
    bChanged |= NarrowOne(ratio, ratioMin, ratioMax, limits.ratioMin, limits.ratioMax);
    bChanged |= NarrowOne(attack, attackMin, attackMax, limits.attackMin, limits.attackMax);
    bChanged |= NarrowOne(release, releaseMin, releaseMax, limits.releaseMin, limits.releaseMax);
    bDirty |= bChanged;
    return bChanged;
}

} // namespace Navigator
