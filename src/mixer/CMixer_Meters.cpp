// The device's meter documents: the levels of its DSP modules stored with
// the strips, busses and EQ and dynamics units, and the meter tree that the
// monitor and processing screens read.

#include "mixer/CMixer.h"

#include "mixer/CBus.h"
#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CInput.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CStrips.h"
#include "mixer/IMixerEngine.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <array>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kMetersChannel = "/ravenna/monitoring_meters";
constexpr std::int32_t kMetersFirstPeerModule = 2000;
constexpr std::int32_t kMetersLastPeerModule = 2015;
constexpr std::size_t kDawStripCount = 12;
// The EQ output meter of a unit is the one of its last band's slot.
constexpr std::int32_t kLastEQBand = kEQBandCount - 1;

// The meter arrays of one module's "meters"."ins"; levels is null when the
// module reports no usable meters, clips when it reports no clips.
struct SMeterArrays {
    const JsonValue* levels = nullptr;
    const JsonValue* holds = nullptr;
    const JsonValue* clips = nullptr;
    const JsonValue* clipHolds = nullptr;
};

const JsonValue* ObjectMember(const JsonValue& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? &member->value : nullptr;
}

SMeterArrays ReadMeterArrays(const JsonValue& module)
{
    SMeterArrays arrays;
    const JsonValue* meters = ObjectMember(module, "meters");
    const JsonValue* ins = meters ? ObjectMember(*meters, "ins") : nullptr;
    if (!ins)
        return arrays;
    const JsonValue* levels = ObjectMember(*ins, "levels");
    const JsonValue* holds = ObjectMember(*ins, "levels_hold");
    if (!levels || !holds || !levels->IsArray())
        return arrays;
    arrays.levels = levels;
    arrays.holds = holds;
    const JsonValue* clips = ObjectMember(*ins, "ov_clips");
    const JsonValue* clipHolds = ObjectMember(*ins, "ov_clips_hold");
    if (clips && clipHolds && clips->IsArray()) {
        arrays.clips = clips;
        arrays.clipHolds = clipHolds;
    }
    return arrays;
}

// Entry i of an array when it is there as a number (null reads as 0); a
// device that sends something else for a meter has sent no meter.
bool ReadEntry(const JsonValue* array, std::size_t i, std::int32_t& out)
{
    if (!array || !array->IsArray() || i >= array->Size())
        return false;
    return JsonTryReadNullableInt32((*array)[static_cast<rapidjson::SizeType>(i)], out);
}

// A hold that is missing counts as 0.
std::int32_t ReadHold(const JsonValue* array, std::size_t i)
{
    std::int32_t hold = 0;
    return ReadEntry(array, i, hold) ? hold : 0;
}

std::size_t LevelCount(const SMeterArrays& arrays)
{
    return arrays.levels ? arrays.levels->Size() : 0;
}

// One channel's values of a module; bLevel false when the channel has no
// readable level, bClip false when it reports no clip.
struct SChannelMeters {
    bool bLevel = false;
    bool bClip = false;
    std::int32_t level = 0;
    std::int32_t levelHold = 0;
    std::int32_t clip = 0;
    std::int32_t clipHold = 0;
};

SChannelMeters ReadChannel(const SMeterArrays& arrays, std::size_t i)
{
    SChannelMeters channel;
    channel.bLevel = ReadEntry(arrays.levels, i, channel.level);
    if (!channel.bLevel)
        return channel;
    channel.levelHold = ReadHold(arrays.holds, i);
    channel.bClip = ReadEntry(arrays.clips, i, channel.clip);
    if (channel.bClip)
        channel.clipHold = ReadHold(arrays.clipHolds, i);
    return channel;
}

void Store(CStrip::SMeters& meters, const SChannelMeters& channel)
{
    meters.level = channel.level;
    meters.levelHold = channel.levelHold;
    if (channel.bClip) {
        meters.clip = channel.clip;
        meters.clipHold = channel.clipHold;
    }
}

void Store(CBus::SMeters& meters, std::size_t side, const SChannelMeters& channel)
{
    meters.level[side] = channel.level;
    meters.levelHold[side] = channel.levelHold;
    if (channel.bClip) {
        meters.clip[side] = channel.clip;
        meters.clipHold[side] = channel.clipHold;
    }
}

// The input types a strip of a block may have; -1 pads.
using StripTypes = std::array<std::int32_t, 3>;

bool HasType(const std::shared_ptr<CStrip>& strip, const StripTypes& types)
{
    const std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
    if (!input)
        return false;
    for (const std::int32_t type : types) {
        if (input->GetType() == type)
            return true;
    }
    return false;
}

bool HoldsEQSlot(const SEQUnit& unit, std::int32_t module, std::int32_t slot)
{
    for (int band = 0; band < kEQBandCount; ++band) {
        if (unit.moduleIds[static_cast<std::size_t>(band)] == module &&
            unit.slotIndexes[static_cast<std::size_t>(band)] == slot)
            return true;
    }
    return false;
}

bool HoldsDynamicsSlot(const SDynamicsUnit& unit, std::int32_t module, std::int32_t slot)
{
    return unit.module == module && unit.slot == slot;
}

bool HasEQUnit(const SEQUnit& unit)
{
    return unit.moduleIds[0] != -1;
}

bool HasDynamicsUnit(const SDynamicsUnit& unit)
{
    return unit.module != -1;
}

// The modules whose channels are strips of one block and, for the matrix
// modules, bus channels as well.
struct SFixedModule {
    std::int32_t id;
    int block;
    std::size_t firstStrip;
    std::size_t stripCount;
    // The bus channel (2 x bus id + side) of the module's channel 0; -1 when
    // the module feeds no bus.
    int firstBusChannel;
    std::size_t channelCount;
    StripTypes types;
};

const SFixedModule* FindFixedModule(std::int32_t id)
{
    constexpr StripTypes kReturns = {EIT_mix_return, EIT_cue_return, EIT_effect_return};
    static const SFixedModule kModules[] = {
        {53, CMixer::kBusReturnStripBlock, 0, 8, 0, 8, kReturns},
        {54, CMixer::kBusReturnStripBlock, 8, 8, 8, 8, kReturns},
        {55, CMixer::kBusReturnStripBlock, 16, 2, 16, 8, kReturns},
        {154, CMixer::kComboStripBlock, 0, 2, -1, 2, {EIT_combo, -1, -1}},
        {155, CMixer::kJackStripBlock, 0, 2, -1, 2, {EIT_jack, -1, -1}},
        {158, CMixer::kTalkStripBlock, 0, 2, -1, 2, {EIT_talk, EIT_remote_talk, -1}},
    };
    for (const SFixedModule& module : kModules) {
        if (module.id == id)
            return &module;
    }
    return nullptr;
}

JsonValue MeterArray(std::initializer_list<std::int32_t> values, MemoryPoolAllocator& allocator)
{
    JsonValue array(rapidjson::kArrayType);
    array.Reserve(static_cast<rapidjson::SizeType>(values.size()), allocator);
    for (const std::int32_t value : values)
        array.PushBack(value, allocator);
    return array;
}

// {"id", "levels": [level], "levels_hold": [hold]}
void AddUnitEntry(JsonValue& array, std::int32_t id, std::int32_t level, std::int32_t hold,
                  MemoryPoolAllocator& allocator)
{
    JsonValue entry(rapidjson::kObjectType);
    entry.AddMember("id", id, allocator);
    entry.AddMember("levels", MeterArray({level}, allocator), allocator);
    entry.AddMember("levels_hold", MeterArray({hold}, allocator), allocator);
    array.PushBack(entry, allocator);
}

JsonValue& AddArrayMember(JsonValue& object, const char* name, std::size_t capacity, MemoryPoolAllocator& allocator)
{
    JsonValue array(rapidjson::kArrayType);
    array.Reserve(static_cast<rapidjson::SizeType>(capacity), allocator);
    object.AddMember(rapidjson::StringRef(name), array, allocator);
    return object[name];
}

} // namespace

void CMixer::OnMeters(const JsonValue& document, int aes67Count)
{
    const JsonMember* value = JsonLocateMember(document, "value");
    const JsonMember* state = value ? JsonLocateMember(value->value, "state") : nullptr;
    const JsonMember* modules = state ? JsonLocateMember(state->value, "_modules") : nullptr;
    if (!modules || !modules->value.IsArray() || !m_ptrStrips || !m_ptrBusses)
        return;
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (!engine)
        return;

    for (const JsonValue& module : modules->value.GetArray()) {
        const JsonValue* id = ObjectMember(module, "id");
        std::int32_t moduleId = 0;
        if (!id || !ObjectMember(module, "meters") || !JsonTryReadInt32(*id, moduleId))
            continue;
        StoreModuleMeters(module, moduleId);
    }
    StoreIdentityMeters(modules->value, kAes67StripBlock, aes67Count > 0 ? static_cast<std::size_t>(aes67Count) : 0,
                        EIT_aes67);
    StoreIdentityMeters(modules->value, kDawStripBlock, kDawStripCount, EIT_playback);
    DeriveUnitInputMeters();

    JsonDocument changes(rapidjson::kArrayType);
    MemoryPoolAllocator& allocator = changes.GetAllocator();
    JsonValue change(rapidjson::kObjectType);
    const std::string path = engine->GetEngineRootPath() + ".music_meters";
    change.AddMember("path", JsonValue(path.c_str(), static_cast<rapidjson::SizeType>(path.size()), allocator),
                     allocator);
    JsonValue tree(rapidjson::kObjectType);
    MetersToJson(tree, allocator);
    change.AddMember("value", tree, allocator);
    changes.PushBack(change, allocator);
    engine->Publish(kMetersChannel, changes);
}

void CMixer::StoreModuleMeters(const JsonValue& module, std::int32_t id)
{
    const SMeterArrays arrays = ReadMeterArrays(module);
    if (!arrays.levels)
        return;
    const std::size_t count = LevelCount(arrays);

    if (const SFixedModule* fixed = FindFixedModule(id)) {
        for (std::size_t i = 0; i < fixed->channelCount && i < count; ++i) {
            const SChannelMeters channel = ReadChannel(arrays, i);
            if (!channel.bLevel)
                continue;
            if (i < fixed->stripCount) {
                const std::shared_ptr<CStrip> strip = BlockStrip(fixed->block, fixed->firstStrip + i);
                if (HasType(strip, fixed->types))
                    Store(strip->Meters(), channel);
            }
            if (fixed->firstBusChannel >= 0) {
                const std::size_t busChannel = static_cast<std::size_t>(fixed->firstBusChannel) + i;
                if (const std::shared_ptr<CBus> bus = m_ptrBusses->GetAt(busChannel / 2))
                    Store(bus->Meters(), busChannel % 2, channel);
            }
        }
        return;
    }

    if (id >= kMetersFirstPeerModule && id <= kMetersLastPeerModule) {
        const std::int32_t start = GetStripBlock(kPeerStripBlock);
        if (start < 0)
            return;
        const auto& strips = m_ptrStrips->GetElements();
        for (std::size_t i = 0; i < count; ++i) {
            const SChannelMeters channel = ReadChannel(arrays, i);
            if (!channel.bLevel)
                continue;
            for (std::size_t s = static_cast<std::size_t>(start); s < strips.size(); ++s) {
                const std::shared_ptr<CInput> input = strips[s]->GetInput();
                if (!input)
                    continue;
                const CPeeringIdentifier& identity = input->GetIdentity();
                if (identity.IsSet() && identity.GetModuleId() == id &&
                    identity.GetChannel() == static_cast<std::int32_t>(i)) {
                    Store(strips[s]->Meters(), channel);
                    break;
                }
            }
        }
        return;
    }

    if (id >= CDspUnitPool::kFirstEQModule && id < CDspUnitPool::kFirstEQModule + CDspUnitPool::kEQModuleCount) {
        StoreUnitMeters(*arrays.levels, *arrays.holds, id, EDspUnitKind::eq);
        return;
    }
    if (id == CDspUnitPool::kDynamicsModule)
        StoreUnitMeters(*arrays.levels, *arrays.holds, id, EDspUnitKind::dynamics);
}

void CMixer::StoreUnitMeters(const JsonValue& levels, const JsonValue& holds, std::int32_t module, EDspUnitKind kind)
{
    const bool bEQ = kind == EDspUnitKind::eq;
    const std::int32_t slotCount = bEQ ? CDspUnitPool::kEQSlotsPerModule : CDspUnitPool::kDynamicsSlotCount;
    const std::int32_t busChannels = static_cast<std::int32_t>(2 * m_ptrBusses->GetCount());
    for (std::int32_t slot = 0; slot < slotCount; ++slot) {
        if (bEQ && slot % kEQBandCount != kLastEQBand)
            continue;
        std::int32_t level = 0;
        if (!ReadEntry(&levels, static_cast<std::size_t>(slot), level))
            continue;
        const std::int32_t tag =
            bEQ ? m_dspUnits.GetEQSlotTag(module, slot) : m_dspUnits.GetDynamicsSlotTag(slot);
        if (tag < 0 || tag >= CDspUnitPool::kCrossoverTag)
            continue;

        // A tag below 100 names a bus channel (2 x bus id + side) or one of
        // the bus-return inputs, whose ids share that range: the holder whose
        // unit really sits on the slot is the one meant.
        SUnitMeters* meters = nullptr;
        if (tag < busChannels) {
            const std::shared_ptr<CBus> bus = m_ptrBusses->GetAt(static_cast<std::size_t>(tag / 2));
            const int side = tag % 2;
            if (bEQ) {
                const std::shared_ptr<CBusEQ> eq = bus ? bus->GetEQ() : nullptr;
                if (eq && HoldsEQSlot(eq->GetDspUnit(side), module, slot))
                    meters = &eq->Meters()[static_cast<std::size_t>(side)];
            } else {
                const std::shared_ptr<CBusDynamics> dynamics = bus ? bus->GetDynamics() : nullptr;
                if (dynamics && HoldsDynamicsSlot(dynamics->GetDspUnit(side), module, slot))
                    meters = &dynamics->Meters()[static_cast<std::size_t>(side)];
            }
        }
        if (!meters) {
            const std::shared_ptr<CStrip> strip = m_ptrStrips->Find(tag);
            const std::shared_ptr<CInput> input = strip ? strip->GetInput() : nullptr;
            if (bEQ) {
                const std::shared_ptr<CInputEQ> eq = input ? input->GetEQ() : nullptr;
                if (eq && HoldsEQSlot(eq->GetDspUnit(), module, slot))
                    meters = &eq->Meters();
            } else {
                const std::shared_ptr<CInputDynamics> dynamics = input ? input->GetDynamics() : nullptr;
                if (dynamics && HoldsDynamicsSlot(dynamics->GetDspUnit(), module, slot))
                    meters = &dynamics->Meters();
            }
        }
        if (!meters)
            continue;
        meters->outLevel = level;
        meters->outHold = ReadHold(&holds, static_cast<std::size_t>(slot));
    }
}

void CMixer::StoreIdentityMeters(const JsonValue& modules, int block, std::size_t count, std::int32_t type)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<CStrip> strip = BlockStrip(block, i);
        if (!HasType(strip, {type, -1, -1}))
            continue;
        const CPeeringIdentifier& identity = strip->GetInput()->GetIdentity();
        const std::int32_t moduleId = identity.GetModuleId();
        if (moduleId == -1) {
            strip->Meters() = CStrip::SMeters();
            continue;
        }
        if (identity.GetChannel() < 0)
            continue;
        for (const JsonValue& module : modules.GetArray()) {
            const JsonValue* id = ObjectMember(module, "id");
            std::int32_t candidate = 0;
            if (!id || !JsonTryReadInt32(*id, candidate) || candidate != moduleId)
                continue;
            const SChannelMeters channel =
                ReadChannel(ReadMeterArrays(module), static_cast<std::size_t>(identity.GetChannel()));
            if (channel.bLevel)
                Store(strip->Meters(), channel);
            break;
        }
    }
}

void CMixer::DeriveUnitInputMeters()
{
    for (const std::shared_ptr<CStrip>& strip : m_ptrStrips->GetElements()) {
        const std::shared_ptr<CInput> input = strip->GetInput();
        if (!input)
            continue;
        const CStrip::SMeters& level = strip->Meters();
        const std::shared_ptr<CInputEQ> eq = input->GetEQ();
        const bool bEQ = eq && HasEQUnit(eq->GetDspUnit());
        if (bEQ) {
            eq->Meters().inLevel = level.level;
            eq->Meters().inHold = level.levelHold;
        }
        const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics();
        if (dynamics && HasDynamicsUnit(dynamics->GetDspUnit())) {
            dynamics->Meters().inLevel = bEQ ? eq->Meters().outLevel : level.level;
            dynamics->Meters().inHold = bEQ ? eq->Meters().outHold : level.levelHold;
        }
    }
    for (const std::shared_ptr<CBus>& bus : m_ptrBusses->GetElements()) {
        const CBus::SMeters& level = bus->Meters();
        const std::shared_ptr<CBusEQ> eq = bus->GetEQ();
        const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics();
        for (std::size_t side = 0; side < 2; ++side) {
            const int k = static_cast<int>(side);
            const bool bEQ = eq && HasEQUnit(eq->GetDspUnit(k));
            if (bEQ) {
                eq->Meters()[side].inLevel = level.level[side];
                eq->Meters()[side].inHold = level.levelHold[side];
            }
            if (dynamics && HasDynamicsUnit(dynamics->GetDspUnit(k))) {
                dynamics->Meters()[side].inLevel = bEQ ? eq->Meters()[side].outLevel : level.level[side];
                dynamics->Meters()[side].inHold = bEQ ? eq->Meters()[side].outHold : level.levelHold[side];
            }
        }
    }
}

void CMixer::MetersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    if (!m_ptrStrips || !m_ptrBusses)
        return;
    const auto& strips = m_ptrStrips->GetElements();
    const auto& busses = m_ptrBusses->GetElements();

    JsonValue& stripArray = AddArrayMember(object, "strips", strips.size(), allocator);
    for (const std::shared_ptr<CStrip>& strip : strips) {
        const CStrip::SMeters& m = strip->Meters();
        JsonValue entry(rapidjson::kObjectType);
        entry.AddMember("id", strip->GetId(), allocator);
        entry.AddMember("levels", MeterArray({m.level}, allocator), allocator);
        entry.AddMember("levels_hold", MeterArray({m.levelHold}, allocator), allocator);
        entry.AddMember("ov_clips", MeterArray({m.clip}, allocator), allocator);
        entry.AddMember("ov_clips_hold", MeterArray({m.clipHold}, allocator), allocator);
        stripArray.PushBack(entry, allocator);
    }

    JsonValue& busArray = AddArrayMember(object, "busses", busses.size(), allocator);
    for (const std::shared_ptr<CBus>& bus : busses) {
        const CBus::SMeters& m = bus->Meters();
        JsonValue entry(rapidjson::kObjectType);
        entry.AddMember("id", bus->GetId(), allocator);
        entry.AddMember("levels", MeterArray({m.level[0], m.level[1]}, allocator), allocator);
        entry.AddMember("levels_hold", MeterArray({m.levelHold[0], m.levelHold[1]}, allocator), allocator);
        entry.AddMember("ov_clips", MeterArray({m.clip[0], m.clip[1]}, allocator), allocator);
        entry.AddMember("ov_clips_hold", MeterArray({m.clipHold[0], m.clipHold[1]}, allocator), allocator);
        busArray.PushBack(entry, allocator);
    }

    // The unit lists: inputs in strips order, then bus channels; "in" and
    // "out" of a kind list the same holders.
    struct SUnitEntry {
        std::int32_t id;
        const SUnitMeters* meters;
    };
    std::vector<SUnitEntry> eqs;
    std::vector<SUnitEntry> dynamics;
    for (const std::shared_ptr<CStrip>& strip : strips) {
        const std::shared_ptr<CInput> input = strip->GetInput();
        if (!input)
            continue;
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ(); eq && HasEQUnit(eq->GetDspUnit()))
            eqs.push_back({input->GetId(), &eq->Meters()});
        if (const std::shared_ptr<CInputDynamics> dyn = input->GetDynamics(); dyn && HasDynamicsUnit(dyn->GetDspUnit()))
            dynamics.push_back({input->GetId(), &dyn->Meters()});
    }
    for (const std::shared_ptr<CBus>& bus : busses) {
        const std::shared_ptr<CBusEQ> eq = bus->GetEQ();
        const std::shared_ptr<CBusDynamics> dyn = bus->GetDynamics();
        for (int k = 0; k < 2; ++k) {
            const std::int32_t id = 2 * bus->GetId() + k;
            if (eq && HasEQUnit(eq->GetDspUnit(k)))
                eqs.push_back({id, &eq->Meters()[static_cast<std::size_t>(k)]});
            if (dyn && HasDynamicsUnit(dyn->GetDspUnit(k)))
                dynamics.push_back({id, &dyn->Meters()[static_cast<std::size_t>(k)]});
        }
    }
    for (const auto& [name, list, bIn] : {std::make_tuple("eq_in", &eqs, true), std::make_tuple("eq_out", &eqs, false),
                                         std::make_tuple("dyn_in", &dynamics, true),
                                         std::make_tuple("dyn_out", &dynamics, false)}) {
        JsonValue& array = AddArrayMember(object, name, list->size(), allocator);
        for (const SUnitEntry& unit : *list) {
            AddUnitEntry(array, unit.id, bIn ? unit.meters->inLevel : unit.meters->outLevel,
                         bIn ? unit.meters->inHold : unit.meters->outHold, allocator);
        }
    }
}

} // namespace oem_ui_process::music_engine
