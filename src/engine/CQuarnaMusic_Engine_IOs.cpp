// The engine's IO description: the IO groups it declares to the device, the
// cached IOs document the device asks for, and the device's connections to
// those groups.

#include "engine/CQuarnaMusic_Engine.h"
#include "engine/EngineChange.h"

#include "devicelink/LogJsonValue.h"
#include "engine/EngineIOGroups.h"
#include "engine/RavennaInputs.h"
#include "mixer/CAudioPaths.h"
#include "mixer/CMixer.h"

#include "json/ChangeDocument.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <atomic>
#include <utility>
#include <vector>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kHierarchyColor = "#ff8888|#ff8888";
constexpr unsigned kChannelNameCapacity = 64;

// One side of a connection. A missing or mistyped member reads -1; a group
// text that is no decimal number is flagged, so that the connection can be
// left out as a whole.
struct SEndpoint {
    std::int32_t group = -1;
    std::int32_t channel = -1;
    bool bMalformedGroup = false;
};

SEndpoint ReadEndpoint(const JsonValue& connection, const char* side)
{
    SEndpoint endpoint;
    const JsonMember* member = JsonLocateMember(connection, side);
    if (!member || !member->value.IsObject())
        return endpoint;
    if (const JsonMember* group = JsonLocateMember(member->value, "io_group_id"); group && group->value.IsString())
        endpoint.bMalformedGroup = !ParseIOGroupId(JsonReadString(group->value), endpoint.group);
    if (const JsonMember* channel = JsonLocateMember(member->value, "channel_id"); channel && channel->value.IsInt())
        endpoint.channel = JsonReadInt32(channel->value);
    return endpoint;
}

std::int32_t ReadDelay(const JsonValue& connection)
{
    const JsonMember* delay = connection.IsObject() ? JsonLocateMember(connection, "delay") : nullptr;
    return delay && delay->value.IsInt() ? JsonReadInt32(delay->value) : 0;
}

struct SConnectionKey {
    SEndpoint in;
    SEndpoint out;
    std::int32_t delay = 0;

    bool operator==(const SConnectionKey& other) const
    {
        return in.group == other.in.group && in.channel == other.in.channel && out.group == other.out.group &&
               out.channel == other.out.channel && delay == other.delay;
    }
};

SConnectionKey ReadConnectionKey(const JsonValue& connection)
{
    return {ReadEndpoint(connection, "in"), ReadEndpoint(connection, "out"), ReadDelay(connection)};
}

bool IsFirstMatrixModule(std::int32_t group)
{
    for (const std::int32_t module : GetFirstMatrixModuleIds()) {
        if (module == group)
            return true;
    }
    return false;
}

void AddChannels(JsonValue& channels, int count, bool bStereo, MemoryPoolAllocator& allocator)
{
    channels.Reserve(static_cast<rapidjson::SizeType>(count), allocator);
    for (int i = 0; i < count; ++i) {
        JsonValue channel(rapidjson::kObjectType);
        JsonAddIntMember(channel, "id", i, allocator);
        const std::string name = bStereo ? (i == 0 ? "L" : "R") : std::to_string(i + 1);
        JsonAddStringMember(channel, "name", name, allocator, kChannelNameCapacity);
        JsonValue& state = JsonGetOrAddMember(channel, "state", allocator).SetObject();
        JsonAddIntMember(state, "_status", 1, allocator);
        JsonAddIntMember(state, "audio_data_format", 0, allocator);
        channels.PushBack(channel, allocator);
    }
}

// One group object. The hierarchy members are named from the device's side:
// "outs_*" for groups the device routes into (DAW playback, AES67), "ins_*"
// for the bus outputs it routes from.
void AddGroup(JsonValue& groups, const std::string& name, int id, bool bDestination, const char* hierarchy,
              int channels, bool bStereo, MemoryPoolAllocator& allocator)
{
    JsonValue group(rapidjson::kObjectType);
    JsonAddStringMember(group, "name", name, allocator);
    JsonAddStringMember(group, "id", std::to_string(id), allocator);
    JsonAddStringMember(group, "type", "processor", allocator);
    JsonAddStringMember(group, bDestination ? "outs_hierarchy" : "ins_hierarchy", hierarchy, allocator);
    JsonAddStringMember(group, bDestination ? "outs_hierarchy_color" : "ins_hierarchy_color", kHierarchyColor,
                        allocator);
    JsonValue& ins = JsonGetOrAddMember(group, "ins", allocator).SetArray();
    JsonValue& outs = JsonGetOrAddMember(group, "outs", allocator).SetArray();
    AddChannels(bDestination ? outs : ins, channels, bStereo, allocator);
    groups.PushBack(group, allocator);
}

} // namespace

void CQuarnaMusic_Engine::BuildIOHierarchy()
{
    const int nAes67 = g_nActiveRavennaInputs.load();
    const SharedJsonDocument ptrjsIOs = NewChangeList();
    if (!ptrjsIOs)
        return;
    MemoryPoolAllocator& allocator = ptrjsIOs->GetAllocator();
    ptrjsIOs->Reserve(kDawPlaybackGroupCount + kBusOutputGroupCount + (nAes67 > 0 ? 1 : 0), allocator);

    for (int i = 0; i < kDawPlaybackGroupCount; ++i)
        AddGroup(*ptrjsIOs, GetDawPlaybackName(i), kDawPlaybackGroupFirst + i, true, "DAW Playback", 2, true,
                 allocator);
    if (nAes67 > 0)
        AddGroup(*ptrjsIOs, "Generic AES67", kAes67Group, true, "Additional Inputs", nAes67, false, allocator);
    for (int j = 0; j < kBusOutputGroupCount; ++j)
        AddGroup(*ptrjsIOs, GetBusOutputName(j), kBusOutputGroupFirst + j, false, "Busses Outputs", 2, true,
                 allocator);

    // The device link's thread copies the handle without the engine lock;
    // the old document lives on with whoever still holds it.
    std::atomic_store(&m_ptrjsIOs, std::move(ptrjsIOs));
}

void CQuarnaMusic_Engine::SendIOGroups()
{
    JsonDocument declaration(rapidjson::kObjectType);
    MemoryPoolAllocator& allocator = declaration.GetAllocator();
    JsonValue& ins = JsonGetOrAddMember(declaration, "in_groups_id", allocator).SetArray();
    for (int i = 0; i < kDawPlaybackGroupCount; ++i)
        ins.PushBack(kDawPlaybackGroupFirst + i, allocator);
    if (g_nActiveRavennaInputs.load() > 0)
        ins.PushBack(kAes67Group, allocator);
    JsonValue& outs = JsonGetOrAddMember(declaration, "out_groups_id", allocator).SetArray();
    for (int j = 0; j < kBusOutputGroupCount; ++j)
        outs.PushBack(kBusOutputGroupFirst + j, allocator);
    JsonGetOrAddMember(declaration, "out_exclusive_groups_id", allocator).SetArray();
    JsonAddIntMember(declaration, "active_exclusive_group_id", -1, allocator);
    SetOnDevice("$.actions.set_engine_ios_info", declaration);
}

bool CQuarnaMusic_Engine::slotEngine_GetIOs(const SharedJsonDocument& ptrjsConfig)
{
    const SharedJsonDocument ptrjsIOs = std::atomic_load(&m_ptrjsIOs);
    if (ptrjsIOs && ptrjsConfig)
        JsonCopyFrom(*ptrjsConfig, *ptrjsIOs, ptrjsConfig->GetAllocator());
    return true;
}

void CQuarnaMusic_Engine::CollectMatrixDawConnections(const JsonValue& connections, JsonValue& target,
                                                      MemoryPoolAllocator& allocator)
{
    if (!connections.IsArray())
        return;
    for (const JsonValue& connection : connections.GetArray()) {
        const SEndpoint out = ReadEndpoint(connection, "out");
        if (!IsFirstMatrixModule(out.group) || out.channel < kMatrixDawChannelFirst ||
            out.channel >= kMatrixDawChannelFirst + kMatrixDawChannelCount)
            continue;
        JsonValue copy;
        JsonCopyFrom(copy, connection, allocator);
        target.PushBack(copy, allocator);
    }
}

bool CQuarnaMusic_Engine::FindConnection(const JsonValue& connection, JsonValue& list, bool bRemove)
{
    if (!list.IsArray())
        return false;
    const SConnectionKey wanted = ReadConnectionKey(connection);
    for (auto it = list.Begin(); it != list.End(); ++it) {
        if (!(ReadConnectionKey(*it) == wanted))
            continue;
        if (bRemove)
            list.Erase(it);
        return true;
    }
    return false;
}

void CQuarnaMusic_Engine::MakeConnection(JsonValue& target, MemoryPoolAllocator& allocator,
                                         const std::string& strSourceGroup, int iSourceChannel,
                                         const std::string& strDestinationGroup, int iDestinationChannel,
                                         int iDelay)
{
    target.SetObject();
    JsonValue& in = JsonGetOrAddMember(target, "in", allocator).SetObject();
    JsonAddStringMember(in, "io_group_id", strSourceGroup, allocator);
    JsonAddIntMember(in, "channel_id", iSourceChannel, allocator);
    JsonValue& out = JsonGetOrAddMember(target, "out", allocator).SetObject();
    JsonAddStringMember(out, "io_group_id", strDestinationGroup, allocator);
    JsonAddIntMember(out, "channel_id", iDestinationChannel, allocator);
    if (iDelay != 0)
        JsonAddIntMember(target, "delay", iDelay, allocator);
    JsonAddBoolMember(target, "engine_private", true, allocator);
}

void CQuarnaMusic_Engine::ApplyConnections(const JsonValue& connections)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);

    using SourcePair = std::pair<std::int32_t, std::int32_t>; // source channel, source group
    const int nAes67 = g_nActiveRavennaInputs.load();
    std::vector<SourcePair> dawSources(kMatrixDawChannelCount, SourcePair(-1, -1));
    std::vector<SourcePair> aes67Sources(static_cast<std::size_t>(nAes67 > 0 ? nAes67 : 0), SourcePair(-1, -1));
    std::vector<std::vector<CAudioPaths::DeviceConnection>> busOutputs(CAudioPaths::kBusChannelCount);

    JsonDocument lists(rapidjson::kObjectType);
    MemoryPoolAllocator& allocator = lists.GetAllocator();
    JsonValue toDelete(rapidjson::kArrayType);
    JsonValue toCreate(rapidjson::kArrayType);
    CollectMatrixDawConnections(connections, toDelete, allocator);

    if (connections.IsArray()) {
        for (const JsonValue& connection : connections.GetArray()) {
            const SEndpoint in = ReadEndpoint(connection, "in");
            const SEndpoint out = ReadEndpoint(connection, "out");
            // A group that is no number cannot be told from a real one: the
            // connection is left out rather than entered under a wrong id.
            if (in.bMalformedGroup || out.bMalformedGroup) {
                TRACE(4, "connection with an unreadable io_group_id skipped\n");
                continue;
            }
            const std::int32_t g = out.group;
            const std::int32_t k = out.channel;
            if (g >= kDawPlaybackGroupFirst && g < kDawPlaybackGroupFirst + kDawPlaybackGroupCount &&
                (k == 0 || k == 1)) {
                const int index = 2 * (g - kDawPlaybackGroupFirst) + k;
                dawSources[static_cast<std::size_t>(index)] = SourcePair(in.channel, in.group);
                for (const std::int32_t module : GetFirstMatrixModuleIds()) {
                    JsonValue desired;
                    MakeConnection(desired, allocator, std::to_string(in.group), in.channel, std::to_string(module),
                                   kMatrixDawChannelFirst + index, 0);
                    if (!FindConnection(desired, toDelete, true))
                        toCreate.PushBack(desired, allocator);
                }
            }
            if (nAes67 > 0 && g == kAes67Group) {
                if (k >= 0 && k < nAes67)
                    aes67Sources[static_cast<std::size_t>(k)] = SourcePair(in.channel, in.group);
            } else if (in.group >= kBusOutputGroupFirst && in.group < kBusOutputGroupFirst + kBusOutputGroupCount &&
                       (in.channel == 0 || in.channel == 1)) {
                busOutputs[static_cast<std::size_t>(2 * (in.group - kBusOutputGroupFirst) + in.channel)].emplace_back(
                    k, g);
            }
        }
    }

    if (m_ptrMixer) {
        m_ptrMixer->SetDawConnections(dawSources);
        m_ptrMixer->SetAes67Connections(aes67Sources);
        if (m_ptrMixer->GetAudioPaths().UpdateBusConnections(busOutputs)) {
            for (const int key : {1, 2, 3, 4})
                UpdateKeyLED(key, false);
        }
    }

    // Deleting first keeps a stale connection from ever standing beside its
    // replacement; the device's next list lets the creation follow.
    if (!toDelete.Empty()) {
        TRACE(6, "$.actions.delete_connections (%d)\n", static_cast<int>(toDelete.Size()));
        LogJsonValue(6, "Mixer: jsConnectionsToDelete", toDelete);
        SetOnDevice("$.actions.delete_connections", toDelete);
    } else if (!toCreate.Empty()) {
        SetOnDevice("$.actions.create_connections", toCreate);
    }
}

} // namespace oem_ui_process::music_engine
