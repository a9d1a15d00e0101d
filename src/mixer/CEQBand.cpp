#include "mixer/CEQBand.h"

#include "mixer/ParameterFields.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

JsonValue& CEQBand::ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    object.AddMember(rapidjson::StringRef("gain"), JsonValue(static_cast<double>(gain)), allocator);
    object.AddMember(rapidjson::StringRef("freq"), JsonValue(static_cast<double>(freq)), allocator);
    object.AddMember(rapidjson::StringRef("Q"), JsonValue(static_cast<double>(Q)), allocator);
    object.AddMember(rapidjson::StringRef("type"), JsonValue(static_cast<unsigned>(type)), allocator);
    JsonAddBoolMember(object, "bypass", bypass, allocator);
    return object;
}

bool CEQBand::FromJson(const JsonValue& value)
{
    bool bChanged = false;
    bChanged |= TakeFloatField(value, "gain", gain);
    bChanged |= TakeFloatField(value, "freq", freq);
    bChanged |= TakeFloatField(value, "Q", Q);
    bChanged |= TakeInt32Field(value, "type", type);
    bChanged |= TakeBoolField(value, "bypass", bypass);
    return bChanged;
}

} // namespace oem_ui_process::music_engine
