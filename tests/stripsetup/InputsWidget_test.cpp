// The music mission's inputs screen on the device simulator and the music
// engine: pages and ordinals of modules of 3, 2 and 4 analog inputs (plus a
// hidden one and a module without inputs), the page dots, touch swipes with
// their arrow previews, the saved page index, a screen opened for one
// channel, a sample-rate rebuild, and the master volume strip beside each
// page (also when the monitor's page record names no bus). The screens are
// grabbed for review.

#include "stripsetup/CIO_InputsWidget.h"
#include "stripsetup/CIO_MasterVolumeWidget.h"

#include "screens/AnalogInputPages.h"
#include "screens/CQuarna_AnalogInWidget.h"
#include "shell/ScreenBounds.h"
#include "widgets/CDotProgressIndicatorWidget.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CPushButton_int.h"

#include "ScreenTestKit.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTouchDevice>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Monitoring_Helpers::CIO_MasterVolumeWidget;
using Navigator::CIO_InputsWidget;
using Navigator::CQuarna_AnalogInWidget;
using quarna_test::DeviceTreeBuilder;

const std::string kSavedPage = "$._oem_ui_process_engine.onboard_pages.studio_InputsWidget";
const std::string kMonitorPage = "$._oem_ui_process_engine.onboard_pages.Music_MonitorWidget";

std::string Bus(int id)
{
    return CIO_MasterVolumeWidget::BusPath(id);
}

// The one touch screen of the tests: a touch is known only to the device
// that pressed it.
QTouchDevice* TouchScreen()
{
    static QTouchDevice* s_pDevice = QTest::createTouchDevice();
    return s_pDevice;
}

class InputsScreen : public quarna_test::ScreenTestKit {
protected:
    // COMBO with 3 inputs, JACK with 2, TALK hidden, QUAD with 4, and ZERO
    // (no inputs) and OTHER (no analog-in schema) that give no page.
    bool Start(int iSampleRate = 48000)
    {
        DeviceTreeBuilder tree;
        tree.AnalogInputModule(154, "COMBO", 3)
            .Hidden(158, true)
            .AnalogInputModule(156, "QUAD", 4)
            .AnalogInputModule(157, "ZERO", 0)
            .AnalogInputModule(159, "OTHER", 2)
            .Set("$._modules[?(@.id==159)][0]", R"({"schemas":["com.orvelle_technologies.analog_out"]})")
            .SampleRate(iSampleRate);
        return UseSimulator({"--tree", tree.WriteFile("inputs-tree.json")});
    }

    CIO_InputsWidget* OpenInputs(const QList<QVariant>& arguments = {})
    {
        if (!CurrentNavigator())
            OpenMusic();
        CIO_InputsWidget* pScreen =
            JumpTo<CIO_InputsWidget>(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs"), arguments);
        Drain();
        return pScreen;
    }

    static CQuarna_AnalogInWidget* Page(CIO_InputsWidget* pScreen)
    {
        return pScreen ? qobject_cast<CQuarna_AnalogInWidget*>(pScreen->GetShownPage()) : nullptr;
    }

    static CIO_MasterVolumeWidget* Strip(CIO_InputsWidget* pScreen)
    {
        CQuarna_AnalogInWidget* pPage = Page(pScreen);
        return pPage ? qobject_cast<CIO_MasterVolumeWidget*>(pPage->GetSideWidget()) : nullptr;
    }

    // The saved page index as the engine holds it now.
    int SavedIndex()
    {
        const SharedJsonDocument ptrjsConfig = NewJsonDocument();
        EXPECT_TRUE(Link()->GetConfig(ptrjsConfig, true));
        const JsonValue* pIndex = CWidgetBase::FindInDocument(*ptrjsConfig, kSavedPage + ".page_index");
        return pIndex ? JsonReadInt32(*pIndex) : -1;
    }

    void WriteEngine(const std::string& path, const std::string& value)
    {
        Link()->Set(quarna_test::CRecordingDeviceLink::ParseDocument(R"({"path":")" + path + R"(","value":)" +
                                                                     value + "}"));
        ASSERT_NE(WaitForEcho(path), nullptr) << path;
        Drain();
    }

    // A one-finger horizontal swipe through the window, as the touch screen
    // delivers it: each step of dx pixels, released after the last.
    void Swipe(const QPoint& start, const std::vector<int>& steps, bool bRelease = true)
    {
        QTouchDevice* s_pDevice = TouchScreen();
        QWidget* pWindow = CurrentNavigator()->window();
        const QPoint origin = CurrentScreen()->mapTo(pWindow, start);
        QTest::touchEvent(pWindow, s_pDevice).press(0, origin, pWindow);
        QPoint at = origin;
        for (const int dx : steps) {
            at += QPoint(dx, 0);
            QTest::touchEvent(pWindow, s_pDevice).move(0, at, pWindow);
        }
        if (bRelease)
            QTest::touchEvent(pWindow, s_pDevice).release(0, at, pWindow);
        Drain();
    }
};

TEST_F(InputsScreen, PagesOrdinalsDotsAndTheSavedPage)
{
    ASSERT_TRUE(Start());
    QPointer<CIO_InputsWidget> pScreen = OpenInputs();
    ASSERT_FALSE(pScreen.isNull());
    EXPECT_FALSE(pScreen->KeepAlive());
    EXPECT_EQ(pScreen->GetRootPath(), "$._oem_ui_process_engine.monitoring");

    struct Expected {
        int module;
        unsigned first, count, ordinal;
        const char* name;
    };
    // COMBO, rebuilt with three inputs, now stands after JACK.
    const Expected expected[] = {{155, 0, 2, 0, "JACK"}, {154, 0, 2, 1, "COMBO"}, {154, 2, 1, 2, "COMBO"},
                                 {156, 0, 2, 3, "QUAD"}, {156, 2, 2, 4, "QUAD"}};
    const QVector<CWidgetInfo>& pages = pScreen->GetPages();
    ASSERT_EQ(pages.size(), 5);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].m_qsClassName, QStringLiteral("CQuarna_AnalogInWidget"));
        EXPECT_EQ(pages[i].m_qsName, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(pages[i].m_listArguments,
                  (QList<QVariant>{expected[i].module, expected[i].first, expected[i].count, expected[i].ordinal}));
    }
    EXPECT_EQ(pScreen->GetPageDots()->NbOfPages(), 5u);
    EXPECT_EQ(pScreen->GetPageDots()->geometry(), QRect(264, 2, 132, 28));

    // The engine's record says page 0; it is shown and not written back.
    EXPECT_EQ(pScreen->GetCurrentPage(), 0);
    CQuarna_AnalogInWidget* pPage = Page(pScreen);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->geometry(), pScreen->rect());
    EXPECT_EQ(pPage->GetSideWidget()->geometry(), QRect(668, 0, 132, 448));

    // A tap on the dots (mouse, then touch) moves on and saves the page.
    QTest::mouseClick(pScreen->GetPageDots(), Qt::LeftButton);
    ASSERT_NE(WaitForEcho(kSavedPage), nullptr);
    EXPECT_EQ(pScreen->GetCurrentPage(), 1);
    QTouchDevice* s_pDevice = TouchScreen();
    QWidget* pWindow = pScreen->window();
    const QPoint dots = pScreen->GetPageDots()->mapTo(pWindow, QPoint(60, 14));
    QTest::touchEvent(pWindow, s_pDevice).press(0, dots, pWindow);
    QTest::touchEvent(pWindow, s_pDevice).release(0, dots, pWindow);
    ASSERT_NE(WaitForEcho(kSavedPage), nullptr);
    EXPECT_EQ(pScreen->GetCurrentPage(), 2);
    EXPECT_EQ(SavedIndex(), 2);
    EXPECT_EQ(Page(pScreen)->GetModuleId(), 154);
    EXPECT_EQ(Page(pScreen)->GetChannelCount(), 1);
    Shoot(QStringLiteral("stripsetup-inputs-single-channel"));

    // Back on the screen later: the saved page again.
    PressHome();
    EXPECT_TRUE(pScreen.isNull());
    pScreen = OpenInputs();
    ASSERT_FALSE(pScreen.isNull());
    EXPECT_EQ(pScreen->GetCurrentPage(), 2);

    // The dots go round from the last page to the first.
    emit pScreen->signalNextPage();
    emit pScreen->signalNextPage();
    Drain();
    EXPECT_EQ(pScreen->GetCurrentPage(), 4);
    emit pScreen->signalNextPage();
    Drain();
    EXPECT_EQ(pScreen->GetCurrentPage(), 4);
    pScreen->slotRotatePage();
    EXPECT_EQ(pScreen->GetCurrentPage(), 0);

    // A saved index beyond the pages shows page 0 and saves it.
    WriteEngine(kSavedPage, R"({"page_index":9})");
    PressHome();
    pScreen = OpenInputs();
    ASSERT_FALSE(pScreen.isNull());
    EXPECT_EQ(pScreen->GetCurrentPage(), 0);
    EXPECT_EQ(SavedIndex(), 0);
}

TEST_F(InputsScreen, SwipesPageWithArrowPreviews)
{
    ASSERT_TRUE(Start());
    CIO_InputsWidget* pScreen = OpenInputs();
    ASSERT_NE(pScreen, nullptr);
    // Over the link button: a swipe that starts on a control pages too.
    const QPoint middle(330, 100);

    // To the left: the right arrow previews the next page.
    Swipe(middle, {-60, -70}, false);
    EXPECT_TRUE(pScreen->GetRightArrow()->isVisible());
    EXPECT_FALSE(pScreen->GetLeftArrow()->isVisible());
    EXPECT_EQ(pScreen->GetRightArrow()->geometry(), QRect(588, 200, 64, 64));
    Shoot(QStringLiteral("stripsetup-inputs-swipe-preview"));
    QWidget* pWindow = pScreen->window();
    QTouchDevice* s_pDevice = TouchScreen();
    QTest::touchEvent(pWindow, s_pDevice).release(0, pScreen->mapTo(pWindow, middle - QPoint(130, 0)),
                                                  pWindow);
    Drain();
    EXPECT_FALSE(pScreen->GetRightArrow()->isVisible());
    EXPECT_EQ(pScreen->GetCurrentPage(), 1);

    // To the right: back, with the left arrow; none on page 0.
    Swipe(middle, {60, 70});
    EXPECT_EQ(pScreen->GetCurrentPage(), 0);
    Swipe(middle, {60, 70}, false);
    EXPECT_FALSE(pScreen->GetLeftArrow()->isVisible());
    QTest::touchEvent(pWindow, s_pDevice).release(0, pScreen->mapTo(pWindow, middle + QPoint(130, 0)),
                                                  pWindow);
    Drain();
    EXPECT_EQ(pScreen->GetCurrentPage(), 0);

    // On the last page no right arrow, and the swipe leads nowhere.
    for (int i = 0; i < 4; ++i)
        emit pScreen->signalNextPage();
    Drain();
    ASSERT_EQ(pScreen->GetCurrentPage(), 4);
    Swipe(middle, {-60, -70}, false);
    EXPECT_FALSE(pScreen->GetRightArrow()->isVisible());
    QTest::touchEvent(pWindow, s_pDevice).release(0, pScreen->mapTo(pWindow, middle - QPoint(130, 0)),
                                                  pWindow);
    Drain();
    EXPECT_EQ(pScreen->GetCurrentPage(), 4);
}

TEST_F(InputsScreen, OpenedForAChannelShowsItsPageAndNeverSaves)
{
    ASSERT_TRUE(Start());
    WriteEngine(kSavedPage, R"({"page_index":1})");
    CIO_InputsWidget* pScreen = OpenInputs({156, 3});
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->GetCurrentPage(), 4);
    ASSERT_NE(Page(pScreen), nullptr);
    EXPECT_EQ(Page(pScreen)->GetFirstChannel(), 2);
    emit pScreen->signalPreviousPage();
    Drain();
    EXPECT_EQ(pScreen->GetCurrentPage(), 3);
    pScreen->slotRotatePage();
    EXPECT_EQ(pScreen->GetCurrentPage(), 4);
    // An engine echo of the saved index does not move a screen opened for a
    // channel either.
    WriteEngine(kSavedPage, R"({"page_index":1})");
    EXPECT_EQ(pScreen->GetCurrentPage(), 4);
    EXPECT_EQ(SavedIndex(), 1);
}

TEST_F(InputsScreen, ASampleRateChangeRebuildsThePage)
{
    ASSERT_TRUE(Start());
    CIO_InputsWidget* pScreen = OpenInputs();
    ASSERT_NE(pScreen, nullptr);
    QPointer<CQuarna_AnalogInWidget> pOld = Page(pScreen);
    ASSERT_FALSE(pOld.isNull());
    EXPECT_EQ(pOld->GetMeters().at(0)->GetType(), 0);

    Link()->Set(quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"path":"$.ios[0].configuration","value":{"sampleRate":352800}})"));
    ASSERT_NE(WaitForEcho("$.ios[0].configuration"), nullptr);
    Drain();
    Drain();
    EXPECT_TRUE(pOld.isNull());
    CQuarna_AnalogInWidget* pPage = Page(pScreen);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetSampleRate(), CQuarna_AnalogInWidget::kDxdSampleRate);
    EXPECT_EQ(pPage->GetMeters().at(0)->GetType(), 1);
    EXPECT_EQ(pPage->GetMeters().at(0)->y(), 111);
    EXPECT_NE(Strip(pScreen), nullptr);
    Shoot(QStringLiteral("stripsetup-inputs-dxd"));
}

// A device with more analog inputs than the engine's first six link keys:
// the links of page 6 and of a far page, set on the screen, are on again
// after leaving it and coming back.
TEST_F(InputsScreen, LinksOfLaterPagesOutliveTheVisit)
{
    DeviceTreeBuilder tree;
    tree.AnalogInputModule(154, "WIDE", ScreenBounds::kMaxChannelsPerModule);
    ASSERT_TRUE(UseSimulator({"--tree", tree.WriteFile("wide-inputs-tree.json")}));
    const int channels[] = {12, ScreenBounds::kMaxChannelsPerModule - 1};
    for (const int iChannel : channels) {
        CQuarna_AnalogInWidget* pPage = Page(OpenInputs({154, iChannel}));
        ASSERT_NE(pPage, nullptr);
        ASSERT_NE(pPage->GetLinkButton(), nullptr);
        // Past the record's first six keys.
        EXPECT_GT(std::stoi(pPage->LinkKey().substr(std::string("preamp_link_").size())), 5);
        EXPECT_FALSE(pPage->GetLinkButton()->isChecked());
        QTest::mouseClick(pPage->GetLinkButton(), Qt::LeftButton);
        ASSERT_NE(WaitForEcho(CQuarna_AnalogInWidget::kLinkPagePath), nullptr);
        PressHome();
    }
    for (const int iChannel : channels) {
        SCOPED_TRACE(iChannel);
        CQuarna_AnalogInWidget* pPage = Page(OpenInputs({154, iChannel}));
        ASSERT_NE(pPage, nullptr);
        EXPECT_TRUE(pPage->GetLinkButton()->isChecked()) << pPage->LinkKey();
        PressHome();
    }
}

// The page's controls reach the simulated device and come back.
TEST_F(InputsScreen, ControlsRoundTripThroughTheDevice)
{
    ASSERT_TRUE(Start());
    CIO_InputsWidget* pScreen = OpenInputs({154, 1});
    CQuarna_AnalogInWidget* pPage = Page(pScreen);
    ASSERT_NE(pPage, nullptr);
    const std::string channel = "$._modules[?(@.id==154)][0].custom.ins.channels[1]";
    for (int i = 0; i < 2; ++i) {
        emit pPage->GetInputModes().at(i)->signalItemSelected(i, 0);
        ASSERT_NE(WaitForEcho("$._modules[?(@.id==154)][0].custom.ins.channels[" + std::to_string(i) + "]"),
                  nullptr);
    }
    Drain();
    EXPECT_EQ(pPage->GetCurrentInputMode(1), 0);
    EXPECT_TRUE(pPage->Get48VButtons().at(1)->isEnabled());
    QTest::mouseClick(pPage->Get48VButtons().at(1), Qt::LeftButton);
    ASSERT_NE(WaitForEcho(channel), nullptr);
    Drain();
    EXPECT_TRUE(pPage->Get48VButtons().at(1)->isChecked());
    Shoot(QStringLiteral("stripsetup-inputs-two-mic-channels"));

    emit pPage->GetMeters().at(1)->signalClicked(1);
    const SharedJsonDocument reset = WaitRecorded([](const JsonValue& line) {
        return JsonToString(line).find("meter_reset_modules_holds") != std::string::npos;
    });
    ASSERT_NE(reset, nullptr);
    EXPECT_THAT(JsonToString(*reset), testing::HasSubstr(R"("module_id":154,"ins":[1])"));
}

TEST_F(InputsScreen, MasterStripFollowsTheShownBus)
{
    ASSERT_TRUE(Start());
    CIO_InputsWidget* pScreen = OpenInputs();
    CIO_MasterVolumeWidget* pStrip = Strip(pScreen);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(pStrip->GetBusId(), 0);
    EXPECT_EQ(pStrip->GetBusType(), 1);
    EXPECT_EQ(pStrip->GetMixButton()->GetText(), QStringLiteral("MIX"));
    EXPECT_EQ(pStrip->GetButton1()->text(), QStringLiteral("DIM"));
    EXPECT_EQ(pStrip->GetButton2()->text(), QStringLiteral("MONO"));
    Shoot(QStringLiteral("stripsetup-inputs-master-strip"));

    QTest::mouseClick(pStrip->GetButton1(), Qt::LeftButton);
    ASSERT_NE(WaitForEcho(Bus(0)), nullptr);
    Drain();
    EXPECT_TRUE(pStrip->GetButton1()->isChecked());

    // Another bus shown on the monitor: its name, kind and values at once.
    WriteEngine(kMonitorPage, R"({"send_id":1})");
    EXPECT_EQ(pStrip->GetBusId(), 1);
    EXPECT_EQ(pStrip->GetMixButton()->GetText(), QStringLiteral("MIX\nALT"));
    EXPECT_FALSE(pStrip->GetButton1()->isChecked());
    WriteEngine(kMonitorPage, R"({"send_id":2})");
    EXPECT_EQ(pStrip->GetBusType(), 2);
    EXPECT_EQ(pStrip->GetButton1()->text(), QStringLiteral("TALK"));
    EXPECT_EQ(pStrip->GetButton2()->text(), QStringLiteral("C>M"));
    QTest::mouseClick(pStrip->GetButton2(), Qt::LeftButton);
    ASSERT_NE(WaitForEcho(Bus(0)), nullptr);
    Drain();
    EXPECT_TRUE(pStrip->GetButton2()->isChecked());
    Shoot(QStringLiteral("stripsetup-inputs-cue-bus"));

    // Monitoring meters of the shown bus.
    InjectMonitoringMeters(R"({"path":"$._oem_ui_process_engine.music_meters","value":{"busses":[)"
                           R"({"id":2,"levels":[65535,6553],"levels_hold":[65535,65535]}]}})");
    EXPECT_FLOAT_EQ(pStrip->GetMeters().at(0)->GetLevel(), 0.0f);
    EXPECT_NEAR(pStrip->GetMeters().at(1)->GetLevel(), -20.0f, 0.01f);

    // The menu's entries jump; the home key leads to the monitor.
    pStrip->slotMenuEntryClicked(0);
    Drain();
    EXPECT_EQ(CurrentNavigator()->GetCurrentInfo(),
              CWidgetInfo(QStringLiteral("CMusic_MoveStripsWidget"), QStringLiteral("STRIPS SETUP")));
    pScreen = OpenInputs();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(CurrentNavigator()->GetNextWidgets(),
              QVector<CWidgetInfo>{CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor"))});
}

// A monitor page record naming no bus, at the first state and later while
// another bus is shown: the strip shows bus 0 and sets the encoder for it;
// nothing is written to the bus that does not exist.
TEST_F(InputsScreen, MasterStripOfAPageRecordNamingNoBusShowsBusZero)
{
    const auto tree = [](int iSendId) {
        DeviceTreeBuilder builder;
        builder.AnalogInputModule(154, "COMBO", 2)
            .Engine(*quarna_test::MusicEngineTree())
            .Set(kMonitorPage, R"({"send_id":)" + std::to_string(iSendId) + "}");
        return builder.Build();
    };
    quarna_test::CRecordingDeviceLink& link = UseRecordingLink(tree(2));
    for (const int id : {-1, 12, 2147483647}) {
        SCOPED_TRACE(id);
        link.SetConfigFixture(tree(id));
        link.ClearRecords();
        OpenMusic();
        CIO_MasterVolumeWidget* pStrip = Strip(OpenInputs());
        ASSERT_NE(pStrip, nullptr);
        EXPECT_EQ(pStrip->GetBusId(), 0);
        EXPECT_EQ(pStrip->GetMixButton()->GetText(), QStringLiteral("MIX"));

        link.SetConfigFixture(tree(2));
        WriteEngine(kMonitorPage, R"({"send_id":2})");
        ASSERT_EQ(pStrip->GetBusId(), 2);
        link.SetConfigFixture(tree(id));
        WriteEngine(kMonitorPage, R"({"send_id":)" + std::to_string(id) + "}");
        EXPECT_EQ(pStrip->GetBusId(), 0);
        QTest::mouseClick(pStrip->GetButton1(), Qt::LeftButton);
        Drain();

        int rotaryWrites = 0;
        for (const auto& record : link.Sets()) {
            EXPECT_EQ(record.text.find("busses[?(@.id==" + std::to_string(id) + ")]"), std::string::npos)
                << record.text;
            if (record.text.find(CWidgetBase::kRotaryButtonPath) == std::string::npos)
                continue;
            ++rotaryWrites;
            EXPECT_TRUE(record.text.find(Bus(0)) != std::string::npos || record.text.find(Bus(2)) != std::string::npos)
                << record.text;
        }
        EXPECT_GT(rotaryWrites, 0);
    }
}

} // namespace
