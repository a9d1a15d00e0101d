#include "engine/CQuarnaSettings.h"

#include "engine/EngineChange.h"
#include "engine/ISettingsHardware.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"

#include <utility>

namespace oem_ui_process::quarna_engine {

using music_engine::ReadBoolMember;
using music_engine::ReadInt32Member;

CQuarnaSettings::CQuarnaSettings(std::string strPath, std::shared_ptr<ISettingsHardware> ptrHardware)
    : m_strPath(std::move(strPath))
    , m_ptrFanController(std::make_shared<CFanController>())
    , m_ptrHardware(std::move(ptrHardware))
{
}

CQuarnaSettings::~CQuarnaSettings() = default;

bool CQuarnaSettings::Init()
{
    // Read at once rather than at the first tick: the tree that the first
    // screens read would claim a power supply that the reading denies.
    m_bPoE = ReadPoE();
    return static_cast<bool>(m_ptrFanController);
}

void CQuarnaSettings::ToJson(bool, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();

    JsonValue userInterface(rapidjson::kObjectType);
    JsonAddIntMember(userInterface, "tft_dim", m_tftDim, allocator);
    JsonAddIntMember(userInterface, "led_dim", m_ledDim, allocator);
    JsonAddIntMember(userInterface, "timezone", m_timezone, allocator);
    object.AddMember(rapidjson::StringRef("user_interface"), userInterface, allocator);

    JsonValue buttonOption(rapidjson::kObjectType);
    JsonAddIntMember(buttonOption, "talkback_latch_option", m_talkbackLatchOption, allocator);
    object.AddMember(rapidjson::StringRef("button_option"), buttonOption, allocator);

    JsonValue psu(rapidjson::kObjectType);
    JsonAddBoolMember(psu, "PoE", m_bPoE, allocator);
    object.AddMember(rapidjson::StringRef("psu"), psu, allocator);

    JsonValue fan(rapidjson::kObjectType);
    fan.AddMember(rapidjson::StringRef("cooling_mode"), JsonValue(static_cast<unsigned>(m_ptrFanController->GetCoolingMode())),
                  allocator);
    JsonAddBoolMember(fan, "stop_on_talk", m_ptrFanController->GetStopOnTalk(), allocator);
    object.AddMember(rapidjson::StringRef("fan"), fan, allocator);
}

void CQuarnaSettings::SetValue(bool, const std::string& strPath, const JsonValue& value,
                               const SharedJsonDocument& ptrjsChanges)
{
    bool bChanged = false;
    std::int32_t number = 0;

    const JsonValue* userInterface = JsonPathFind(strPath, &value, "user_interface");
    if (userInterface && userInterface->IsObject()) {
        if (ReadInt32Member(*userInterface, "tft_dim", number) && number != m_tftDim) {
            m_tftDim = number;
            WriteScreenDim(static_cast<std::uint8_t>(number & 0xff));
            bChanged = true;
        }
        if (ReadInt32Member(*userInterface, "led_dim", number) && number != m_ledDim) {
            m_ledDim = number;
            if (m_ptrHardware)
                m_ptrHardware->SetLedIntensity(static_cast<std::uint8_t>(number & 0xff));
            bChanged = true;
        }
        if (ReadInt32Member(*userInterface, "timezone", number) && number != m_timezone) {
            m_timezone = number;
            bChanged = true;
        }
    }

    const JsonValue* buttonOption = JsonPathFind(strPath, &value, "button_option");
    if (buttonOption && ReadInt32Member(*buttonOption, "talkback_latch_option", number) &&
        number != m_talkbackLatchOption) {
        m_talkbackLatchOption = number;
        bChanged = true;
    }

    if (const JsonValue* fan = JsonPathFind(strPath, &value, "fan")) {
        CFanController& controller = *m_ptrFanController;
        if (ReadInt32Member(*fan, "cooling_mode", number) && number != controller.GetCoolingMode()) {
            controller.SetCoolingMode(static_cast<std::uint8_t>(number & 0xff));
            controller.ApplyCurve();
            bChanged = true;
        }
        bool bStopOnTalk = false;
        if (ReadBoolMember(*fan, "stop_on_talk", bStopOnTalk) && bStopOnTalk != controller.GetStopOnTalk()) {
            controller.SetStopOnTalk(bStopOnTalk);
            controller.ApplyCurve();
            bChanged = true;
        }
    }

    if (!bChanged)
        return;
    // The echo is the change as received, so that the screen that sent it
    // recognises its own change.
    AppendCopiedChange(ptrjsChanges, strPath.empty() ? m_strPath : m_strPath + "." + strPath, value);
}

void CQuarnaSettings::Tick(const SharedJsonDocument& ptrjsChanges)
{
    const bool bPoE = ReadPoE();
    if (bPoE == m_bPoE)
        return;
    m_bPoE = bPoE;
    if (!ptrjsChanges)
        return;
    JsonValue object(rapidjson::kObjectType);
    ToJson(false, object, ptrjsChanges->GetAllocator());
    AppendCopiedChange(ptrjsChanges, m_strPath, object);
}

void CQuarnaSettings::UpdateTemperature(const SharedConstJsonDocument& ptrjsStatus)
{
    if (!ptrjsStatus || !ptrjsStatus->IsObject())
        return;
    const JsonMember* path = JsonLocateMember(*ptrjsStatus, "path");
    const JsonMember* value = JsonLocateMember(*ptrjsStatus, "value");
    if (!path || !value)
        return;
    const JsonValue* state = JsonPathFind(JsonReadString(path->value), &value->value, "$._modules[?(@.id==0)][0].state");
    if (!state || !state->IsObject() || !JsonHasMember(*state, "temperature"))
        return;
    m_ptrFanController->Update(JsonReadInt32(JsonFindMember(*state, "temperature")));
}

void CQuarnaSettings::OnSet(const SharedConstJsonDocument&)
{
}

void CQuarnaSettings::SetTalking(bool bTalking)
{
    if (bTalking == m_ptrFanController->GetTalking())
        return;
    m_ptrFanController->SetTalking(bTalking);
    m_ptrFanController->ApplyCurve();
}

void CQuarnaSettings::WriteScreenDim(std::uint8_t)
{
}

bool CQuarnaSettings::ReadPoE() const
{
    return false;
}

} // namespace oem_ui_process::quarna_engine
