// The engine's dispatcher of path changes and the small sections that the
// engine keeps itself: onboard page positions, the selected control, the OSC
// port settings and the configured number of AES67 inputs.

#include "engine/CQuarnaMusic_Engine.h"

#include "actuators/CQuarna_ActuatorEngine.h"
#include "actuators/CQuarna_remote_hardware_event.h"
#include "json/ChangeDocument.h"
#include "engine/CControlValueInfo.h"
#include "engine/CQuarnaSettings.h"
#include "engine/CRotaryConfig.h"
#include "engine/EngineChange.h"
#include "engine/EngineRoute.h"
#include "engine/FrontPanelControls.h"
#include "engine/IOSCPort.h"
#include "engine/IOSCPortFactory.h"
#include "engine/IRotaryOverlay.h"
#include "engine/PreampLinks.h"
#include "engine/RavennaInputs.h"
#include "mixer/CChangeSet.h"
#include "mixer/CMixer.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <cctype>
#include <climits>
#include <string>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kDispatchSettingsChannel = "/ravenna/settings";
constexpr int kMinPort = 1025;
constexpr int kMaxPort = 65535;

// atoi without its undefined overflow: leading blanks, an optional sign,
// then digits; no digit gives 0, and values beyond the int range saturate.
long long LeadingInteger(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool bNegative = false;
    if (*text == '+' || *text == '-')
        bNegative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value <= INT_MAX)
            value = value * 10 + (*text - '0');
    }
    return bNegative ? -value : value;
}

// An OSC port's "enabled" member, when present, as the new flag; true when
// it changed the flag.
bool TakeEnabled(const JsonValue& value, bool& bEnabled)
{
    if (!JsonHasMember(value, "enabled"))
        return false;
    const bool bNew = JsonToBool(JsonFindMember(value, "enabled"));
    if (bNew == bEnabled)
        return false;
    bEnabled = bNew;
    return true;
}

// A text member of an OSC port that differs from the stored text and is
// valid, stored; true when stored. Anything else keeps the earlier setting.
bool TakeText(const JsonValue& value, const char* key, std::string& strStored, bool (*isValid)(const char*))
{
    if (!JsonHasMember(value, key))
        return false;
    const JsonValue& text = JsonFindMember(value, key);
    if (!text.IsString() || JsonReadString(text) == strStored || !isValid(text.GetString()))
        return false;
    strStored = JsonReadStdString(text);
    return true;
}

// The first object of the stored node that the change would overwrite with
// something else: copied in member by member, a null, a number or a bool
// would take the object's place and drop all its members. Its path below
// the node goes to `where`.
bool ReplacesAnObject(const JsonValue& change, const JsonValue& node, std::string& where)
{
    if (!node.IsObject())
        return false;
    if (!change.IsObject())
        return true;
    for (auto member = change.MemberBegin(); member != change.MemberEnd(); ++member) {
        const JsonMember* pStored = JsonLocateMember(node, member->name);
        if (pStored && ReplacesAnObject(member->value, pStored->value, where)) {
            where = "." + JsonReadStdString(member->name) + where;
            return true;
        }
    }
    return false;
}

} // namespace

bool CQuarnaMusic_Engine::IsValidPort(const char* text)
{
    return ParsePort(text) != -1;
}

bool CQuarnaMusic_Engine::IsValidAddress(const char* text)
{
    return ParseIPv4(text) != kInvalidAddress;
}

void CQuarnaMusic_Engine::SetValue(bool bStorage, const std::string& strAbsolutePath, const JsonValue& value,
                                   bool bSend)
{
    CChangeSet changes;
    UpdateByPath(bStorage, strAbsolutePath, value, bSend, changes);
}

void CQuarnaMusic_Engine::UpdateByPath(bool bStorage, const std::string& strAbsolutePath, const JsonValue& value,
                                       bool bSend, CChangeSet& changes)
{
    SharedJsonDocument ptrjsChanges;
    if (bSend) {
        ptrjsChanges = NewChangeList();
        if (!ptrjsChanges)
            return;
    }

    // Paths come from screens, OSC and the engine process: one that is not
    // below the root names no section (and the root itself is no section).
    const std::string& strRoot = GetEngineRootPath();
    if (strAbsolutePath.size() <= strRoot.size() + 1 || strAbsolutePath.compare(0, strRoot.size(), strRoot) != 0 ||
        strAbsolutePath[strRoot.size()] != '.') {
        TRACE(4, "change of \"%s\" ignored: not below the engine root\n", strAbsolutePath.c_str());
        return;
    }
    const std::string strRel = strAbsolutePath.substr(strRoot.size() + 1);

    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);

    std::string_view rest;
    const EEngineRoute route = FindEngineRoute(strRel, m_pRotaryOverlay != nullptr, rest);
    const std::string strRest(rest);
    switch (route) {
    case EEngineRoute::RotaryButton:
        // The overlay reports its new state itself (slotRotaryChanged).
        m_pRotaryOverlay->Configure(bStorage, strRest, value);
        return;
    case EEngineRoute::OnboardPages:
        if (SetOnboardPages(strRel, value))
            AppendCopiedChange(ptrjsChanges, strAbsolutePath, value);
        break;
    case EEngineRoute::Presets:
        SetPreset(strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::Subsets:
        SetSubset(strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::QuarnaSettings:
        if (m_ptrSettings)
            m_ptrSettings->SetValue(bStorage, strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::ActuatoringActions:
        if (m_ptrActuatorEngine)
            m_ptrActuatorEngine->DoAction(bStorage, strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::Actuatoring:
        if (m_ptrActuatorEngine)
            m_ptrActuatorEngine->UpdateByPath(bStorage, strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::RemoteHwEvent:
        if (m_ptrRemoteHardwareEvent)
            m_ptrRemoteHardwareEvent->UpdateByPath(bStorage, strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::MusicActions:
        SetMusicActions(bStorage, strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::MusicMixer:
        if (m_ptrMixer) {
            m_ptrMixer->UpdateByPath(bStorage, rest, value, ptrjsChanges, changes);
            RefreshKeysAfterMixerChange(strRel, value);
        }
        break;
    case EEngineRoute::RemoteControl:
        if (SetRemoteControl(strRel, value))
            AppendCopiedChange(ptrjsChanges, strAbsolutePath, value);
        break;
    case EEngineRoute::MusicControls:
        SetControls(bStorage, strRest, value, ptrjsChanges);
        break;
    case EEngineRoute::InputsSettings:
        if (value.IsObject() && JsonHasMember(value, "ravenna_inputs")) {
            // Kept as given; the load clamps what takes effect.
            g_nRavennaInputs = JsonReadInt32(JsonFindMember(value, "ravenna_inputs"));
            AppendCopiedChange(ptrjsChanges, strAbsolutePath, value);
        }
        break;
    case EEngineRoute::None:
        break;
    }

    if (ptrjsChanges && !ptrjsChanges->Empty())
        GetDeviceIPC()->Publish(kDispatchSettingsChannel, ptrjsChanges);
}

void CQuarnaMusic_Engine::RefreshKeysAfterMixerChange(std::string_view rel, const JsonValue& value)
{
    // Only an object names members; a whole collection's array restyles
    // nothing, and testing it would trace once per member name.
    const bool bObject = value.IsObject();
    std::string_view rest;
    if (PathStartsWith(rel, "music.mixer.busses", rest)) {
        bool bRestyled = rel.find("_output_id") != std::string_view::npos;
        for (const char* member : {"left_output_id", "right_output_id", "color", "mute", "talking_to_cue"}) {
            if (bRestyled || !bObject)
                break;
            bRestyled = JsonHasMember(value, member);
        }
        if (bRestyled) {
            for (const int key : {1, 2, 3, 4, 6, 5})
                UpdateKeyLED(key, false);
        }
    }
    if (PathStartsWith(rel, "music.mixer.strips", rest) && bObject && JsonHasMember(value, "talking_to_cue"))
        UpdateKeyLED(5, false);
}

bool CQuarnaMusic_Engine::SetOnboardPages(const std::string& strPath, const JsonValue& value)
{
    // A page record is never replaced whole: a null or a number written over
    // it (a confused client, a damaged file) would wipe what it holds, such
    // as the analog-input pages' link keys, for good at the next save.
    if (const JsonValue* node = JsonPathFind("$", &m_jsDocument, "$." + strPath)) {
        std::string where;
        if (ReplacesAnObject(value, *node, where)) {
            TRACE(3, "change of \"%s\" refused: %s%s is a record and the value is not an object\n", strPath.c_str(),
                  strPath.c_str(), where.c_str());
            return false;
        }
    }
    // Updated member by member: the pages' layout is fixed, but for the
    // analog-input pages' link keys, which the device's modules number.
    if (JsonValue* pLinks = JsonPathFind("$", &m_jsDocument, "$.onboard_pages.studio_AnalogInWidget"))
        AddPreampLinkKeys(strPath, value, *pLinks, m_jsDocument.GetAllocator());
    if (JsonValue* node = JsonPathFind("$", &m_jsDocument, "$." + strPath))
        UpdateFrom_Parser(value, *node);

    const JsonValue* sendId = JsonPathFind(strPath, &value, "onboard_pages.Music_MonitorWidget.send_id");
    if (!sendId)
        return true;
    for (const int key : {1, 2, 3, 4, 6, 5})
        UpdateKeyLED(key, false);

    if (!m_ptrMixer || m_ptrMixer->GetSettings().mixAltMode != 1)
        return true;
    // The two monitor busses are played alternately: showing one of them
    // unmutes it and mutes the other. The changes come back queued through
    // the device link and reach the mixer then.
    const int iShown = JsonReadInt32(*sendId);
    if (iShown != 0 && iShown != 1)
        return true;
    const std::string& strRoot = GetEngineRootPath();
    for (const int bus : {0, 1}) {
        JsonDocument mute(rapidjson::kObjectType);
        JsonAddBoolMember(mute, "mute", bus != iShown, mute.GetAllocator());
        const std::string strPath = strRoot + ".music.mixer.busses[?(@.id==" + std::to_string(bus) + ")][0]";
        if (SharedJsonDocument ptrjsChange = NewChangeDocument(strPath, mute))
            GetDeviceIPC()->Set(ptrjsChange);
    }
    return true;
}

void CQuarnaMusic_Engine::SetControls(bool, const std::string& strRest, const JsonValue& value,
                                      const SharedJsonDocument& ptrjsChanges)
{
    const JsonValue* buttonId = JsonPathFind(strRest, &value, "button_id");
    if (!buttonId || !buttonId->IsInt())
        return;
    const int iButtonId = JsonReadInt32(*buttonId);

    MemoryPoolAllocator& allocator = m_jsDocument.GetAllocator();
    JsonValue& controls = JsonGetOrAddMember(JsonGetOrAddMember(m_jsDocument, "music", allocator), "controls",
                                             allocator);
    JsonGetOrAddMember(controls, "button_id", allocator).SetInt(iButtonId);

    BindRotaryToControl(iButtonId);
    UpdateAllKeyLEDs(true);
    AppendCopiedChange(ptrjsChanges, GetEngineRootPath() + ".music.controls", controls);
}

void CQuarnaMusic_Engine::SetMusicActions(bool, const std::string&, const JsonValue&, const SharedJsonDocument&)
{
}

bool CQuarnaMusic_Engine::BindRotaryToControl(int iControlId)
{
    const SFrontPanelControl& control = FindFrontPanelControl(iControlId);
    // Attenuation in tenths of a dB: -96.0 to 0.0 dB in steps of 0.5 dB.
    const Navigator::CControlValueInfo attenuation(
        "$._modules[?(@.id==" + std::to_string(control.outputModule) + ")][0].custom.outs", "attenuation", -960, 0, 5,
        0, 0, false, 1.0);
    const SharedJsonDocument ptrjsConfig = Navigator::CRotaryConfig::MakeConfig(
        Navigator::kRotaryMain, 0, {attenuation}, Navigator::CRotaryConfig::kOverlayOff, control.name, 10,
        "%-2.1f dB");
    if (ptrjsConfig)
        SetValue(false, GetEngineRootPath() + ".rotary_button", *ptrjsConfig, true);
    return true;
}

bool CQuarnaMusic_Engine::SetRemoteControl(std::string_view rel, const JsonValue& value)
{
    std::string_view rest;
    bool bChanged = false;
    if (PathStartsWith(rel, "music.remote_control.osc.input1", rest))
        bChanged = SetOSCInput(value);
    if (PathStartsWith(rel, "music.remote_control.osc.output1", rest))
        bChanged = SetOSCOutput(value) || bChanged;
    return bChanged;
}

bool CQuarnaMusic_Engine::SetOSCInput(const JsonValue& value)
{
    bool bChanged = TakeEnabled(value, m_bOSCInputEnabled);
    bChanged = TakeText(value, "port", m_strOSCInputPort, IsValidPort) || bChanged;
    if (!bChanged)
        return false;

    CloseOSCPort(m_ptrOSCInput);
    const int iPort = ParsePort(m_strOSCInputPort.c_str());
    if (m_bOSCInputEnabled && iPort != -1)
        OpenOSCPort(m_ptrOSCInput, true, 0, iPort, "OSC Input");
    return true;
}

bool CQuarnaMusic_Engine::SetOSCOutput(const JsonValue& value)
{
    bool bChanged = TakeEnabled(value, m_bOSCOutputEnabled);
    bChanged = TakeText(value, "address", m_strOSCOutputAddress, IsValidAddress) || bChanged;
    bChanged = TakeText(value, "port", m_strOSCOutputPort, IsValidPort) || bChanged;
    if (!bChanged)
        return false;

    CloseOSCPort(m_ptrOSCOutput);
    const std::uint32_t address = ParseIPv4(m_strOSCOutputAddress.c_str());
    const int iPort = ParsePort(m_strOSCOutputPort.c_str());
    if (m_bOSCOutputEnabled && address != kInvalidAddress && iPort != -1)
        OpenOSCPort(m_ptrOSCOutput, false, address, iPort, "OSC Output");
    return true;
}

void CQuarnaMusic_Engine::OpenOSCPort(std::shared_ptr<IOSCPort>& ptrPort, bool bReceive, std::uint32_t address,
                                      int port, const char* strName)
{
    if (!m_ptrOSCPortFactory)
        return;
    ptrPort = m_ptrOSCPortFactory->CreateOSCPort(m_IOService, this);
    // A port that fails to open traces that itself; the user learns it
    // from the log.
    if (ptrPort && !ptrPort->Init(bReceive, address, static_cast<std::uint16_t>(port), strName, false, -1))
        ReportOSCPortFailure(strName, port);
}

void CQuarnaMusic_Engine::CloseOSCPort(std::shared_ptr<IOSCPort>& ptrPort)
{
    if (!ptrPort)
        return;
    ptrPort->Destroy();
    ptrPort.reset();
}

std::uint32_t CQuarnaMusic_Engine::ParseIPv4(const char* text)
{
    // Parts as successive reads up to each ".": empty parts count, a
    // trailing "." adds none.
    const std::string strText(text ? text : "");
    std::uint32_t address = 0;
    int parts = 0;
    std::size_t start = 0;
    while (start < strText.size()) {
        std::size_t end = strText.find('.', start);
        if (end == std::string::npos)
            end = strText.size();
        const long long part = LeadingInteger(strText.substr(start, end - start).c_str());
        if (++parts > 4 || part < 0 || part > 255)
            return kInvalidAddress;
        address = (address << 8) | static_cast<std::uint32_t>(part);
        start = end + 1;
    }
    return parts == 4 ? address : kInvalidAddress;
}

int CQuarnaMusic_Engine::ParsePort(const char* text)
{
    const long long port = LeadingInteger(text ? text : "");
    return port >= kMinPort && port <= kMaxPort ? static_cast<int>(port) : -1;
}

} // namespace oem_ui_process::music_engine
