// The simulated device's tree: changes merged into wide objects.

#include "SimDeviceTree.h"
#include "WideMergeCases.h"

#include "json/CJsonMemberIndex.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The case's target as the member "w" of a tree, the change merged there.
std::string MergedAt(SimDeviceTree& tree, const quarna_test::WideMergeCase& c)
{
    std::string error;
    EXPECT_TRUE(tree.LoadText("{\"w\":" + c.target + "}", error)) << error;
    JsonDocument change;
    EXPECT_TRUE(JsonParse(change, "{\"path\":\"$.w\",\"value\":" + c.change + "}"));
    EXPECT_TRUE(tree.Apply(change));
    const SharedJsonDocument merged = tree.SnapshotAt("$.w");
    return merged ? JsonToString(*merged) : "none";
}

TEST(SimDeviceTree, WideObjectsKeepTheirOrderAndEveryRule)
{
    for (std::size_t width : {3u, 40u}) {
        for (const quarna_test::WideMergeCase& c : quarna_test::WideMergeCases(width)) {
            SCOPED_TRACE(c.name + ", " + std::to_string(width) + " members");
            SimDeviceTree tree;
            EXPECT_EQ(MergedAt(tree, c), c.expected);
        }
    }
}

TEST(SimDeviceTree, MergeWorkGrowsLinearlyWithTheWidthOfTheChange)
{
    const auto probesPerMember = [](std::size_t width) {
        const quarna_test::WideMergeCase c = quarna_test::WideMixedMerge(width);
        SimDeviceTree tree;
        std::string error;
        EXPECT_TRUE(tree.LoadText("{\"w\":" + c.target + "}", error)) << error;
        JsonDocument change;
        EXPECT_TRUE(JsonParse(change, "{\"path\":\"$.w\",\"value\":" + c.change + "}"));
        const std::uint64_t before = CJsonMemberIndex::ProbeCount();
        EXPECT_TRUE(tree.Apply(change));
        const std::uint64_t probes = CJsonMemberIndex::ProbeCount() - before;
        const SharedJsonDocument merged = tree.SnapshotAt("$.w");
        EXPECT_TRUE(merged && merged->MemberCount() == width + width / 2);
        return static_cast<double>(probes) / static_cast<double>(width);
    };
    const double narrow = probesPerMember(1000);
    const double wide = probesPerMember(100000);
    // A scan per member would cost hundreds of probes each at the first
    // width and a hundred times more at the second.
    EXPECT_LT(narrow, 16.0);
    EXPECT_LT(wide, 2 * narrow) << "per member: " << narrow << " at 1000, " << wide << " at 100000";
}

} // namespace
