#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CChangeSet.h"
#include "mixer/CGroups.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CStrip;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;

std::string StripPath(int id)
{
    return std::string(quarna_test::kMixerPath) + ".strips[?(@.id==" + std::to_string(id) + ")][0]";
}

std::string BusPath(int id)
{
    return std::string(quarna_test::kMixerPath) + ".busses[?(@.id==" + std::to_string(id) + ")][0]";
}

std::string DisplayedPath()
{
    return std::string(quarna_test::kMixerPath) + ".displayed_strips";
}

// A published change as its compact text.
std::string Change(const std::string& path, const std::string& value)
{
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

// The "path" of each published change.
std::vector<std::string> PathsOf(const std::vector<std::string>& changes)
{
    std::vector<std::string> paths;
    for (const std::string& change : changes)
        paths.push_back(JsonFindMember(*ParseJson(change), "path").GetString());
    return paths;
}

class StripUpdate : public testing::Test {
protected:
    // A change of strip `id`'s members; returns what it published.
    std::vector<std::string> Update(int id, const std::string& value, bool bStorage = false)
    {
        const SharedJsonDocument publish = mixer::NewPublishList();
        strips->UpdateByPath(bStorage, "[?(@.id==" + std::to_string(id) + ")][0]", *ParseJson(value), publish,
                             changes);
        return PublishedChanges(publish);
    }

    std::shared_ptr<CStrip> Strip(int id) { return strips->Find(id); }
    std::shared_ptr<mixer::CBus> Bus(int id) { return under.mixer->GetBusses()->Find(id); }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::CStrips> strips = under.mixer->GetStrips();
    CChangeSet changes;
};

TEST_F(StripUpdate, MemberTable)
{
    struct Case {
        const char* what;
        int id;
        const char* value;
        bool bStorage;
        std::function<bool(const CStrip&)> holds;
        // The kind recorded with the strip's id; 0 for none.
        unsigned kind;
        // The echo of the change, empty when nothing may be published.
        const char* echo;
    };
    const Case cases[] = {
        {"new name", 1000, R"({"name":"Vox"})", false, [](const CStrip& s) { return s.GetName() == "Vox"; },
         mixer::EMCK_strip_name, R"({"name":"Vox"})"},
        {"empty name", 1000, R"({"name":""})", false, [](const CStrip& s) { return s.GetName() == "MIC 1"; },
         mixer::EMCK_strip_name, R"({"name":"MIC 1"})"},
        {"side only", 101, R"({"name":"-R","daw_isolate":true})", false,
         [](const CStrip& s) { return s.GetName() == "DAW-R" && s.GetDawIsolate(); }, mixer::EMCK_strip_name,
         R"({"name":"DAW-R","daw_isolate":true})"},
        {"name of another type", 1000, R"({"name":42})", false,
         [](const CStrip& s) { return s.GetName() == "MIC 1"; }, 0, ""},
        {"same name", 1000, R"({"name":"MIC 1"})", false, [](const CStrip& s) { return s.GetName() == "MIC 1"; }, 0,
         ""},
        {"colour of a playback strip", 102, R"({"color":"#010203"})", false,
         [](const CStrip& s) { return s.GetColor().ToString(false) == "#a5f448"; }, 0, ""},
        {"colour unchanged still counts", 1000, R"({"color":"#000000"})", false,
         [](const CStrip& s) { return s.GetColor().ToString(false) == "#000000"; }, mixer::EMCK_strip_color,
         R"({"color":"#000000"})"},
        {"refused colour still counts", 1000, R"({"color":"black"})", false,
         [](const CStrip& s) { return s.GetColor().ToString(false) == "#000000"; }, mixer::EMCK_strip_color,
         R"({"color":"black"})"},
        {"colour of another type", 1000, R"({"color":5})", false,
         [](const CStrip& s) { return s.GetColor().ToString(false) == "#000000"; }, 0, ""},
        {"stored colour", 1000, R"({"color":"#102030"})", true,
         [](const CStrip& s) { return s.GetColor().ToString(false) == "#102030"; }, mixer::EMCK_strip_color, ""},
        {"self cue on the reverb bus", 1000, R"({"self_cue_id":7})", false,
         [](const CStrip& s) { return s.GetSelfCue() == -1; }, 0, ""},
        {"self cue of another type", 1000, R"({"self_cue_id":"3"})", false,
         [](const CStrip& s) { return s.GetSelfCue() == -1; }, 0, ""},
        {"self cue on a DAW strip", 100, R"({"self_cue_id":3})", false,
         [](const CStrip& s) { return s.GetSelfCue() == -1; }, 0, ""},
        {"live DAW flag", 100, R"({"daw_to_all":true})", false, [](const CStrip& s) { return s.GetDawToAll(); },
         mixer::EMCK_strip_daw_to_all, R"({"daw_to_all":true})"},
        {"stored DAW flag", 100, R"({"daw_to_all":true})", true, [](const CStrip& s) { return !s.GetDawToAll(); },
         0, ""},
        {"DAW flag on a physical strip", 1000, R"({"daw_to_all":true})", false,
         [](const CStrip& s) { return !s.GetDawToAll(); }, 0, ""},
        {"unknown group", 1000, R"({"group_id":99})", false, [](const CStrip& s) { return !s.GetGroup(); }, 0, ""},
        {"group of another type", 1000, R"({"group_id":"2"})", false,
         [](const CStrip& s) { return !s.GetGroup(); }, 0, ""},
        {"flag of another type", 1000, R"({"enabled":"no"})", false, [](const CStrip& s) { return s.IsEnabled(); },
         0, ""},
        {"stored disable", 1000, R"({"enabled":false})", true,
         [](const CStrip& s) { return !s.IsEnabled() && s.GetDisplayPosition() == 0; }, mixer::EMCK_strip_enabled,
         ""},
        {"unknown keys", 1000, R"({"mute":true})", false, [](const CStrip& s) { return s.IsEnabled(); }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        under = quarna_test::NewMixer();
        strips = under.mixer->GetStrips();
        changes.Clear();
        const std::vector<std::string> published = Update(c.id, c.value, c.bStorage);
        EXPECT_TRUE(c.holds(*Strip(c.id)));
        if (c.kind != 0) {
            EXPECT_TRUE(changes.IsChanged(c.kind, c.id));
        } else {
            EXPECT_TRUE(changes.IsEmpty());
        }
        if (*c.echo == 0) {
            EXPECT_TRUE(published.empty());
        } else {
            EXPECT_THAT(published, ElementsAre(Change(StripPath(c.id), c.echo)));
        }
    }
}

TEST_F(StripUpdate, SelfCueOnACueBusRewritesTheWholeMatrix)
{
    const std::size_t before = under.engine->Link().Sets().size();
    const std::vector<std::string> published = Update(1000, R"({"self_cue_id":3})");
    EXPECT_EQ(Strip(1000)->GetSelfCue(), 3);
    EXPECT_TRUE(changes.IsChanged(mixer::EMCK_strip_self_cue, 1000));
    EXPECT_THAT(published, ElementsAre(Change(StripPath(1000), R"({"self_cue_id":3})")));
    const std::vector<std::string> sets = quarna_test::SetTexts(*under.engine);
    std::vector<std::string> written(sets.begin() + static_cast<std::ptrdiff_t>(before), sets.end());
    ASSERT_EQ(written.size(), 6u);
    for (int module = 50; module <= 55; ++module) {
        EXPECT_THAT(written[static_cast<std::size_t>(module - 50)],
                    HasSubstr("$._modules[?(@.id==" + std::to_string(module) + ")][0].nodes!"));
    }

    // Back to none, also from a stored file.
    Update(1000, R"({"self_cue_id":-1})", true);
    EXPECT_EQ(Strip(1000)->GetSelfCue(), -1);
}

TEST_F(StripUpdate, EnablingRebuildsTheDisplayedStrips)
{
    const std::vector<std::string> published = Update(1001, R"({"enabled":false})");
    EXPECT_FALSE(Strip(1001)->IsEnabled());
    EXPECT_EQ(Strip(1001)->GetDisplayPosition(), -1);
    EXPECT_EQ(Strip(1002)->GetDisplayPosition(), 1);
    EXPECT_TRUE(changes.IsChanged(mixer::EMCK_strip_enabled, 1001));
    EXPECT_THAT(PathsOf(published), ElementsAre(StripPath(1001), DisplayedPath()));
    EXPECT_THAT(published[1], HasSubstr(R"({"id":1000,"display_number":0},{"id":1002,"display_number":1})"));
}

TEST_F(StripUpdate, OnlyALiveEnableRewritesTheWholeMatrix)
{
    const auto written = [this](std::size_t before) { return under.engine->Link().Sets().size() - before; };
    std::size_t before = under.engine->Link().Sets().size();
    Update(1001, R"({"enabled":false})");
    // One change per matrix module, 50 to 55.
    EXPECT_EQ(written(before), 6u);

    before = under.engine->Link().Sets().size();
    EXPECT_TRUE(Update(1002, R"({"enabled":false})", true).empty());
    EXPECT_EQ(written(before), 0u);
    EXPECT_FALSE(Strip(1002)->IsEnabled());
    EXPECT_EQ(Strip(1002)->GetDisplayPosition(), 1);
}

TEST_F(StripUpdate, JoiningAGroupPublishesTheDisplayedStripsWithItsHeader)
{
    const std::vector<std::string> published = Update(1001, R"({"group_id":2})");
    EXPECT_EQ(Strip(1001)->GetGroup(), under.mixer->GetGroups()->Find(2));
    EXPECT_TRUE(changes.IsChanged(mixer::EMCK_strip_group, 1001));
    ASSERT_THAT(PathsOf(published), ElementsAre(StripPath(1001), DisplayedPath()));
    EXPECT_THAT(published[1], HasSubstr(R"({"id":3002,"display_number":3},{"id":1001,"display_number":1})"));

    changes.Clear();
    EXPECT_THAT(PathsOf(Update(1001, R"({"group_id":-1})")), ElementsAre(StripPath(1001), DisplayedPath()));
    EXPECT_FALSE(Strip(1001)->GetGroup());
    EXPECT_TRUE(changes.IsChanged(mixer::EMCK_strip_group, 1001));
}

TEST_F(StripUpdate, AValueThatIsNotAnObjectChangesNothing)
{
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update(1000, "[1,2]").empty());
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [enabled]"));
    EXPECT_TRUE(changes.IsEmpty());
    EXPECT_EQ(Strip(1000)->GetDisplayPosition(), 0);
}

TEST_F(StripUpdate, PathsOtherThanSendsChangeNothing)
{
    const SharedJsonDocument publish = mixer::NewPublishList();
    strips->UpdateByPath(false, "[?(@.id==1000)][0].name", *ParseJson(R"("X")"), publish, changes);
    strips->UpdateByPath(false, "[?(@.id==1000)][0].eq", *ParseJson(R"({"name":"X"})"), publish, changes);
    EXPECT_EQ(Strip(1000)->GetName(), "MIC 1");
    EXPECT_TRUE(PublishedChanges(publish).empty());
    EXPECT_TRUE(changes.IsEmpty());
}

// Strip 6 returns cue bus 3; strip 1000 listens to that bus as its own.
TEST_F(StripUpdate, CueToMonitoringPublishesInOrder)
{
    Bus(3)->SetMonitoringToCue(true, false);
    Update(1000, R"({"self_cue_id":3})", true);
    changes.Clear();

    const std::vector<std::string> published = Update(6, R"({"cue_to_monitoring":3})");

    EXPECT_EQ(Bus(0)->GetCueToMonitoring(), 3);
    EXPECT_EQ(Bus(1)->GetCueToMonitoring(), 3);
    EXPECT_FALSE(Bus(3)->GetMonitoringToCue());
    EXPECT_TRUE(changes.IsEmpty());

    std::vector<std::string> expected = {StripPath(6), BusPath(3)};
    for (int id = 4; id <= 13; ++id)
        expected.push_back(StripPath(id));
    expected.push_back(StripPath(1000));
    expected.push_back(BusPath(0));
    expected.push_back(BusPath(1));
    for (int id = 4; id <= 13; ++id)
        expected.push_back(StripPath(id));
    ASSERT_EQ(PathsOf(published), expected);
    EXPECT_EQ(published[0], Change(StripPath(6), R"({"cue_to_monitoring":3})"));
    EXPECT_EQ(published[1], Change(BusPath(3), R"({"talking_to_cue":false,"monitoring_to_cue":false})"));
    EXPECT_EQ(published[2],
              Change(StripPath(4), R"({"cue_to_monitoring":3,"talking_to_cue":false,"monitoring_to_cue":false})"));
    EXPECT_EQ(published[12], Change(StripPath(1000), R"({"talking_to_cue":false,"monitoring_to_cue":false})"));
    EXPECT_EQ(published[13], Change(BusPath(0), R"({"cue_to_monitoring":3})"));
}

TEST_F(StripUpdate, MonitoringACueStopsTheMainMixListeningToIt)
{
    Bus(0)->SetCueToMonitoring(3, false);
    Bus(1)->SetCueToMonitoring(3, false);
    const std::vector<std::string> published = Update(7, R"({"monitoring_to_cue":true})");
    EXPECT_TRUE(Bus(3)->GetMonitoringToCue());
    EXPECT_EQ(Bus(0)->GetCueToMonitoring(), -1);
    // Only the main mix is reset.
    EXPECT_EQ(Bus(1)->GetCueToMonitoring(), 3);
    const std::vector<std::string> paths = PathsOf(published);
    // Echo, cue bus, ten cue returns, then both monitor busses and the cue
    // returns again.
    ASSERT_EQ(paths.size(), 1u + 1u + 10u + 2u + 10u);
    EXPECT_EQ(paths[0], StripPath(7));
    EXPECT_EQ(paths[1], BusPath(3));
    EXPECT_EQ(paths[12], BusPath(0));
    EXPECT_EQ(paths[13], BusPath(1));

    // The same value again changes and publishes nothing.
    EXPECT_TRUE(Update(7, R"({"monitoring_to_cue":true})").empty());
    // Not from a stored file.
    EXPECT_TRUE(Update(7, R"({"monitoring_to_cue":false})", true).empty());
    EXPECT_TRUE(Bus(3)->GetMonitoringToCue());
}

TEST_F(StripUpdate, SelfCueFlagsPublishEveryCueAndPhysicalStrip)
{
    Update(1001, R"({"self_cue_id":3})", true);
    const std::vector<std::string> published = Update(1001, R"({"talking_to_cue":true})");
    EXPECT_TRUE(Bus(3)->GetTalkingToCue());
    std::vector<std::string> expected = {StripPath(1001), BusPath(3)};
    for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
        if (strip->GetType() == mixer::EST_cue_return || strip->GetType() == mixer::EST_physical)
            expected.push_back(strip->GetPath());
    }
    ASSERT_EQ(PathsOf(published), expected);
    EXPECT_EQ(published[1], Change(BusPath(3), R"({"talking_to_cue":true,"monitoring_to_cue":false})"));
    // A physical strip without a self cue publishes an empty object.
    const std::size_t first = 2 + 10;
    EXPECT_EQ(published[first], Change(StripPath(1000), R"({})"));
    EXPECT_EQ(published[first + 1],
              Change(StripPath(1001), R"({"talking_to_cue":true,"monitoring_to_cue":false})"));

    // Without a self cue the flags are not for this strip.
    EXPECT_TRUE(Update(1000, R"({"talking_to_cue":true,"monitoring_to_cue":true})").empty());
    EXPECT_FALSE(Bus(3)->GetMonitoringToCue());
}

} // namespace
