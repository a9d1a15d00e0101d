// The dynamics fader: its two laws, drags with fine mode and reports, the
// reset by a long press, the texts of its values, and owners' values out of
// range.

#include "MeterTestSupport.h"
#include "Shots.h"

#include "widgets/CDynFaderWidget.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <string>

using UI_Components::CDynFaderWidget;

namespace {

class DynFaderTest : public meter_test::MeterTest {
protected:
    // The dynamics screen's threshold fader.
    CDynFaderWidget* MakeThreshold()
    {
        auto* pFader = new CDynFaderWidget(3, 70, 303, -1200, 0, 1, true, &m_window, nullptr);
        pFader->show();
        return pFader;
    }

    static void Mouse(QWidget* pWidget, QEvent::Type type, int y, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPoint at(35, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, pWidget->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &event);
    }

    static void Tick(CDynFaderWidget* pFader) { QMetaObject::invokeMethod(pFader, "slotFaderTimeout"); }
};

TEST_F(DynFaderTest, LinearAndSegmentLaws)
{
    const struct {
        const char* pszCase;
        int iMin, iMax;
        bool bLinear;
        std::vector<std::pair<int, int>> gainToRow;
        std::vector<std::pair<int, int>> rowToGain;
    } cases[] = {
        {"threshold", -1200, 0, true,
         {{0, 17}, {-600, 153}, {-1200, 289}, {50, 17}, {-1500, 289}},
         {{17, 0}, {153, -600}, {289, -1200}, {0, 0}, {400, -1200}}},
        {"gain", -360, 360, true, {{360, 17}, {0, 153}, {-360, 289}}, {{17, 360}, {153, 0}, {289, -360}}},
        {"segment law", -720, 0, false,
         {{0, 17}, {-90, 93}, {-180, 170}, {-360, 221}, {-720, 272}, {-1000, 272}},
         {{17, 0}, {170, -180}, {221, -360}, {272, -720}, {300, -720}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CDynFaderWidget fader(0, 70, 303, c.iMin, c.iMax, 1, c.bLinear, &m_window, nullptr);
        EXPECT_EQ(fader.GetTopRow(), 17);
        EXPECT_EQ(fader.GetBottomRow(), c.bLinear ? 289 : 272);
        for (const auto& [iGain, nRow] : c.gainToRow)
            EXPECT_EQ(fader.GainToPosition(iGain), nRow) << "gain " << iGain;
        for (const auto& [nRow, iGain] : c.rowToGain)
            EXPECT_EQ(fader.PositionToGain(nRow), iGain) << "row " << nRow;
    }
}

TEST_F(DynFaderTest, DragReportsAtTheTimerAndOnceMoreOnRelease)
{
    CDynFaderWidget* pFader = MakeThreshold();
    pFader->slotSetGain(0);
    QSignalSpy changes(pFader, &CDynFaderWidget::signalGainChanged);

    Mouse(pFader, QEvent::MouseButtonPress, 17);
    Mouse(pFader, QEvent::MouseMove, 17 + 68);
    EXPECT_EQ(pFader->Gain(), -300);
    EXPECT_EQ(pFader->GetCapRow(), 85);
    EXPECT_EQ(changes.count(), 0);
    Tick(pFader);
    Tick(pFader); // nothing new
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0), (QList<QVariant>{3, -300}));

    // The owner's echo waits until the drag ends.
    pFader->slotSetGain(-50);
    EXPECT_EQ(pFader->Gain(), -300);

    // Past the bottom the value and the cap stop at the end.
    Mouse(pFader, QEvent::MouseMove, 17 + 400);
    EXPECT_EQ(pFader->Gain(), -1200);
    EXPECT_EQ(pFader->GetCapRow(), 289);
    Mouse(pFader, QEvent::MouseButtonRelease, 17 + 400);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1), (QList<QVariant>{3, -1200}));
    Tick(pFader);
    EXPECT_EQ(changes.count(), 2);

    // After the release the echo moves the cap.
    pFader->slotSetGain(-1200);
    EXPECT_EQ(pFader->GetCapRow(), 289);

    // Past the top, and back to where it started: nothing new to send.
    Mouse(pFader, QEvent::MouseButtonPress, 289);
    Mouse(pFader, QEvent::MouseMove, -200);
    EXPECT_EQ(pFader->Gain(), 0);
    EXPECT_EQ(pFader->GetCapRow(), 17);
    Mouse(pFader, QEvent::MouseMove, 289);
    Mouse(pFader, QEvent::MouseButtonRelease, 289);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(pFader->Gain(), -1200);
}

TEST_F(DynFaderTest, FineDragMovesHalfAsFar)
{
    CDynFaderWidget* pFader = MakeThreshold();
    pFader->slotSetGain(0);
    pFader->SetFine(true);
    Mouse(pFader, QEvent::MouseButtonPress, 100);
    Mouse(pFader, QEvent::MouseMove, 120);
    EXPECT_EQ(pFader->GetCapRow(), 27);
    Mouse(pFader, QEvent::MouseMove, 99); // -1 halves to 0
    EXPECT_EQ(pFader->GetCapRow(), 17);
    Mouse(pFader, QEvent::MouseButtonRelease, 99);
}

TEST_F(DynFaderTest, LongPressWithoutMovementResetsToZero)
{
    CDynFaderWidget* pFader = MakeThreshold();
    pFader->slotSetGain(-600);
    QSignalSpy changes(pFader, &CDynFaderWidget::signalGainChanged);

    Mouse(pFader, QEvent::MouseButtonPress, 153);
    QMetaObject::invokeMethod(pFader, "slotLongClickTimeout");
    EXPECT_EQ(pFader->Gain(), 0);
    EXPECT_EQ(pFader->GetCapRow(), 17);
    EXPECT_EQ(changes.count(), 0);
    Mouse(pFader, QEvent::MouseButtonRelease, 153);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0), (QList<QVariant>{3, 0}));

    // From 0 there is nothing to send.
    Mouse(pFader, QEvent::MouseButtonPress, 17);
    QMetaObject::invokeMethod(pFader, "slotLongClickTimeout");
    Mouse(pFader, QEvent::MouseButtonRelease, 17);
    EXPECT_EQ(changes.count(), 1);

    // Any movement during the press keeps the value.
    pFader->slotSetGain(-600);
    Mouse(pFader, QEvent::MouseButtonPress, 153);
    Mouse(pFader, QEvent::MouseMove, 154);
    QMetaObject::invokeMethod(pFader, "slotLongClickTimeout");
    EXPECT_NE(pFader->Gain(), 0);
    Mouse(pFader, QEvent::MouseButtonRelease, 154);
}

TEST(DynFaderText, ValueTexts)
{
    const struct {
        int iGain;
        const char* pszText;
    } texts[] = {{-1200, "-120"}, {-1001, "-100"}, {-1000, "-100.0"}, {-5, "-0.5"},
                 {0, "0"},        {5, "+0.5"},     {360, "+36.0"}};
    for (const auto& t : texts)
        EXPECT_EQ(CDynFaderWidget::ValueText(t.iGain).toStdString(), t.pszText) << t.iGain;
}

TEST_F(DynFaderTest, OwnersValuesOutOfRangeShowAtTheEnds)
{
    CDynFaderWidget* pFader = MakeThreshold();
    pFader->slotSetGain(100);
    EXPECT_EQ(pFader->Gain(), 0);
    EXPECT_EQ(pFader->GetCapRow(), 17);
    pFader->slotSetGain(-5000);
    EXPECT_EQ(pFader->Gain(), -1200);
    EXPECT_EQ(pFader->GetCapRow(), 289);
    pFader->slotSetGain(-600);
    meter_test::Paint(*pFader);
    quarna_test::SaveShot(pFader, QStringLiteral("dyn-fader-minus-60"));
}

} // namespace
