#include "engine/CRotaryConfig.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

namespace Navigator {

namespace {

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
        info.AppendJson(valueArray, allocator);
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

bool CRotaryConfig::IsControlled(const JsonValue& change, const std::string& strPath, const std::string& strName,
                                 bool& bControlled)
{
    bControlled = false;
    if (!change.IsObject())
        return false;
    const JsonMember* path = JsonLocateMember(change, "path");
    const JsonMember* value = JsonLocateMember(change, "value");
    if (!path || !value || !path->value.IsString())
        return false;
    const JsonValue* node = JsonPathFind(JsonReadString(path->value), &value->value, kRotaryPath);
    if (!node || !node->IsObject())
        return false;
    const JsonMember* mode = JsonLocateMember(*node, "mode");
    if (!mode)
        return false;
    const int iMode = JsonReadInt32(mode->value);
    if (iMode == kRotaryNone)
        return true;
    const std::string strSet = SetNameOfMode(iMode);
    if (strSet.empty())
        return false;
    const JsonMember* control = JsonLocateMember(*node, "control");
    const JsonMember* set = control ? JsonLocateMember(control->value, strSet) : nullptr;
    const JsonMember* values = set ? JsonLocateMember(set->value, "values") : nullptr;
    if (!values || !values->value.IsArray())
        return false;
    for (const JsonValue& element : values->value.GetArray()) {
        if (!element.IsObject())
            continue;
        const JsonMember* elementPath = JsonLocateMember(element, "path");
        const JsonMember* elementName = JsonLocateMember(element, "name");
        if (elementPath && elementName && elementPath->value.IsString() && elementName->value.IsString() &&
            JsonReadString(elementPath->value) == strPath && JsonReadString(elementName->value) == strName) {
            bControlled = true;
            break;
        }
    }
    return true;
}

} // namespace Navigator
