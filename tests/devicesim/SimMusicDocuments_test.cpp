// The simulator's periodic documents for the music engine, built from the
// device tree it plays.

#include "SimDeviceTree.h"
#include "SimMusicDocuments.h"

#include "StdoutCapture.h"

#include "json/Json.h"

#include <gtest/gtest.h>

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

} // namespace
