#include "mixer/CChangeSet.h"
#include "mixer/COutputs.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CPeeringIdentifier;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;

using Ids = std::vector<std::uint32_t>;

const std::string kOutputsPath = std::string(quarna_test::kMixerPath) + ".outputs";

std::string OutputPath(int id)
{
    return kOutputsPath + "[?(@.id==" + std::to_string(id) + ")][0]";
}

class Outputs : public testing::Test {
protected:
    std::vector<std::string> Update(const std::string& path, const std::string& value, bool bStorage = false)
    {
        const SharedJsonDocument publish = mixer::NewPublishList();
        outputs->UpdateByPath(bStorage, path, *ParseJson(value), publish, changes);
        return PublishedChanges(publish);
    }

    // Puts output `id` on a channel of peer module `module`.
    void Peer(int id, int module, const char* device = "peer-7")
    {
        outputs->Find(id)->GetIdentity() =
            CPeeringIdentifier(device, std::to_string(module), 8, 1, 0, std::string(device) + "_Line", "L2", module,
                               false);
    }

    std::string OutputJson(int id, bool bStorage = false)
    {
        JsonDocument document;
        document.SetObject();
        outputs->Find(id)->ToJson(bStorage, document, document.GetAllocator());
        return JsonToString(document);
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::COutputs> outputs = under.mixer->GetOutputs();
    CChangeSet changes;
};

TEST_F(Outputs, BuildMakesTheDevicesOutputsAndPeeredSlots)
{
    struct Local {
        int id, type, channel;
        const char* name;
        int module;
        const char* display;
        const char* channelName;
        int identityChannel;
    };
    const Local locals[] = {
        {0, 1, 0, "MAIN OUT-L", 150, "Main Out", "1", 0}, {1, 1, 1, "MAIN OUT-R", 150, "Main Out", "2", 1},
        {2, 1, 2, "LINE OUT-L", 151, "Line Out", "1", 0}, {3, 1, 3, "LINE OUT-R", 151, "Line Out", "2", 1},
        {4, 2, 0, "HP1-L", 152, "HP1", "1", 0},           {5, 2, 1, "HP1-R", 152, "HP1", "2", 1},
        {6, 2, 2, "HP2-L", 153, "HP2", "1", 0},           {7, 2, 3, "HP2-R", 153, "HP2", "2", 1},
    };
    ASSERT_EQ(outputs->GetCount(), 32u);
    for (const Local& l : locals) {
        const auto output = outputs->GetAt(static_cast<std::size_t>(l.id));
        ASSERT_TRUE(output);
        EXPECT_EQ(output->GetId(), l.id);
        EXPECT_EQ(output->GetType(), l.type);
        EXPECT_EQ(output->GetChannel(), l.channel);
        EXPECT_EQ(output->GetName(), l.name);
        EXPECT_EQ(output->GetPath(), OutputPath(l.id));
        const CPeeringIdentifier& identity = output->GetIdentity();
        EXPECT_EQ(identity.GetPath(), OutputPath(l.id) + ".peering_id");
        EXPECT_EQ(identity.GetDeviceName(), "local_quarna");
        EXPECT_EQ(identity.GetModuleText(), std::to_string(l.module));
        EXPECT_EQ(identity.GetModuleId(), l.module);
        EXPECT_EQ(identity.GetChannelCount(), 2);
        EXPECT_EQ(identity.GetChannel(), l.identityChannel);
        EXPECT_EQ(identity.GetChannelOffset(), 0);
        EXPECT_EQ(identity.GetDisplayName(), l.display);
        EXPECT_EQ(identity.GetModuleName(), l.display);
        EXPECT_EQ(identity.GetChannelName(), l.channelName);
        EXPECT_TRUE(identity.IsAnalog());
        EXPECT_EQ(identity.GetConnectionState(), 1);
        EXPECT_EQ(OutputJson(l.id), R"({"id":)" + std::to_string(l.id) + R"(,"type":)" + std::to_string(l.type) +
                                        R"(,"enabled":true,"name":")" + l.name + R"("})");
    }
    for (int id = 8; id < 32; ++id) {
        const auto output = outputs->GetAt(static_cast<std::size_t>(id));
        EXPECT_EQ(output->GetId(), id);
        EXPECT_EQ(output->GetType(), 3);
        EXPECT_EQ(output->GetChannel(), id - 8);
        EXPECT_EQ(output->GetName(), "");
        EXPECT_FALSE(output->GetIdentity().IsSet());
        EXPECT_EQ(output->GetIdentity().GetModuleId(), -1);
        EXPECT_EQ(output->GetIdentity().GetPath(), OutputPath(id) + ".peering_id");
        EXPECT_EQ(OutputJson(id, true), OutputJson(id, false));
    }
    EXPECT_EQ(outputs->Find(20)->GetChannel(), 12);
}

TEST_F(Outputs, LocalOutputOutsideItsChannelsHasNoNameOrIdentity)
{
    mixer::COutputs own("$.m.outputs", nullptr);
    CChangeSet added;
    for (int channel : {4, -1}) {
        const auto output = own.Add(channel == 4 ? 0 : 1, 1, channel, added);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->GetName(), "");
        EXPECT_FALSE(output->GetIdentity().IsSet());
    }
    EXPECT_EQ(added.GetChanged(mixer::EMCK_outputs_changed), (Ids{4294967295u}));
    EXPECT_EQ(added.GetChanged(mixer::EMCK_output_added), (Ids{0, 1}));
}

TEST_F(Outputs, SecondAddOfAnIdIsRefused)
{
    quarna_test::StdoutCapture capture;
    EXPECT_EQ(outputs->Add(3, 1, 3, changes), nullptr);
    EXPECT_THAT(capture.Text(), HasSubstr("ID already present"));
    EXPECT_EQ(outputs->GetCount(), 32u);
    EXPECT_TRUE(changes.IsEmpty());
}

TEST_F(Outputs, ConnectionStateOnlyForPeerModules)
{
    struct Case {
        int module;
        bool bApplied;
    };
    const Case cases[] = {{2005, true}, {2000, true}, {2015, true}, {150, false}, {1999, false}, {2016, false}};
    for (const Case& c : cases) {
        Peer(9, c.module);
        changes.Clear();
        const auto published = Update("[?(@.id==9)][0]", R"({"peered_connection_state": 2})");
        const CPeeringIdentifier& identity = outputs->Find(9)->GetIdentity();
        EXPECT_EQ(identity.GetConnectionState(), c.bApplied ? 2 : 1) << c.module;
        if (c.bApplied) {
            EXPECT_THAT(published,
                        ElementsAre(R"({"path":")" + OutputPath(9) + R"(","value":{"peered_connection_state":2}})"));
            EXPECT_EQ(changes.GetChanged(mixer::EMCK_connection_state), (Ids{9}));
        } else {
            EXPECT_TRUE(published.empty()) << c.module;
            EXPECT_TRUE(changes.IsEmpty()) << c.module;
        }
        outputs->Find(9)->GetIdentity().SetConnectionState(1);
    }
}

TEST_F(Outputs, SameStateTwiceChangesNothingTheSecondTime)
{
    Peer(9, 2005);
    EXPECT_EQ(Update("[?(@.id==9)][0]", R"({"peered_connection_state": 0})").size(), 1u);
    changes.Clear();
    EXPECT_TRUE(Update("[?(@.id==9)][0]", R"({"peered_connection_state": 0})").empty());
    EXPECT_TRUE(changes.IsEmpty());
    EXPECT_TRUE(Update("[?(@.id==9)][0]", R"({"peered_connection_state": null})").empty()) << "null reads 0";
}

TEST_F(Outputs, StoredStateIsTakenButNotEchoed)
{
    Peer(9, 2005);
    EXPECT_TRUE(Update("[?(@.id==9)][0]", R"({"peered_connection_state": 3})", true).empty());
    EXPECT_EQ(outputs->Find(9)->GetIdentity().GetConnectionState(), 3);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_connection_state), (Ids{9}));
}

TEST_F(Outputs, MemberIsReachedOnlyThroughAnObject)
{
    Peer(9, 2005);
    EXPECT_TRUE(Update("[?(@.id==9)][0].peered_connection_state", "2").empty());
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update("[?(@.id==9)][0]", "2").empty());
    EXPECT_EQ(capture.Text(), "not an object [peered_connection_state]\n");
    EXPECT_EQ(outputs->Find(9)->GetIdentity().GetConnectionState(), 1);
    EXPECT_TRUE(changes.IsEmpty());
}

TEST_F(Outputs, ArrayUpdatesTheOutputsItNames)
{
    Peer(9, 2005);
    Peer(0, 2001);
    quarna_test::StdoutCapture capture;
    const auto published =
        Update("", R"([{"id": 9, "peered_connection_state": 4}, {"id": 99}, {"peered_connection_state": 5}])");
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("Output(id=99) doesn't exist"));
    EXPECT_EQ(outputs->Find(9)->GetIdentity().GetConnectionState(), 4);
    EXPECT_EQ(outputs->Find(0)->GetIdentity().GetConnectionState(), 5) << "no id reads as output 0";
    EXPECT_EQ(published.size(), 2u);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_connection_state), (Ids{9, 0}));
}

TEST_F(Outputs, PeeredNamesOnlyForSetIdentities)
{
    outputs->Find(12)->SetName("peer-7: L2");
    Peer(12, 2003);
    outputs->Find(12)->GetIdentity().SetConnectionState(0);
    EXPECT_EQ(OutputJson(12), R"({"id":12,"type":3,"enabled":true,"name":"peer-7: L2",)"
                              R"("peered_device_name":"peer-7","peered_module_name":"Line",)"
                              R"("peered_channel_name":"L2","peered_connection_state":0})");
    EXPECT_EQ(OutputJson(12, true), OutputJson(12, false));

    Peer(13, 2003, "");
    EXPECT_EQ(OutputJson(13), R"({"id":13,"type":3,"enabled":true,"name":""})");

    outputs->Find(12)->GetIdentity().Reset();
    EXPECT_EQ(OutputJson(12), R"({"id":12,"type":3,"enabled":true,"name":"peer-7: L2"})");
}

} // namespace
