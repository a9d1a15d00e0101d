#include "mixer/CDynamicsBand.h"

#include "mixer/ParameterFields.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

JsonValue& CDynamicsBand::ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "threshold", threshold, allocator);
    object.AddMember(rapidjson::StringRef("ratio"), JsonValue(static_cast<double>(ratio)), allocator);
    JsonAddIntMember(object, "attack", attack, allocator);
    JsonAddIntMember(object, "release", release, allocator);
    JsonAddBoolMember(object, "bypass", bypass, allocator);
    return object;
}

bool CDynamicsBand::FromJson(const JsonValue& value)
{
    bool bChanged = false;
    bChanged |= TakeInt32Field(value, "threshold", threshold);
    bChanged |= TakeFloatField(value, "ratio", ratio);
    bChanged |= TakeInt32Field(value, "attack", attack);
    bChanged |= TakeInt32Field(value, "release", release);
    bChanged |= TakeBoolField(value, "bypass", bypass);
    return bChanged;
}

} // namespace oem_ui_process::music_engine
