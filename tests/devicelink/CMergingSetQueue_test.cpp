// The device's plain value sets that wait for the main thread: a later set
// of a path replaces the waiting one only where applying it alone leaves the
// engine as applying both would.

#include "devicelink/local/CMergingSetQueue.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oem_ui_process::CMergingSetQueue;

const std::string kSend = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]";
const std::string kStrip = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0]";
const std::string kPage = "$._oem_ui_process_engine.onboard_pages.Music_MonitorWidget";

SharedConstJsonDocument Change(const std::string& path, const std::string& value)
{
    const SharedJsonDocument document = NewJsonDocument();
    const std::string text = R"({"path":")" + path + R"(","value":)" + value + "}";
    EXPECT_TRUE(JsonParse(*document, text).ok) << text;
    return document;
}

std::vector<std::string> Texts(const std::vector<SharedConstJsonDocument>& changes)
{
    std::vector<std::string> texts;
    for (const SharedConstJsonDocument& change : changes)
        texts.push_back(JsonToString(*change));
    return texts;
}

std::string Text(const SharedConstJsonDocument& change)
{
    return JsonToString(*change);
}

TEST(MergingSetQueue, TheLastSetOfAPathWinsAndOtherPathsKeepTheirOrder)
{
    CMergingSetQueue queue(8);
    const auto send1 = Change(kSend, R"({"gain":-100})");
    const auto page = Change(kPage, R"({"strips_scroll_pos":3})");
    const auto send2 = Change(kSend, R"({"gain":-200})");
    const auto strip = Change(kStrip, R"({"mute":true})");
    const auto send3 = Change(kSend, R"({"gain":-300,"mute":false})");
    for (const auto& change : {send1, page, send2, strip, send3})
        EXPECT_TRUE(queue.Offer(change));
    // The survivor stands where the last set came: after the strip's own
    // set, which it must follow since their paths overlap.
    EXPECT_EQ(Texts(queue.TakeAll()), (std::vector<std::string>{Text(page), Text(strip), Text(send3)}));
    EXPECT_EQ(queue.MergedTotal(), 2u);
    EXPECT_TRUE(queue.Empty());
}

TEST(MergingSetQueue, ASetThatLeavesAnEarlierMemberStandingIsKeptBesideIt)
{
    CMergingSetQueue queue(8);
    const auto both = Change(kSend, R"({"gain":-100,"mute":true})");
    const auto gainOnly = Change(kSend, R"({"gain":-200})");
    const auto deep = Change(kStrip, R"({"eq":{"bands":[1,2],"on":true}})");
    const auto shallower = Change(kStrip, R"({"eq":{"bands":[3]}})");
    for (const auto& change : {both, gainOnly, deep, shallower})
        EXPECT_TRUE(queue.Offer(change));
    EXPECT_EQ(queue.Size(), 4u);
    EXPECT_EQ(queue.MergedTotal(), 0u);
    // Once the later one is waiting, a covering set replaces it, not the
    // older one.
    const auto gainAgain = Change(kSend, R"({"gain":-300})");
    EXPECT_TRUE(queue.Offer(gainAgain));
    EXPECT_EQ(Texts(queue.TakeAll()),
              (std::vector<std::string>{Text(both), Text(deep), Text(shallower), Text(gainAgain)}));
}

TEST(MergingSetQueue, ActionsEventsAndOtherDocumentsAreNoPlainSets)
{
    struct Case {
        const char* text;
        bool plain;
    };
    const Case cases[] = {
        {R"({"path":"$._oem_ui_process_engine.music.mixer.busses[?(@.id==0)][0]","value":{"mute":true}})", true},
        {R"({"path":"$._modules[?(@.id==50)][0].nodes","value":{"N0_0":"-20"}})", true},
        {R"({"path":"$._oem_ui_process_engine.presets[?(@.id==3)][0]","value":{"name":"A"}})", true},
        {R"({"path":"$.actions.create_connections","value":[]})", false},
        {R"({"path":"$._oem_ui_process_engine.actuatoring.actions.create_default","value":[]})", false},
        {R"({"path":"$._modules[?(@.id==70)][0].actions.add_plugin","value":{}})", false},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event","value":{"type":1,"delta":2}})", false},
        {R"({"path":"$._oem_ui_process_engine.remote_hw_event.trigger_event","value":{"id":3}})", false},
        // A filter that mentions the word is no step.
        {R"({"path":"$.x[?(@.actions==1)][0]","value":1})", true},
        {R"({"path":"$.x","value":null})", true},
        {R"({"path":"$.x"})", false},
        {R"({"path":7,"value":1})", false},
        {R"({"value":1})", false},
        {R"([{"path":"$.x","value":1}])", false},
    };
    for (const Case& c : cases) {
        JsonDocument change;
        ASSERT_TRUE(JsonParse(change, c.text).ok) << c.text;
        EXPECT_EQ(CMergingSetQueue::IsPlainSet(change), c.plain) << c.text;
    }

    // Two equal actions in a row both reach the engine, in order.
    CMergingSetQueue queue(8);
    const auto create = Change("$.actions.create_connections", "[]");
    EXPECT_FALSE(queue.Offer(create));
    EXPECT_FALSE(queue.Offer(create));
    EXPECT_TRUE(queue.Empty());
}

TEST(MergingSetQueue, HoldsNoMorePathsThanItsCapacity)
{
    CMergingSetQueue queue(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(queue.Offer(Change("$.x" + std::to_string(i), "1")));
    EXPECT_FALSE(queue.Offer(Change("$.x3", "1")));
    // A path that waits still merges when the queue is full.
    EXPECT_TRUE(queue.Offer(Change("$.x0", "2")));
    // An uncovered set of a waiting path needs room of its own.
    EXPECT_FALSE(queue.Offer(Change("$.x1", R"({"a":1})")));
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(Texts(queue.TakeAll()), (std::vector<std::string>{R"({"path":"$.x1","value":1})",
                                                                R"({"path":"$.x2","value":1})",
                                                                R"({"path":"$.x0","value":2})"}));
}

} // namespace
