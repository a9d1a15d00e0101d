#include "ScreenFixtures.h"

#include "TestEnvironment.h"

#include "mixer/CChangeSet.h"
#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace quarna_test {

namespace {

using oem_ui_process::music_engine::CChangeSet;
using oem_ui_process::music_engine::CMixer;
using rapidjson::StringRef;

const std::string kEngineRoot = "$._oem_ui_process_engine";

std::string ModulePath(int id)
{
    return "$._modules[?(@.id==" + std::to_string(id) + ")][0]";
}

void Update(CMixer& mixer, std::string_view path, const std::string& json)
{
    JsonDocument value;
    ASSERT_TRUE(JsonParse(value, json)) << json;
    CChangeSet changeSet;
    mixer.UpdateByPath(false, path, value, oem_ui_process::music_engine::NewPublishList(), changeSet);
}

} // namespace

DeviceTreeBuilder::DeviceTreeBuilder()
{
    std::string error;
    EXPECT_TRUE(m_tree.Load(SourceDir() + "/tests/fixtures/device-tree.json", error)) << error;
}

DeviceTreeBuilder& DeviceTreeBuilder::Set(const std::string& path, const std::string& json)
{
    JsonDocument change;
    change.SetObject();
    MemoryPoolAllocator& allocator = change.GetAllocator();
    JsonAddStringMember(change, "path", path, allocator);
    JsonDocument value;
    EXPECT_TRUE(JsonParse(value, json)) << json;
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    change.AddMember(StringRef("value"), copy, allocator);
    EXPECT_TRUE(m_tree.Apply(change)) << path << " " << json;
    return *this;
}

DeviceTreeBuilder& DeviceTreeBuilder::SampleRate(int hz)
{
    return Set("$.ios[0].configuration", "{\"sampleRate\":" + std::to_string(hz) + "}");
}

DeviceTreeBuilder& DeviceTreeBuilder::AnalogInputModule(int id, const std::string& name, int channels)
{
    const SharedJsonDocument combo = m_tree.SnapshotAt(ModulePath(154));
    EXPECT_TRUE(combo && combo->IsObject());
    if (!combo || !combo->IsObject() || channels < 0)
        return *this;
    MemoryPoolAllocator& allocator = combo->GetAllocator();
    JsonGetOrAddMember(*combo, "id", allocator).SetInt(id);
    JsonGetOrAddMember(*combo, "name", allocator).SetString(name.c_str(), allocator);
    JsonValue names(rapidjson::kArrayType);
    for (int i = 0; i < channels; ++i)
        names.PushBack(JsonValue((name + " " + std::to_string(i + 1)).c_str(), allocator), allocator);
    JsonGetOrAddMember(*combo, "inputs_name", allocator) = names;
    JsonValue& info = JsonGetOrAddMember(JsonGetOrAddMember(*combo, "state", allocator), "ios_info", allocator);
    JsonGetOrAddMember(info, "current_nb_inputs", allocator).SetInt(channels);
    JsonValue& ins = JsonGetOrAddMember(JsonGetOrAddMember(*combo, "custom", allocator), "ins", allocator);
    JsonValue& list = JsonGetOrAddMember(ins, "channels", allocator);
    if (list.IsArray() && !list.Empty()) {
        JsonValue first;
        JsonCopyFrom(first, list[0], allocator);
        list.SetArray();
        for (int i = 0; i < channels; ++i) {
            JsonValue channel;
            JsonCopyFrom(channel, first, allocator);
            list.PushBack(channel, allocator);
        }
    }
    // An existing module of that id is replaced whole, not merged.
    if (m_tree.SnapshotAt(ModulePath(id)))
        Set(ModulePath(id), "null");
    return Set(ModulePath(id), JsonToString(*combo));
}

DeviceTreeBuilder& DeviceTreeBuilder::Hidden(int moduleId, bool bHidden)
{
    return Set(ModulePath(moduleId), bHidden ? "{\"io_hidden\":true}" : "{\"io_hidden\":false}");
}

DeviceTreeBuilder& DeviceTreeBuilder::PeerState(int moduleId, int code)
{
    return Set(ModulePath(moduleId), "{\"state\":{\"peering\":{\"code\":" + std::to_string(code) + "}}}");
}

DeviceTreeBuilder& DeviceTreeBuilder::Peer(int moduleId, const std::string& hostname, const std::string& group,
                                           int offset, int channels, bool bInput)
{
    JsonDocument value;
    MemoryPoolAllocator& allocator = value.GetAllocator();
    value.SetObject();
    JsonValue remote(rapidjson::kObjectType);
    JsonAddBoolMember(remote, "device_QVEN_family", true, allocator);
    JsonAddStringMember(remote, "device_bonjour_name", hostname, allocator);
    JsonAddStringMember(remote, "device_hostname", hostname, allocator);
    JsonAddStringMember(remote, "device_io_group", group, allocator);
    JsonAddIntMember(remote, "device_io_group_type", 1, allocator);
    JsonAddIntMember(remote, "device_io_group_sub_type", 0, allocator);
    JsonAddIntMember(remote, "device_io_group_channel_offset", offset, allocator);
    JsonValue peering(rapidjson::kObjectType);
    JsonAddBoolMember(peering, "peer_input", bInput, allocator);
    JsonAddBoolMember(peering, "peer_analog", true, allocator);
    JsonAddStringMember(peering, "io_name", hostname + "_" + group, allocator);
    JsonAddIntMember(peering, "io_nb_channels", channels, allocator);
    JsonAddBoolMember(peering, "io_show_input", true, allocator);
    JsonAddBoolMember(peering, "io_show_output", false, allocator);
    peering.AddMember(StringRef("remote"), remote, allocator);
    value.AddMember(StringRef("peering"), peering, allocator);
    return Set(ModulePath(moduleId), JsonToString(value));
}

DeviceTreeBuilder& DeviceTreeBuilder::Engine(const JsonValue& engineTree)
{
    return Set(kEngineRoot, JsonToString(engineTree));
}

SharedJsonDocument DeviceTreeBuilder::Build() const
{
    return m_tree.Snapshot();
}

std::string DeviceTreeBuilder::WriteFile(const std::string& name) const
{
    const std::string path = TestHome() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << JsonToString(*m_tree.Snapshot());
    out.close();
    EXPECT_TRUE(out.good()) << path;
    return out.good() ? path : std::string();
}

SharedJsonDocument MusicEngineTree()
{
    // Without an engine: what the mixer would send the device goes nowhere.
    const auto ptrMixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, nullptr);
    CMixer& mixer = *ptrMixer;
    SharedJsonDocument tree = NewJsonDocument();
    tree->SetObject();
    EXPECT_TRUE(mixer.Init());
    for (const int id : MixerFixture::kGroupedStrips)
        Update(mixer, "strips[?(@.id==" + std::to_string(id) + ")][0]",
               "{\"group_id\":" + std::to_string(MixerFixture::kGroup) + "}");
    Update(mixer, "inputs[?(@.id==" + std::to_string(MixerFixture::kLinkedStrips[0]) + ")][0]",
           "{\"_link_with_right\":true}");

    MemoryPoolAllocator& allocator = tree->GetAllocator();
    JsonValue mixerJson(rapidjson::kObjectType);
    mixer.ToJson(false, mixerJson, allocator);
    mixer.Clear();
    JsonValue music(rapidjson::kObjectType);
    music.AddMember(StringRef("mixer"), mixerJson, allocator);
    tree->AddMember(StringRef("music"), music, allocator);
    tree->AddMember(StringRef("onboard_pages"), JsonValue(rapidjson::kObjectType), allocator);
    tree->AddMember(StringRef("presets"), JsonValue(rapidjson::kArrayType), allocator);
    tree->AddMember(StringRef("music_meters"), JsonValue(rapidjson::kObjectType), allocator);
    return tree;
}

} // namespace quarna_test
