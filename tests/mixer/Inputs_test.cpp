#include "mixer/CChangeSet.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputPreAmp.h"
#include "mixer/CInputs.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CInput;
using mixer::CPeeringIdentifier;
using quarna_test::InputPath;
using quarna_test::MemberNames;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;

using Ids = std::vector<std::uint32_t>;

std::string Filter(int id)
{
    return "[?(@.id==" + std::to_string(id) + ")][0]";
}

class Inputs : public testing::Test {
protected:
    // A live (or stored) change relative to the inputs; returns what it
    // published.
    std::vector<std::string> Update(const std::string& path, const std::string& value, bool bStorage = false)
    {
        const SharedJsonDocument publish = mixer::NewPublishList();
        inputs->UpdateByPath(bStorage, path, *ParseJson(value), publish, changes);
        return PublishedChanges(publish);
    }

    std::string InputJson(int id, bool bStorage = false)
    {
        JsonDocument document;
        document.SetObject();
        inputs->Find(id)->ToJson(bStorage, document, document.GetAllocator());
        return JsonToString(document);
    }

    std::string LinkState(int id)
    {
        JsonDocument document;
        document.SetObject();
        inputs->Find(id)->LinkStateToJson(document, document.GetAllocator());
        return JsonToString(document);
    }

    // The id of the input's partner, -1 when it has none.
    int PartnerOf(int id)
    {
        const std::shared_ptr<CInput> partner = inputs->Find(id)->GetLinkedInput();
        return partner ? partner->GetId() : -1;
    }

    void SoftLink(int left)
    {
        ASSERT_TRUE(CInput::Link(inputs->Find(left), inputs->Find(left + 1), false));
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::CInputs> inputs = under.mixer->GetInputs();
    CChangeSet changes;
};

TEST_F(Inputs, BuildCreatesEveryInputInOrder)
{
    struct Block {
        int firstId, lastId, type, firstChannel, firstRow;
        bool bPairs;
    };
    const Block blocks[] = {
        {0, 3, 10, 0, 0, true},        {4, 13, 11, 4, 4, true},      {14, 17, 12, 14, 14, true},
        {100, 111, 9, 0, 18, true},    {998, 998, 6, 0, 30, false},  {999, 999, 7, 0, 31, false},
        {1000, 1001, 1, 0, 40, false}, {1002, 1003, 2, 0, 42, false}, {1500, 1547, 8, 0, -1, false},
        {1200, 1247, 5, 0, -1, false},
    };
    ASSERT_EQ(inputs->GetCount(), 132u);
    std::size_t index = 0;
    for (const Block& block : blocks) {
        for (int id = block.firstId; id <= block.lastId; ++id, ++index) {
            const std::shared_ptr<CInput> input = inputs->GetAt(index);
            ASSERT_TRUE(input) << index;
            EXPECT_EQ(input->GetId(), id);
            EXPECT_EQ(input->GetPath(), InputPath(id));
            EXPECT_EQ(input->GetType(), block.type) << id;
            EXPECT_EQ(input->GetChannel(), block.firstChannel + id - block.firstId) << id;
            EXPECT_EQ(input->GetMatrixRow(), block.firstRow == -1 ? -1 : block.firstRow + id - block.firstId) << id;
            EXPECT_EQ(input->IsHardLinked(), block.bPairs) << id;
            EXPECT_EQ(PartnerOf(id), block.bPairs ? (id % 2 == 0 ? id + 1 : id - 1) : -1) << id;
            EXPECT_TRUE(input->IsEnabled());
            EXPECT_EQ(input->GetName(), "");
            ASSERT_TRUE(input->GetPreAmp() && input->GetEQ() && input->GetDynamics()) << id;
            const bool bAnalog = block.type == 1 || block.type == 2;
            EXPECT_EQ(input->GetEQ()->IsEnabled(), bAnalog) << id;
            EXPECT_EQ(input->GetDynamics()->IsEnabled(), bAnalog) << id;
            EXPECT_TRUE(input->GetPreAmp()->IsEnabled());
        }
    }
    EXPECT_EQ(inputs->GetMixer(), under.mixer);
    EXPECT_EQ(inputs->Find(1000)->GetMixer(), under.mixer);
    EXPECT_EQ(inputs->Find(1000)->GetEQ()->GetInput(), inputs->Find(1000));
    EXPECT_EQ(inputs->Find(1000)->GetEQ()->GetMixer(), under.mixer);
}

TEST_F(Inputs, IdentitiesFollowTypeAndChannel)
{
    struct Case {
        int id;
        int module;
        const char* moduleText;
        int channelCount;
        int channel;
        const char* displayName;
        const char* channelName;
        bool bAnalog;
        int connectionState;
    };
    const Case cases[] = {
        {0, 50, "50", 12, 0, "Bus Return", "1", false, 1},
        {7, 57, "57", 12, 7, "Bus Return", "8", false, 1},
        {8, 50, "50", 12, 8, "Bus Return", "9", false, 1},
        {9, 51, "51", 12, 9, "Bus Return", "10", false, 1},
        {14, 56, "56", 12, 14, "Bus Return", "15", false, 1},
        {17, 51, "51", 12, 17, "Bus Return", "18", false, 1},
        {998, 158, "158", 1, 0, "Built-in Mic", "1", true, 1},
        {1000, 154, "154", 2, 0, "Combo", "1", true, 1},
        {1001, 154, "154", 2, 1, "Combo", "2", true, 1},
        {1002, 155, "155", 2, 0, "Jack", "1", true, 1},
        {1003, 155, "155", 2, 1, "Jack", "2", true, 1},
    };
    for (const Case& c : cases) {
        const CPeeringIdentifier& identity = inputs->Find(c.id)->GetIdentity();
        EXPECT_TRUE(identity.IsSet()) << c.id;
        EXPECT_EQ(identity.GetDeviceName(), "local_quarna") << c.id;
        EXPECT_EQ(identity.GetModuleId(), c.module) << c.id;
        EXPECT_EQ(identity.GetModuleText(), c.moduleText) << c.id;
        EXPECT_EQ(identity.GetChannelCount(), c.channelCount) << c.id;
        EXPECT_EQ(identity.GetChannel(), c.channel) << c.id;
        EXPECT_EQ(identity.GetChannelOffset(), 0) << c.id;
        EXPECT_EQ(identity.GetDisplayName(), c.displayName) << c.id;
        EXPECT_EQ(identity.GetChannelName(), c.channelName) << c.id;
        EXPECT_EQ(identity.IsAnalog(), c.bAnalog) << c.id;
        EXPECT_EQ(identity.GetConnectionState(), c.connectionState) << c.id;
        EXPECT_EQ(identity.GetPath(), InputPath(c.id) + ".peering_id");
    }
    // Playback, remote talk and the network inputs start without a channel
    // of their own; the network inputs as not connected.
    for (int id : {100, 111, 999, 1200, 1247, 1500, 1547}) {
        const CPeeringIdentifier& identity = inputs->Find(id)->GetIdentity();
        EXPECT_FALSE(identity.IsSet()) << id;
        EXPECT_EQ(identity.GetModuleId(), -1) << id;
        EXPECT_EQ(identity.GetConnectionState(), id >= 1200 ? 0 : 1) << id;
        EXPECT_EQ(identity.GetPath(), InputPath(id) + ".peering_id");
    }
    EXPECT_EQ(inputs->Find(1205)->GetChannel(), 5);
    EXPECT_EQ(inputs->Find(1507)->GetChannel(), 7);
}

TEST_F(Inputs, AddPairMakesAHardLinkedPair)
{
    mixer::CInputs own("$.m.inputs", nullptr);
    const mixer::CInputs::InputPair pair = own.AddPair(14, 12, 14, 14, changes);
    ASSERT_TRUE(pair.first && pair.second);
    EXPECT_EQ(own.GetCount(), 2u);
    EXPECT_EQ(own.GetAt(0), pair.first);
    struct Expected {
        std::shared_ptr<CInput> input;
        int id, module;
        const char* channelName;
        std::shared_ptr<CInput> partner;
    };
    for (const Expected& e : {Expected{pair.first, 14, 56, "15", pair.second},
                              Expected{pair.second, 15, 57, "16", pair.first}}) {
        EXPECT_EQ(e.input->GetId(), e.id);
        EXPECT_EQ(e.input->GetPath(), "$.m.inputs" + Filter(e.id));
        EXPECT_EQ(e.input->GetType(), 12);
        EXPECT_EQ(e.input->GetChannel(), e.id);
        EXPECT_EQ(e.input->GetMatrixRow(), e.id);
        EXPECT_TRUE(e.input->IsHardLinked());
        EXPECT_EQ(e.input->GetLinkedInput(), e.partner);
        EXPECT_EQ(e.input->GetIdentity().GetModuleId(), e.module);
        EXPECT_EQ(e.input->GetIdentity().GetChannelName(), e.channelName);
        ASSERT_TRUE(e.input->GetEQ());
        EXPECT_EQ(e.input->GetEQ()->GetPath(), "$.m.inputs" + Filter(e.id) + ".eq");
        EXPECT_EQ(e.input->GetEQ()->GetId(), e.id);
    }
    JsonDocument document;
    document.SetObject();
    pair.first->ToJson(true, document, document.GetAllocator());
    EXPECT_THAT(MemberNames(JsonToString(document)),
                ElementsAre("id", "type", "enabled", "name", "collapsed_link", "preamp", "eq", "dynamics"));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_inputs_changed), (Ids{4294967295u}));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_added), (Ids{14, 15}));
}

TEST_F(Inputs, AddPairRefusalsAddNeither)
{
    struct Case {
        int id;
        const char* message;
    };
    const Case cases[] = {
        {-1, "Invalid ID"},
        {2147483647, "Invalid ID"},
        {1001, "ID already present"},  // 1001 itself exists
        {999, "ID already present"},   // 999 + 1 exists
    };
    for (const Case& c : cases) {
        quarna_test::StdoutCapture capture;
        const mixer::CInputs::InputPair pair = inputs->AddPair(c.id, 1, 0, 40, changes);
        EXPECT_THAT(capture.Text(), HasSubstr(c.message)) << c.id;
        EXPECT_FALSE(pair.first || pair.second) << c.id;
        EXPECT_EQ(inputs->GetCount(), 132u) << c.id;
        EXPECT_TRUE(changes.IsEmpty()) << c.id;
    }
    EXPECT_EQ(PartnerOf(1000), -1);
}

TEST_F(Inputs, RemoveAllDetachesEveryInput)
{
    const std::shared_ptr<CInput> kept = inputs->Find(0);
    const std::shared_ptr<CInput> partner = inputs->Find(1);
    const std::weak_ptr<mixer::CInputEQ> eq = kept->GetEQ();
    EXPECT_TRUE(inputs->RemoveAll(changes));
    EXPECT_EQ(inputs->GetCount(), 0u);
    EXPECT_EQ(kept->GetLinkedInput(), nullptr);
    EXPECT_EQ(partner->GetLinkedInput(), nullptr);
    EXPECT_EQ(kept->GetEQ(), nullptr);
    EXPECT_EQ(kept->GetPreAmp(), nullptr);
    EXPECT_EQ(kept->GetDynamics(), nullptr);
    EXPECT_TRUE(eq.expired());
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_removed).size(), 132u);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_removed).front(), 0u);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_inputs_changed), (Ids{1}));
}

TEST_F(Inputs, JsonFormsKeepTheirMembersInOrder)
{
    struct Case {
        int id;
        bool bStorage;
        std::vector<std::string> members;
    };
    const std::vector<std::string> identity = {"module_id", "channel_id", "peered", "connection_state", "analog"};
    const auto concat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> head = {"id", "type", "enabled", "name"};
    const std::vector<std::string> link = {"linked_input_id", "hard_link", "collapsed_link"};
    const std::vector<std::string> sections = {"preamp", "eq", "dynamics"};
    const Case cases[] = {
        {999, false, concat(concat(concat(concat(head, link), identity), {"_link_with_right"}), sections)},
        {999, true, concat(concat(head, link), sections)},
        {0, false, concat(concat(concat(head, link), identity), sections)},
        {0, true, concat(concat(head, {"collapsed_link"}), sections)},
        {1001, false, concat(concat(concat(concat(head, link), identity), {"_link_with_left", "_link_with_right"}),
                             sections)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberNames(InputJson(c.id, c.bStorage)), c.members) << c.id << (c.bStorage ? " storage" : "");

    const SharedJsonDocument full = ParseJson(InputJson(1000));
    EXPECT_TRUE(JsonFindMember(*full, "enabled").GetBool());
    EXPECT_EQ(JsonFindMember(*full, "linked_input_id").GetInt(), -1);
    EXPECT_FALSE(JsonFindMember(*full, "hard_link").GetBool());
    EXPECT_TRUE(JsonFindMember(*full, "collapsed_link").GetBool());
    EXPECT_EQ(JsonFindMember(*full, "module_id").GetInt(), 154);
    EXPECT_TRUE(JsonFindMember(*full, "peered").GetBool());
    EXPECT_TRUE(JsonFindMember(*full, "analog").GetBool());
    const SharedJsonDocument aes67 = ParseJson(InputJson(1200));
    EXPECT_EQ(JsonFindMember(*aes67, "module_id").GetInt(), -1);
    EXPECT_EQ(JsonFindMember(*aes67, "channel_id").GetInt(), -1);
    EXPECT_FALSE(JsonFindMember(*aes67, "peered").GetBool());
    EXPECT_EQ(JsonFindMember(*aes67, "connection_state").GetInt(), 0);
}

TEST_F(Inputs, PeeredNamesOnlyForASetIdentity)
{
    EXPECT_THAT(InputJson(1510), testing::Not(HasSubstr("peered_device_name")));
    inputs->Find(1510)->GetIdentity() =
        CPeeringIdentifier("peer-7", "2003", 8, 1, 0, "peer-7_Line", "L2", 2003, false);
    const std::string full = InputJson(1510);
    EXPECT_THAT(full, HasSubstr(R"("analog":false,"peered_device_name":"peer-7","peered_module_name":"Line",)"
                                R"("peered_channel_name":"L2","_link_with_left":false)"));
    EXPECT_THAT(InputJson(1510, true), testing::Not(HasSubstr("peered")));
    // Only a peered input shows peered names.
    inputs->Find(1210)->GetIdentity() = CPeeringIdentifier("peer-7", "2003", 8, 1, 0, "Line", "L2", 2003, false);
    EXPECT_THAT(InputJson(1210), testing::Not(HasSubstr("peered_device_name")));
}

TEST_F(Inputs, LinkOffersLookAtTheNeighbours)
{
    SoftLink(1002);
    struct Case {
        int id;
        const char* offers;
    };
    const Case cases[] = {
        {1000, R"("_link_with_right":false)"},                          // 999 is remote talk
        {1001, R"("_link_with_left":false)"},                           // 1002 is linked
        {1002, R"("_unlink":false)"},
        {999, R"("_link_with_right":false)"},                           // its own kind is not tested
        {998, ""},                                                      // 997 and 999 are no linkable kind
        {1500, R"("_link_with_right":false)"},                          // there is no 1499
        {1247, R"("_link_with_left":false)"},                           // there is no 1248
        {1220, R"("_link_with_left":false,"_link_with_right":false)"},
        {0, ""},                                                        // hard-linked, no linkable neighbour
        {101, ""},
    };
    for (const Case& c : cases) {
        const int partner = PartnerOf(c.id);
        const bool bHard = inputs->Find(c.id)->IsHardLinked();
        std::string expected = R"({"linked_input_id":)" + std::to_string(partner) + R"(,"hard_link":)" +
                               (bHard ? "true" : "false") + R"(,"collapsed_link":true)";
        if (*c.offers)
            expected += std::string(",") + c.offers;
        EXPECT_EQ(LinkState(c.id), expected + "}") << c.id;
    }
}

// The link actions: which inputs are linked with which afterwards.
TEST_F(Inputs, LinkActions)
{
    struct Case {
        const char* name;
        std::vector<int> softLinksBefore;  // left ids of neighbour pairs
        int id;
        const char* value;
        bool bStorage;
        std::map<int, int> partnersAfter;
        bool bLinkChanged;
    };
    const Case cases[] = {
        {"right of combo 1001", {}, 1001, R"({"_link_with_right": true})", false,
         {{1000, -1}, {1001, 1002}, {1002, 1001}}, true},
        {"left of combo 1000 is remote talk", {}, 1000, R"({"_link_with_left": true})", false, {{1000, -1}}, false},
        {"remote talk takes combo 1000", {}, 999, R"({"_link_with_right": true})", false,
         {{999, 1000}, {1000, 999}}, true},
        {"moving a soft link", {1000}, 1001, R"({"_link_with_right": true})", false,
         {{1000, -1}, {1001, 1002}, {1002, 1001}}, true},
        {"linked neighbour", {1002}, 1001, R"({"_link_with_right": true})", false,
         {{1001, -1}, {1002, 1003}}, false},
        {"no neighbour", {}, 1500, R"({"_link_with_left": true})", false, {{1500, -1}}, false},
        {"unlink soft", {1000}, 1000, R"({"_unlink": true})", false, {{1000, -1}, {1001, -1}}, true},
        {"unlink hard", {}, 0, R"({"_unlink": true})", false, {{0, 1}, {1, 0}}, false},
        {"unlink unlinked", {}, 1000, R"({"_unlink": true})", false, {{1000, -1}}, false},
        {"action false", {}, 1001, R"({"_link_with_right": false})", false, {{1001, -1}}, false},
        {"action 1", {}, 1001, R"({"_link_with_right": 1})", false, {{1001, 1002}}, true},
        {"stored", {}, 1001, R"({"_link_with_right": true})", true, {{1001, -1}}, false},
        {"stored unlink", {1000}, 1000, R"({"_unlink": true})", true, {{1000, 1001}}, false},
    };
    for (const Case& c : cases) {
        quarna_test::MixerUnderTest fresh = quarna_test::NewMixer();
        inputs = fresh.mixer->GetInputs();
        changes.Clear();
        for (int left : c.softLinksBefore)
            SoftLink(left);
        const auto published = Update(Filter(c.id), c.value, c.bStorage);
        for (const auto& [id, partner] : c.partnersAfter)
            EXPECT_EQ(PartnerOf(id), partner) << c.name << ": input " << id;
        EXPECT_EQ(changes.IsChanged(mixer::EMCK_input_link, c.id), c.bLinkChanged) << c.name;
        // Every input's link state, the input's EQ and, when linked, the
        // partner's EQ.
        const std::size_t expected = c.bLinkChanged ? 132u + (PartnerOf(c.id) == -1 ? 1u : 2u) : 0u;
        EXPECT_EQ(published.size(), expected) << c.name;
    }
}

TEST_F(Inputs, LinkChangePublishesEveryLinkStateThenTheEQs)
{
    SoftLink(1000);
    auto published = Update(Filter(1000), R"({"_unlink": true})");
    ASSERT_EQ(published.size(), 133u);
    EXPECT_EQ(published[0], R"({"path":")" + InputPath(0) +
                                R"(","value":{"linked_input_id":1,"hard_link":true,"collapsed_link":true}})");
    // Both combos, now apart, offer each other.
    EXPECT_EQ(published[32], R"({"path":")" + InputPath(1000) +
                                 R"(","value":{"linked_input_id":-1,"hard_link":false,"collapsed_link":true,)"
                                 R"("_link_with_right":false}})");
    EXPECT_EQ(published[131], R"({"path":")" + InputPath(1247) +
                                  R"(","value":{"linked_input_id":-1,"hard_link":false,"collapsed_link":true,)"
                                  R"("_link_with_left":false}})");
    EXPECT_THAT(published[132], HasSubstr(R"({"path":")" + InputPath(1000) + R"(.eq","value":{"id":1000,)"));

    published = Update(Filter(1000), R"({"_link_with_right": true})");
    ASSERT_EQ(published.size(), 134u);
    EXPECT_EQ(published[32], R"({"path":")" + InputPath(1000) +
                                 R"(","value":{"linked_input_id":1001,"hard_link":false,"collapsed_link":true,)"
                                 R"("_unlink":false}})");
    EXPECT_THAT(published[132],
                HasSubstr(R"({"path":")" + InputPath(1000) + R"(.eq","value":{"id":1000,"enabled":true,)"
                                                             R"("remote":false,"linked":true,"eq_bands":[)"));
    EXPECT_THAT(published[133], HasSubstr(R"({"path":")" + InputPath(1001) + R"(.eq","value":{"id":1001,)"));
}

TEST_F(Inputs, LinkingSetsTheEQsLinkedWhenTheirBandsAgree)
{
    EXPECT_EQ(Update(Filter(1000), R"({"_link_with_right": true})").size(), 134u);
    EXPECT_TRUE(inputs->Find(1000)->GetEQ()->GetLinked());
    EXPECT_TRUE(inputs->Find(1001)->GetEQ()->GetLinked());

    Update(Filter(1002) + ".eq.eq_bands[0]", R"({"gain": -2})");
    Update(Filter(1003), R"({"_link_with_left": true})");
    EXPECT_EQ(PartnerOf(1002), 1003);
    EXPECT_FALSE(inputs->Find(1002)->GetEQ()->GetLinked());
    EXPECT_FALSE(inputs->Find(1003)->GetEQ()->GetLinked());
    // The other sections keep their flags.
    EXPECT_TRUE(inputs->Find(1002)->GetDynamics()->GetLinked());
}

TEST_F(Inputs, LinkedInputIdSetsOneSideOnly)
{
    auto published = Update(Filter(1000), R"({"linked_input_id": 1001})");
    EXPECT_EQ(PartnerOf(1000), 1001);
    EXPECT_EQ(PartnerOf(1001), -1);
    EXPECT_FALSE(inputs->Find(1000)->IsHardLinked());
    EXPECT_THAT(published, ElementsAre(R"({"path":")" + InputPath(1000) + R"(","value":{"linked_input_id":1001}})"));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_link), (Ids{1000}));

    changes.Clear();
    EXPECT_TRUE(Update(Filter(1000), R"({"linked_input_id": 1001})").empty()) << "already the partner";
    EXPECT_TRUE(Update(Filter(1000), R"({"linked_input_id": 7777})").empty()) << "no such input";
    EXPECT_TRUE(changes.IsEmpty());

    // Whoever stays linked to a former partner keeps that link.
    SoftLink(1002);
    EXPECT_EQ(Update(Filter(1002), R"({"linked_input_id": -1})").size(), 1u);
    EXPECT_EQ(PartnerOf(1002), -1);
    EXPECT_EQ(PartnerOf(1003), 1002);
    EXPECT_TRUE(Update(Filter(1002), R"({"linked_input_id": -1})").empty());
    // Stored files name links this way: taken, not published.
    EXPECT_TRUE(Update(Filter(1200), R"({"linked_input_id": 1201})", true).empty());
    EXPECT_EQ(PartnerOf(1200), 1201);
}

TEST_F(Inputs, LinkedInputIdNeverPairsAnInputWithItselfOrLoosensAHardLink)
{
    struct Case {
        int id;
        int linkedId;
    };
    const Case cases[] = {{1000, 1000}, {1000, 0}, {0, -1}, {0, 1000}, {1, 2}};
    for (const Case& c : cases) {
        const int partnerBefore = PartnerOf(c.id);
        quarna_test::StdoutCapture capture;
        const auto published =
            Update(Filter(c.id), R"({"linked_input_id": )" + std::to_string(c.linkedId) + "}");
        EXPECT_THAT(capture.Text(), HasSubstr("linked_input_id " + std::to_string(c.linkedId) + " refused"))
            << c.id << " " << c.linkedId;
        EXPECT_EQ(PartnerOf(c.id), partnerBefore);
        EXPECT_TRUE(published.empty());
        EXPECT_TRUE(changes.IsEmpty());
    }
    EXPECT_EQ(PartnerOf(0), 1);
    EXPECT_EQ(PartnerOf(1), 0);
}

TEST_F(Inputs, CollapsedLinkIsTakenOnce)
{
    auto published = Update(Filter(100), R"({"collapsed_link": false})");
    EXPECT_FALSE(inputs->Find(100)->IsCollapsedLink());
    // The echo, then the displayed strips, which show a collapsed pair as one.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0], R"({"path":")" + InputPath(100) + R"(","value":{"collapsed_link":false}})");
    EXPECT_THAT(published[1], StartsWith(R"({"path":")" + std::string(quarna_test::kMixerPath)
                                                 + R"(.displayed_strips","value":[)"));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_collapsed_link), (Ids{100}));
    EXPECT_TRUE(Update(Filter(100), R"({"collapsed_link": false})").empty());

    changes.Clear();
    EXPECT_TRUE(Update(Filter(100), R"({"collapsed_link": true})", true).empty()) << "stored: nothing published";
    EXPECT_TRUE(inputs->Find(100)->IsCollapsedLink());
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_collapsed_link), (Ids{100}));
}

TEST_F(Inputs, ConnectionStateOnlyForPeerModules)
{
    EXPECT_TRUE(Update(Filter(1000), R"({"connection_state": 2})").empty());
    EXPECT_EQ(inputs->Find(1000)->GetIdentity().GetConnectionState(), 1);
    EXPECT_TRUE(changes.IsEmpty());

    inputs->Find(1503)->GetIdentity() =
        CPeeringIdentifier("peer-7", "2003", 8, 1, 0, "peer-7_Line", "L2", 2003, false);
    const auto published = Update(Filter(1503), R"({"connection_state": 2})");
    EXPECT_EQ(inputs->Find(1503)->GetIdentity().GetConnectionState(), 2);
    EXPECT_THAT(published, ElementsAre(R"({"path":")" + InputPath(1503) + R"(","value":{"connection_state":2}})"));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_connection_state), (Ids{1503}));
}

TEST_F(Inputs, PathsReachTheSections)
{
    Update(Filter(1000) + ".preamp", R"({"remote": true})");
    EXPECT_TRUE(inputs->Find(1000)->GetPreAmp()->IsRemote());
    Update(Filter(1000) + ".dynamics", R"({"remote": true})");
    EXPECT_TRUE(inputs->Find(1000)->GetDynamics()->IsRemote());
    Update(Filter(1000) + ".eq.eq_bands[1]", R"({"gain": 4})");
    EXPECT_EQ(inputs->Find(1000)->GetEQ()->GetBand(1).gain, 4.0f);
    Update(Filter(1001), R"({"eq": {"remote": true}, "preamp": {"enabled": false}})");
    EXPECT_TRUE(inputs->Find(1001)->GetEQ()->IsRemote());
    EXPECT_FALSE(inputs->Find(1001)->GetPreAmp()->IsEnabled());

    // Anything else below an input names nothing.
    for (const char* path : {".name", ".mute", ".peering_id"})
        EXPECT_TRUE(Update(Filter(1002) + path, R"({"remote": true, "collapsed_link": false})").empty()) << path;
    EXPECT_TRUE(inputs->Find(1002)->IsCollapsedLink());
    EXPECT_TRUE(changes.IsEmpty());
}

TEST_F(Inputs, ArrayUpdatesTheInputsItNames)
{
    quarna_test::StdoutCapture capture;
    Update("", R"([{"id": 1000, "collapsed_link": false}, {"id": 4444}, {"id": 1200, "collapsed_link": false}])");
    EXPECT_THAT(capture.Text(), HasSubstr("Input(id=4444) doesn't exist"));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_input_collapsed_link), (Ids{1000, 1200}));
}

TEST_F(Inputs, NotAnObjectChangesNothing)
{
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update(Filter(1000), "true").empty());
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [linked_input_id]"));
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [_link_with_right]"));
    EXPECT_TRUE(changes.IsEmpty());
}

} // namespace
