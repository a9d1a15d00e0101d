#include "SimMusicDocuments.h"

#include <string>
#include <utility>

namespace {

using rapidjson::StringRef;

constexpr int kFirstPeer = 2000;
constexpr int kLastPeer = 2015;

struct FixedModule {
    int id;
    int channels;
};

// The DSP modules that report meters, with their channel or slot counts.
constexpr FixedModule kFixedModules[] = {
    {53, 8}, {54, 8}, {55, 8}, {154, 2}, {155, 2}, {158, 1}, {40, 28}, {41, 28}, {42, 28}, {70, 48},
};

JsonValue Levels(int channels, std::uint64_t sequence, int offset, MemoryPoolAllocator& allocator)
{
    JsonValue levels(rapidjson::kArrayType);
    levels.Reserve(static_cast<rapidjson::SizeType>(channels), allocator);
    for (int i = 0; i < channels; ++i)
        levels.PushBack(JsonValue(-static_cast<int>((sequence + static_cast<unsigned>(i) * 7) % 90) + offset),
                        allocator);
    return levels;
}

void AddModule(JsonValue& modules, int id, int channels, std::uint64_t sequence, MemoryPoolAllocator& allocator)
{
    JsonValue ins(rapidjson::kObjectType);
    ins.AddMember(StringRef("levels"), Levels(channels, sequence, 0, allocator), allocator);
    ins.AddMember(StringRef("levels_hold"), Levels(channels, sequence, 3, allocator), allocator);
    JsonValue meters(rapidjson::kObjectType);
    meters.AddMember(StringRef("ins"), ins, allocator);
    JsonValue module(rapidjson::kObjectType);
    module.AddMember(StringRef("id"), JsonValue(id), allocator);
    module.AddMember(StringRef("meters"), meters, allocator);
    modules.PushBack(module, allocator);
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

} // namespace

SharedJsonDocument SimMeterDocument(const SimDeviceTree& tree, std::uint64_t sequence)
{
    SharedJsonDocument document = NewJsonDocument();
    MemoryPoolAllocator& allocator = document->GetAllocator();
    JsonValue modules(rapidjson::kArrayType);
    for (const FixedModule& module : kFixedModules)
        AddModule(modules, module.id, module.channels, sequence, allocator);
    if (const SharedJsonDocument ios = tree.SnapshotAt("$.ios"); ios && ios->IsArray()) {
        for (const JsonValue& group : ios->GetArray()) {
            // Groups without inputs carry no "ins": asking for it would
            // warn at every meter document.
            const int id = ModuleId(group);
            const JsonMember* ins = JsonLocateMember(group, "ins");
            if (id >= kFirstPeer && id <= kLastPeer && ins && ins->value.IsArray() && !ins->value.Empty())
                AddModule(modules, id, static_cast<int>(ins->value.Size()), sequence, allocator);
        }
    }
    JsonValue state(rapidjson::kObjectType);
    state.AddMember(StringRef("_modules"), modules, allocator);
    JsonValue value(rapidjson::kObjectType);
    value.AddMember(StringRef("state"), state, allocator);
    document->SetObject();
    document->AddMember(StringRef("path"), StringRef("$"), allocator);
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
