#include "engine/CRotaryConfig.h"

#include "json/JsonMembers.h"
#include "json/TraceLog.h"

namespace Navigator {

namespace {

void AddDouble(JsonValue& object, const char* name, double number, MemoryPoolAllocator& allocator)
{
    object.AddMember(rapidjson::StringRef(name), JsonValue(number), allocator);
}

void AddValue(JsonValue& values, const CControlValueInfo& info, MemoryPoolAllocator& allocator)
{
    JsonValue value(rapidjson::kObjectType);
    JsonAddStringMember(value, "path", info.m_strPath, allocator);
    JsonAddStringMember(value, "name", info.m_strName, allocator);
    AddDouble(value, "min", info.m_min, allocator);
    AddDouble(value, "max", info.m_max, allocator);
    AddDouble(value, "step", info.m_step, allocator);
    AddDouble(value, "default", info.m_default, allocator);
    AddDouble(value, "off", info.m_off, allocator);
    JsonAddBoolMember(value, "default_dead_zone", info.m_bDefaultDeadZone, allocator);
    AddDouble(value, "multiplier", info.m_multiplier, allocator);
    values.PushBack(value, allocator);
}

SharedJsonDocument NewObjectDocument()
{
    SharedJsonDocument document = NewJsonDocument();
    if (document)
        document->SetObject();
    return document;
}

} // namespace

SharedJsonDocument CRotaryConfig::MakeConfig(int iMode, int iValueType, const std::vector<CControlValueInfo>& values,
                                             int iOverlay, const std::string& strTitle, int iDivider,
                                             const std::string& strFormater)
{
    if (values.size() > kMaxValues) {
        TraceLog(3, "RotaryButtonWidget", __LINE__, "too many values\n");
        return {};
    }
    SharedJsonDocument document = NewObjectDocument();
    if (!document)
        return document;
    MemoryPoolAllocator& allocator = document->GetAllocator();

    JsonAddIntMember(*document, "mode", iMode, allocator);

    JsonValue set(rapidjson::kObjectType);
    JsonValue valueSettings(rapidjson::kObjectType);
    JsonAddIntMember(valueSettings, "type", iValueType, allocator);
    JsonAddIntMember(valueSettings, "algo", 0, allocator);
    set.AddMember(rapidjson::StringRef("value_settings"), valueSettings, allocator);

    JsonValue display(rapidjson::kObjectType);
    if (iOverlay == kOverlayOn || iOverlay == kOverlayOff)
        JsonAddBoolMember(display, "overlay", iOverlay == kOverlayOn, allocator);
    JsonAddStringMember(display, "title", strTitle, allocator);
    JsonAddIntMember(display, "divider", iDivider, allocator);
    JsonAddStringMember(display, "formater", strFormater, allocator);
    set.AddMember(rapidjson::StringRef("display"), display, allocator);

    JsonValue valueArray(rapidjson::kArrayType);
    for (const CControlValueInfo& info : values)
        AddValue(valueArray, info, allocator);
    // Filler elements end the overlay's list: values it held beyond these go.
    for (std::size_t i = values.size(); i < kMaxValues; ++i) {
        JsonValue filler(rapidjson::kObjectType);
        JsonAddStringMember(filler, "path", "", allocator);
        valueArray.PushBack(filler, allocator);
    }
    set.AddMember(rapidjson::StringRef("values"), valueArray, allocator);

    JsonValue control(rapidjson::kObjectType);
    control.AddMember(rapidjson::StringRef(SetNameOfMode(iMode)), set, allocator);
    document->AddMember(rapidjson::StringRef("control"), control, allocator);
    return document;
}

SharedJsonDocument CRotaryConfig::MakeModeConfig(int iMode)
{
    SharedJsonDocument document = NewObjectDocument();
    if (document)
        JsonAddIntMember(*document, "mode", iMode, document->GetAllocator());
    return document;
}

SharedJsonDocument CRotaryConfig::MakeOverlayConfig(bool bOverlay)
{
    SharedJsonDocument document = NewObjectDocument();
    if (!document)
        return document;
    MemoryPoolAllocator& allocator = document->GetAllocator();
    JsonValue display(rapidjson::kObjectType);
    JsonAddBoolMember(display, "overlay", bOverlay, allocator);
    JsonValue main(rapidjson::kObjectType);
    main.AddMember(rapidjson::StringRef("display"), display, allocator);
    JsonValue control(rapidjson::kObjectType);
    control.AddMember(rapidjson::StringRef("main"), main, allocator);
    document->AddMember(rapidjson::StringRef("control"), control, allocator);
    return document;
}

const char* CRotaryConfig::SetNameOfMode(int iMode)
{
    if (iMode == kRotaryMain)
        return "main";
    if (iMode >= kRotaryAlternate && iMode <= kRotaryRelease)
        return "alternate";
    return "";
}

} // namespace Navigator
