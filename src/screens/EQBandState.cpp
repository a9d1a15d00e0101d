#include "EQBandState.h"

#include "BandNumbers.h"

#include "json/JsonMembers.h"

namespace Navigator {

namespace {

template <typename T>
void Take(T& field, T value, bool& dirty)
{
    if (field == value)
        return;
    field = value;
    dirty = true;
}

} // namespace

void EQBandState::ReadJson(const JsonValue& band)
{
    const auto number = [&band](const char* name, float& field, bool& bDirty) {
        if (JsonHasMember(band, name)) {
            const JsonValue& value = band[name];
            if (value.IsNumber())
                Take(field, BandFloat(value.GetDouble()), bDirty);
        }
    };
    number("gain", gain, dirty);
    number("freq", freq, dirty);
    number("Q", Q, dirty);
    if (JsonHasMember(band, "type") && band["type"].IsInt())
        Take(type, band["type"].GetInt(), dirty);
    if (JsonHasMember(band, "bypass") && band["bypass"].IsBool())
        Take(bypass, band["bypass"].GetBool(), dirty);
    if (JsonHasMember(band, "reserved") && band["reserved"].IsBool())
        Take(reserved, band["reserved"].GetBool(), dirty);
}

const char* EQBandState::TypeLabel(int iType)
{
    switch (iType) {
    case kEqLowCut:
        return "Lo Cut";
    case kEqLowShelf:
        return "Lo Shelf";
    case kEqPeak:
        return "Peak";
    case kEqHighShelf:
        return "Hi Shelf";
    case kEqHighCut:
        return "Hi Cut";
    default:
        return "???";
    }
}

} // namespace Navigator
