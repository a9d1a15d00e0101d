#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGroups.h"
#include "mixer/CInput.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CInputs.h"
#include "mixer/CSends.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CPeeringIdentifier;
using mixer::CStrip;
using quarna_test::MemberNames;
using quarna_test::ParseJson;

class Strips : public testing::Test {
protected:
    std::shared_ptr<CStrip> Strip(int id) { return strips->Find(id); }

    std::string StripJson(int id, bool bStorage)
    {
        JsonDocument document;
        document.SetObject();
        Strip(id)->ToJson(bStorage, document, document.GetAllocator());
        return JsonToString(document);
    }

    template <typename Write>
    std::string Partial(Write&& write)
    {
        JsonDocument document;
        document.SetObject();
        write(document, document.GetAllocator());
        return JsonToString(document);
    }

    std::string CueFlags(int id)
    {
        return Partial([&](JsonValue& o, MemoryPoolAllocator& a) { Strip(id)->CueFlagsToJson(o, a); });
    }

    std::string SelfCueFlags(int id)
    {
        return Partial([&](JsonValue& o, MemoryPoolAllocator& a) { Strip(id)->SelfCueFlagsToJson(o, a); });
    }

    void SetSelfCue(int id, int busId)
    {
        strips->UpdateByPath(true, "[?(@.id==" + std::to_string(id) + ")][0]",
                             *ParseJson(R"({"self_cue_id":)" + std::to_string(busId) + "}"), {}, changes);
        ASSERT_EQ(Strip(id)->GetSelfCue(), busId);
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::CStrips> strips = under.mixer->GetStrips();
    CChangeSet changes;
};

TEST_F(Strips, DefaultStripsTakeTypeNameAndColourFromTheirInput)
{
    struct Case {
        int id;
        int type;
        const char* name;
        const char* color;
    };
    const Case cases[] = {
        {102, 4, "AUX1-L", "#a5f448"}, {111, 4, "AUX5-R", "#a5f448"}, {101, 4, "DAW-R", "#64f448"},
        {13, 6, "CUE5-R", nullptr},    {4, 6, "CUE1-L", nullptr},     {0, 5, "MIX-L", nullptr},
        {14, 7, "REV-L", nullptr},     {17, 7, "DYN-R", nullptr},     {998, 2, "TALK", "#000000"},
        {999, 3, "R-TALK", "#000000"}, {1000, 1, "MIC 1", "#000000"}, {1003, 1, "LINE 2", "#000000"},
        {1200, 1, "AES67-1", "#000000"}, {1247, 1, "AES67-48", "#000000"}, {1500, 1, "", "#000000"},
    };
    ASSERT_EQ(strips->GetCount(), 132u);
    for (const Case& c : cases) {
        const std::shared_ptr<CStrip> strip = Strip(c.id);
        ASSERT_TRUE(strip) << c.id;
        EXPECT_EQ(strip->GetType(), c.type) << c.id;
        EXPECT_EQ(strip->GetName(), c.name) << c.id;
        EXPECT_EQ(strip->GetDefaultName(), c.name) << c.id;
        EXPECT_EQ(strip->GetInput(), under.mixer->GetInputs()->Find(c.id)) << c.id;
        ASSERT_TRUE(strip->GetSends()) << c.id;
        EXPECT_EQ(strip->GetSends()->GetCount(), 12u) << c.id;
        EXPECT_EQ(strip->GetSends()->GetPath(), strip->GetPath() + ".sends");
        // Return strips show their bus's colour.
        const std::string expected =
            c.color ? c.color : under.mixer->GetBusses()->Find(c.id / 2)->GetColor().ToString(false);
        EXPECT_EQ(strip->GetColor().ToString(false), expected) << c.id;
    }
    EXPECT_EQ(Strip(1000)->GetPath(), std::string(quarna_test::kMixerPath) + ".strips[?(@.id==1000)][0]");
}

TEST_F(Strips, ReturnStripColourFollowsItsBus)
{
    under.mixer->GetBusses()->UpdateByPath(false, "[?(@.id==3)][0]", *ParseJson(R"({"color":"#123456"})"),
                                           mixer::NewPublishList(), changes);
    ASSERT_EQ(under.mixer->GetBusses()->Find(3)->GetColor().ToString(false), "#123456");
    EXPECT_EQ(Strip(6)->GetColor().ToString(false), "#123456");
    EXPECT_EQ(Strip(7)->GetColor().ToString(false), "#123456");
    EXPECT_THAT(StripJson(7, false), HasSubstr(R"("color":"#123456")"));
    EXPECT_NE(Strip(8)->GetColor().ToString(false), "#123456");
}

TEST_F(Strips, JsonMembersPerTypeAndForm)
{
    const std::vector<std::string> head = {"id", "type", "enabled", "name", "color", "input_id", "group_id"};
    const auto with = [&head](std::vector<std::string> tail) {
        std::vector<std::string> names = head;
        names.insert(names.end(), tail.begin(), tail.end());
        return names;
    };
    // Strip 1001 in group 2 and listening to cue bus 3 (CUE2).
    Strip(1001)->SetGroup(under.mixer->GetGroups()->Find(2));
    SetSelfCue(1001, 3);
    // Strip 1002 listening to the main mix, which has no cue flags.
    SetSelfCue(1002, 0);

    struct Case {
        int id;
        bool bStorage;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1000, false, with({"self_cue_id", "_move_left", "_move_right", "sends"})},
        {1000, true, with({"self_cue_id", "sends"})},
        {1001, false,
         with({"self_cue_id", "talking_to_cue", "monitoring_to_cue", "_move_left", "_move_right", "_move_group_left",
               "_move_group_right", "sends"})},
        {1001, true, with({"self_cue_id", "sends"})},
        {1002, false, with({"self_cue_id", "_move_left", "_move_right", "sends"})},
        {102, false, with({"daw_to_all", "daw_isolate", "sends"})},
        {102, true, with({"daw_to_all", "daw_isolate", "sends"})},
        {6, false, with({"talking_to_cue", "monitoring_to_cue", "cue_to_monitoring", "sends"})},
        {6, true, with({"sends"})},
        {0, false, with({"sends"})},
        {14, false, with({"sends"})},
        {998, false, with({"sends"})},
        {999, true, with({"sends"})},
    };
    for (const Case& c : cases)
        EXPECT_THAT(MemberNames(StripJson(c.id, c.bStorage)), ElementsAreArray(c.names)) << c.id << " " << c.bStorage;

    const SharedJsonDocument json = ParseJson(StripJson(1001, false));
    EXPECT_EQ(JsonFindMember(*json, "input_id").GetInt(), 1001);
    EXPECT_EQ(JsonFindMember(*json, "group_id").GetInt(), 2);
    EXPECT_EQ(JsonFindMember(*json, "self_cue_id").GetInt(), 3);
    EXPECT_FALSE(JsonFindMember(*json, "_move_group_right").GetBool());
    EXPECT_EQ(JsonFindMember(*json, "sends").Size(), 12u);
}

TEST_F(Strips, PartialCueFlags)
{
    under.mixer->GetBusses()->Find(0)->SetCueToMonitoring(3, false);
    under.mixer->GetBusses()->Find(3)->SetTalkingToCue(true, false, false);
    SetSelfCue(1000, 3);
    SetSelfCue(1001, 1);

    EXPECT_EQ(CueFlags(6), R"({"cue_to_monitoring":3,"talking_to_cue":true,"monitoring_to_cue":false})");
    EXPECT_EQ(CueFlags(13), R"({"cue_to_monitoring":3,"talking_to_cue":false,"monitoring_to_cue":false})");
    EXPECT_EQ(CueFlags(1000), "{}");
    EXPECT_EQ(SelfCueFlags(1000), R"({"talking_to_cue":true,"monitoring_to_cue":false})");
    // A monitor bus as self cue has no cue flags.
    EXPECT_EQ(SelfCueFlags(1001), "{}");
    EXPECT_EQ(SelfCueFlags(1002), "{}");
    EXPECT_EQ(SelfCueFlags(6), "{}");
}

TEST_F(Strips, LinkedStripFollowsTheInputLink)
{
    EXPECT_EQ(Strip(100)->GetLinkedStrip(), Strip(101));
    EXPECT_EQ(Strip(101)->GetLinkedStrip(), Strip(100));
    EXPECT_FALSE(Strip(1000)->GetLinkedStrip());
    const std::shared_ptr<mixer::CInputs> inputs = under.mixer->GetInputs();
    ASSERT_TRUE(mixer::CInput::Link(inputs->Find(1000), inputs->Find(1001), false));
    EXPECT_EQ(Strip(1000)->GetLinkedStrip(), Strip(1001));
}

TEST_F(Strips, ResetProcessingReturnsToTheStartValues)
{
    const std::shared_ptr<CStrip> strip = Strip(1000);
    SetSelfCue(1000, 3);
    ASSERT_TRUE(under.mixer->AllocateEQs(true));
    ASSERT_TRUE(under.mixer->AllocateDynamics(true));
    const int eqs = under.mixer->GetDspUnits().GetAllocatedEQCount();
    const int dynamics = under.mixer->GetDspUnits().GetAllocatedDynamicsCount();
    ASSERT_NE(strip->GetInput()->GetEQ()->GetDspUnit().moduleIds[0], -1);
    const std::shared_ptr<mixer::CSend> send = strip->GetSends()->Find(0);
    send->SetGain(-20.0f, false, false);

    strip->ResetProcessing();

    EXPECT_EQ(strip->GetSelfCue(), -1);
    EXPECT_FALSE(strip->GetInput()->GetEQ()->IsEnabled());
    EXPECT_FALSE(strip->GetInput()->GetDynamics()->IsEnabled());
    // The disabled sections no longer hold device units.
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedEQCount(), eqs - 1);
    EXPECT_EQ(under.mixer->GetDspUnits().GetAllocatedDynamicsCount(), dynamics - 1);
    EXPECT_EQ(send->GetGain(), 0.0f);

    const std::shared_ptr<CStrip> daw = Strip(100);
    strips->UpdateByPath(false, "[?(@.id==100)][0]", *ParseJson(R"({"daw_to_all":true,"daw_isolate":true})"), {},
                         changes);
    ASSERT_TRUE(daw->GetDawToAll() && daw->GetDawIsolate());
    daw->ResetProcessing();
    EXPECT_FALSE(daw->GetDawToAll());
    EXPECT_FALSE(daw->GetDawIsolate());
}

TEST_F(Strips, MatrixRowsGoToTheFirst48EnabledStripsWithIdentities)
{
    // The analog strips have identities of their own; give 46 peered strips
    // one as well: 50 in all.
    for (int id = 1500; id < 1546; ++id) {
        Strip(id)->GetInput()->GetIdentity() =
            CPeeringIdentifier("peer-1", "2000", 64, id - 1500, 0, "Line", "L", 2000, false);
    }
    strips->AssignInputMatrixRows();
    const auto row = [this](int id) { return Strip(id)->GetInput()->GetMatrixRow(); };
    int expected = 40;
    for (int id = 1000; id <= 1003; ++id)
        EXPECT_EQ(row(id), expected++) << id;
    for (int id = 1500; id < 1544; ++id)
        EXPECT_EQ(row(id), expected++) << id;
    ASSERT_EQ(expected, 88);
    for (int id : {1544, 1545, 1546, 1547, 1200, 1247})
        EXPECT_EQ(row(id), -1) << id;
    // Rows of the other strip types stay.
    EXPECT_EQ(row(998), 30);

    // A disabled strip frees its row for the strips after it.
    Strip(1001)->SetEnabled(false, false, false);
    strips->AssignInputMatrixRows();
    EXPECT_EQ(row(1001), -1);
    EXPECT_EQ(row(1002), 41);
    EXPECT_EQ(row(1544), 87);
    EXPECT_EQ(row(1545), -1);
}

TEST_F(Strips, CollectionUpdateReportsMissingStrips)
{
    quarna_test::StdoutCapture capture;
    strips->UpdateByPath(true, "", *ParseJson(R"([{"id":4242,"name":"X"},{"id":1000,"name":"Vox"}])"), {}, changes);
    EXPECT_THAT(capture.Text(), HasSubstr("Strip(id=4242) doesn't exist\n"));
    EXPECT_EQ(Strip(1000)->GetName(), "Vox");
}

TEST_F(Strips, RemoveAllEmptiesTheDisplayedList)
{
    ASSERT_FALSE(strips->GetDisplayedStrips().empty());
    CChangeSet removed;
    EXPECT_TRUE(strips->RemoveAll(removed));
    EXPECT_TRUE(strips->GetDisplayedStrips().empty());
    EXPECT_EQ(strips->GetCount(), 0u);
    EXPECT_TRUE(removed.IsChanged(mixer::EMCK_strip_removed, 1000));
}

TEST_F(Strips, RemovedStripsAreNoLongerDisplayed)
{
    // The physical-input list outlives RemoveAll and still hands them out.
    const std::shared_ptr<CStrip> second = Strip(1001);
    const std::shared_ptr<CStrip> daw = Strip(100);
    ASSERT_EQ(second->GetDisplayPosition(), 1);
    ASSERT_GT(daw->GetDisplayPosition(), 1);
    CChangeSet removed;
    ASSERT_TRUE(strips->RemoveAll(removed));

    EXPECT_EQ(second->GetDisplayPosition(), -1);
    EXPECT_EQ(daw->GetDisplayPosition(), -1);
    EXPECT_FALSE(strips->MoveLeft(second));
    EXPECT_FALSE(strips->MoveRight(second));
    EXPECT_TRUE(strips->GetDisplayedStrips().empty());
}

} // namespace
