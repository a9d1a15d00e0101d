#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGrid.h"
#include "mixer/CMixer.h"
#include "mixer/CSend.h"
#include "mixer/CSends.h"
#include "mixer/CStrip.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerLevels.h"

#include "MixerTestSupport.h"
#include "SendTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CSend;
using quarna_test::ApplySettings;
using quarna_test::JoinGroup;
using quarna_test::kComboA;
using quarna_test::kComboB;
using quarna_test::kJackA;
using quarna_test::kTalk;
using quarna_test::LinkInputs;
using quarna_test::NewMixer;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;
using quarna_test::SendOf;
using quarna_test::SendPath;
using quarna_test::SetTexts;
using quarna_test::StripOf;
using Ids = CChangeSet::IdList;

std::string Filter(int id)
{
    return "[?(@.id==" + std::to_string(id) + ")][0]";
}

std::string Change(const std::string& path, const std::string& value)
{
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

class SendUpdate : public testing::Test {
protected:
    // A change relative to the strip's sends; returns what it published.
    std::vector<std::string> Update(int stripId, const std::string& path, const std::string& value,
                                    bool bStorage = false)
    {
        const SharedJsonDocument publish = mixer::NewPublishList();
        StripOf(*under.mixer, stripId)->GetSends()->UpdateByPath(bStorage, path, *ParseJson(value), publish, changes);
        return PublishedChanges(publish);
    }

    std::shared_ptr<CSend> Send(int stripId, int busId) const { return SendOf(*under.mixer, stripId, busId); }

    const Ids& Changed(unsigned kind) const { return changes.GetChanged(kind); }

    quarna_test::MixerUnderTest under = NewMixer();
    CChangeSet changes;
};

TEST_F(SendUpdate, GainIsStoredRecordedWrittenAndEchoed)
{
    StripOf(*under.mixer, kComboA)->SetDisplayPosition(4);
    under.mixer->GetBusses()->Find(2)->SetMasterGain(0.0f, false);
    under.engine->SetOSCOutputEnabled(true);
    under.engine->Link().ClearRecords();

    EXPECT_THAT(Update(kComboA, Filter(2), R"({"gain": -60})"),
                ElementsAre(Change(SendPath(kComboA, 2), R"({"gain":-60})")));

    EXPECT_EQ(Send(kComboA, 2)->GetGain(), -6.0f);
    EXPECT_EQ(Changed(mixer::EMCK_send_gain), (Ids{2}));
    EXPECT_THAT(Changed(mixer::EMCK_send_pan), IsEmpty());
    const float expected = 0.70710677f * mixer::DbToLinear(-6.0f);
    EXPECT_FLOAT_EQ(under.mixer->GetGrid()->GetGain(40, 4), expected);
    EXPECT_FLOAT_EQ(under.mixer->GetGrid()->GetGain(40, 5), expected);
    EXPECT_THAT(SetTexts(*under.engine),
                ElementsAre(R"({"path":"$._modules[?(@.id==53)][0].nodes!","value":{"N8_4":"-90","N8_5":"-90"}})"));
    EXPECT_THAT(under.engine->OSCTexts(), ElementsAre("/music/strip/gain 3 5 -6.000000"));

    // The same value again is no change.
    changes.Clear();
    EXPECT_THAT(Update(kComboA, Filter(2), R"({"gain": -60})"), IsEmpty());
    EXPECT_TRUE(changes.IsEmpty());
    EXPECT_THAT(SetTexts(*under.engine), SizeIs(1));
    EXPECT_THAT(under.engine->OSCTexts(), SizeIs(1));
}

TEST_F(SendUpdate, PanAndMuteGiveTheirOwnFeedback)
{
    under.engine->SetOSCOutputEnabled(true);
    under.mixer->GetBusses()->Find(2)->SetMasterGain(0.0f, false);

    // Not a displayed strip: strip number 0.
    StripOf(*under.mixer, kComboA)->SetDisplayPosition(-1);
    Update(kComboA, Filter(2), R"({"pan": 150})");
    EXPECT_EQ(Send(kComboA, 2)->GetPan(), 1.5f);
    EXPECT_EQ(Changed(mixer::EMCK_send_pan), (Ids{2}));
    EXPECT_FLOAT_EQ(under.mixer->GetGrid()->GetGain(40, 5), 1.0f);
    EXPECT_LT(under.mixer->GetGrid()->GetGain(40, 4), 1e-16f);

    EXPECT_THAT(Update(kComboA, Filter(2), R"({"mute": true})"),
                ElementsAre(Change(SendPath(kComboA, 2), R"({"mute":true})")));
    EXPECT_TRUE(Send(kComboA, 2)->GetMute());
    EXPECT_EQ(Changed(mixer::EMCK_send_mute), (Ids{2}));
    EXPECT_EQ(under.mixer->GetGrid()->GetGain(40, 5), 0.0f);

    EXPECT_THAT(under.engine->OSCTexts(), ElementsAre("/music/strip/pan 3 0 1.500000", "/music/strip/mute 3 0 1"));
}

TEST_F(SendUpdate, SoloWithoutExclusive)
{
    StripOf(*under.mixer, kComboA)->SetDisplayPosition(0);
    under.engine->SetOSCOutputEnabled(true);
    const std::string busPath = under.mixer->GetBusses()->Find(3)->GetPath();

    EXPECT_THAT(Update(kComboA, Filter(3), R"({"solo": true})"),
                ElementsAre(Change(SendPath(kComboA, 3), R"({"solo":true})"),
                            Change(busPath, R"({"has_solo":true})")));
    EXPECT_TRUE(Send(kComboA, 3)->GetSolo());
    EXPECT_EQ(Changed(mixer::EMCK_send_solo), (Ids{3}));
    EXPECT_THAT(under.engine->OSCTexts(), ElementsAre("/music/strip/solo 4 1 1"));

    // Already soloed: recorded and echoed, nothing else.
    changes.Clear();
    under.engine->Link().ClearRecords();
    EXPECT_THAT(Update(kComboA, Filter(3), R"({"solo": true})"),
                ElementsAre(Change(SendPath(kComboA, 3), R"({"solo":true})")));
    EXPECT_EQ(Changed(mixer::EMCK_send_solo), (Ids{3}));
    EXPECT_THAT(under.engine->OSCTexts(), SizeIs(1));
    EXPECT_THAT(SetTexts(*under.engine), IsEmpty());
}

TEST_F(SendUpdate, ExclusiveSoloTakesTheCollapsedPartnerAlong)
{
    ApplySettings(*under.mixer, R"({"solo_exclusive": true})");
    under.engine->SetOSCOutputEnabled(true);
    LinkInputs(*under.mixer, kComboA, kComboB);
    under.mixer->GetBusses()->Find(3)->SetMasterGain(0.0f, false);
    Send(kJackA, 3)->SetSolo(true, false, false);
    under.mixer->RebuildMatrix(false);
    ASSERT_GT(under.mixer->GetGrid()->GetGain(42, 6), 0.0f);

    const std::vector<std::string> published = Update(kComboA, Filter(3), R"({"solo": true})");

    EXPECT_TRUE(Send(kComboA, 3)->GetSolo());
    EXPECT_TRUE(Send(kComboB, 3)->GetSolo());
    EXPECT_FALSE(Send(kJackA, 3)->GetSolo());
    EXPECT_EQ(Changed(mixer::EMCK_send_solo), (Ids{3}));
    // The whole bus was recomputed: the formerly soloed strip is silent now.
    EXPECT_EQ(under.mixer->GetGrid()->GetGain(42, 6), 0.0f);
    EXPECT_GT(under.mixer->GetGrid()->GetGain(40, 6), 0.0f);
    EXPECT_THAT(under.engine->OSCTexts(), IsEmpty());

    // The echo, then every strip's solo on bus 3 (the bus had a solo before
    // and has one after: no has-solo publication).
    const std::size_t stripCount = under.mixer->GetStrips()->GetCount();
    ASSERT_THAT(published, SizeIs(1 + stripCount));
    EXPECT_EQ(published[0], Change(SendPath(kComboA, 3), R"({"solo":true})"));
    EXPECT_THAT(published, Contains(Change(SendPath(kComboA, 3), R"({"solo":true,"link_solo":true})")));
    EXPECT_THAT(published, Contains(Change(SendPath(kComboB, 3), R"({"solo":true,"link_solo":true})")));
    EXPECT_THAT(published, Contains(Change(SendPath(kJackA, 3), R"({"solo":false})")));

    // A partner shown as a strip of its own is not soloed along.
    const auto inputs = under.mixer->GetInputs();
    CChangeSet inputChanges;
    inputs->Find(kComboB)->UpdateByPath(false, "", *ParseJson(R"({"collapsed_link": false})"), SharedJsonDocument(),
                                        inputChanges);
    Update(kComboA, Filter(3), R"({"solo": false})");
    Update(kComboA, Filter(3), R"({"solo": true})");
    EXPECT_TRUE(Send(kComboA, 3)->GetSolo());
    EXPECT_FALSE(Send(kComboB, 3)->GetSolo());
}

TEST_F(SendUpdate, GroupAndLinkGainsSpreadAndArePublished)
{
    JoinGroup(*under.mixer, kComboA, 0);
    JoinGroup(*under.mixer, kJackA, 0);
    Send(kComboA, 2)->SetGain(-6.0f, false, false);
    Send(kJackA, 2)->SetGain(-20.0f, false, false);

    EXPECT_THAT(Update(kComboA, Filter(2), R"({"group_gain": -100})"),
                ElementsAre(Change(SendPath(kComboA, 2), R"({"group_gain":-100})"),
                            Change(SendPath(kComboA, 2), R"({"gain":-100,"group_gain":-100})"),
                            Change(SendPath(kJackA, 2), R"({"gain":-240,"group_gain":-100})")));
    EXPECT_EQ(Send(kComboA, 2)->GetGain(), -10.0f);
    EXPECT_EQ(Send(kJackA, 2)->GetGain(), -24.0f);
    EXPECT_EQ(Changed(mixer::EMCK_send_gain), (Ids{2}));

    LinkInputs(*under.mixer, kComboA, kComboB);
    Send(kComboA, 4)->SetGain(-6.0f, false, false);
    Send(kComboB, 4)->SetGain(-12.0f, false, false);
    // A linked strip in a group publishes the group's gains after the link's.
    EXPECT_THAT(Update(kComboA, Filter(4), R"({"link_gain": 0})"),
                ElementsAre(Change(SendPath(kComboA, 4), R"({"link_gain":0})"),
                            Change(SendPath(kComboA, 4), R"({"gain":0,"group_gain":0,"link_gain":0})"),
                            Change(SendPath(kJackA, 4), R"({"gain":0,"group_gain":0})"),
                            Change(SendPath(kComboA, 4), R"({"gain":0,"group_gain":0,"link_gain":0})"),
                            Change(SendPath(kComboB, 4), R"({"gain":-60,"link_gain":0})")));
    EXPECT_EQ(Send(kComboA, 4)->GetGain(), 0.0f);
    EXPECT_EQ(Send(kComboB, 4)->GetGain(), -6.0f);
    EXPECT_EQ(Changed(mixer::EMCK_send_gain), (Ids{2, 4}));
}

TEST_F(SendUpdate, GroupAndLinkSolosPublishTheBusAndEverySolo)
{
    JoinGroup(*under.mixer, kComboA, 0);
    JoinGroup(*under.mixer, kJackA, 0);
    LinkInputs(*under.mixer, kComboA, kComboB);
    under.engine->SetOSCOutputEnabled(true);
    const std::string busPath = under.mixer->GetBusses()->Find(3)->GetPath();
    const std::size_t stripCount = under.mixer->GetStrips()->GetCount();

    std::vector<std::string> published = Update(kComboA, Filter(3), R"({"group_solo": true})");
    EXPECT_TRUE(Send(kComboA, 3)->GetSolo());
    EXPECT_TRUE(Send(kJackA, 3)->GetSolo());
    EXPECT_FALSE(Send(kComboB, 3)->GetSolo());
    EXPECT_EQ(Changed(mixer::EMCK_send_solo), (Ids{3}));
    // The echo, the bus, every strip's solo on the bus, then the group.
    ASSERT_THAT(published, SizeIs(2 + stripCount + 2));
    EXPECT_EQ(published[0], Change(SendPath(kComboA, 3), R"({"group_solo":true})"));
    EXPECT_EQ(published[1], Change(busPath, R"({"has_solo":true})"));
    EXPECT_THAT(published, Contains(Change(SendPath(kComboB, 3), R"({"solo":false,"link_solo":true})")));
    EXPECT_EQ(published[2 + stripCount],
              Change(SendPath(kComboA, 3), R"({"solo":true,"group_solo":true,"link_solo":true})"));
    EXPECT_EQ(published[3 + stripCount], Change(SendPath(kJackA, 3), R"({"solo":true,"group_solo":true})"));

    // The bus is still soloed afterwards, and is published all the same;
    // the group's solos come before the link's.
    published = Update(kComboA, Filter(3), R"({"link_solo": false})");
    EXPECT_FALSE(Send(kComboA, 3)->GetSolo());
    EXPECT_FALSE(Send(kComboB, 3)->GetSolo());
    EXPECT_TRUE(Send(kJackA, 3)->GetSolo());
    ASSERT_THAT(published, SizeIs(2 + stripCount + 4));
    EXPECT_EQ(published[1], Change(busPath, R"({"has_solo":true})"));
    EXPECT_EQ(published[2 + stripCount],
              Change(SendPath(kComboA, 3), R"({"solo":false,"group_solo":true,"link_solo":false})"));
    EXPECT_EQ(published[3 + stripCount], Change(SendPath(kJackA, 3), R"({"solo":true,"group_solo":true})"));
    EXPECT_EQ(published[4 + stripCount],
              Change(SendPath(kComboA, 3), R"({"solo":false,"group_solo":true,"link_solo":false})"));
    EXPECT_EQ(published[5 + stripCount], Change(SendPath(kComboB, 3), R"({"solo":false,"link_solo":false})"));
    // Group and link solos give no feedback.
    EXPECT_THAT(under.engine->OSCTexts(), IsEmpty());
}

TEST_F(SendUpdate, AValueThatIsNotAnObjectTestsEveryMemberAndChangesNothing)
{
    quarna_test::StdoutCapture capture;
    EXPECT_THAT(Update(kComboA, Filter(2), "5"), IsEmpty());
    const std::string text = capture.Text();
    EXPECT_TRUE(changes.IsEmpty());
    EXPECT_EQ(Send(kComboA, 2)->GetGain(), 0.0f);
    // The send's members in their order, then the pan link's own test.
    std::size_t from = 0;
    for (const char* key : {"gain", "group_gain", "link_gain", "pan", "solo", "group_solo", "link_solo", "mute",
                            "group_mute", "link_mute", "pan"}) {
        const std::size_t at = text.find(std::string("not an object [") + key + "]", from);
        ASSERT_NE(at, std::string::npos) << key << " after " << from << " in " << text;
        from = at + 1;
    }
}

TEST_F(SendUpdate, GroupAndLinkMembersWithoutGroupOrLinkOnlyEcho)
{
    EXPECT_THAT(Update(kComboA, Filter(2), R"({"group_mute": true})"),
                ElementsAre(Change(SendPath(kComboA, 2), R"({"group_mute":true})")));
    EXPECT_EQ(Changed(mixer::EMCK_send_mute), (Ids{2}));
    for (int stripId : {kComboA, kComboB, kJackA})
        EXPECT_FALSE(Send(stripId, 2)->GetMute()) << stripId;

    // Its link publication holds this send alone.
    EXPECT_THAT(Update(kComboA, Filter(2), R"({"link_mute": true})"),
                ElementsAre(Change(SendPath(kComboA, 2), R"({"link_mute":true})"),
                            Change(SendPath(kComboA, 2), R"({"mute":false})")));
    EXPECT_FALSE(Send(kComboA, 2)->GetMute());
}

TEST_F(SendUpdate, TalkGainReachesTheCueMixesWithoutEchoes)
{
    // Addressed to bus 0, so bus 1 takes it as well.
    EXPECT_THAT(Update(kTalk, Filter(0), R"({"gain": -100})"),
                ElementsAre(Change(SendPath(kTalk, 0), R"({"gain":-100})"),
                            Change(SendPath(kTalk, 1), R"({"gain":-100})")));
    for (int busId = 0; busId < 7; ++busId)
        EXPECT_EQ(Send(kTalk, busId)->GetGain(), -10.0f) << busId;
    EXPECT_EQ(Send(kTalk, 7)->GetGain(), mixer::kOffGainDb);
    EXPECT_EQ(Changed(mixer::EMCK_send_gain), (Ids{0, 1}));
}

TEST_F(SendUpdate, OnlyTheFilterFormMirrorsTheMonitorBusses)
{
    EXPECT_THAT(Update(kComboA, Filter(0), R"({"gain": -100})"),
                ElementsAre(Change(SendPath(kComboA, 0), R"({"gain":-100})"),
                            Change(SendPath(kComboA, 1), R"({"gain":-100})")));
    EXPECT_EQ(Send(kComboA, 1)->GetGain(), -10.0f);
    EXPECT_EQ(Changed(mixer::EMCK_send_gain), (Ids{0, 1}));

    EXPECT_THAT(Update(kComboB, "", R"([{"id": 0, "gain": -100}])"),
                ElementsAre(Change(SendPath(kComboB, 0), R"({"id":0,"gain":-100})")));
    EXPECT_EQ(Send(kComboB, 1)->GetGain(), 0.0f);

    EXPECT_THAT(Update(kComboB, "[1]", R"({"gain": -200})"),
                ElementsAre(Change(SendPath(kComboB, 1), R"({"gain":-200})")));
    EXPECT_EQ(Send(kComboB, 0)->GetGain(), -10.0f);

    // Bus 1 reaches bus 0 too.
    Update(kJackA, Filter(1), R"({"mute": true})");
    EXPECT_TRUE(Send(kJackA, 0)->GetMute());
}

TEST_F(SendUpdate, PanFollowsToThePanLinkedBusses)
{
    const std::vector<std::string> published = Update(kComboA, Filter(0), R"({"pan": -50})");
    ASSERT_THAT(published, SizeIs(12));
    for (int busId = 0; busId < 12; ++busId) {
        EXPECT_EQ(Send(kComboA, busId)->GetPan(), -0.5f) << busId;
        EXPECT_EQ(published[static_cast<std::size_t>(busId)], Change(SendPath(kComboA, busId), R"({"pan":-50})"));
    }

    // From bus 1 only the mirror to bus 0 follows.
    EXPECT_THAT(Update(kComboB, Filter(1), R"({"pan": 30})"), SizeIs(2));
    EXPECT_EQ(Send(kComboB, 0)->GetPan(), 0.3f);
    EXPECT_EQ(Send(kComboB, 2)->GetPan(), 0.0f);
}

TEST_F(SendUpdate, PathsThatNameNoSendChangeNothing)
{
    EXPECT_THAT(Update(kComboA, Filter(2) + ".gain", "-60"), IsEmpty());
    EXPECT_THAT(Update(kComboA, Filter(0) + ".gain", R"({"gain": -60})"), IsEmpty());
    EXPECT_THAT(Update(kComboA, Filter(99), R"({"gain": -60})"), IsEmpty());
    EXPECT_THAT(Update(kComboA, "[99]", R"({"gain": -60})"), IsEmpty());
    EXPECT_THAT(Update(kComboA, "[?(@.id==99999999999)][0]", R"({"gain": -60})"), IsEmpty());
    EXPECT_TRUE(changes.IsEmpty());
    EXPECT_EQ(Send(kComboA, 0)->GetGain(), 0.0f);
    EXPECT_EQ(Send(kComboA, 2)->GetGain(), 0.0f);

    quarna_test::StdoutCapture capture;
    Update(kComboA, "", R"({"gain": -60})");
    Update(kComboA, "", R"([{"id": 12, "gain": -60}, {"id": 2, "gain": -60}])");
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("jsConfig must be an array"));
    EXPECT_THAT(text, HasSubstr("Send(id=12) doesn't exist"));
    EXPECT_EQ(Send(kComboA, 2)->GetGain(), -6.0f);
}

TEST_F(SendUpdate, StoredStateRestoresEachSendsOwnValuesOnly)
{
    JoinGroup(*under.mixer, kComboA, 0);
    JoinGroup(*under.mixer, kJackA, 0);
    LinkInputs(*under.mixer, kComboA, kComboB);
    Send(kJackA, 0)->SetGain(-3.0f, false, false);
    under.engine->SetOSCOutputEnabled(true);

    // What a stored file holds for a grouped, linked send: the group and link
    // values of the moment it was saved beside its own.
    const std::vector<std::string> published =
        Update(kComboA, Filter(0),
               R"({"id": 0, "gain": -60, "group_gain": -100, "link_gain": -60, "pan": 20, "solo": true,
                   "mute": true, "group_mute": false, "link_mute": false})",
               true);

    EXPECT_THAT(published, IsEmpty());
    const auto send = Send(kComboA, 0);
    EXPECT_EQ(send->GetGain(), -6.0f);
    EXPECT_EQ(send->GetPan(), 0.2f);
    EXPECT_TRUE(send->GetMute());
    EXPECT_FALSE(send->GetSolo());
    EXPECT_EQ(Send(kJackA, 0)->GetGain(), -3.0f);
    EXPECT_FALSE(Send(kJackA, 0)->GetMute());
    EXPECT_EQ(Send(kComboB, 0)->GetGain(), 0.0f);
    EXPECT_FALSE(Send(kComboB, 0)->GetMute());
    // No mirror in a stored load.
    EXPECT_EQ(Send(kComboA, 1)->GetGain(), 0.0f);
    EXPECT_EQ(Changed(mixer::EMCK_send_gain), (Ids{0}));
    EXPECT_EQ(Changed(mixer::EMCK_send_mute), (Ids{0}));
    EXPECT_THAT(Changed(mixer::EMCK_send_solo), IsEmpty());
}

} // namespace

