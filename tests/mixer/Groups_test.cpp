#include "mixer/CChangeSet.h"
#include "mixer/CGroups.h"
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
using quarna_test::ParseJson;
using quarna_test::PublishedChanges;

using Ids = std::vector<std::uint32_t>;

const std::string kGroupsPath = std::string(quarna_test::kMixerPath) + ".groups";

std::string GroupPath(int id)
{
    return kGroupsPath + "[?(@.id==" + std::to_string(id) + ")][0]";
}

class Groups : public testing::Test {
protected:
    // A live (or stored) change relative to the groups; returns what it
    // published.
    std::vector<std::string> Update(const std::string& path, const std::string& value, bool bStorage = false)
    {
        const SharedJsonDocument publish = mixer::NewPublishList();
        groups->UpdateByPath(bStorage, path, *ParseJson(value), publish, changes);
        return PublishedChanges(publish);
    }

    std::string GroupJson(int id)
    {
        JsonDocument document;
        document.SetObject();
        groups->Find(id)->ToJson(false, document, document.GetAllocator());
        return JsonToString(document);
    }

    quarna_test::MixerUnderTest under = quarna_test::NewMixer();
    std::shared_ptr<mixer::CGroups> groups = under.mixer->GetGroups();
    CChangeSet changes;
};

TEST_F(Groups, BuildMakesEightNamedColouredGroups)
{
    const char* const colors[8] = {"#db3162", "#86c54d", "#596bd3", "#e78726",
                                   "#8667ad", "#f1c256", "#dd1be2", "#67d6c9"};
    std::string expected = "[";
    for (int id = 0; id < 8; ++id) {
        if (id > 0)
            expected += ",";
        expected += R"({"id":)" + std::to_string(id) + R"(,"name":"GRP )" + std::to_string(id + 1) +
                    R"(","color":")" + colors[id] + R"(","collapsed_on_bus":[)";
        for (int bus = 0; bus < 12; ++bus)
            expected += bus ? ",false" : "false";
        expected += "]}";
    }
    expected += "]";

    for (bool bStorage : {true, false}) {
        JsonDocument document;
        document.SetArray();
        groups->ToJson(bStorage, document, document.GetAllocator());
        EXPECT_EQ(JsonToString(document), expected);
    }
    EXPECT_EQ(groups->Find(3)->GetPath(), GroupPath(3));
    EXPECT_TRUE(groups->Find(3)->IsEnabled());
    EXPECT_EQ(groups->Find(3)->GetColor().GetAlpha(), 0) << "a palette colour";
}

TEST_F(Groups, NameChangeIsRecordedAndPublishedOnce)
{
    EXPECT_THAT(Update("[?(@.id==2)][0]", R"({"name": "Drums"})"),
                ElementsAre(R"({"path":")" + GroupPath(2) + R"(","value":{"name":"Drums"}})"));
    EXPECT_EQ(groups->Find(2)->GetName(), "Drums");
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_name), (Ids{2}));

    changes.Clear();
    EXPECT_TRUE(Update("[?(@.id==2)][0]", R"({"name": "Drums"})").empty());
    EXPECT_TRUE(changes.IsEmpty());

    EXPECT_EQ(Update("[2]", R"({"name": ""})").size(), 1u) << "an empty name is a name";
    EXPECT_EQ(groups->Find(2)->GetName(), "");
    EXPECT_TRUE(Update("[2]", R"({"name": 7})").empty()) << "a name that is not a text is ignored";
}

TEST_F(Groups, CollapseFlagsFromAnArray)
{
    Update("[?(@.id==1)][0]", R"({"collapsed_on_bus": [true, true]})");
    const auto group = groups->Find(1);
    for (int bus = 0; bus < 12; ++bus)
        EXPECT_EQ(group->IsCollapsedOnBus(bus), bus < 2) << bus;
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_collapsed), (Ids{1}));

    changes.Clear();
    const auto published = Update("[?(@.id==4)][0]", R"({"collapsed_on_bus": [1,1,1,1,1,1,1,1,1,1,1,1,1,1]})");
    EXPECT_EQ(published.size(), 1u);
    for (int bus = 0; bus < 12; ++bus)
        EXPECT_TRUE(groups->Find(4)->IsCollapsedOnBus(bus)) << bus;
    EXPECT_FALSE(groups->Find(4)->IsCollapsedOnBus(12));
    EXPECT_FALSE(groups->Find(4)->IsCollapsedOnBus(-1));

    changes.Clear();
    EXPECT_TRUE(Update("[?(@.id==1)][0]", R"({"collapsed_on_bus": [true, true, false]})").empty());
    EXPECT_TRUE(Update("[?(@.id==1)][0]", R"({"collapsed_on_bus": true})").empty()) << "not an array";
    EXPECT_TRUE(changes.IsEmpty());
}

TEST_F(Groups, CollapseFlagByItsPath)
{
    struct Case {
        const char* path;
        const char* value;
        bool bPublished;
    };
    const Case cases[] = {
        {"[?(@.id==5)][0].collapsed_on_bus[3]", "true", true},
        {"[?(@.id==5)][0].collapsed_on_bus[3]", "1", false},  // already set
        {"[?(@.id==5)][0].collapsed_on_bus[11]", "2", true},
        {"[?(@.id==5)][0].collapsed_on_bus[12]", "true", false},
        {"[?(@.id==5)][0].collapsed_on_bus[99999999999]", "true", false},
        {"[?(@.id==5)][0].collapsed_on_bus", "[true]", false},
        {"[?(@.id==5)][0].name", "\"X\"", false},
    };
    for (const Case& c : cases) {
        const auto published = Update(c.path, c.value);
        if (!c.bPublished) {
            EXPECT_TRUE(published.empty()) << c.path << " " << c.value;
            continue;
        }
        const std::string rest = std::string(c.path).substr(std::string("[?(@.id==5)][0]").size());
        EXPECT_THAT(published, ElementsAre(R"({"path":")" + GroupPath(5) + rest + R"(","value":)" + c.value + "}"))
            << c.path;
    }
    const auto group = groups->Find(5);
    for (int bus = 0; bus < 12; ++bus)
        EXPECT_EQ(group->IsCollapsedOnBus(bus), bus == 3 || bus == 11) << bus;
    EXPECT_EQ(group->GetName(), "GRP 6");
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_collapsed), (Ids{5}));
}

TEST_F(Groups, ColourCountsAsChangedWithoutComparing)
{
    EXPECT_EQ(Update("[0]", R"({"color": "#db3162"})").size(), 1u);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_color), (Ids{0}));

    EXPECT_EQ(Update("[0]", R"({"color": "#00FF00"})").size(), 1u);
    EXPECT_EQ(groups->Find(0)->GetColor().ToString(false), "#00ff00");

    EXPECT_EQ(Update("[0]", R"({"color": "#zz0000"})").size(), 1u) << "refused, still counted";
    EXPECT_EQ(groups->Find(0)->GetColor().ToString(false), "#00ff00");

    changes.Clear();
    EXPECT_TRUE(Update("[0]", R"({"color": "#123456"})", true).empty());
    EXPECT_EQ(groups->Find(0)->GetColor().ToString(false), "#00ff00") << "a stored load keeps the colour";
    EXPECT_TRUE(changes.IsEmpty());
}

TEST_F(Groups, EnabledIsRecordedButNotWritten)
{
    const std::string before = GroupJson(6);
    EXPECT_EQ(Update("[?(@.id==6)][0]", R"({"enabled": false})").size(), 1u);
    EXPECT_FALSE(groups->Find(6)->IsEnabled());
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_enabled), (Ids{6}));
    EXPECT_EQ(GroupJson(6), before);
    EXPECT_EQ(before.find("enabled"), std::string::npos);
}

TEST_F(Groups, StoredLoadRestoresButPublishesNothing)
{
    EXPECT_TRUE(Update("", R"([{"id": 1, "enabled": false, "name": "Keys", "color": "#ffffff",
                                "collapsed_on_bus": [false, true]}])",
                       true)
                    .empty());
    const auto group = groups->Find(1);
    EXPECT_FALSE(group->IsEnabled());
    EXPECT_EQ(group->GetName(), "Keys");
    EXPECT_TRUE(group->IsCollapsedOnBus(1));
    EXPECT_EQ(group->GetColor().ToString(false), "#86c54d");
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_enabled), (Ids{1}));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_name), (Ids{1}));
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_collapsed), (Ids{1}));
    EXPECT_TRUE(changes.GetChanged(mixer::EMCK_group_color).empty());
}

TEST_F(Groups, ArrayEntriesApplyOneAfterTheOther)
{
    quarna_test::StdoutCapture capture;
    const auto published = Update("", R"([{"id": 9, "name": "Nine"}, {"id": 3, "name": "Bass"}])");
    EXPECT_THAT(capture.Text(), HasSubstr("Group(id=9) doesn't exist"));
    EXPECT_THAT(published, ElementsAre(R"({"path":")" + GroupPath(3) + R"(","value":{"id":3,"name":"Bass"}})"));
    EXPECT_EQ(groups->Find(3)->GetName(), "Bass");
}

TEST_F(Groups, ValueThatIsNotAnObjectChangesNothing)
{
    quarna_test::StdoutCapture capture;
    EXPECT_TRUE(Update("[1]", "[1, 2]").empty());
    EXPECT_EQ(capture.Text(), "not an object [enabled]\nnot an object [name]\nnot an object [color]\n"
                              "not an object [collapsed_on_bus]\n");
    EXPECT_TRUE(changes.IsEmpty());
}

TEST_F(Groups, CollectionRecordsItsOwnKinds)
{
    mixer::CGroups own("$.m.groups", nullptr);
    CChangeSet added;
    ASSERT_TRUE(own.Add(0, "A", mixer::CColor(0), added));
    ASSERT_TRUE(own.Add(1, "B", mixer::CColor(1), added));
    EXPECT_EQ(added.GetChanged(mixer::EMCK_groups_changed), (Ids{4294967295u}));
    EXPECT_EQ(added.GetChanged(mixer::EMCK_group_added), (Ids{0, 1}));
    EXPECT_EQ(own.Find(1)->GetPath(), "$.m.groups[?(@.id==1)][0]");
    CChangeSet removed;
    EXPECT_TRUE(own.RemoveAll(removed));
    EXPECT_EQ(removed.GetChanged(mixer::EMCK_group_removed), (Ids{0, 1}));
    EXPECT_EQ(removed.GetChanged(mixer::EMCK_groups_changed), (Ids{1}));
}

} // namespace
