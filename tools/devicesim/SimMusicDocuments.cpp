#include "SimMusicDocuments.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

using rapidjson::StringRef;

constexpr int kFirstPeer = 2000;
constexpr int kLastPeer = 2015;
// The device's metering module, which reports the meters of all the others.
constexpr const char* kMeterModulePath = "$._modules[?(@.id==3)][0]";

struct FixedModule {
    int id;
    int channels;
};

// The DSP modules that report meters, with their channel or slot counts;
// the device's IO modules are taken from the tree.
constexpr FixedModule kFixedModules[] = {
    {53, 8}, {54, 8}, {55, 8}, {154, 2}, {155, 2}, {158, 1}, {40, 28}, {41, 28}, {42, 28}, {70, 48},
};

constexpr std::uint64_t kSweepDocuments = 120;
constexpr double kSweepFloorDb = -60.0;
constexpr double kFullScale = 65535.0;

struct SimMeterChannels {
    int ins = 0;
    int outs = 0;
};

// One channel's level in dB for this document: a triangle from the floor
// to the top of the sweep and back, each channel at its own phase.
double SimSweepDb(std::uint64_t sequence, std::uint64_t channelKey)
{
    const std::uint64_t step = sequence + channelKey * 17;
    const std::uint64_t position = step % kSweepDocuments;
    const double half = kSweepDocuments / 2.0;
    const double rise = position < kSweepDocuments / 2 ? position / half : (kSweepDocuments - position) / half;
    // Every fourth sweep of a channel goes up to full scale.
    const double topDb = (step / kSweepDocuments) % 4 == 0 ? 0.0 : -6.0;
    return kSweepFloorDb + (topDb - kSweepFloorDb) * rise;
}

int SimLinearLevel(double db)
{
    return static_cast<int>(std::lround(kFullScale * std::pow(10.0, db / 20.0)));
}

JsonValue SimModuleMeters(int moduleId, int channels, int direction, std::uint64_t sequence, MemoryPoolAllocator& allocator)
{
    JsonValue levels(rapidjson::kArrayType);
    JsonValue holds(rapidjson::kArrayType);
    JsonValue clips(rapidjson::kArrayType);
    JsonValue clipHolds(rapidjson::kArrayType);
    for (JsonValue* array : {&levels, &holds, &clips, &clipHolds})
        array->Reserve(static_cast<rapidjson::SizeType>(channels), allocator);
    for (int i = 0; i < channels; ++i) {
        const auto key = static_cast<std::uint64_t>(moduleId) * 5 + static_cast<std::uint64_t>(direction) * 3 +
                         static_cast<std::uint64_t>(i);
        const double db = SimSweepDb(sequence, key);
        // The hold stands at the top of the sweep until the next one.
        const double holdDb = std::max(db, SimSweepDb(sequence + kSweepDocuments / 2, key));
        const int clip = db > -0.5 ? 3 : 0;
        levels.PushBack(JsonValue(SimLinearLevel(db)), allocator);
        holds.PushBack(JsonValue(SimLinearLevel(holdDb)), allocator);
        clips.PushBack(JsonValue(clip), allocator);
        clipHolds.PushBack(JsonValue(holdDb > -0.5 ? 3 : 0), allocator);
    }
    JsonValue meters(rapidjson::kObjectType);
    meters.AddMember(StringRef("levels"), levels, allocator);
    meters.AddMember(StringRef("levels_hold"), holds, allocator);
    meters.AddMember(StringRef("ov_clips"), clips, allocator);
    meters.AddMember(StringRef("ov_clips_hold"), clipHolds, allocator);
    return meters;
}

int ModuleId(const JsonValue& group)
{
    const JsonMember* member = JsonLocateMember(group, "id");
    if (!member)
        return -1;
    const JsonValue& id = member->value;
    int value = -1;
    if (id.IsString()) {
        try {
            value = std::stoi(JsonReadStdString(id));
        } catch (...) {
            return -1;
        }
    } else {
        JsonTryReadInt32(id, value);
    }
    return value;
}

// A member of an object, null when the value is no object or lacks it; the
// JSON layer's own lookups would warn at every meter document.
const JsonValue* SimObjectMember(const JsonValue* object, const char* name)
{
    if (!object || !object->IsObject())
        return nullptr;
    const JsonMember* member = JsonLocateMember(*object, name);
    return member ? &member->value : nullptr;
}

int SimChannelCount(const JsonValue* info, const char* name)
{
    const JsonValue* count = SimObjectMember(info, name);
    int value = 0;
    if (count)
        JsonTryReadInt32(*count, value);
    return std::max(value, 0);
}

} // namespace

SharedJsonDocument SimMeterDocument(const SimDeviceTree& tree, std::uint64_t sequence)
{
    std::map<int, SimMeterChannels> channels;
    for (const FixedModule& module : kFixedModules)
        channels[module.id].ins = module.channels;
    if (const SharedJsonDocument modules = tree.SnapshotAt("$._modules"); modules && modules->IsArray()) {
        for (const JsonValue& module : modules->GetArray()) {
            const JsonValue* info = SimObjectMember(SimObjectMember(&module, "state"), "ios_info");
            if (!info)
                continue;
            const SimMeterChannels counts{SimChannelCount(info, "current_nb_inputs"),
                                       SimChannelCount(info, "current_nb_outputs")};
            if (counts.ins > 0 || counts.outs > 0)
                channels[ModuleId(module)] = counts;
        }
    }
    if (const SharedJsonDocument ios = tree.SnapshotAt("$.ios"); ios && ios->IsArray()) {
        for (const JsonValue& group : ios->GetArray()) {
            const int id = ModuleId(group);
            const JsonValue* ins = SimObjectMember(&group, "ins");
            if (id >= kFirstPeer && id <= kLastPeer && ins && ins->IsArray() && !ins->Empty())
                channels[id].ins = static_cast<int>(ins->Size());
        }
    }

    SharedJsonDocument document = NewJsonDocument();
    MemoryPoolAllocator& allocator = document->GetAllocator();
    JsonValue modules(rapidjson::kArrayType);
    for (const auto& [id, counts] : channels) {
        if (id < 0)
            continue;
        JsonValue meters(rapidjson::kObjectType);
        if (counts.ins > 0)
            meters.AddMember(StringRef("ins"), SimModuleMeters(id, counts.ins, 0, sequence, allocator), allocator);
        if (counts.outs > 0)
            meters.AddMember(StringRef("outs"), SimModuleMeters(id, counts.outs, 1, sequence, allocator), allocator);
        JsonValue module(rapidjson::kObjectType);
        module.AddMember(StringRef("id"), JsonValue(id), allocator);
        module.AddMember(StringRef("meters"), meters, allocator);
        modules.PushBack(module, allocator);
    }
    JsonValue state(rapidjson::kObjectType);
    state.AddMember(StringRef("_modules"), modules, allocator);
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(StringRef("state"), state, allocator);
    document->SetObject();
    document->AddMember(StringRef("path"), StringRef(kMeterModulePath), allocator);
    document->AddMember(StringRef("value"), value, allocator);
    return document;
}

SharedJsonDocument SimStatusDocument(std::uint64_t sequence)
{
    SharedJsonDocument document = NewJsonDocument();
    MemoryPoolAllocator& allocator = document->GetAllocator();
    JsonValue modules(rapidjson::kArrayType);
    {
        JsonValue state(rapidjson::kObjectType);
        state.AddMember(StringRef("temperature"), JsonValue(40 + static_cast<int>(sequence % 10)), allocator);
        JsonValue module(rapidjson::kObjectType);
        module.AddMember(StringRef("id"), JsonValue(0), allocator);
        module.AddMember(StringRef("state"), state, allocator);
        modules.PushBack(module, allocator);
    }
    for (int id = kFirstPeer; id <= kLastPeer; ++id) {
        JsonValue peering(rapidjson::kObjectType);
        peering.AddMember(StringRef("code"), JsonValue(static_cast<int>((sequence + static_cast<unsigned>(id)) % 7)),
                          allocator);
        JsonValue state(rapidjson::kObjectType);
        state.AddMember(StringRef("peering"), peering, allocator);
        JsonValue module(rapidjson::kObjectType);
        module.AddMember(StringRef("id"), JsonValue(id), allocator);
        module.AddMember(StringRef("state"), state, allocator);
        modules.PushBack(module, allocator);
    }
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(StringRef("_modules"), modules, allocator);
    document->SetObject();
    document->AddMember(StringRef("path"), StringRef("$"), allocator);
    document->AddMember(StringRef("value"), value, allocator);
    return document;
}
