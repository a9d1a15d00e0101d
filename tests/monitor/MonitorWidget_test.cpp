// The monitor screen on the music engine and the device simulator: built
// from the first whole state, the bus chosen by the engine's echo of
// "send_id", the master section's buttons and read-out per kind of bus,
// and the meters of the strips and the bus.

#include "MonitorTestKit.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMasterGainWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMusic_MeterWidget.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::MonitorTestKit;

class MonitorWidget : public MonitorTestKit {};

TEST_F(MonitorWidget, FirstWholeStateBuildsAndSelectsBusZeroWithItsEncoderSet)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(pScreen->IsBuilt());
    EXPECT_TRUE(pScreen->KeepAlive());
    EXPECT_EQ(pScreen->GetRootPath(), "$._oem_ui_process_engine.music");
    EXPECT_EQ(pScreen->GetSendId(), 0);
    EXPECT_EQ(pScreen->GetBusKind(), 1);
    ASSERT_NE(Strips(), nullptr);
    EXPECT_GE(Strips()->GetDisplayedOrder().size(), 20u);
    EXPECT_EQ(Strips()->GetSendId(), 0);

    // The encoder's main set drives bus 0's master gain without overlay.
    SharedJsonDocument config;
    const JsonValue* pMain = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            config = WholeState();
            pMain = CWidgetBase::FindInDocument(*config, "$._oem_ui_process_engine.rotary_button.control.main");
            return pMain && JsonFindMember(*pMain, "values").IsArray() && !JsonFindMember(*pMain, "values").Empty();
        },
        5000));
    ASSERT_NE(pMain, nullptr);
    ASSERT_FALSE(JsonFindMember(*pMain, "values").Empty()) << JsonToString(*pMain);
    EXPECT_EQ(JsonToString(JsonFindMember(JsonFindMember(*pMain, "values")[0], "path")),
              "\"" + CMusic_MonitorWidget::BusPath(0) + "\"");
    EXPECT_EQ(JsonToString(JsonFindMember(JsonFindMember(*pMain, "values")[0], "name")), "\"master_gain\"");
    EXPECT_EQ(JsonToString(JsonFindMember(JsonFindMember(*pMain, "display"), "overlay")), "false");
    Shoot(QStringLiteral("monitor-mixer-fader-layout"));
}

} // namespace
