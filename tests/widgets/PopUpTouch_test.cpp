// A touch on the screen does what a mouse press does while a pop-up is
// open: the press outside every pop-up family closes, swallows or passes on
// as that family wants, the on-screen keyboard cancels, and a finger flicks
// a choices list from anywhere on it while a tap still picks an entry. All
// input goes through the window, as the window system delivers it.

#include "Finger.h"
#include "KeyboardEditDriver.h"
#include "StandardScreenTest.h"

#include "widgets/CChoicesSelectorPopup.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/COutputRoutingPopUpWidget.h"
#include "widgets/CPanPopUpWidget.h"
#include "widgets/CPeeringPopUpWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSnapshotPopUpWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"
#include "widgets/MenuEntry.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTouchDevice>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using UI_Components::CChoicesSelectorPopup;
using UI_Components::CMultiChoiceWidget;
using UI_Components::CPushButton_int;

namespace {

using Input = quarna_test::Finger::Input;

const char* InputName(Input input)
{
    return quarna_test::Finger::Name(input);
}

QTouchDevice* TouchScreen()
{
    static QTouchDevice* s_pDevice = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return s_pDevice;
}

QVector<QString> Eight(const char* pszPrefix)
{
    QVector<QString> list;
    for (int i = 0; i < 8; ++i)
        list.push_back(QStringLiteral("%1%2").arg(QLatin1String(pszPrefix)).arg(i));
    return list;
}

const QVector<QString> kColors{QStringLiteral("#FF0000"), QStringLiteral("#00FF00"), QStringLiteral("#0000FF"),
                               QStringLiteral("#FFFF00"), QStringLiteral("#FF00FF"), QStringLiteral("#00FFFF"),
                               QStringLiteral("#FFFFFF"), QStringLiteral("#808080")};

class PopUpTouchTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }

    // A press and release at a position of the screen, delivered to its
    // window.
    void Tap(Input input, const QPoint& pos)
    {
        if (input == Input::Mouse) {
            QTest::mouseClick(m_Screen.windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
        } else {
            QTest::touchEvent(&m_Screen, TouchScreen()).press(0, pos, &m_Screen);
            QTest::touchEvent(&m_Screen, TouchScreen()).release(0, pos, &m_Screen);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A press at from, a move in steps to to, and a release there, at a
    // finger's pace.
    void Drag(Input input, const QPoint& from, const QPoint& to)
    {
        quarna_test::Finger(&m_Screen, input).Drag(from, to);
    }

    // An id button of the screen under the press, counting its clicks.
    CPushButton_int* Target(const QPoint& centre, int* pnClicks)
    {
        auto* pButton = new CPushButton_int(99, &m_Screen);
        pButton->setGeometry(QRect(0, 0, 60, 40).translated(centre - QPoint(30, 20)));
        pButton->show();
        QObject::connect(pButton, qOverload<int>(&CPushButton_int::signalClicked), pButton,
                         [pnClicks](int) { ++*pnClicks; });
        return pButton;
    }
};

// What a press outside the pop-up does: whether the pop-up stays open and
// whether the press reaches the button under it.
struct OutsidePressCase {
    const char* pszName;
    std::function<QWidget*(QWidget* pScreen)> fnOpen;
    QPoint press;
    bool bStaysOpen;
    bool bReachesTarget;
};

TEST_F(PopUpTouchTest, APressOutsideEachPopUpDoesTheSameByTouchAsByMouse)
{
    const QPoint right(750, 40);
    const QPoint lowRight(750, 440);
    const std::vector<OutsidePressCase> cases{
        {"confirmation swallows and stays",
         [](QWidget* p) { return new UI_Components::CValidationChoicePopUpWidget(QStringLiteral("Sure ?"), p, 23); },
         right, true, false},
        {"menu closes and swallows",
         [](QWidget* p) {
             const QVector<UI_Components::MenuEntry> entries{UI_Components::MenuEntry(QStringLiteral("ONE"), 1, QPoint(0, 0), false, true),
                                              UI_Components::MenuEntry(QStringLiteral("TWO"), 2, QPoint(0, 1), false, true)};
             return new UI_Components::CMenuPopUpWidget(entries, QRect(100, 300, 80, 70), QRect(100, 300, 80, 70),
                                                        p);
         },
         right, false, false},
        {"group pop-up closes and swallows beside it",
         [](QWidget* p) {
             return new UI_Components::CGroupPopUpWidget(QStringLiteral("IN 1"), 2, Eight("G"), kColors,
                                                         QRect(600, 400, 79, 70), p, 1);
         },
         right, false, false},
        {"group pop-up closes and passes on far below",
         [](QWidget* p) {
             return new UI_Components::CGroupPopUpWidget(QStringLiteral("IN 1"), 2, Eight("G"), kColors,
                                                         QRect(600, 300, 79, 70), p, 1);
         },
         lowRight, false, true},
        {"colour pop-up without re-open swallows far below",
         [](QWidget* p) {
             return new UI_Components::CColorPopUpWidget(QStringLiteral("BUS"), kColors.at(1), kColors,
                                                         QRect(600, 300, 80, 70), p, 0);
         },
         lowRight, false, false},
        {"peering pop-up closes and swallows",
         [](QWidget* p) {
             return new UI_Components::CPeeringPopUpWidget(QStringLiteral("A_IN : PEERED INPUT CHANNELS"),
                                                           QRect(2, 3, 448, 337), 4, 0, 8, 0, 8, p);
         },
         right, false, false},
        {"output routing chooser closes and swallows",
         [](QWidget* p) {
             return new UI_Components::COutputRoutingPopUpWidget(
                 QStringLiteral("MAIN"), QStringLiteral("ST"), QRect(2, 3, 448, 337), 1, 2, QStringLiteral("L"),
                 QStringLiteral("R"), 1, 2, false, p);
         },
         right, false, false},
        {"gain pop-up closes and swallows",
         [](QWidget* p) {
             return new UI_Components::CGainPopUpWidget(1, -1000, 100, 5, 0, false, QStringLiteral("GAIN"), 0,
                                                        QRect(0, 0, 80, 70), p);
         },
         right, false, false},
        {"pan pop-up closes and passes on above it",
         [](QWidget* p) {
             return new UI_Components::CPanPopUpWidget(QRect(0, 400, 80, 70), QStringLiteral("PAN"), false, p);
         },
         QPoint(750, 20), false, true},
        {"pan pop-up closes and swallows below it",
         [](QWidget* p) {
             return new UI_Components::CPanPopUpWidget(QRect(0, 400, 80, 70), QStringLiteral("PAN"), false, p);
         },
         lowRight, false, false},
        {"snapshot pop-up closes and swallows",
         [](QWidget* p) {
             return new UI_Components::CSnapshotPopUpWidget(3, QStringLiteral("Show"), QString(),
                                                            QStringLiteral("#FF0000"), false, false, p);
         },
         right, false, false},
        {"choices list closes and swallows",
         [](QWidget* p) {
             auto* pPopup = new CChoicesSelectorPopup(0, {UI_Components::CMultiChoiceWidget_Item(
                                                             QStringLiteral("A"), QStringLiteral("A"), 1)},
                                                      1, 60, QString(), true, p);
             pPopup->setGeometry(p->rect());
             pPopup->SetListRect(QRect(100, 100, 200, 72));
             pPopup->show();
             return pPopup;
         },
         right, false, false},
    };

    for (const OutsidePressCase& c : cases) {
        for (Input input : {Input::Mouse, Input::Touch}) {
            SCOPED_TRACE(std::string(c.pszName) + " by " + InputName(input));
            int nClicks = 0;
            std::unique_ptr<CPushButton_int> pTarget(Target(c.press, &nClicks));
            QPointer<QWidget> pPopUp = c.fnOpen(&m_Screen);
            pPopUp->raise();
            ASSERT_TRUE(pPopUp->isVisible());

            Tap(input, c.press);

            EXPECT_EQ(pPopUp && pPopUp->isVisible(), c.bStaysOpen);
            EXPECT_EQ(nClicks, c.bReachesTarget ? 1 : 0);
            delete pPopUp;
        }
    }
}

TEST_F(PopUpTouchTest, APressOutsideTheKeyboardCancelsTheEditByTouchAsByMouse)
{
    for (Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(InputName(input));
        int nClicks = 0;
        std::unique_ptr<CPushButton_int> pTarget(Target(QPoint(750, 40), &nClicks));
        QString qsText = QStringLiteral("Kick");
        bool bConfirmed = true;
        quarna_test::DriveKeyboardEdit(
            &m_Screen,
            [&] {
                bConfirmed = UI_Components::CVirtualKeyboardWidget::EditText(qsText, &m_Screen,
                                                                           QRect(0, 0, 700, 480), -1);
            },
            [&](UI_Components::CVirtualKeyboardWidget*) { Tap(input, QPoint(750, 40)); });
        EXPECT_FALSE(bConfirmed);
        EXPECT_EQ(qsText, QStringLiteral("Kick"));
        EXPECT_EQ(nClicks, 0);
    }
}

TEST_F(PopUpTouchTest, AFingerFlicksAChoicesListFromAnEntryAndATapPicksOne)
{
    UI_Components::CMultiChoiceWidget::Items items;
    for (int i = 0; i < 20; ++i)
        items.push_back(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("Entry %1").arg(i),
                                                               QStringLiteral("E%1").arg(i), 100 + i));
    CMultiChoiceWidget button(5, items, QString(), &m_Screen);
    button.setGeometry(100, 20, 200, 60);
    button.show();
    QSignalSpy picked(&button, &CMultiChoiceWidget::signalItemSelected);

    for (Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(InputName(input));
        picked.clear();
        // From the middle of the fourth entry upwards: the list follows,
        // and no entry is picked.
        Tap(input, QPoint(200, 50));
        QPointer<CChoicesSelectorPopup> pPopup = button.GetPopup();
        ASSERT_TRUE(pPopup);
        QScrollBar* pBar = pPopup->GetScrollArea()->verticalScrollBar();
        ASSERT_EQ(pBar->value(), 0);
        const QPoint entry = pPopup->GetScrollArea()->mapTo(&m_Screen, QPoint(100, 3 * 60 + 30));
        Drag(input, entry, entry - QPoint(0, 200));
        // The scroller moves the list on its own animation ticks.
        EXPECT_TRUE(QTest::qWaitFor([pBar] { return pBar->value() > 100; }, 5000)) << pBar->value();
        EXPECT_TRUE(pPopup);
        EXPECT_EQ(picked.count(), 0);
        delete pPopup;

        // A tap on the third entry picks it.
        Tap(input, QPoint(200, 50));
        pPopup = button.GetPopup();
        ASSERT_TRUE(pPopup);
        Tap(input, pPopup->GetScrollArea()->mapTo(&m_Screen, QPoint(100, 2 * 60 + 30)));
        ASSERT_EQ(picked.count(), 1);
        EXPECT_EQ(picked.first().at(1).toInt(), 102);
        EXPECT_FALSE(pPopup);
    }
}

} // namespace
