// The strip fader and its gain pop-up: both laws, drags with fine mode and
// reports, taps that open the pop-up, and the pop-up's buttons, closing
// paths and read-out.

#include "MeterTestSupport.h"
#include "Shots.h"

#include "widgets/CFaderWidget.h"
#include "widgets/CGainPopUpWidget.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <string>
#include <utility>
#include <vector>

using UI_Components::CFaderWidget;
using UI_Components::CGainPopUpWidget;
using Args = QList<QVariant>;

namespace {

TEST(FaderLaws, BoundaryRows)
{
    const std::pair<int, int> gainToRow[] = {{60, 37},   {0, 109},   {-59, 180},  {-60, 181},  {-180, 253},
                                             {-181, 254}, {-300, 289}, {-301, 289}, {-1445, 409}};
    for (const auto& [iGain, nRow] : gainToRow)
        EXPECT_EQ(CFaderWidget::GainToPosition(iGain), nRow) << iGain;
    const std::pair<int, int> rowToGain[] = {{37, 60},    {109, 0},     {180, -60},  {181, -60},
                                             {253, -180}, {289, -300},  {409, -1442}, {410, -1452}};
    for (const auto& [nRow, iGain] : rowToGain)
        EXPECT_EQ(CFaderWidget::PositionToGain(nRow), iGain) << nRow;
}

TEST(GainPopUpLaws, BoundaryColumns)
{
    const std::pair<int, int> gainToX[] = {{60, 656}, {0, 562},  {-59, 470},  {-60, 468},
                                           {-300, 328}, {-301, 327}, {-1445, 214}};
    for (const auto& [iGain, nX] : gainToX)
        EXPECT_EQ(CGainPopUpWidget::GainToPosition(iGain), nX) << iGain;
    const std::pair<int, int> xToGain[] = {{657, 60}, {469, -59}, {468, -60}, {375, -180}, {328, -300}, {214, -1453}};
    for (const auto& [nX, iGain] : xToGain)
        EXPECT_EQ(CGainPopUpWidget::PositionToGain(nX), iGain) << nX;
}

class FaderTest : public meter_test::MeterTest {
protected:
    void SetUp() override
    {
        MeterTest::SetUp();
        m_window.resize(800, 480);
    }

    // A strip's fader as the strips make it, the screen as pop-up parent.
    CFaderWidget* MakeFader()
    {
        m_pStrip = new QWidget(&m_window);
        m_pStrip->setGeometry(100, 20, 90, 420);
        auto* pFader = new CFaderWidget(7, -1445, 60, 1, "%-2.1f", m_pStrip, &m_window);
        pFader->setGeometry(0, 0, 90, 420);
        m_pStrip->show();
        pFader->show();
        return pFader;
    }

    static void Mouse(QWidget* pWidget, QEvent::Type type, QPoint at)
    {
        QMouseEvent event(type, at, pWidget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &event);
    }

    static void Tick(QObject* pObject, const char* pszSlot) { QMetaObject::invokeMethod(pObject, pszSlot); }

    static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget* m_pStrip = nullptr;
};

TEST_F(FaderTest, DragClampsReportsAndIgnoresEchoes)
{
    CFaderWidget* pFader = MakeFader();
    pFader->slotSetGain(0);
    QSignalSpy changes(pFader, &CFaderWidget::signalGainChanged);

    Mouse(pFader, QEvent::MouseButtonPress, {40, 109});
    Mouse(pFader, QEvent::MouseMove, {40, 109 + 72});
    EXPECT_EQ(pFader->ShownGain(), -60);
    EXPECT_EQ(pFader->GetCapRow(), 181);
    Tick(pFader, "slotFaderTimeout");
    Tick(pFader, "slotFaderTimeout");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0), (Args{7, -60}));

    // Echoes wait while the finger is down.
    pFader->slotSetGain(-20);
    EXPECT_EQ(pFader->ShownGain(), -60);
    EXPECT_EQ(pFader->GetCapRow(), 181);

    // Above the top the cap stays at row 37 and the gain at the maximum.
    Mouse(pFader, QEvent::MouseMove, {40, -100});
    EXPECT_EQ(pFader->ShownGain(), 60);
    EXPECT_EQ(pFader->GetCapRow(), 37);
    // Past the bottom the gain stops at the minimum.
    Mouse(pFader, QEvent::MouseMove, {40, 900});
    EXPECT_EQ(pFader->ShownGain(), -1445);
    Mouse(pFader, QEvent::MouseButtonRelease, {40, 900});
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1), (Args{7, -1445}));
    EXPECT_EQ(pFader->GetPopUp(), nullptr);

    // The next echo moves the cap.
    pFader->slotSetGain(-1445);
    EXPECT_EQ(pFader->GetCapRow(), 409);
    // Owners' gains out of range show at the ends.
    pFader->slotSetGain(200);
    EXPECT_EQ(pFader->GetGain(), 60);
    EXPECT_EQ(pFader->GetCapRow(), 37);
    pFader->slotSetGain(-3000);
    EXPECT_EQ(pFader->GetGain(), -1445);
}

TEST_F(FaderTest, FineDragMovesAQuarter)
{
    CFaderWidget* pFader = MakeFader();
    pFader->slotSetGain(0);
    pFader->SetFine(true);
    Mouse(pFader, QEvent::MouseButtonPress, {40, 109});
    Mouse(pFader, QEvent::MouseMove, {40, 149});
    EXPECT_EQ(pFader->GetCapRow(), 119);
    Mouse(pFader, QEvent::MouseButtonRelease, {40, 149});
}

TEST_F(FaderTest, TapOpensThePopUpAndHeldPressDoesNot)
{
    CFaderWidget* pFader = MakeFader();
    pFader->slotSetGain(-60);
    pFader->SetFine(true);
    QSignalSpy opened(pFader, &CFaderWidget::signalGainPopUpOpened);

    // Held for longer than 150 ms: the click timer has run.
    Mouse(pFader, QEvent::MouseButtonPress, {40, 181});
    Tick(pFader, "slotClickTimeout");
    Mouse(pFader, QEvent::MouseButtonRelease, {40, 181});
    EXPECT_EQ(pFader->GetPopUp(), nullptr);
    EXPECT_EQ(opened.count(), 0);

    Mouse(pFader, QEvent::MouseButtonPress, {40, 181});
    Mouse(pFader, QEvent::MouseButtonRelease, {40, 181});
    CGainPopUpWidget* pPopUp = pFader->GetPopUp();
    ASSERT_NE(pPopUp, nullptr);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0), (Args{7, true, true}));
    EXPECT_EQ(pPopUp->parentWidget(), &m_window);
    EXPECT_EQ(pPopUp->geometry(), QRect(0, 308, 779, 140));
    EXPECT_EQ(pPopUp->GetGain(), -60);
    EXPECT_TRUE(pPopUp->IsFine());

    // A tap ends the press: the owner's next gain is taken and handed on.
    pFader->slotSetGain(-180);
    EXPECT_EQ(pFader->GetCapRow(), 253);
    EXPECT_EQ(pPopUp->GetGain(), -180);
    quarna_test::SaveShot(&m_window, QStringLiteral("fader-with-gain-popup"));

    // A press on the fader only closes the pop-up.
    QTest::mousePress(pFader, Qt::LeftButton, Qt::NoModifier, QPoint(40, 253));
    QTest::mouseRelease(pFader, Qt::LeftButton, Qt::NoModifier, QPoint(40, 253));
    DeleteClosed();
    EXPECT_EQ(pFader->GetPopUp(), nullptr);
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(1), (Args{7, false, true}));
}

class GainPopUpTest : public FaderTest {
protected:
    CGainPopUpWidget* MakePopUp(int iMode, const QString& qsTitle = QStringLiteral("BUS 1"))
    {
        auto* pPopUp = new CGainPopUpWidget(2, -1445, 60, 5, 0, false, qsTitle, iMode, QRect(10, 10, 80, 400),
                                            &m_window);
        m_pOpened = std::make_unique<QSignalSpy>(pPopUp, &CGainPopUpWidget::signalGainPopUpOpened);
        return pPopUp;
    }

    void ExpectClosed(QPointer<CGainPopUpWidget> pPopUp)
    {
        ASSERT_EQ(m_pOpened->count(), 1);
        EXPECT_EQ(m_pOpened->at(0), (Args{2, false, false}));
        DeleteClosed();
        EXPECT_TRUE(pPopUp.isNull());
    }

    std::unique_ptr<QSignalSpy> m_pOpened;
};

TEST_F(GainPopUpTest, ButtonsSendAndClose)
{
    {
        QPointer<CGainPopUpWidget> pPopUp = MakePopUp(0);
        QSignalSpy mutes(pPopUp.data(), &CGainPopUpWidget::signalMute);
        EXPECT_EQ(pPopUp->GetMuteButton()->text(), QStringLiteral("MUTE"));
        pPopUp->GetMuteButton()->click();
        ASSERT_EQ(mutes.count(), 1);
        EXPECT_EQ(mutes.at(0), (Args{2, true}));
        ExpectClosed(pPopUp);
    }
    {
        QPointer<CGainPopUpWidget> pPopUp = MakePopUp(0);
        QSignalSpy gains(pPopUp.data(), &CGainPopUpWidget::signalGainChanged);
        pPopUp->GetMinusInfinityButton()->click();
        ASSERT_EQ(gains.count(), 1);
        EXPECT_EQ(gains.at(0), (Args{2, -1445}));
        ExpectClosed(pPopUp);
    }
    {
        QPointer<CGainPopUpWidget> pPopUp = MakePopUp(0);
        EXPECT_EQ(pPopUp->GetSecondButton()->text(), QStringLiteral("0 dB"));
        QSignalSpy gains(pPopUp.data(), &CGainPopUpWidget::signalGainChanged);
        QSignalSpy resets(pPopUp.data(), &CGainPopUpWidget::signalResetPeak);
        pPopUp->GetSecondButton()->click();
        EXPECT_EQ(gains.count(), 1);
        EXPECT_EQ(gains.at(0), (Args{2, 0}));
        EXPECT_EQ(resets.count(), 1);
        ExpectClosed(pPopUp);
    }
    {
        QPointer<CGainPopUpWidget> pPopUp = MakePopUp(1);
        EXPECT_EQ(pPopUp->GetSecondButton()->text(), QStringLiteral("REF"));
        QSignalSpy refs(pPopUp.data(), &CGainPopUpWidget::signalSetRef);
        pPopUp->GetSecondButton()->click();
        EXPECT_EQ(refs.count(), 1);
        ExpectClosed(pPopUp);
    }
}

TEST_F(GainPopUpTest, AutoCloseRestartsWithEachGain)
{
    QPointer<CGainPopUpWidget> pPopUp = MakePopUp(0);
    EXPECT_TRUE(pPopUp->AutoCloseTimer().isActive());
    EXPECT_EQ(pPopUp->AutoCloseTimer().interval(), 5000);
    for (int iGain : {-100, -100}) {
        // The same gain again restarts the time too.
        pPopUp->AutoCloseTimer().stop();
        pPopUp->slotSetGain(iGain);
        EXPECT_TRUE(pPopUp->AutoCloseTimer().isActive());
        EXPECT_EQ(pPopUp->GetGain(), -100);
    }
    Tick(pPopUp, "slotAutoCloseTimeout");
    ExpectClosed(pPopUp);
}

TEST_F(GainPopUpTest, PressOutsideClosesAndIsTaken)
{
    QPushButton outside(&m_window);
    outside.setGeometry(300, 10, 100, 100);
    outside.show();
    QSignalSpy pressed(&outside, &QPushButton::pressed);
    QPointer<CGainPopUpWidget> pPopUp = MakePopUp(0);
    // Presses inside pass on.
    QTest::mousePress(pPopUp->GetSecondButton(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(pPopUp->GetSecondButton(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_FALSE(pPopUp.isNull());
    EXPECT_EQ(m_pOpened->count(), 0);

    QTest::mousePress(&outside, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(pressed.count(), 0);
    ExpectClosed(pPopUp);
}

TEST_F(GainPopUpTest, DragAndReadOut)
{
    CGainPopUpWidget* pPopUp = MakePopUp(0, QStringLiteral("MAIN\nMIX"));
    QSignalSpy gains(pPopUp, &CGainPopUpWidget::signalGainChanged);
    EXPECT_EQ(pPopUp->ValueText(), QStringLiteral("0 dB"));
    pPopUp->slotSetGain(-60);
    EXPECT_EQ(pPopUp->GetCursorX(), 468);
    EXPECT_EQ(pPopUp->TitleText(), QStringLiteral("MAIN MIX : "));
    EXPECT_EQ(pPopUp->ValueText(), QStringLiteral("-6.0 dB"));

    Mouse(pPopUp, QEvent::MouseButtonPress, {468, 90});
    Mouse(pPopUp, QEvent::MouseMove, {468 + 400, 90});
    EXPECT_EQ(pPopUp->GetCursorX(), 657);
    EXPECT_EQ(pPopUp->ValueText(), QStringLiteral("+6.0 dB"));
    Mouse(pPopUp, QEvent::MouseMove, {0, 90});
    EXPECT_EQ(pPopUp->GetCursorX(), 214);
    EXPECT_EQ(pPopUp->TitleText(), QStringLiteral("MAIN MIX : -"));
    EXPECT_EQ(pPopUp->ValueText(), QString(QChar(0x221E)));
    // Gains given while dragging wait.
    pPopUp->slotSetGain(-100);
    Mouse(pPopUp, QEvent::MouseButtonRelease, {0, 90});
    ASSERT_EQ(gains.count(), 1);
    EXPECT_EQ(gains.at(0), (Args{2, -1445}));
    quarna_test::SaveShot(pPopUp, QStringLiteral("gain-popup-minus-infinity"));

    // Fine: a quarter of the distance.
    pPopUp->slotSetGain(-300);
    pPopUp->SetFine(true);
    Mouse(pPopUp, QEvent::MouseButtonPress, {328, 90});
    Mouse(pPopUp, QEvent::MouseMove, {328 + 188, 90});
    EXPECT_EQ(pPopUp->GetCursorX(), 375);
    Mouse(pPopUp, QEvent::MouseButtonRelease, {328 + 188, 90});
}

} // namespace
