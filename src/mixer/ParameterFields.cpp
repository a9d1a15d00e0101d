#include "mixer/ParameterFields.h"

#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"

#include "json/JsonMembers.h"

#include <limits>

namespace oem_ui_process::music_engine {

namespace {

// A double beyond the float range becomes an infinity of its sign, which a
// plain conversion leaves undefined.
float NarrowToFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

bool TakeInt32Field(const JsonValue& value, const char* key, std::int32_t& field)
{
    std::int32_t read = 0;
    if (!ReadInt32Member(value, key, read) || read == field)
        return false;
    field = read;
    return true;
}

bool TakeFloatField(const JsonValue& value, const char* key, float& field)
{
    if (!JsonHasMember(value, key))
        return false;
    const double read = JsonToDouble(JsonFindMember(value, key));
    if (read == static_cast<double>(field))
        return false;
    field = NarrowToFloat(read);
    return true;
}

bool TakeBoolField(const JsonValue& value, const char* key, bool& field)
{
    bool read = false;
    if (!ReadBoolMember(value, key, read) || read == field)
        return false;
    field = read;
    return true;
}

bool TakeTruncatedFloatField(const JsonValue& value, const char* key, float& field)
{
    std::int32_t read = 0;
    if (!ReadInt32Member(value, key, read) || read == TruncateToInt32(field))
        return false;
    field = static_cast<float>(read);
    return true;
}

} // namespace oem_ui_process::music_engine
