// The device's traffic with the engine: its "set", status and meter
// documents, commands and queries, the requests for the engine's tree, and
// the one-second tick.

#include "engine/CQuarnaMusic_Engine.h"

#include "actuators/CQuarna_Trigger.h"
#include "actuators/CQuarna_remote_hardware_event.h"
#include "engine/CQuarnaSettings.h"
#include "engine/EngineChange.h"
#include "engine/RavennaInputs.h"
#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"
#include "mixer/COutputs.h"
#include "mixer/CStrips.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <string>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kDeviceSettingsChannel = "/ravenna/settings";
// The configuration request names the tree by this text whatever root the
// device link uses.
constexpr const char* kConfigPath = "$._oem_ui_process_engine";
constexpr std::int32_t kFirstPeerModule = 2000;
constexpr std::int32_t kLastPeerModule = 2015;
constexpr std::int32_t kPeeringConnected = 1;
constexpr std::int32_t kPeeringReceiving = 4;

// The value of a device "set" document at `wanted`: the change itself when
// its path is `wanted`, or what it holds there when it is an enclosing
// object (the whole tree at "$").
const JsonValue* FindInChange(const JsonValue& change, const char* wanted)
{
    if (!change.IsObject())
        return nullptr;
    const JsonMember* path = JsonLocateMember(change, "path");
    const JsonMember* value = JsonLocateMember(change, "value");
    if (!path || !value || !path->value.IsString())
        return nullptr;
    return JsonPathFind(JsonReadString(path->value), &value->value, wanted);
}

// The peering code of a peer module's status, false (with the console notes
// of the member lookups) when the module lacks "state", "peering" or "code".
bool ReadPeeringCode(const JsonValue& module, std::int32_t& code)
{
    const JsonMember* state = JsonLocateMember(module, "state");
    const JsonMember* peering = state ? JsonLocateMember(state->value, "peering") : nullptr;
    const JsonMember* member = peering ? JsonLocateMember(peering->value, "code") : nullptr;
    if (!member)
        return false;
    // Null reads as 0; a code of another type is no code that connects.
    code = JsonReadInt32(member->value);
    return true;
}

} // namespace

void CQuarnaMusic_Engine::slotSet(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    if (m_ptrSettings)
        m_ptrSettings->OnSet(ptrjsDocument);
    if (m_ptrRemoteHardwareEvent)
        m_ptrRemoteHardwareEvent->onSet(ptrjsDocument);
    if (const JsonValue* ios = FindInChange(*ptrjsDocument, "$.ios"); ios && m_ptrMixer)
        m_ptrMixer->SetDeviceIOs(*ios);
    if (const JsonValue* connections = FindInChange(*ptrjsDocument, "$._connections")) {
        // Anything but a list would read as "no connections at all" and make
        // the engine rewire the device from scratch.
        if (connections->IsArray())
            ApplyConnections(*connections);
        else
            TRACE(4, "$._connections is not a list; ignored\n");
    }
    // The device publishes its whole tree after a load; its IOs may have
    // changed the strips themselves.
    const JsonMember* path = ptrjsDocument->IsObject() ? JsonLocateMember(*ptrjsDocument, "path") : nullptr;
    if (path && path->value.IsString() && JsonReadString(path->value) == "$") {
        m_bDeviceTreeTaken = true;
        if (const auto ptrLink = GetDeviceIPC())
            ptrLink->AnnounceEngineStateReplaced();
    }
}

void CQuarnaMusic_Engine::slotStatus(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    if (m_ptrSettings)
        m_ptrSettings->UpdateTemperature(ptrjsDocument);
    if (m_ptrRemoteHardwareEvent)
        m_ptrRemoteHardwareEvent->onStatus(ptrjsDocument);

    const SharedJsonDocument ptrjsChanges = NewChangeList();
    if (!ptrjsChanges)
        return;
    MemoryPoolAllocator& allocator = ptrjsChanges->GetAllocator();
    const std::string& strRoot = GetEngineRootPath();

    const JsonMember* value = JsonLocateMember(*ptrjsDocument, "value");
    const JsonMember* modules = value ? JsonLocateMember(value->value, "_modules") : nullptr;
    const std::shared_ptr<CStrips> strips = m_ptrMixer ? m_ptrMixer->GetStrips() : nullptr;
    const std::shared_ptr<COutputs> outputs = m_ptrMixer ? m_ptrMixer->GetOutputs() : nullptr;
    if (modules && modules->value.IsArray() && strips && outputs) {
        for (const JsonValue& module : modules->value.GetArray()) {
            if (!module.IsObject())
                continue;
            const JsonMember* idMember = JsonLocateMember(module, "id");
            std::int32_t id = 0;
            if (!idMember || !JsonTryReadInt32(idMember->value, id) || id < kFirstPeerModule ||
                id > kLastPeerModule)
                continue;
            std::int32_t code = 0;
            if (!ReadPeeringCode(module, code))
                continue;

            // An input is connected only while audio arrives; an output as
            // soon as the peering stands.
            const std::int32_t inputState = code == kPeeringReceiving ? 1 : 0;
            for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
                const std::shared_ptr<CInput> input = strip->GetInput();
                if (!input || input->GetIdentity().GetModuleId() != id ||
                    input->GetIdentity().GetConnectionState() == inputState)
                    continue;
                input->GetIdentity().SetConnectionState(inputState);
                JsonValue change(rapidjson::kObjectType);
                JsonAddIntMember(change, "id", input->GetId(), allocator);
                JsonAddBoolMember(change, "peered", input->GetIdentity().GetModuleId() != -1, allocator);
                JsonAddIntMember(change, "connection_state", inputState, allocator);
                AppendCopiedChange(ptrjsChanges,
                                   strRoot + ".music.mixer.inputs[?(@.id==" + std::to_string(input->GetId()) + ")][0]",
                                   change);
            }

            const std::int32_t outputState = code == kPeeringConnected || code == kPeeringReceiving ? 1 : 0;
            for (const std::shared_ptr<COutput>& output : outputs->GetElements()) {
                if (output->GetIdentity().GetModuleId() != id ||
                    output->GetIdentity().GetConnectionState() == outputState)
                    continue;
                output->GetIdentity().SetConnectionState(outputState);
                JsonValue change(rapidjson::kObjectType);
                JsonAddIntMember(change, "id", output->GetId(), allocator);
                JsonAddIntMember(change, "peered_connection_state", outputState, allocator);
                AppendCopiedChange(ptrjsChanges,
                                   strRoot + ".music.mixer.outputs[?(@.id==" + std::to_string(output->GetId()) +
                                       ")][0]",
                                   change);
            }
        }
    }
    // Published also when empty: the screens take it as the status beat.
    GetDeviceIPC()->Publish(kDeviceSettingsChannel, ptrjsChanges);
}

void CQuarnaMusic_Engine::slotMeters(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    if (m_ptrMixer)
        m_ptrMixer->OnMeters(*ptrjsDocument, g_nActiveRavennaInputs.load());
}

void CQuarnaMusic_Engine::slotEngine_SendCommand(const std::string& strCommand)
{
    if (strCommand == "update")
        PublishState();
}

bool CQuarnaMusic_Engine::slotEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    if (strQuery == "get_config" && ptrjsAnswer) {
        ptrjsAnswer->SetObject();
        ToJson(false, *ptrjsAnswer, ptrjsAnswer->GetAllocator());
    }
    return true;
}

bool CQuarnaMusic_Engine::slotEngine_GetConfig(const SharedJsonDocument& ptrjsConfig)
{
    if (!ptrjsConfig)
        return false;
    MemoryPoolAllocator& allocator = ptrjsConfig->GetAllocator();
    ptrjsConfig->SetObject();
    JsonAddStringMember(*ptrjsConfig, "path", kConfigPath, allocator);
    JsonValue& tree = JsonGetOrAddMember(*ptrjsConfig, "value", allocator).SetObject();
    ToJson(false, tree, allocator);
    return true;
}

void CQuarnaMusic_Engine::slotTimeout()
{
    const SharedJsonDocument ptrjsChanges = NewChangeList();
    if (!ptrjsChanges)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
        if (m_ptrSettings)
            m_ptrSettings->Tick(ptrjsChanges);
        if (m_ptrRemoteHardwareEvent)
            m_ptrRemoteHardwareEvent->AppendPeriodicChanges(ptrjsChanges);
    }
    if (!ptrjsChanges->Empty())
        GetDeviceIPC()->Publish(kDeviceSettingsChannel, ptrjsChanges);

    m_bBlinkState = !m_bBlinkState;
    if (!m_pTriggers)
        return;
    for (auto it = m_pTriggers->cbegin(); it != m_pTriggers->cend(); ++it) {
        if (it.value())
            it.value()->slotBlinkPulse(m_bBlinkState);
    }
}

} // namespace oem_ui_process::music_engine
