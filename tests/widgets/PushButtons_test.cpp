// The id push button (mouse and touch: click, long press, slide-off, scroll
// cancel), the spin button's clamping and key handling, and the date button.

#include "widgets/CPushButton_int.h"
#include "widgets/CSpinDatePushButton.h"
#include "widgets/CSpinPushButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScroller>
#include <QSignalSpy>
#include <QTouchDevice>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using UI_Components::CPushButton_int;
using UI_Components::CSpinDatePushButton;
using UI_Components::CSpinPushButton;

namespace {

// Every signal of an id button, in order, as short words.
class ButtonLog {
public:
    explicit ButtonLog(CPushButton_int* pButton)
    {
        QObject::connect(pButton, &CPushButton_int::signalKeyPressed, &m_Context, [this](int id) { Add("pressed", id); });
        QObject::connect(pButton, &CPushButton_int::signalKeyLongPressed, &m_Context, [this](int id) { Add("long", id); });
        QObject::connect(pButton, qOverload<int, bool>(&CPushButton_int::signalClicked), &m_Context,
                         [this](int id, bool b) { Add(b ? "clicked-on" : "clicked-off", id); });
        QObject::connect(pButton, qOverload<int>(&CPushButton_int::signalClicked), &m_Context,
                         [this](int id) { Add("clicked", id); });
        QObject::connect(pButton, &CPushButton_int::signalKeyReleased, &m_Context,
                         [this](int id, bool bLong) { Add(bLong ? "released-long" : "released", id); });
        QObject::connect(pButton, &QPushButton::clicked, &m_Context, [this](bool) { m_Lines.push_back("qt-clicked"); });
    }
    std::vector<std::string> m_Lines;

private:
    QObject m_Context; // ends the connections with the log
    void Add(const char* psz, int id) { m_Lines.push_back(std::string(psz) + ":" + std::to_string(id)); }
};

using Lines = std::vector<std::string>;

// Input on a shown window: the touch paths go through the window system
// like a real touch screen's.
class PushButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Window.resize(300, 200);
        m_pButton = new CPushButton_int(7, &m_Window, 800);
        m_pButton->setGeometry(50, 50, 100, 60);
        m_Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
    }

    enum class Input { Mouse, Touch };

    void Press(Input input, QPoint pos)
    {
        if (input == Input::Mouse)
            QTest::mousePress(m_pButton, Qt::LeftButton, Qt::NoModifier, pos);
        else
            QTest::touchEvent(&m_Window, TouchDevice()).press(0, pos, m_pButton);
    }
    void Release(Input input, QPoint pos)
    {
        if (input == Input::Mouse)
            QTest::mouseRelease(m_pButton, Qt::LeftButton, Qt::NoModifier, pos);
        else
            QTest::touchEvent(&m_Window, TouchDevice()).release(0, pos, m_pButton);
    }

    static QTouchDevice* TouchDevice()
    {
        static QTouchDevice* s_pDevice = QTest::createTouchDevice();
        return s_pDevice;
    }

    QWidget m_Window;
    CPushButton_int* m_pButton = nullptr;
};

TEST_F(PushButtonTest, ClickLongPressAndSlideOffByMouseAndTouch)
{
    const QPoint inside(50, 30);
    const QPoint outside(250, 30);
    for (Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(input == Input::Mouse ? "mouse" : "touch");
        {
            // A short press and release clicks.
            ButtonLog log(m_pButton);
            Press(input, inside);
            EXPECT_TRUE(m_pButton->isDown());
            Release(input, inside);
            EXPECT_FALSE(m_pButton->isDown());
            EXPECT_EQ(log.m_Lines, (Lines{"pressed:7", "qt-clicked", "clicked:7", "released:7"}));
        }
        {
            // Held until the 800 ms long press: no click on release.
            ButtonLog log(m_pButton);
            Press(input, inside);
            EXPECT_EQ(m_pButton->GetLongPressTime(), 800);
            ASSERT_TRUE(QMetaObject::invokeMethod(m_pButton, "slotTimeout"));
            EXPECT_TRUE(m_pButton->isDown()) << "stays down after the long press";
            Release(input, inside);
            EXPECT_EQ(log.m_Lines, (Lines{"pressed:7", "long:7", "released-long:7"}));
        }
        {
            // Pressed, slid off and released outside: released, no click.
            ButtonLog log(m_pButton);
            Press(input, inside);
            if (input == Input::Touch)
                QTest::touchEvent(&m_Window, TouchDevice()).move(0, outside, m_pButton);
            Release(input, outside);
            EXPECT_EQ(log.m_Lines, (Lines{"pressed:7", "released:7"}));
        }
    }
}

TEST_F(PushButtonTest, TheLongPressTimerFiresOnItsOwn)
{
    // The one real wait: the timer is wired to the long press.
    auto* pQuick = new CPushButton_int(3, &m_Window, 5);
    pQuick->setGeometry(0, 0, 40, 40);
    pQuick->show();
    QSignalSpy longPressed(pQuick, &CPushButton_int::signalKeyLongPressed);
    QTest::mousePress(pQuick, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(longPressed.wait(5000));
    EXPECT_EQ(longPressed.first().at(0).toInt(), 3);
    QTest::mouseRelease(pQuick, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));

    // Without a long-press time a long hold is a click.
    auto* pPlain = new CPushButton_int(4, &m_Window);
    pPlain->setGeometry(0, 50, 40, 40);
    pPlain->show();
    ButtonLog log(pPlain);
    QTest::mousePress(pPlain, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(pPlain, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(log.m_Lines, (Lines{"pressed:4", "qt-clicked", "clicked:4", "released:4"}));
}

TEST_F(PushButtonTest, CheckableButtonTogglesBeforeItsPlainClick)
{
    m_pButton->setCheckable(true);
    ButtonLog log(m_pButton);
    QTest::mouseClick(m_pButton, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(m_pButton->isChecked());
    QTest::mouseClick(m_pButton, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(m_pButton->isChecked());
    EXPECT_EQ(log.m_Lines, (Lines{"pressed:7", "qt-clicked", "clicked-on:7", "clicked:7", "released:7", "pressed:7",
                                  "qt-clicked", "clicked-off:7", "clicked:7", "released:7"}));
}

TEST_F(PushButtonTest, DraggingTheScrollAreaGivesUpThePress)
{
    QScrollArea area(&m_Window);
    area.setGeometry(0, 0, 200, 150);
    auto* pList = new QWidget();
    pList->resize(180, 1000);
    auto* pEntry = new CPushButton_int(11, pList, 800);
    pEntry->setGeometry(10, 10, 150, 60);
    area.setWidget(pList);
    area.show();

    ButtonLog log(pEntry);
    QTest::mousePress(pEntry, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(pEntry->isDown());

    // The scroller sees the finger move up the list and starts dragging.
    QScroller* pScroller = QScroller::scroller(&area);
    const QPointF start(50, 100);
    pScroller->handleInput(QScroller::InputPress, start, 0);
    for (int i = 1; i <= 10 && pScroller->state() != QScroller::Dragging; ++i)
        pScroller->handleInput(QScroller::InputMove, start - QPointF(0, 15 * i), 20 * i);
    ASSERT_EQ(pScroller->state(), QScroller::Dragging);

    EXPECT_FALSE(pEntry->isDown());
    QTest::mouseRelease(pEntry, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(log.m_Lines, (Lines{"pressed:11", "released:11"}));
    pScroller->handleInput(QScroller::InputRelease, start - QPointF(0, 200), 400);
    pScroller->stop();

    // The next press on the same entry clicks normally, untouched by the
    // earlier drag's scroller.
    log.m_Lines.clear();
    QTest::mouseClick(pEntry, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(log.m_Lines, (Lines{"pressed:11", "qt-clicked", "clicked:11", "released:11"}));
}

TEST(SpinPushButton, ClampsAndNotifiesOnlyOnChange)
{
    struct Case {
        const char* pszWhat;
        int iStart;
        enum { Up, Down, Set } op;
        int iArg;
        int iExpected;
        bool bNotified;
    };
    const Case cases[] = {
        {"up past max", 9, Case::Up, 0, 10, true},
        {"down past min", 1, Case::Down, 0, 0, true},
        {"up at max", 10, Case::Up, 0, 10, false},
        {"plain step", 4, Case::Down, 0, 1, true},
        {"set below min", 3, Case::Set, -5, 0, true},
        {"set below min at min", 0, Case::Set, -5, 0, false},
        {"set above max", 3, Case::Set, 42, 10, true},
        {"set same", 6, Case::Set, 6, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CSpinPushButton spin(5, c.iStart, 0, 10, 3);
        spin.setChecked(true);
        QSignalSpy changed(&spin, &CSpinPushButton::signalValueChanged);
        if (c.op == Case::Set)
            spin.SetValue(c.iArg, true);
        else
            QTest::keyClick(&spin, c.op == Case::Up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(spin.GetValue(), c.iExpected);
        EXPECT_EQ(spin.text(), QString::number(c.iExpected));
        ASSERT_EQ(changed.count(), c.bNotified ? 1 : 0);
        if (c.bNotified) {
            EXPECT_EQ(changed.first(), (QList<QVariant>{5, c.iExpected}));
        }
    }

    // Without notification the value and text still change.
    CSpinPushButton quiet(1, 2, 0, 10, 1);
    QSignalSpy changed(&quiet, &CSpinPushButton::signalValueChanged);
    quiet.SetValue(7, false);
    quiet.slotSpinValueChanged(99, 8);
    EXPECT_EQ(quiet.text(), QStringLiteral("8"));
    ASSERT_EQ(changed.count(), 1) << "the slot notifies, whatever user param it is given";
    EXPECT_EQ(changed.first(), (QList<QVariant>{1, 8}));
}

TEST(SpinPushButton, StepsOnlyWhileCheckedAndUnchecksOnFocusLoss)
{
    QWidget window;
    auto* pSpin = new CSpinPushButton(2, 5, 0, 10, 1, &window);
    auto* pOther = new QPushButton(QStringLiteral("other"), &window);
    pOther->move(0, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QSignalSpy changed(pSpin, &CSpinPushButton::signalValueChanged);
    QSignalSpy clicked(pSpin, qOverload<int, bool>(&CSpinPushButton::signalClicked));
    pSpin->setFocus();
    QTest::keyClick(pSpin, Qt::Key_Up);
    QTest::keyClick(pSpin, Qt::Key_Space);
    EXPECT_EQ(pSpin->GetValue(), 5);
    EXPECT_FALSE(pSpin->isChecked()) << "an unchecked spin ignores every key";
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(pSpin, Qt::LeftButton);
    ASSERT_TRUE(pSpin->isChecked());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.takeFirst(), (QList<QVariant>{2, true}));
    QTest::keyClick(pSpin, Qt::Key_Up);
    QTest::keyClick(pSpin, Qt::Key_Left);
    EXPECT_EQ(pSpin->GetValue(), 6);

    pOther->setFocus();
    EXPECT_FALSE(pSpin->isChecked());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first(), (QList<QVariant>{2, false}));
}

TEST(SpinDatePushButton, LeapDayMovesToTheEndOfFebruary)
{
    CSpinDatePushButton date(4, QDate(2020, 2, 29));
    EXPECT_EQ(date.text(), QStringLiteral("Sat Feb 29"));
    QSignalSpy value(&date, &CSpinDatePushButton::signalValueChanged);
    QSignalSpy year(&date, &CSpinDatePushButton::signalYearChanged);

    date.slotYearChanged(0, 2021);
    EXPECT_EQ(date.GetValue(), QDate(2021, 2, 28));
    EXPECT_EQ(date.text(), QStringLiteral("Sun Feb 28"));
    ASSERT_EQ(value.count(), 1);
    EXPECT_EQ(value.first(), (QList<QVariant>{4, QDate(2021, 2, 28)}));
    ASSERT_EQ(year.count(), 1);
    EXPECT_EQ(year.first(), (QList<QVariant>{4, 2021}));

    // The same date again, or the same year: nothing.
    date.SetValue(QDate(2021, 2, 28), true);
    date.slotYearChanged(0, 2021);
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(year.count(), 1);
}

} // namespace
