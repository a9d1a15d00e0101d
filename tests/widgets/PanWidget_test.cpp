// The pan knob and its pop-up: the knob, cursor and drag laws, the
// read-outs, drags and what they send, the pop-up's press rules and
// auto-close, and the unlink question of linked pans.

#include "widgets/CPanPopUpWidget.h"
#include "widgets/CPanWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include "StandardScreenTest.h"
#include "Shots.h"

#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <vector>

using UI_Components::CPanPopUpWidget;
using UI_Components::CPanWidget;
using UI_Components::CValidationChoicePopUpWidget;
using UI_Components::PanToKnobX;

namespace {

std::vector<int> Ints(const QSignalSpy& spy)
{
    std::vector<int> values;
    for (const QList<QVariant>& args : spy)
        values.push_back(args.at(0).toInt());
    return values;
}

std::vector<bool> Bools(const QSignalSpy& spy)
{
    std::vector<bool> values;
    for (const QList<QVariant>& args : spy)
        values.push_back(args.at(0).toBool());
    return values;
}

void DeleteClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Offscreen mouse moves need the button held in the event itself.
void DragTo(QWidget* pWidget, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPoint(x, y), pWidget->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
}

class PanWidgetTest : public quarna_test::StandardScreenTest {
protected:
    // The knob at the top of a strip, as on the monitor screen: the pop-up
    // opens just below it.
    void SetUp() override
    {
        ShowScreen(false);
        m_pKnob = new CPanWidget(&m_Screen, &m_Screen);
        m_pKnob->move(100, 0);
        m_pKnob->SetTitle(QStringLiteral("Vocals"));
        m_pKnob->show();
    }

    CPanPopUpWidget* Open()
    {
        QTest::mouseClick(m_pKnob->GetClickTarget(), Qt::LeftButton, {}, QPoint(44, 20));
        return m_pKnob->GetPopUp();
    }

    CPanWidget* m_pKnob = nullptr;
};

TEST_F(PanWidgetTest, KnobCursorAndReadOutsFollowThePan)
{
    struct Case {
        int iPan;
        int iKnobX;
        int iCursorX;
        const char* pszLeft;
        const char* pszRight;
    };
    const Case cases[] = {
        {-100, 16, 104, "100L", "0R"}, {100, 75, 512, "0L", "100R"}, {0, 46, 308, "50L", "50R"},
        {-25, 38, 258, "62L", "38R"},  {25, 53, 358, "38L", "62R"},  {-1, 45, 306, "50L", "50R"},
        {1, 46, 310, "50L", "50R"},    {-99, 16, 110, "99L", "1R"},  {99, 75, 506, "1L", "99R"},
        {150, 75, 512, "0L", "100R"},  {-1000, 16, 104, "100L", "0R"},
    };
    CPanPopUpWidget* pPopUp = Open();
    ASSERT_NE(pPopUp, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iPan);
        m_pKnob->SetPan(c.iPan);
        EXPECT_EQ(m_pKnob->KnobX(), c.iKnobX);
        EXPECT_EQ(pPopUp->CursorX(), c.iCursorX);
        EXPECT_EQ(CPanPopUpWidget::LeftReadOut(pPopUp->Pan()), QString::fromLatin1(c.pszLeft));
        EXPECT_EQ(CPanPopUpWidget::RightReadOut(pPopUp->Pan()), QString::fromLatin1(c.pszRight));
    }
    EXPECT_EQ(PanToKnobX(250), 75);
    EXPECT_EQ(PanToKnobX(-250), 16);
}

TEST_F(PanWidgetTest, TrackPositionsGiveClampedPans)
{
    struct Case {
        int iX;
        int iPan;
    };
    const Case cases[] = {{-50, -100}, {104, -100}, {105, -99}, {308, 0}, {312, 1}, {511, 99}, {512, 100}, {900, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iX);
        EXPECT_EQ(CPanPopUpWidget::CursorXToPan(c.iX), c.iPan);
    }
}

TEST_F(PanWidgetTest, DragSendsEveryTickAndTheFinalPanOnceAtRelease)
{
    struct Case {
        const char* pszName;
        bool bFine;
        std::vector<int> moves; // finger x offsets from the press
        bool bTickAfterEach;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"ticks then a last move before the release", false, {100, 150}, false, {73}},
        {"each move sent by a tick", false, {100, 150}, true, {49, 73}},
        {"beyond both ends", false, {-400, 400}, true, {-100, 100}},
        {"fine: 40 px of finger is 10 px of track", true, {40}, true, {4}},
        {"a tap without a move sends nothing", false, {}, true, {}},
        {"a move back to the start sends nothing", false, {100, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pKnob->SetFinePrecision(c.bFine);
        m_pKnob->SetPan(0);
        QPointer<CPanPopUpWidget> pPopUp = Open();
        ASSERT_FALSE(pPopUp.isNull());
        QSignalSpy sent(m_pKnob, &CPanWidget::signalSetPan);
        QSignalSpy rotary(m_pKnob, &CPanWidget::signalPanRotaryControlled);

        QTest::mousePress(pPopUp, Qt::LeftButton, {}, QPoint(308, 80));
        EXPECT_TRUE(pPopUp->CursorTimer().isActive());
        for (int iMove : c.moves) {
            DragTo(pPopUp, 308 + iMove, 80);
            if (c.bTickAfterEach)
                QMetaObject::invokeMethod(pPopUp, "slotCursorTimeout");
        }
        EXPECT_EQ(pPopUp->Pan(), 0) << "the cursor waits for the echo";
        QTest::mouseRelease(pPopUp, Qt::LeftButton, {}, QPoint(308, 80));
        EXPECT_FALSE(pPopUp->CursorTimer().isActive());
        EXPECT_EQ(Ints(sent), c.sent);
        EXPECT_EQ(Bools(rotary), (std::vector<bool>{false, true})) << "press hands back, release takes over";
        QMetaObject::invokeMethod(pPopUp, "slotCursorTimeout");
        EXPECT_EQ(Ints(sent), c.sent) << "nothing more after the release";
        pPopUp->close();
        DeleteClosed();
    }
}

TEST_F(PanWidgetTest, ButtonsSendTheirPanAndClose)
{
    struct Case {
        QPushButton* (CPanPopUpWidget::*button)() const;
        int iPan;
    };
    for (const Case& c : {Case{&CPanPopUpWidget::GetLeftButton, -100}, Case{&CPanPopUpWidget::GetCenterButton, 0},
                          Case{&CPanPopUpWidget::GetRightButton, 100}}) {
        SCOPED_TRACE(c.iPan);
        QSignalSpy sent(m_pKnob, &CPanWidget::signalSetPan);
        QSignalSpy rotary(m_pKnob, &CPanWidget::signalPanRotaryControlled);
        QPointer<CPanPopUpWidget> pPopUp = Open();
        EXPECT_EQ(Bools(rotary), std::vector<bool>{true});
        QTest::mouseClick((pPopUp->*c.button)(), Qt::LeftButton);
        DeleteClosed();
        EXPECT_TRUE(pPopUp.isNull());
        EXPECT_EQ(Ints(sent), std::vector<int>{c.iPan});
        EXPECT_EQ(Bools(rotary), (std::vector<bool>{true, false}));
    }
}

TEST_F(PanWidgetTest, PressesOutsideClosePassingOnOnlyThoseAbove)
{
    auto* pAbove = new QPushButton(QStringLiteral("above"), &m_Screen);
    pAbove->setGeometry(700, 5, 90, 30);
    auto* pBeside = new QPushButton(QStringLiteral("beside"), &m_Screen);
    pBeside->setGeometry(700, 100, 90, 30);
    auto* pBelow = new QPushButton(QStringLiteral("below"), &m_Screen);
    pBelow->setGeometry(300, 400, 90, 30);
    for (QWidget* p : {pAbove, pBeside, pBelow})
        p->show();

    struct Case {
        const char* pszName;
        QWidget* pTarget;
        bool bPassedOn;
    };
    const Case cases[] = {
        {"the knob", m_pKnob->GetClickTarget(), false},
        {"above", pAbove, true},
        {"beside", pBeside, false},
        {"below", pBelow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QPointer<CPanPopUpWidget> pPopUp = Open();
        ASSERT_FALSE(pPopUp.isNull());
        QSignalSpy rotary(m_pKnob, &CPanWidget::signalPanRotaryControlled);
        QSignalSpy pressed(static_cast<QPushButton*>(c.pTarget), &QPushButton::pressed);
        QTest::mouseClick(c.pTarget, Qt::LeftButton, {}, QPoint(10, 10));
        DeleteClosed();
        EXPECT_TRUE(pPopUp.isNull());
        EXPECT_TRUE(m_pKnob->GetPopUp() == nullptr) << "no new pop-up";
        EXPECT_EQ(pressed.count(), c.bPassedOn ? 1 : 0);
        EXPECT_EQ(Bools(rotary), std::vector<bool>{false});
    }

    // Presses inside the pop-up stay with it.
    QPointer<CPanPopUpWidget> pPopUp = Open();
    QTest::mouseClick(pPopUp, Qt::LeftButton, {}, QPoint(20, 200));
    DeleteClosed();
    EXPECT_FALSE(pPopUp.isNull());
    pPopUp->close();
    DeleteClosed();
}

TEST_F(PanWidgetTest, AutoCloseWaitsForFiveQuietSecondsAndSaysNothing)
{
    QPointer<CPanPopUpWidget> pPopUp = Open();
    ASSERT_FALSE(pPopUp.isNull());
    const QTimer& autoClose = pPopUp->AutoCloseTimer();
    EXPECT_TRUE(autoClose.isActive());
    EXPECT_EQ(autoClose.interval(), 5000);
    const_cast<QTimer&>(autoClose).stop();
    m_pKnob->SetPan(40);
    EXPECT_TRUE(autoClose.isActive()) << "a new pan keeps it open";
    EXPECT_EQ(pPopUp->CursorX(), 388);

    QSignalSpy sent(m_pKnob, &CPanWidget::signalSetPan);
    QSignalSpy rotary(m_pKnob, &CPanWidget::signalPanRotaryControlled);
    QMetaObject::invokeMethod(pPopUp, "slotAutoCloseTimeout");
    DeleteClosed();
    EXPECT_TRUE(pPopUp.isNull());
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(rotary.count(), 0);
    m_pKnob->SetPan(-40);
    EXPECT_EQ(m_pKnob->KnobX(), 34);
}

TEST_F(PanWidgetTest, LinkedPansOnlyAskToUnlink)
{
    for (const QString& qsBus : {QStringLiteral("Drums"), QString(), QString(300, QLatin1Char('W'))}) {
        SCOPED_TRACE(qsBus.left(10).toStdString());
        m_pKnob->SetLinked(true, qsBus);
        QSignalSpy sent(m_pKnob, &CPanWidget::signalSetPan);
        QSignalSpy rotary(m_pKnob, &CPanWidget::signalPanRotaryControlled);
        QSignalSpy unlink(m_pKnob, &CPanWidget::signalUnlinkPan);
        EXPECT_EQ(Open(), nullptr);
        QPointer<CValidationChoicePopUpWidget> pQuestion = m_pKnob->GetQuestion();
        ASSERT_FALSE(pQuestion.isNull());
        // Its two line breaks size the box whatever the bus is called.
        EXPECT_EQ(pQuestion->size(), CValidationChoicePopUpWidget::SizeFor(QStringLiteral("\n\n")));
        EXPECT_EQ(pQuestion->pos(),
                  QPoint((800 - 88) / 2 - pQuestion->width() / 2, 480 / 2 - pQuestion->height() / 2));
        QTest::mouseClick(pQuestion->GetYesButton(), Qt::LeftButton);
        DeleteClosed();
        EXPECT_TRUE(pQuestion.isNull());
        EXPECT_EQ(unlink.count(), 1);
        EXPECT_EQ(sent.count(), 0);
        EXPECT_EQ(rotary.count(), 0);
        EXPECT_EQ(m_pKnob->GetPopUp(), nullptr);
    }
}

TEST_F(PanWidgetTest, KnobShowsNoBarWhenInactiveOrLinkedAndTurnsWhiteWhileOpen)
{
    struct Case {
        const char* pszName;
        bool bInactive;
        bool bLinked;
        bool bOpen;
        const char* pszKnob;
        bool bBar;
    };
    const Case cases[] = {
        {"normal", false, false, false, "#c1c1c1", true},
        {"inactive", true, false, false, "#3b3b3b", false},
        {"linked", false, true, false, "#3b3b3b", false},
        {"open", false, false, true, "#ffffff", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pKnob->SetInactive(c.bInactive);
        m_pKnob->SetLinked(c.bLinked, QStringLiteral("Drums"));
        m_pKnob->SetPan(-100);
        QPointer<CPanPopUpWidget> pPopUp = c.bOpen ? Open() : nullptr;
        const QImage image = m_pKnob->grab().toImage();
        EXPECT_EQ(image.pixelColor(16, 20).name(), QString::fromLatin1(c.pszKnob));
        EXPECT_EQ(image.pixelColor(45, 20).name() == QStringLiteral("#3b3b3b"), c.bBar);
        if (c.bOpen) {
            quarna_test::SaveShot(&m_Screen, QStringLiteral("pan_pop_up_open"));
            pPopUp->close();
            DeleteClosed();
        }
    }
}

} // namespace
