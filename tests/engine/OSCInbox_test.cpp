// The OSC inbox between the I/O thread and the main thread: merged by
// target, bounded, woken once per round, drops reported at most once a
// second.

#include "engine/COSCInbox.h"
#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process::music_engine;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

const COSCInbox::Clock::time_point kT0{};

CVXOSCMessage Message(const char* text)
{
    CVXOSCMessage message;
    EXPECT_TRUE(message.FromText(text)) << text;
    return message;
}

// What waits, oldest first, as "<type tags> <text>"; the inbox is emptied.
std::vector<std::string> TakeAll(COSCInbox& inbox)
{
    std::vector<std::string> texts;
    while (const std::unique_ptr<CVXOSCMessage> message = inbox.Take())
        texts.push_back(message->GetTypeTagString() + " " + message->ToText());
    return texts;
}

TEST(OSCInbox, ANewerValueReplacesTheWaitingOneInItsPlace)
{
    COSCInbox inbox(16);
    for (const char* text : {"/music/strip/gain 1 3 -1.0", "/music/strip/mute 1 3 1", "/music/strip/gain 1 3 -2.0",
                             "/MUSIC/Strip/Gain 1 3 -3.0", "/music/strip/gain 1 4 -4.0", "/music/strip/gain 2 3 -5.0",
                             "/music/strip/gain 1 3 7", "/music/bus/mute 1 1", "/music/bus/mute 1 0",
                             "/music/me/myband/gain 3 -6.0", "/music/me/myband/gain 3 -7.0"})
        inbox.Put(Message(text), kT0);
    // The address is compared as the handler reads it, in lower case; an
    // int gain has other type tags than a float one and is not a newer
    // value of it.
    EXPECT_THAT(TakeAll(inbox),
                ElementsAre(",iif /MUSIC/Strip/Gain 1 3 -3.", ",iii /music/strip/mute 1 3 1",
                            ",iif /music/strip/gain 1 4 -4.", ",iif /music/strip/gain 2 3 -5.",
                            ",iii /music/strip/gain 1 3 7", ",ii /music/bus/mute 1 0", ",if /music/me/myband/gain 3 -7."));
    EXPECT_EQ(inbox.DroppedTotal(), 0u);
}

TEST(OSCInbox, TheConsumerIsWokenOncePerRound)
{
    COSCInbox inbox(16);
    EXPECT_TRUE(inbox.Put(Message("/music/strip/gain 1 3 -1.0"), kT0).bWake);
    EXPECT_FALSE(inbox.Put(Message("/music/strip/gain 1 4 -1.0"), kT0).bWake) << "a wake is outstanding";
    ASSERT_TRUE(inbox.Take());
    // Messages still wait at the end of the round: the consumer queues the
    // next round itself, and putting wakes nobody.
    EXPECT_TRUE(inbox.EndRound(kT0).bMore);
    EXPECT_FALSE(inbox.Put(Message("/music/strip/gain 1 5 -1.0"), kT0).bWake);
    EXPECT_EQ(TakeAll(inbox).size(), 2u);
    EXPECT_FALSE(inbox.EndRound(kT0).bMore);
    EXPECT_TRUE(inbox.Put(Message("/music/strip/gain 1 3 -2.0"), kT0).bWake);
}

TEST(OSCInbox, BeyondItsCapacityMessagesAreDroppedAndReportedOnceASecond)
{
    COSCInbox inbox(2);
    inbox.Put(Message("/music/strip/gain 1 1 -1.0"), kT0);
    inbox.Put(Message("/music/strip/gain 1 2 -1.0"), kT0);
    // The first drop is reported at once, the next ones a second later,
    // with their count.
    EXPECT_EQ(inbox.Put(Message("/music/strip/gain 1 3 -1.0"), kT0).reportDropped, 1u);
    EXPECT_EQ(inbox.Put(Message("/music/strip/gain 1 4 -1.0"), kT0 + 100ms).reportDropped, 0u);
    EXPECT_EQ(inbox.Put(Message("/music/strip/gain 1 5 -1.0"), kT0 + 500ms).reportDropped, 0u);
    // A newer value for a waiting target still gets in.
    EXPECT_EQ(inbox.Put(Message("/music/strip/gain 1 2 -9.0"), kT0 + 600ms).reportDropped, 0u);
    EXPECT_EQ(inbox.EndRound(kT0 + 900ms).reportDropped, 0u);
    EXPECT_EQ(inbox.EndRound(kT0 + 1s).reportDropped, 2u);
    EXPECT_EQ(inbox.EndRound(kT0 + 5s).reportDropped, 0u) << "nothing more was dropped";
    EXPECT_EQ(inbox.DroppedTotal(), 3u);
    EXPECT_THAT(TakeAll(inbox), ElementsAre(",iif /music/strip/gain 1 1 -1.", ",iif /music/strip/gain 1 2 -9."));
}

TEST(OSCInbox, ADatagramPutsItsFirstContentsMessagesInOrder)
{
    auto inner = std::make_unique<CVXOSCBundle>();
    inner->AddElement(std::make_unique<CVXOSCMessage>(Message("/music/strip/gain 1 3 -1.0")));
    CVXOSCBundle outer;
    outer.AddElement(std::make_unique<CVXOSCMessage>(Message("/music/strip/solo 1 1 1")));
    outer.AddElement(std::move(inner));
    outer.AddElement(std::make_unique<CVXOSCMessage>(Message("/music/strip/mute 1 2 1")));
    std::string bytes(static_cast<std::size_t>(outer.GetSize()), '\0');
    ASSERT_TRUE(outer.Encode(bytes.data(), outer.GetSize(), nullptr));

    COSCInbox inbox(16);
    EXPECT_TRUE(inbox.PutDatagram(bytes.data(), static_cast<int>(bytes.size()), kT0).bWake);
    EXPECT_THAT(TakeAll(inbox), ElementsAre(",iii /music/strip/solo 1 1 1", ",iif /music/strip/gain 1 3 -1.",
                                            ",iii /music/strip/mute 1 2 1"));
    EXPECT_FALSE(inbox.EndRound(kT0).bMore);

    // A datagram that does not decode puts nothing and wakes nobody.
    const std::string cut = bytes.substr(0, bytes.size() - 1);
    EXPECT_FALSE(inbox.PutDatagram(cut.data(), static_cast<int>(cut.size()), kT0).bWake);
    EXPECT_THAT(TakeAll(inbox), IsEmpty());
}

} // namespace
