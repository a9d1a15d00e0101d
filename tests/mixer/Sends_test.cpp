#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CMixer.h"
#include "mixer/CSend.h"
#include "mixer/CSends.h"
#include "mixer/CStrip.h"
#include "mixer/MixerLevels.h"

#include "MixerTestSupport.h"
#include "SendTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using testing::ElementsAre;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CMixer;
using mixer::CSend;
using quarna_test::ApplySettings;
using quarna_test::JoinGroup;
using quarna_test::kComboA;
using quarna_test::kComboB;
using quarna_test::kJackA;
using quarna_test::kJackB;
using quarna_test::kTalk;
using quarna_test::LinkInputs;
using quarna_test::MemberNames;
using quarna_test::NewMixer;
using quarna_test::ObjectText;
using quarna_test::SendOf;
using quarna_test::StripOf;
using Ids = CChangeSet::IdList;

class Sends : public testing::Test {
protected:
    std::shared_ptr<CSend> Send(int stripId, int busId) const { return SendOf(*under.mixer, stripId, busId); }

    std::string SendJson(int stripId, int busId, bool bStorage) const
    {
        const auto send = Send(stripId, busId);
        return ObjectText([&](JsonValue& object, MemoryPoolAllocator& allocator) {
            send->ToJson(bStorage, object, allocator);
        });
    }

    quarna_test::MixerUnderTest under = NewMixer();
};

TEST_F(Sends, EveryStripHasOneSendPerBusAtItsPath)
{
    const auto strip = StripOf(*under.mixer, kComboA);
    const auto sends = strip->GetSends();
    ASSERT_EQ(sends->GetCount(), 12u);
    EXPECT_EQ(sends->GetPath(), strip->GetPath() + ".sends");
    for (int busId = 0; busId < 12; ++busId) {
        const auto send = sends->Find(busId);
        ASSERT_TRUE(send);
        EXPECT_EQ(send->GetId(), busId);
        EXPECT_EQ(send->GetPath(), quarna_test::SendPath(kComboA, busId));
        EXPECT_EQ(send->GetBus(), under.mixer->GetBusses()->Find(busId));
        EXPECT_EQ(send->GetStrip(), strip);
    }
}

TEST_F(Sends, JsonForms)
{
    const auto send = Send(kComboA, 2);
    send->SetGain(-6.05f, false, false);
    send->SetPan(-0.53f, false, false);
    send->SetSolo(true, false, false);
    send->SetMute(true, false, false);

    EXPECT_EQ(SendJson(kComboA, 2, false),
              R"({"id":2,"visible":true,"gain":-60,"pan":-53,"solo":true,"solo_safe":false,"mute":true})");
    // Solo is live only.
    EXPECT_EQ(SendJson(kComboA, 2, true),
              R"({"id":2,"visible":true,"gain":-60,"pan":-53,"solo_safe":false,"mute":true})");

    JoinGroup(*under.mixer, kComboA, 0);
    LinkInputs(*under.mixer, kComboA, kComboB);
    EXPECT_THAT(MemberNames(SendJson(kComboA, 2, false)),
                ElementsAre("id", "visible", "gain", "group_gain", "link_gain", "pan", "solo", "group_solo",
                            "link_solo", "solo_safe", "mute", "group_mute", "link_mute"));
    EXPECT_THAT(MemberNames(SendJson(kComboA, 2, true)),
                ElementsAre("id", "visible", "gain", "group_gain", "link_gain", "pan", "solo_safe", "mute",
                            "group_mute", "link_mute"));

    // One send per bus, in bus order.
    JsonDocument document;
    document.SetArray();
    StripOf(*under.mixer, kJackA)->GetSends()->ToJson(true, document, document.GetAllocator());
    ASSERT_EQ(document.Size(), 12u);
    EXPECT_EQ(JsonToString(document[11]),
              R"({"id":11,"visible":true,"gain":-1445,"pan":0,"solo_safe":false,"mute":false})");
}

TEST_F(Sends, PartialObjectsTakeAGivenGroupValue)
{
    const auto send = Send(kComboA, 2);
    send->SetGain(-6.0f, false, false);
    EXPECT_EQ(ObjectText([&](JsonValue& o, MemoryPoolAllocator& a) { send->GainToJson(o, a); }), R"({"gain":-60})");

    JoinGroup(*under.mixer, kComboA, 0);
    LinkInputs(*under.mixer, kComboA, kComboB);
    Send(kComboB, 2)->SetGain(-3.0f, false, false);
    EXPECT_EQ(ObjectText([&](JsonValue& o, MemoryPoolAllocator& a) { send->GainToJson(o, a); }),
              R"({"gain":-60,"group_gain":-60,"link_gain":-30})");
    EXPECT_EQ(ObjectText([&](JsonValue& o, MemoryPoolAllocator& a) { send->GainToJson(o, a, -12.0f); }),
              R"({"gain":-60,"group_gain":-120,"link_gain":-30})");
    EXPECT_EQ(ObjectText([&](JsonValue& o, MemoryPoolAllocator& a) { send->MuteToJson(o, a, true); }),
              R"({"mute":false,"group_mute":true,"link_mute":false})");
    Send(kComboB, 2)->SetSolo(true, false, false);
    EXPECT_EQ(ObjectText([&](JsonValue& o, MemoryPoolAllocator& a) { send->SoloToJson(o, a); }),
              R"({"solo":false,"group_solo":false,"link_solo":true})");
}

TEST_F(Sends, GroupValuesComeFromThePhysicalStripsOfTheGroup)
{
    JoinGroup(*under.mixer, kComboA, 1);
    JoinGroup(*under.mixer, kJackA, 1);
    JoinGroup(*under.mixer, kJackB, 2);
    Send(kComboA, 3)->SetGain(-20.0f, false, false);
    Send(kJackA, 3)->SetGain(-6.0f, false, false);
    // Louder, but in another group.
    Send(kJackB, 3)->SetGain(0.0f, false, false);
    Send(kJackB, 3)->SetMute(true, false, false);
    Send(kJackB, 3)->SetSolo(true, false, false);

    const auto a = Send(kComboA, 3);
    EXPECT_EQ(a->GetGroupGain(), -6.0f);
    EXPECT_FALSE(a->GetGroupMute());
    EXPECT_FALSE(a->GetGroupSolo());
    Send(kJackA, 3)->SetMute(true, false, false);
    Send(kJackA, 3)->SetSolo(true, false, false);
    EXPECT_TRUE(a->GetGroupMute());
    EXPECT_TRUE(a->GetGroupSolo());
    // Another bus's sends are not members.
    EXPECT_FALSE(Send(kComboA, 4)->GetGroupMute());

    // No group: the off gain, nothing muted or soloed.
    const auto loner = Send(kComboB, 3);
    EXPECT_EQ(loner->GetGroupGain(), mixer::kOffGainDb);
    EXPECT_FALSE(loner->GetGroupMute());
    EXPECT_FALSE(loner->GetGroupSolo());
}

TEST_F(Sends, LinkValuesComeFromThePartnerStrip)
{
    const auto a = Send(kComboA, 2);
    const auto b = Send(kComboB, 2);
    a->SetGain(-12.0f, false, false);
    b->SetGain(-6.0f, false, false);
    // Not linked: the off gain, nothing muted or soloed.
    b->SetMute(true, false, false);
    EXPECT_EQ(a->GetLinkGain(), mixer::kOffGainDb);
    EXPECT_FALSE(a->GetLinkMute());

    LinkInputs(*under.mixer, kComboA, kComboB);
    EXPECT_EQ(a->GetLinkGain(), -6.0f);
    EXPECT_EQ(b->GetLinkGain(), -6.0f);
    EXPECT_TRUE(a->GetLinkMute());
    EXPECT_FALSE(a->GetLinkSolo());
    a->SetSolo(true, false, false);
    EXPECT_TRUE(b->GetLinkSolo());
}

TEST_F(Sends, GroupGainMovesEveryMemberByTheSameStep)
{
    JoinGroup(*under.mixer, kComboA, 0);
    JoinGroup(*under.mixer, kComboB, 0);
    JoinGroup(*under.mixer, kJackA, 0);
    Send(kComboA, 2)->SetGain(-6.0f, false, false);
    Send(kComboB, 2)->SetGain(-20.0f, false, false);
    Send(kJackA, 2)->SetGain(mixer::kOffGainDb, false, false);
    Send(kJackB, 2)->SetGain(-3.0f, false, false);

    Send(kComboA, 2)->SetGroupGain(-10.0f, false, false);

    EXPECT_EQ(Send(kComboA, 2)->GetGain(), -10.0f);
    EXPECT_EQ(Send(kComboB, 2)->GetGain(), -24.0f);
    EXPECT_EQ(Send(kJackA, 2)->GetGain(), -148.5f);
    EXPECT_EQ(Send(kJackB, 2)->GetGain(), -3.0f);
    EXPECT_EQ(Send(kComboA, 3)->GetGain(), 0.0f);
}

TEST_F(Sends, LinkGainKeepsTheDistanceToThePartner)
{
    LinkInputs(*under.mixer, kComboA, kComboB);
    Send(kComboA, 2)->SetGain(-6.0f, false, false);
    Send(kComboB, 2)->SetGain(-12.0f, false, false);

    Send(kComboB, 2)->SetLinkGain(0.0f, false, false);

    EXPECT_EQ(Send(kComboA, 2)->GetGain(), 0.0f);
    EXPECT_EQ(Send(kComboB, 2)->GetGain(), -6.0f);
}

TEST_F(Sends, TalkGainToTheMainMixIsTheTalkGainToEveryCueMix)
{
    Send(kTalk, 0)->SetGain(-10.0f, false, false);
    for (int busId = 0; busId < 12; ++busId) {
        const bool bFollows = busId == 0 || (busId >= 2 && busId <= 6);
        EXPECT_EQ(Send(kTalk, busId)->GetGain() == -10.0f, bFollows) << busId;
    }

    // Only the send to bus 0 leads, and only for talk strips.
    Send(kTalk, 2)->SetGain(-30.0f, false, false);
    EXPECT_EQ(Send(kTalk, 3)->GetGain(), -10.0f);
    Send(kComboA, 0)->SetGain(-30.0f, false, false);
    EXPECT_EQ(Send(kComboA, 2)->GetGain(), 0.0f);
}

TEST_F(Sends, GroupAndLinkSettersNeedAGroupOrALink)
{
    Send(kComboB, 2)->SetGain(-6.0f, false, false);
    Send(kComboA, 2)->SetGroupMute(true, false, false);
    Send(kComboA, 2)->SetGroupSolo(true, false, false);
    Send(kComboA, 2)->SetGroupGain(-20.0f, false, false);
    Send(kComboA, 2)->SetLinkMute(true, false, false);
    Send(kComboA, 2)->SetLinkSolo(true, false, false);
    Send(kComboA, 2)->SetLinkGain(-20.0f, false, false);
    for (int stripId : {kComboA, kComboB}) {
        EXPECT_FALSE(Send(stripId, 2)->GetMute()) << stripId;
        EXPECT_FALSE(Send(stripId, 2)->GetSolo()) << stripId;
    }
    EXPECT_EQ(Send(kComboA, 2)->GetGain(), 0.0f);
    EXPECT_EQ(Send(kComboB, 2)->GetGain(), -6.0f);
}

TEST_F(Sends, GroupAndLinkSwitchesReachTheMembers)
{
    JoinGroup(*under.mixer, kComboA, 0);
    JoinGroup(*under.mixer, kJackA, 0);
    LinkInputs(*under.mixer, kComboA, kComboB);
    Send(kJackB, 2)->SetSolo(true, false, false);

    Send(kComboA, 2)->SetGroupMute(true, false, false);
    EXPECT_TRUE(Send(kJackA, 2)->GetMute());
    EXPECT_FALSE(Send(kComboB, 2)->GetMute());

    Send(kComboA, 2)->SetLinkMute(false, false, false);
    EXPECT_FALSE(Send(kComboA, 2)->GetMute());
    EXPECT_TRUE(Send(kJackA, 2)->GetMute());

    Send(kComboA, 2)->SetLinkSolo(true, false, false);
    EXPECT_TRUE(Send(kComboB, 2)->GetSolo());

    // Without solo exclusive the other strips keep their solo.
    Send(kComboA, 2)->SetGroupSolo(true, false, false);
    EXPECT_TRUE(Send(kJackA, 2)->GetSolo());
    EXPECT_TRUE(Send(kJackB, 2)->GetSolo());
}

TEST_F(Sends, ExclusiveGroupSoloUnsolosThePhysicalStripsOutsideTheGroup)
{
    ApplySettings(*under.mixer, R"({"solo_exclusive": true})");
    JoinGroup(*under.mixer, kComboA, 0);
    JoinGroup(*under.mixer, kJackA, 0);
    Send(kJackB, 2)->SetSolo(true, false, false);
    Send(kTalk, 2)->SetSolo(true, false, false);

    Send(kComboA, 2)->SetGroupSolo(true, false, false);

    EXPECT_TRUE(Send(kComboA, 2)->GetSolo());
    EXPECT_TRUE(Send(kJackA, 2)->GetSolo());
    EXPECT_FALSE(Send(kJackB, 2)->GetSolo());
    // Not a physical strip: left alone.
    EXPECT_TRUE(Send(kTalk, 2)->GetSolo());
}

TEST_F(Sends, ResetByBusKind)
{
    for (int busId : {0, 2, 7, 9}) {
        const auto send = Send(kComboA, busId);
        send->SetGain(-12.0f, false, false);
        send->SetPan(0.5f, false, false);
        send->SetSolo(true, false, false);
        send->SetMute(true, false, false);
        send->SetSoloSafe(true, false, false);
        send->SetVisible(false);
        send->SetEnabled(false);
        send->Reset();
        SCOPED_TRACE(busId);
        EXPECT_EQ(send->GetGain(), busId < 7 ? 0.0f : mixer::kOffGainDb);
        EXPECT_EQ(send->GetPan(), 0.0f);
        EXPECT_FALSE(send->GetSolo());
        EXPECT_FALSE(send->GetMute());
        EXPECT_TRUE(send->GetSoloSafe());
        EXPECT_FALSE(send->IsVisible());
        EXPECT_FALSE(send->IsEnabled());
    }
}

TEST_F(Sends, RemoveAllRecordsEverySend)
{
    const auto sends = StripOf(*under.mixer, kComboA)->GetSends();
    CChangeSet changes;
    EXPECT_TRUE(sends->RemoveAll(changes));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_send_removed), (Ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_sends_changed), (Ids{1}));
    EXPECT_FALSE(sends->Find(0));
}

} // namespace
