// The simulator's periodic documents for the music engine, built from the
// device tree it plays.

#include "SimDeviceTree.h"
#include "SimMusicDocuments.h"

#include "StdoutCapture.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The tree's peer groups without inputs have no "ins": building the meter
// document must not ask for it, or the JSON layer complains at every
// document the simulator sends.
TEST(SimMusicDocuments, MeterAndStatusDocumentsTripNoWarnings)
{
    SimDeviceTree tree;
    std::string error;
    ASSERT_TRUE(tree.Load(QUARNA_DEVICE_TREE_FIXTURE, error)) << error;

    quarna_test::StdoutCapture capture;
    const SharedJsonDocument meters = SimMeterDocument(tree, 1);
    const SharedJsonDocument status = SimStatusDocument(1);
    EXPECT_EQ(capture.Text(), "");

    ASSERT_TRUE(meters && status);
    // The peer group with inputs has its meters, the others none.
    EXPECT_NE(JsonPathFind("$", meters.get(), "$.value.state._modules[?(@.id==2000)][0].meters.ins.levels"),
              nullptr);
    EXPECT_EQ(JsonPathFind("$", meters.get(), "$.value.state._modules[?(@.id==2002)][0]"), nullptr);
}

// What the engine and the screens read: the metering module's state, with
// linear 16-bit levels that sweep, and now and then a clip at full scale.
TEST(SimMusicDocuments, MeterDocumentsAreTheMeteringModulesStateAndMove)
{
    SimDeviceTree tree;
    std::string error;
    ASSERT_TRUE(tree.Load(QUARNA_DEVICE_TREE_FIXTURE, error)) << error;

    struct Meter {
        int module;
        const char* pszDirection;
    };
    // A matrix return, the combo inputs, the main outputs, a peer group and
    // the dynamics slots.
    const Meter meters[] = {{53, "ins"}, {154, "ins"}, {150, "outs"}, {2000, "ins"}, {70, "ins"}};
    std::set<int> levelsSeen;
    bool bFullScaleClip = false;
    for (std::uint64_t sequence = 0; sequence < 480; ++sequence) {
        const SharedJsonDocument document = SimMeterDocument(tree, sequence);
        ASSERT_TRUE(document);
        const std::string path = JsonReadStdString(JsonFindMember(*document, "path"));
        ASSERT_EQ(path, "$._modules[?(@.id==3)][0]");
        const JsonValue& value = JsonFindMember(*document, "value");
        for (const Meter& meter : meters) {
            SCOPED_TRACE(std::to_string(meter.module) + " " + meter.pszDirection);
            const JsonValue* pMeters =
                JsonPathFind(path, &value,
                             "$._modules[?(@.id==3)][0].state._modules[?(@.id==" + std::to_string(meter.module) +
                                 ")][0].meters." + meter.pszDirection);
            ASSERT_NE(pMeters, nullptr);
            const JsonValue& levels = JsonFindMember(*pMeters, "levels");
            const JsonValue& clips = JsonFindMember(*pMeters, "ov_clips");
            ASSERT_TRUE(levels.IsArray() && clips.IsArray() && !levels.Empty());
            ASSERT_EQ(JsonFindMember(*pMeters, "levels_hold").Size(), levels.Size());
            for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
                const int level = levels[i].GetInt();
                ASSERT_GT(level, 0);
                ASSERT_LE(level, 65535);
                levelsSeen.insert(level);
                bFullScaleClip = bFullScaleClip || (level > 60000 && clips[i].GetInt() == 3);
            }
        }
    }
    EXPECT_GT(levelsSeen.size(), 100u);
    EXPECT_TRUE(bFullScaleClip);
}

} // namespace
