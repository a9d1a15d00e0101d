#include "mixer/CChangeSet.h"
#include "mixer/CGroups.h"
#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"

#include "MixerTestSupport.h"
#include "StdoutCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace mixer = oem_ui_process::music_engine;
using mixer::CChangeSet;
using mixer::CPeeringIdentifier;
using mixer::CStrip;
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;

using Ids = std::vector<int>;

std::string IdsJson(const Ids& ids)
{
    std::string json = "[";
    for (int id : ids)
        json += (json.size() > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(id) + "}";
    return json + "]";
}

class DisplayedStrips : public testing::Test {
protected:
    Ids Displayed() const
    {
        Ids ids;
        for (const std::shared_ptr<CStrip>& strip : strips->GetDisplayedStrips())
            ids.push_back(strip->GetId());
        return ids;
    }

    // Every strip's display position agrees with the list.
    void ExpectPositionsMatchTheList() const
    {
        for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
            const auto& list = strips->GetDisplayedStrips();
            const auto found = std::find(list.begin(), list.end(), strip);
            const int expected = found == list.end() ? -1 : static_cast<int>(found - list.begin());
            EXPECT_EQ(strip->GetDisplayPosition(), expected) << strip->GetId();
        }
    }

    void SetList(const Ids& ids) { strips->UpdateDisplayedStrips(true, "", *ParseJson(IdsJson(ids)), {}); }

    std::string DisplayedJson() const
    {
        JsonDocument document;
        document.SetArray();
        strips->DisplayedStripsToJson(false, document, document.GetAllocator());
        return JsonToString(document);
    }

    void Join(int stripId, int groupId) { strips->Find(stripId)->SetGroup(under.mixer->GetGroups()->Find(groupId)); }

    void GiveIdentity(int stripId)
    {
        strips->Find(stripId)->GetInput()->GetIdentity() =
            CPeeringIdentifier("peer-1", "2000", 64, stripId % 64, 0, "Line", "L", 2000, false);
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::CStrips> strips = under.mixer->GetStrips();
};

Ids DefaultLayout()
{
    Ids ids = {1000, 1001, 1002, 1003, 14, 15, 16, 17};
    for (int id = 100; id <= 111; ++id)
        ids.push_back(id);
    for (int id = 4; id <= 13; ++id)
        ids.push_back(id);
    ids.push_back(998);
    ids.push_back(999);
    return ids;
}

TEST_F(DisplayedStrips, TheBuildListsTheDefaultArrangement)
{
    EXPECT_EQ(Displayed(), DefaultLayout());
    ExpectPositionsMatchTheList();
}

TEST_F(DisplayedStrips, ResetRebuildsTheArrangementFromTheStripTypes)
{
    GiveIdentity(1500);
    strips->Find(16)->SetEnabled(false, false, false);
    strips->Find(1001)->SetEnabled(false, false, false);
    SetList({999, 1000});

    strips->ResetDisplayedStrips(1);

    Ids expected = {1000, 1002, 1003, 1500, 14, 15, 17};
    for (int id = 100; id <= 111; ++id)
        expected.push_back(id);
    for (int id = 4; id <= 13; ++id)
        expected.push_back(id);
    expected.push_back(998);
    expected.push_back(999);
    EXPECT_EQ(Displayed(), expected);
    ExpectPositionsMatchTheList();

    // Other modes leave the list alone.
    SetList({999, 1000});
    strips->ResetDisplayedStrips(3);
    strips->ResetDisplayedStrips(0);
    EXPECT_EQ(Displayed(), Ids({999, 1000}));
}

TEST_F(DisplayedStrips, ResetTwoEnablesEveryPhysicalStrip)
{
    strips->Find(1000)->SetEnabled(false, true, false);
    strips->Find(1500)->SetEnabled(false, true, false);
    ASSERT_EQ(Displayed().front(), 1001);

    strips->ResetDisplayedStrips(2);

    for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
        if (strip->GetType() == mixer::EST_physical) {
            EXPECT_TRUE(strip->IsEnabled()) << strip->GetId();
        }
    }
    // Strip 1000 is back among the physical strips; 1500 has no identity.
    EXPECT_EQ(Displayed(), Ids({1001, 1002, 1003, 1000, 14, 15, 16, 17, 100, 101, 102, 103, 104, 105, 106, 107,
                                108, 109, 110, 111, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 998, 999}));
}

TEST_F(DisplayedStrips, ResetTwoWritesTheMatrixOncePerPhysicalStrip)
{
    std::size_t physical = 0;
    for (const std::shared_ptr<CStrip>& strip : strips->GetElements())
        physical += strip->GetType() == mixer::EST_physical ? 1 : 0;
    ASSERT_EQ(physical, strips->GetPhysicalStrips().size());
    const std::size_t before = under.engine->Link().Sets().size();

    strips->ResetDisplayedStrips(2);

    // Six matrix modules each time, and nothing else sent.
    EXPECT_EQ(under.engine->Link().Sets().size() - before, 6 * physical);
}

TEST_F(DisplayedStrips, RebuildInsertsNewPhysicalStripsAfterTheListedOnes)
{
    GiveIdentity(1501);
    strips->Find(1002)->SetEnabled(false, false, false);
    strips->RebuildDisplayedStrips();
    Ids expected = DefaultLayout();
    expected.erase(std::find(expected.begin(), expected.end(), 1002));
    expected.insert(expected.begin() + 3, 1501);
    EXPECT_EQ(Displayed(), expected);
    ExpectPositionsMatchTheList();

    // An enabled strip that lost its identity leaves the list too.
    strips->Find(1501)->GetInput()->GetIdentity().Reset();
    strips->RebuildDisplayedStrips();
    EXPECT_EQ(strips->Find(1501)->GetDisplayPosition(), -1);
}

TEST_F(DisplayedStrips, StoredListIsTakenInOrderAndMalformedEntriesAreSkipped)
{
    SetList({3001, 1000, 1000, 42});
    EXPECT_EQ(Displayed(), Ids({1000}));
    ExpectPositionsMatchTheList();

    quarna_test::StdoutCapture capture;
    strips->UpdateDisplayedStrips(
        false, "",
        *ParseJson(R"([5, {"name":"x"}, {"id":"1001"}, {"id":1e12}, {"id":999}, {"id":-3}, {"id":1002.0},)"
                   R"( {"id":102}])"),
        mixer::NewPublishList());
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("not an object [id]"));
    EXPECT_THAT(text, HasSubstr("Displayed strip without a valid id skipped"));
    // Any type, enabled or not, in the stored order.
    EXPECT_EQ(Displayed(), Ids({999, 1002, 102}));
    ExpectPositionsMatchTheList();

    quarna_test::StdoutCapture refused;
    strips->UpdateDisplayedStrips(false, "", *ParseJson(R"({"id":1000})"), {});
    strips->UpdateDisplayedStrips(false, "[0]", *ParseJson(R"([{"id":1000}])"), {});
    EXPECT_THAT(refused.Text(), HasSubstr("jsConfig must be an array\n"));
    EXPECT_EQ(Displayed(), Ids({999, 1002, 102}));
}

// The list holds each strip once and a header per group: a longer one is
// cut to that, walked quietly, and what it lost is told in one line.
TEST_F(DisplayedStrips, ListLongerThanTheStripsAndHeadersIsCutWithOneLine)
{
    const std::size_t bound = strips->GetCount() + 8;
    std::string json = R"([{"id":1000},5,{"id":"1001"},{"id":1002})";
    const std::size_t filler = bound - 4;
    for (std::size_t i = 0; i < filler; ++i)
        json += R"(,{"id":1000})";
    json += R"(,{"id":1003},{"id":1001}])";

    quarna_test::StdoutCapture capture;
    strips->UpdateDisplayedStrips(false, "", *ParseJson(json), mixer::NewPublishList());
    const std::string text = capture.Text();
    EXPECT_EQ(Displayed(), Ids({1000, 1002})) << "the entries beyond are not taken";
    ExpectPositionsMatchTheList();
    EXPECT_THAT(text, HasSubstr(".displayed_strips: an array of " + std::to_string(bound + 2) + " entries cut to the " +
                                std::to_string(bound) + " it can hold; 2 beyond and 2 of those taken refused\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(DisplayedStrips, JsonWritesOneHeaderPerGroupBeforeItsFirstMember)
{
    SetList({1000, 1001});
    Join(1000, 1);
    Join(1001, 1);
    EXPECT_EQ(DisplayedJson(),
              R"([{"id":3001,"display_number":2},{"id":1000,"display_number":0},{"id":1001,"display_number":1}])");

    SetList({1002, 1000, 1003, 1001});
    Join(1003, 0);
    EXPECT_EQ(DisplayedJson(), R"([{"id":1002,"display_number":0},{"id":3001,"display_number":2},)"
                               R"({"id":1000,"display_number":1},{"id":3000,"display_number":1},)"
                               R"({"id":1003,"display_number":2},{"id":1001,"display_number":3}])");
}

TEST_F(DisplayedStrips, CollapsingALinkPublishesTheList)
{
    const SharedJsonDocument publish = mixer::NewPublishList();
    CChangeSet changes;
    under.mixer->GetInputs()->UpdateByPath(false, "[?(@.id==100)][0]", *ParseJson(R"({"collapsed_link":false})"),
                                           publish, changes);
    const std::vector<std::string> published = PublishedChanges(publish);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1],
              R"({"path":")" + std::string(quarna_test::kMixerPath) + R"(.displayed_strips","value":)" +
                  DisplayedJson() + "}");
}

// The moves, each on a fresh mixer: the list, the groups and soft links it
// starts with, the move and what follows.
TEST_F(DisplayedStrips, Moves)
{
    struct Case {
        const char* what;
        Ids list;
        Ids group1;
        Ids linked;  // a pair of neighbours linked softly
        const char* action;
        int id;
        bool bMoved;
        Ids expected;
    };
    const Case cases[] = {
        {"left", {1000, 1001, 1002}, {}, {}, "_move_left", 1002, true, {1000, 1002, 1001}},
        {"left from the first place", {1000, 1001, 1002}, {}, {}, "_move_left", 1000, false, {1000, 1001, 1002}},
        {"left over a pair", {1000, 1002, 1003, 1001}, {}, {1002, 1003}, "_move_left", 1001, true,
         {1000, 1001, 1002, 1003}},
        {"a pair left together", {1000, 1002, 1003, 1001}, {}, {1002, 1003}, "_move_left", 1003, true,
         {1002, 1003, 1000, 1001}},
        {"left over a group", {1000, 1002, 1003, 1001}, {1002, 1003}, {}, "_move_left", 1001, true,
         {1000, 1001, 1002, 1003}},
        {"a group left", {1000, 1002, 1003, 1001}, {1002, 1003}, {}, "_move_group_left", 1003, true,
         {1002, 1003, 1000, 1001}},
        {"first member left", {1000, 1002, 1003, 1001}, {1002, 1003}, {}, "_move_left", 1002, false,
         {1000, 1002, 1003, 1001}},
        {"second member left", {1000, 1002, 1003, 1001}, {1002, 1003}, {}, "_move_left", 1003, true,
         {1000, 1003, 1002, 1001}},
        {"right", {1000, 1001, 1002}, {}, {}, "_move_right", 1000, true, {1001, 1000, 1002}},
        {"right onto a DAW strip", {1000, 1001, 100}, {}, {}, "_move_right", 1001, false, {1000, 1001, 100}},
        {"right from the last place", {1000, 1001}, {}, {}, "_move_right", 1001, false, {1000, 1001}},
        {"right over a pair", {1000, 1002, 1003, 1001}, {}, {1002, 1003}, "_move_right", 1000, true,
         {1002, 1003, 1000, 1001}},
        {"last member right", {1002, 1003, 1000}, {1002, 1003}, {}, "_move_right", 1003, false, {1002, 1003, 1000}},
        {"a group right", {1002, 1003, 1000, 1001}, {1002, 1003}, {}, "_move_group_right", 1002, true,
         {1000, 1002, 1003, 1001}},
        {"an unlisted strip right", {1000, 1001, 14}, {}, {}, "_move_right", 1002, true, {1000, 1002, 1001, 14}},
        {"an unlisted strip right of a pair", {1000, 1001, 14}, {}, {1000, 1001}, "_move_right", 1002, true,
         {1000, 1001, 1002, 14}},
        {"only the key counts", {1000, 1001}, {}, {}, "_move_left\":true,\"_move_right", 1001, true, {1001, 1000}},
        // Nothing of a group that does not stand together is lost.
        {"a scattered group right", {1000, 1001, 1002, 1003}, {1000, 1002}, {}, "_move_group_right", 1000, true,
         {1001, 1003, 1000, 1002}},
        {"a scattered group left", {1001, 1000, 1003, 1002}, {1000, 1002}, {}, "_move_group_left", 1002, true,
         {1000, 1002, 1001, 1003}},
        {"no listed member", {1000, 1001}, {1002}, {}, "_move_group_left", 1002, false, {1000, 1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        under = quarna_test::NewMixer();
        strips = under.mixer->GetStrips();
        for (int id : c.group1)
            Join(id, 1);
        if (!c.linked.empty()) {
            const std::shared_ptr<mixer::CInputs> inputs = under.mixer->GetInputs();
            ASSERT_TRUE(mixer::CInput::Link(inputs->Find(c.linked[0]), inputs->Find(c.linked[1]), false));
        }
        SetList(c.list);

        const SharedJsonDocument publish = mixer::NewPublishList();
        CChangeSet changes;
        strips->UpdateByPath(false, "[?(@.id==" + std::to_string(c.id) + ")][0]",
                             *ParseJson(std::string(R"({")") + c.action + R"(":false})"), publish, changes);

        EXPECT_EQ(Displayed(), c.expected);
        ExpectPositionsMatchTheList();
        const std::vector<std::string> published = PublishedChanges(publish);
        if (c.bMoved) {
            ASSERT_EQ(published.size(), 1u);
            EXPECT_THAT(published[0], HasSubstr(".displayed_strips\",\"value\":" + DisplayedJson()));
        } else {
            EXPECT_TRUE(published.empty());
        }
        EXPECT_TRUE(changes.IsEmpty());
    }
}

TEST_F(DisplayedStrips, MovesAreOnlyForPhysicalStripsAndLiveChanges)
{
    SetList({1000, 1001, 100, 101});
    const SharedJsonDocument publish = mixer::NewPublishList();
    CChangeSet changes;
    strips->UpdateByPath(false, "[?(@.id==101)][0]", *ParseJson(R"({"_move_left":false})"), publish, changes);
    strips->UpdateByPath(true, "[?(@.id==1001)][0]", *ParseJson(R"({"_move_left":false})"), publish, changes);
    EXPECT_EQ(Displayed(), Ids({1000, 1001, 100, 101}));
    EXPECT_TRUE(PublishedChanges(publish).empty());

    // A block holding a strip that is not physical does not move.
    EXPECT_FALSE(strips->MoveBlockLeft({strips->Find(1001), strips->Find(100)}, true));
    EXPECT_FALSE(strips->MoveBlockRight({}, true));
    EXPECT_EQ(Displayed(), Ids({1000, 1001, 100, 101}));
}

} // namespace
