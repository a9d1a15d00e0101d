#include "mixer/CChangeSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using oem_ui_process::music_engine::CChangeSet;
using oem_ui_process::music_engine::kMixerChangeKindCount;
namespace mixer = oem_ui_process::music_engine;

using Ids = std::vector<std::uint32_t>;

TEST(ChangeSet, ListsKeepRecordingOrderWithoutDuplicates)
{
    CChangeSet changes;
    CChangeSet::AddChanged(changes, mixer::EMCK_group_name, 5, true);
    CChangeSet::AddChanged(changes, mixer::EMCK_group_name, 2, true);
    CChangeSet::AddChanged(changes, mixer::EMCK_group_name, 5, true);
    changes.Add(mixer::EMCK_group_name, 7);
    changes.Add(mixer::EMCK_group_name, 2);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_group_name), (Ids{5, 2, 7}));
    EXPECT_TRUE(changes.GetChanged(mixer::EMCK_group_color).empty()) << "each kind has its own list";
    EXPECT_TRUE(changes.IsChanged(mixer::EMCK_group_name, 7));
    EXPECT_FALSE(changes.IsChanged(mixer::EMCK_group_color, 7));
}

TEST(ChangeSet, MinusOneIsStoredUnsigned)
{
    CChangeSet changes;
    changes.Add(mixer::EMCK_outputs_changed, -1);
    changes.Add(mixer::EMCK_outputs_changed, -1);
    EXPECT_EQ(changes.GetChanged(mixer::EMCK_outputs_changed), (Ids{4294967295u}));
    EXPECT_TRUE(changes.IsChanged(mixer::EMCK_outputs_changed, -1));
}

TEST(ChangeSet, RecordsOnlyWhenAskedAndForKnownKinds)
{
    CChangeSet changes;
    CChangeSet::AddChanged(changes, mixer::EMCK_group_name, 1, false);
    CChangeSet::AddChanged(changes, 61, 1, true);
    CChangeSet::AddChanged(changes, 4000000000u, 1, true);
    changes.Add(61, 1);
    EXPECT_TRUE(changes.IsEmpty());
    EXPECT_TRUE(changes.GetChanged(61).empty());

    // The edges of the range: 0 and 60 have lists, though nothing of the
    // model records them.
    CChangeSet::AddChanged(changes, 0, 3, true);
    CChangeSet::AddChanged(changes, kMixerChangeKindCount - 1, 4, true);
    EXPECT_EQ(changes.GetChanged(0), (Ids{3}));
    EXPECT_EQ(changes.GetChanged(60), (Ids{4}));
    changes.Clear();
    EXPECT_TRUE(changes.IsEmpty());
}

TEST(ChangeSet, KindValuesAreFixed)
{
    // Screens keep sets of their own with these values.
    struct Case {
        unsigned kind;
        unsigned value;
    };
    const Case cases[] = {
        {mixer::EMCK_input_added, 1},         {mixer::EMCK_inputs_changed, 3},   {mixer::EMCK_connection_state, 7},
        {mixer::EMCK_input_collapsed_link, 9}, {mixer::EMCK_output_added, 10},    {mixer::EMCK_outputs_changed, 12},
        {mixer::EMCK_bus_added, 16},          {mixer::EMCK_bus_outputs, 26},     {mixer::EMCK_strip_added, 27},
        {mixer::EMCK_strip_state, 37},        {mixer::EMCK_sends_changed, 40},   {mixer::EMCK_send_gain, 42},
        {mixer::EMCK_send_visibility, 46},    {mixer::EMCK_group_added, 47},     {mixer::EMCK_group_collapsed, 53},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, c.value);
    EXPECT_EQ(kMixerChangeKindCount, 61u);
}

} // namespace
