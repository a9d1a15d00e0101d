#include "MonitorTestKit.h"

#include "json/JsonParse.h"

#include <QTest>

namespace quarna_test {

using Navigator::CMusic_MonitorWidget;

Navigator::CMusic_MonitorWidget* MonitorTestKit::OpenMonitorOnSimulator()
{
    if (!UseSimulator())
        return nullptr;
    return OpenMonitorOnRunningSimulator();
}

Navigator::CMusic_MonitorWidget* MonitorTestKit::OpenMonitorOnRunningSimulator()
{
    OpenMusic();
    CMusic_MonitorWidget* pScreen = Monitor();
    EXPECT_NE(pScreen, nullptr);
    if (!pScreen)
        return nullptr;
    EXPECT_TRUE(QTest::qWaitFor([pScreen] { return pScreen->IsBuilt() && pScreen->GetSendId() >= 0; }, 10000));
    return pScreen->IsBuilt() ? pScreen : nullptr;
}

Navigator::CMusic_MonitorWidget* MonitorTestKit::OpenMonitorOnRecording(SharedConstJsonDocument tree)
{
    UseRecordingLink(std::move(tree));
    OpenMusic();
    return Monitor();
}

Navigator::CMusic_MonitorWidget* MonitorTestKit::OpenShowing(int iSendId, SharedJsonDocument tree)
{
    if (!tree)
        tree = TreeShowing(iSendId);
    if (CMusic_MonitorWidget* pScreen = Monitor()) {
        // The recording link answers the fetch of the selection from its
        // fixture.
        static_cast<CRecordingDeviceLink&>(*Link()).SetConfigFixture(tree);
        EXPECT_TRUE(ShowBus(iSendId));
        return pScreen;
    }
    CMusic_MonitorWidget* pScreen = OpenMonitorOnRecording(tree);
    EXPECT_TRUE(pScreen && pScreen->GetSendId() == iSendId);
    return pScreen;
}

std::vector<std::string> MonitorTestKit::RecordedWrites()
{
    auto& link = static_cast<CRecordingDeviceLink&>(*Link());
    std::vector<std::string> writes;
    for (const auto& record : link.Sets()) {
        if (record.text.find("rotary_button") == std::string::npos)
            writes.push_back(record.text);
    }
    link.ClearRecords();
    return writes;
}

Navigator::CMusic_MonitorWidget* MonitorTestKit::Monitor() const
{
    return qobject_cast<CMusic_MonitorWidget*>(CurrentScreen());
}

MonitorTestKit::CStripsWidget* MonitorTestKit::Strips() const
{
    CMusic_MonitorWidget* pScreen = Monitor();
    return pScreen ? pScreen->GetStripsArea() : nullptr;
}

SharedJsonDocument MonitorTestKit::WholeState() const
{
    SharedJsonDocument config = NewJsonDocument();
    EXPECT_TRUE(Link()->GetConfig(config, true));
    return config;
}

bool MonitorTestKit::Write(const std::string& path, const std::string& member, const std::string& json)
{
    SharedJsonDocument change = NewJsonDocument();
    const std::string text = R"({"path":")" + path + R"(","value":{")" + member + R"(":)" + json + "}}";
    EXPECT_TRUE(JsonParse(*change, text)) << text;
    // Echoes of earlier writes at the path are not this write's.
    while (WaitForEcho(path, 0))
        ;
    Link()->Set(change);
    const bool bEchoed = WaitForEcho(path) != nullptr;
    EXPECT_TRUE(bEchoed) << text;
    Drain();
    return bEchoed;
}

bool MonitorTestKit::ShowBus(int iBusId)
{
    CMusic_MonitorWidget* pScreen = Monitor();
    if (!pScreen)
        return false;
    while (WaitForEcho(CMusic_MonitorWidget::kPagePath, 0))
        ;
    pScreen->slotSetSendId(iBusId);
    const bool bShown = QTest::qWaitFor([&] { return pScreen->GetSendId() == iBusId; }, 10000) &&
                        WaitForEcho(CMusic_MonitorWidget::kPagePath) != nullptr;
    EXPECT_TRUE(bShown) << "bus " << iBusId;
    Drain();
    return bShown;
}

int MonitorTestKit::BusKind(int iBusId) const
{
    const SharedJsonDocument config = WholeState();
    const JsonValue* pType = CWidgetBase::FindInDocument(*config, CMusic_MonitorWidget::BusPath(iBusId) + ".type");
    return pType && pType->IsInt() ? pType->GetInt() : -1;
}

SharedJsonDocument MonitorTestKit::TreeShowing(int iSendId)
{
    DeviceTreeBuilder builder;
    builder.Engine(*MusicEngineTree());
    builder.Set(CMusic_MonitorWidget::kPagePath, R"({"send_id":)" + std::to_string(iSendId) + "}");
    return builder.Build();
}

std::string StripPath(int iStripId)
{
    return "$._oem_ui_process_engine.music.mixer.strips[?(@.id==" + std::to_string(iStripId) + ")][0]";
}

std::string SendPath(int iStripId, int iBusId)
{
    return StripPath(iStripId) + ".sends[?(@.id==" + std::to_string(iBusId) + ")][0]";
}

std::string InputPath(int iInputId)
{
    return "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==" + std::to_string(iInputId) + ")][0]";
}

} // namespace quarna_test
