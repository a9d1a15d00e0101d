// The gain gauge: the arcs of its four modes, what a tap, a long press, a
// slide off and a lost focus report, the ring size, and the position laws
// the screens place values with.

#include "MeterTestSupport.h"
#include "Shots.h"

#include "widgets/CGainWidget.h"
#include "widgets/PositionLaws.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cstdlib>
#include <ostream>
#include <string>

using UI_Components::CGainWidget;
using Arc = CGainWidget::Arc;

namespace UI_Components {
void PrintTo(const CGainWidget::Arc& arc, std::ostream* pOut)
{
    *pOut << (arc.bValue ? "value(" : "ring(") << arc.nStart << ", " << arc.nSpan << ")";
}
} // namespace UI_Components

namespace {

TEST(GainGaugeArcs, FourModes)
{
    const struct {
        const char* pszCase;
        int iMode;
        float fPosition;
        QVector<Arc> arcs;
    } cases[] = {
        {"from the start, 0: ring only", 0, 0.0f, {{3840, -4800, false}}},
        {"from the start, 1: value only, 240 to -60 degrees", 0, 1.0f, {{3840, -4800, true}}},
        {"from the start, 0.5", 0, 0.5f, {{3840, -2400, true}, {1440, -2400, false}}},
        {"from the top, 0.5: no value", 2, 0.5f, {{3840, -2400, false}, {-960, 2400, false}}},
        {"from the top, 0.75: 75 degrees right", 2, 0.75f,
         {{1440, -1200, true}, {3840, -2400, false}, {-960, 1200, false}}},
        {"from the top, 0.25: 75 degrees left", 2, 0.25f,
         {{1440, 1200, true}, {3840, -1200, false}, {-960, 2400, false}}},
        {"spread, 1: no value", 3, 1.0f, {{1440, 2400, false}, {1440, -2400, false}}},
        {"spread, 0: the whole ring", 3, 0.0f, {{1440, 2400, true}, {1440, -2400, true}}},
        {"spread, 0.5", 3, 0.5f,
         {{1440, 1200, true}, {1440, -1200, true}, {2640, 1200, false}, {240, -1200, false}}},
        // A marker of 32 degrees (room 16 px: 4 px, 8 degrees each).
        {"marker, 0.5", 1, 0.5f, {{3840, -2144, false}, {1184, 512, true}, {1184, -2144, false}}},
        {"marker at the start: clipped there", 1, 0.0f, {{3584, 256, true}, {3584, -4544, false}}},
        {"marker at the end: clipped there", 1, 1.0f, {{3840, -4544, false}, {-960, 256, true}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CGainWidget::Arcs(c.iMode, c.fPosition, 16.0), c.arcs) << c.pszCase;
        // The arcs cover the ring once.
        int nCovered = 0;
        for (const Arc& arc : c.arcs)
            nCovered += std::abs(arc.nSpan);
        EXPECT_EQ(nCovered, 4800) << c.pszCase;
    }
}

class GainGaugeTest : public meter_test::MeterTest {
protected:
    // A strip's gauge: focus on click, placed as the strips place it.
    CGainWidget* MakeGauge(bool bFocusOnClick = true)
    {
        auto* pGauge = new CGainWidget(4, -1, -1445, 60, 5, QStringLiteral("%-2.1f"), &m_window, true, bFocusOnClick);
        pGauge->setGeometry(5, 58, 70, 71);
        pGauge->show();
        return pGauge;
    }

    static void Mouse(QWidget* pWidget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, pWidget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &event);
    }
};

TEST_F(GainGaugeTest, RingShowsTheValueArc)
{
    CGainWidget* pGauge = MakeGauge();
    pGauge->SetText(QStringLiteral("-6.0"), 1.0f);
    // Just right of the top of the ring (about 8 degrees), halfway through
    // its thickness, clear of the seam where arcs meet at the top.
    const QPoint top(40, 4);
    const std::string kRing = "#333333";
    const std::string kArc = "#ad4006";
    const struct {
        int iMode;
        float fPosition;
        std::string color;
    } cases[] = {{0, 0.0f, kRing}, {0, 1.0f, kArc}, {0, 0.4f, kRing}, {0, 0.6f, kArc},
                 {2, 0.5f, kRing}, {2, 0.75f, kArc}, {2, 0.25f, kRing}, {3, 0.0f, kArc}, {3, 1.0f, kRing}};
    for (const auto& c : cases) {
        pGauge->SetArcMode(c.iMode);
        pGauge->SetPosition(c.fPosition);
        EXPECT_EQ(meter_test::ColorAt(meter_test::Paint(*pGauge), top.x(), top.y()), c.color)
            << "mode " << c.iMode << ", position " << c.fPosition;
    }
    pGauge->SetArcMode(0);
    pGauge->SetPosition(0.6f);
    quarna_test::SaveShot(pGauge, QStringLiteral("gain-gauge-mode0-0.6"));
}

TEST_F(GainGaugeTest, TapTogglesAndLongPressSelectsFineOnce)
{
    CGainWidget* pGauge = MakeGauge();
    QSignalSpy clicks(pGauge, &CGainWidget::signalClicked);
    const QPoint at(35, 35);
    using Click = QList<QVariant>;

    Mouse(pGauge, QEvent::MouseButtonPress, at);
    Mouse(pGauge, QEvent::MouseButtonRelease, at);
    Mouse(pGauge, QEvent::MouseButtonPress, at, Qt::RightButton);
    Mouse(pGauge, QEvent::MouseButtonRelease, at, Qt::RightButton);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0), (Click{4, true, false}));
    EXPECT_EQ(clicks.at(1), (Click{4, false, false}));

    // The long-click timer and the tap-and-hold gesture both end the press;
    // the gauge reports it once.
    clicks.clear();
    Mouse(pGauge, QEvent::MouseButtonPress, at);
    QMetaObject::invokeMethod(pGauge, "slotLongClickTimeout");
    QMetaObject::invokeMethod(pGauge, "slotLongClickTimeout");
    EXPECT_TRUE(pGauge->IsChecked());
    EXPECT_TRUE(pGauge->IsFineGain());
    Mouse(pGauge, QEvent::MouseButtonRelease, at);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0), (Click{4, true, true}));
    EXPECT_EQ(clicks.at(1), (Click{4, true, false}));
    EXPECT_FALSE(pGauge->IsFineGain());

    // Sliding off before the release reports nothing.
    clicks.clear();
    Mouse(pGauge, QEvent::MouseButtonPress, at);
    Mouse(pGauge, QEvent::MouseMove, QPoint(90, 35));
    Mouse(pGauge, QEvent::MouseMove, at);
    Mouse(pGauge, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(pGauge->IsChecked());
}

TEST_F(GainGaugeTest, LosingTheFocusUnchecks)
{
    for (bool bFocusOnClick : {true, false}) {
        CGainWidget* pGauge = MakeGauge(bFocusOnClick);
        pGauge->SetChecked(true);
        QSignalSpy clicks(pGauge, &CGainWidget::signalClicked);
        QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(pGauge, &focusOut);
        EXPECT_EQ(pGauge->IsChecked(), !bFocusOnClick);
        EXPECT_EQ(clicks.count(), bFocusOnClick ? 1 : 0);
        if (bFocusOnClick) {
            EXPECT_EQ(clicks.at(0), (QList<QVariant>{4, false, false}));
        }
        delete pGauge;
    }
}

TEST_F(GainGaugeTest, RingSizeIsLimited)
{
    CGainWidget* pGauge = MakeGauge();
    EXPECT_EQ(pGauge->GetRingSize(), 50.0f);
    const std::pair<int, float> sizes[] = {{5, 10.0f}, {9, 10.0f}, {10, 10.0f}, {50, 50.0f}, {90, 90.0f}, {95, 90.0f}};
    for (const auto& [nSize, fRing] : sizes) {
        pGauge->SetRingSize(nSize);
        EXPECT_EQ(pGauge->GetRingSize(), fRing) << nSize;
    }
}

TEST(GainGaugeText, ChannelNumbers)
{
    EXPECT_EQ(CGainWidget::ChannelNumberText(-1), QString());
    EXPECT_EQ(CGainWidget::ChannelNumberText(9), QStringLiteral("TB"));
    EXPECT_EQ(CGainWidget::ChannelNumberText(0), QStringLiteral("0"));
    EXPECT_EQ(CGainWidget::ChannelNumberText(12), QStringLiteral("12"));
}

TEST(PositionLaws, LogAxisAndLogCurve)
{
    using UI_Components::LogAxisPosition;
    using UI_Components::LogCurve;
    EXPECT_FLOAT_EQ(LogAxisPosition(20.0f, 20.0f, 20000.0f), 0.0f);
    EXPECT_FLOAT_EQ(LogAxisPosition(200.0f, 20.0f, 20000.0f), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(LogAxisPosition(20000.0f, 20.0f, 20000.0f), 1.0f);
    for (float k : {100.0f, 10000.0f}) {
        EXPECT_FLOAT_EQ(LogCurve(-240.0f, -240.0f, 0.0f, k), 0.0f) << k;
        EXPECT_FLOAT_EQ(LogCurve(0.0f, -240.0f, 0.0f, k), 1.0f) << k;
        // Bent upward: the middle of the range sits above the middle.
        EXPECT_GT(LogCurve(-120.0f, -240.0f, 0.0f, k), 0.5f) << k;
    }
}

} // namespace
