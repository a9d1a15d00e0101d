// What the FX screens share as hosts of the side panels, on the music
// navigator with the recording link: a device that lists any number of
// bands costs one read of its configuration, which the screen and both
// panels take, and the screen keeps the bands it can show.

#include "screens/CQuarna_DynWidget.h"
#include "screens/CQuarna_EQWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "shell/ScreenBounds.h"
#include "stripsetup/CLeftMusicWidget.h"
#include "stripsetup/CRightMusicWidget.h"

#include "monitor/CStripWidget.h"

#include "json/JsonPath.h"
#include "json/JsonReads.h"

#include "ScreenTestKit.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

using Navigator::CFxHostScreen;
using Navigator::FxScreenJumpArgs;

constexpr int kInput = 3;
const std::string kInputPath = "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==3)][0]";

// n elements of the same object.
std::string List(int n, const std::string& element)
{
    std::string list = "[";
    for (int i = 0; i < n; ++i)
        list += (i ? "," : "") + element;
    return list + "]";
}

struct ScreenCase {
    const char* pszScreen;
    // The monitor's jump, made once the navigator has given it the panels'
    // creators.
    CWidgetInfo (*jump)(int);
    // What the screen took of the list.
    std::function<void(CFxHostScreen*)> expectTaken;
};

const ScreenCase kScreenCases[] = {
    {"EQ", &FxScreenJumpArgs::StripEq,
     [](CFxHostScreen* p) {
         const auto& bands = qobject_cast<Navigator::CQuarna_EQWidget*>(p)->GetBands();
         ASSERT_EQ(bands.size(), static_cast<std::size_t>(ScreenBounds::kMaxBands));
         EXPECT_EQ(bands.back().gain, 3.0f);
     }},
    {"Dynamics", &FxScreenJumpArgs::StripDynamics,
     [](CFxHostScreen* p) {
         const auto* pDyn = qobject_cast<Navigator::CQuarna_DynWidget*>(p);
         EXPECT_EQ(pDyn->GetBand(Navigator::DynamicsBandState::kCompressor).ratio, 3.0f);
         EXPECT_EQ(pDyn->GetBand(Navigator::DynamicsBandState::kLimiter).ratio, 4.0f);
     }},
};

// One screen a case, each with its own time: a sanitized build on a busy
// machine takes long over a list this size.
class FxHostScreen : public quarna_test::ScreenTestKit, public ::testing::WithParamInterface<int> {};

// Every read of the configuration copies the whole device tree, a band
// list of any length with it: the panels take the configuration their
// screen has read rather than reading it again each.
TEST_P(FxHostScreen, AHugeBandListIsReadOnceAndCutToWhatTheScreenShows)
{
    const ScreenCase& c = kScreenCases[GetParam()];
    const int nBands = 10000;
    quarna_test::DeviceTreeBuilder builder;
    builder.Engine(*quarna_test::MusicEngineTree());
    builder.Set(kInputPath + ".eq",
                R"({"enabled": true, "eq_bands": )" +
                    List(nBands, R"({"gain": 3, "freq": 1000, "Q": 4, "type": 2, "bypass": false})") + "}");
    std::string dynamics = "[";
    for (int i = 0; i < nBands; ++i)
        dynamics += (i ? "," : "") + std::string(R"({"ratio": )") + std::to_string(1 + i % 10) + "}";
    builder.Set(kInputPath + ".dynamics", R"({"enabled": true, "dynamics_bands": )" + dynamics + "]}");
    const SharedJsonDocument tree = builder.Build();
    const JsonValue* pStripName =
        JsonPathFind("$", tree.get(), "$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0].name");
    ASSERT_NE(pStripName, nullptr);

    quarna_test::CRecordingDeviceLink& link = UseRecordingLink(tree);
    OpenMusic();
    const int nReadsBefore = link.GetConfigCount();
    const CWidgetInfo info = c.jump(kInput);
    auto* pScreen = JumpTo<CFxHostScreen>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(link.GetConfigCount() - nReadsBefore, 1);
    c.expectTaken(pScreen);

    // Both panels started from that one read.
    auto* pLeft = qobject_cast<Navigator::CLeftMusicWidget*>(pScreen->GetLeftPanel());
    auto* pRight = qobject_cast<Navigator::CRightMusicWidget*>(pScreen->GetRightPanel());
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pLeft->GetStrip(), nullptr);
    EXPECT_EQ(pLeft->GetStrip()->GetName().toStdString(), JsonReadStdString(*pStripName));
    EXPECT_TRUE(pRight->GetOnButton()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Screens, FxHostScreen, ::testing::Range(0, static_cast<int>(std::size(kScreenCases))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kScreenCases[info.param].pszScreen);
                         });

} // namespace
