// The on-screen keyboard: layouts, keys, the nested edit loop and how it
// ends, geometry, and the application-wide filter.
//
// EditText runs its own loop, so each edit is driven by a zero timer that
// acts on the open keyboard from inside that loop.

#include "widgets/CPushButton_int.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include "KeyboardEditDriver.h"
#include "StandardScreenTest.h"

#include <QApplication>
#include <QGestureEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSwipeGesture>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using UI_Components::CPushButton_int;
using UI_Components::CVirtualKeyboardWidget;
using UI_Components::KeyboardKey;

namespace {

// The index of the key at (row, column) of a layout, or -1.
int KeyAt(int iLayout, int iRow, int iColumn)
{
    const auto& keys = CVirtualKeyboardWidget::Layout(iLayout);
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].row == iRow && keys[i].column == iColumn)
            return static_cast<int>(i);
    return -1;
}

class VirtualKeyboardTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override
    {
        m_pBelow = new QPushButton(QStringLiteral("below"), &m_Screen);
        m_pBelow->setGeometry(0, 450, 200, 30);
        ShowScreen(true);
    }

    // Runs an edit of qsText over the top 800 x 448 of the window; fnAct
    // runs on the open keyboard from inside the edit's loop and must end it.
    bool Edit(QString& qsText, int iMaxLength, std::function<void(CVirtualKeyboardWidget*)> fnAct)
    {
        bool bResult = false;
        quarna_test::DriveKeyboardEdit(
            &m_Screen,
            [&] { bResult = CVirtualKeyboardWidget::EditText(qsText, &m_Screen, QRect(0, 0, 800, 448), iMaxLength); },
            fnAct);
        return bResult;
    }

    static void Tap(CVirtualKeyboardWidget* pKeyboard, int iKeyIdx)
    {
        CPushButton_int* pKey = pKeyboard->GetKeyButton(iKeyIdx);
        ASSERT_NE(pKey, nullptr) << "key " << iKeyIdx;
        QTest::mouseClick(pKey, Qt::LeftButton);
    }

    QPushButton* m_pBelow = nullptr;
};

TEST_F(VirtualKeyboardTest, LayoutsHoldTheirKeysRowByRow)
{
    const auto& upper = CVirtualKeyboardWidget::Layout(CVirtualKeyboardWidget::Layout_Upper);
    const auto& lower = CVirtualKeyboardWidget::Layout(CVirtualKeyboardWidget::Layout_Lower);
    const auto& numeric = CVirtualKeyboardWidget::Layout(CVirtualKeyboardWidget::Layout_Numeric);
    ASSERT_EQ(upper.size(), 51u);
    ASSERT_EQ(lower.size(), 51u);
    ASSERT_EQ(numeric.size(), 16u);
    for (const auto* pLayout : {&upper, &lower, &numeric}) {
        int iCells = 0;
        for (size_t i = 1; i < pLayout->size(); ++i) {
            const KeyboardKey& a = (*pLayout)[i - 1];
            const KeyboardKey& b = (*pLayout)[i];
            EXPECT_TRUE(b.row > a.row || (b.row == a.row && b.column == a.column + a.span)) << "key " << i;
        }
        for (const KeyboardKey& key : *pLayout)
            iCells += key.span;
        EXPECT_EQ(iCells, pLayout == &numeric ? 20 : 60) << "every cell covered once";
    }
    for (size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(upper[i].type, lower[i].type);
        EXPECT_EQ(upper[i].column, lower[i].column);
        EXPECT_EQ(upper[i].span, lower[i].span);
    }
    EXPECT_EQ(lower[static_cast<size_t>(KeyAt(0, 1, 6))].character, QChar(0xFF06));
    EXPECT_EQ(numeric[static_cast<size_t>(KeyAt(2, 4, 0))].span, 2);
}

TEST_F(VirtualKeyboardTest, EndsWithConfirmOrCancel)
{
    enum class End { OkKey, Return, Enter, CancelKey, Escape, OutsidePress };
    struct Case {
        const char* pszWhat;
        End end;
        bool bConfirmed;
    };
    const Case cases[] = {
        {"OK key", End::OkKey, true},          {"Return", End::Return, true},
        {"Enter", End::Enter, true},           {"CANCEL key", End::CancelKey, false},
        {"Escape", End::Escape, false},        {"press outside", End::OutsidePress, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        QSignalSpy belowPressed(m_pBelow, &QPushButton::pressed);
        QString qsText = QStringLiteral("ab");
        const bool bResult = Edit(qsText, -1, [&](CVirtualKeyboardWidget* pKeyboard) {
            EXPECT_EQ(pKeyboard->GetTextField()->text(), QStringLiteral("ab"));
            EXPECT_TRUE(pKeyboard->GetTextField()->hasFocus());
            Tap(pKeyboard, KeyAt(1, 2, 0)); // Q
            switch (c.end) {
            case End::OkKey:
                Tap(pKeyboard, KeyAt(1, 0, 9));
                break;
            case End::CancelKey:
                Tap(pKeyboard, KeyAt(1, 0, 0));
                break;
            case End::Return:
                QTest::keyClick(pKeyboard->GetTextField(), Qt::Key_Return);
                break;
            case End::Enter:
                QTest::keyClick(pKeyboard->GetTextField(), Qt::Key_Enter);
                break;
            case End::Escape:
                QTest::keyClick(pKeyboard->GetTextField(), Qt::Key_Escape);
                break;
            case End::OutsidePress:
                QTest::mouseClick(m_pBelow, Qt::LeftButton);
                break;
            }
        });
        EXPECT_EQ(bResult, c.bConfirmed);
        EXPECT_EQ(qsText, c.bConfirmed ? QStringLiteral("abQ") : QStringLiteral("ab"));
        EXPECT_EQ(belowPressed.count(), 0) << "the outside press is swallowed";
    }
}

TEST_F(VirtualKeyboardTest, MaxLengthCutsAndLimits)
{
    QString qsText = QStringLiteral("ABCDEFG");
    EXPECT_TRUE(Edit(qsText, 5, [](CVirtualKeyboardWidget* pKeyboard) {
        EXPECT_EQ(pKeyboard->GetTextField()->text(), QStringLiteral("ABCDE"));
        Tap(pKeyboard, KeyAt(1, 1, 0));
        EXPECT_EQ(pKeyboard->GetTextField()->text(), QStringLiteral("ABCDE"));
        pKeyboard->slotOK();
    }));
    EXPECT_EQ(qsText, QStringLiteral("ABCDE"));

    // -1: no limit.
    qsText = QString(300, QLatin1Char('x'));
    EXPECT_TRUE(Edit(qsText, -1, [](CVirtualKeyboardWidget* pKeyboard) {
        Tap(pKeyboard, KeyAt(1, 1, 0));
        pKeyboard->slotOK();
    }));
    EXPECT_EQ(qsText, QString(300, QLatin1Char('x')) + QLatin1Char('1'));

    // A refused edit shows nothing and leaves the text alone.
    for (int iMaxLength : {0, -2, -1000}) {
        SCOPED_TRACE(iMaxLength);
        qsText = QStringLiteral("keep");
        EXPECT_FALSE(CVirtualKeyboardWidget::EditText(qsText, &m_Screen, QRect(), iMaxLength));
        EXPECT_EQ(qsText, QStringLiteral("keep"));
        EXPECT_EQ(m_Screen.findChild<CVirtualKeyboardWidget*>(), nullptr);
    }
}

TEST_F(VirtualKeyboardTest, ShiftSwapsCaptionsAndEditingKeysWork)
{
    QString qsText = QStringLiteral("12");
    EXPECT_TRUE(Edit(qsText, -1, [](CVirtualKeyboardWidget* pKeyboard) {
        const int iDigitOne = KeyAt(1, 1, 0);
        const int iAmpersand = KeyAt(0, 1, 6);
        const int iShift = KeyAt(1, 4, 0);
        EXPECT_EQ(pKeyboard->GetLayout(), CVirtualKeyboardWidget::Layout_Upper);
        EXPECT_EQ(pKeyboard->GetKeyButton(iDigitOne)->text(), QStringLiteral("1"));
        EXPECT_EQ(pKeyboard->GetKeyButton(iDigitOne)->objectName(), QStringLiteral("1"));

        Tap(pKeyboard, iShift);
        EXPECT_EQ(pKeyboard->GetLayout(), CVirtualKeyboardWidget::Layout_Lower);
        EXPECT_EQ(pKeyboard->GetKeyButton(iDigitOne)->text(), QStringLiteral("!"));
        EXPECT_EQ(pKeyboard->GetKeyButton(iDigitOne)->objectName(), QStringLiteral("1")) << "names stay";
        EXPECT_EQ(pKeyboard->GetKeyButton(KeyAt(0, 2, 0))->text(), QStringLiteral("q"));
        EXPECT_TRUE(pKeyboard->GetTextField()->hasFocus()) << "keys hand the focus back to the field";

        // Text "12", cursor at the end: left, fullwidth ampersand, right,
        // space, shift back, Z.
        Tap(pKeyboard, KeyAt(0, 5, 8));
        Tap(pKeyboard, iAmpersand);
        Tap(pKeyboard, KeyAt(0, 5, 9));
        Tap(pKeyboard, KeyAt(0, 5, 3));
        Tap(pKeyboard, iShift);
        EXPECT_EQ(pKeyboard->GetKeyButton(iDigitOne)->text(), QStringLiteral("1"));
        Tap(pKeyboard, KeyAt(1, 4, 1));
        pKeyboard->slotOK();
    }));
    EXPECT_EQ(qsText, QStringLiteral("1") + QChar(0xFF06) + QStringLiteral("2 Z"));
}

TEST_F(VirtualKeyboardTest, HeldBackspaceRepeatsThenRefocusesTheField)
{
    QString qsText = QStringLiteral("abcdefghij");
    EXPECT_TRUE(Edit(qsText, -1, [](CVirtualKeyboardWidget* pKeyboard) {
        QPushButton* pDel = pKeyboard->GetBackspaceButton();
        QLineEdit* pField = pKeyboard->GetTextField();
        ASSERT_TRUE(pDel->autoRepeat());
        QTest::mousePress(pDel, Qt::LeftButton);
        // Wait (with a deadline) for the repetitions the hold produces.
        QDeadlineTimer deadline(10000);
        while (pField->text().size() > 7 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QTest::mouseRelease(pDel, Qt::LeftButton);
        EXPECT_LE(pField->text().size(), 7);
        EXPECT_TRUE(pField->text().size() >= 1 && QStringLiteral("abcdefghij").startsWith(pField->text()));

        EXPECT_FALSE(pField->hasFocus()) << "the held key took the focus";
        EXPECT_TRUE(pKeyboard->IsFocusTimerActive());
        ASSERT_TRUE(QMetaObject::invokeMethod(pKeyboard, "slotTimeOut"));
        EXPECT_TRUE(pField->hasFocus());
        pKeyboard->slotOK();
    }));
    EXPECT_LE(qsText.size(), 7);
}

TEST_F(VirtualKeyboardTest, NumericKeyboardTakesOneDecimalPoint)
{
    CVirtualKeyboardWidget keyboard(CVirtualKeyboardWidget::Type_Numeric, &m_Screen, -1);
    keyboard.setGeometry(0, 0, 400, 400);
    keyboard.show();
    for (const auto& pos : {std::make_pair(3, 0), std::make_pair(4, 2), std::make_pair(2, 1), std::make_pair(4, 2)})
        Tap(&keyboard, KeyAt(2, pos.first, pos.second));
    EXPECT_EQ(keyboard.GetTextField()->text(), QStringLiteral("1.5"));
    Tap(&keyboard, KeyAt(2, 4, 3));
    EXPECT_EQ(keyboard.GetTextField()->text(), QString());
    EXPECT_TRUE(keyboard.GetKeyButton(KeyAt(2, 4, 2))->isCheckable());
}

TEST_F(VirtualKeyboardTest, KeysFillTheRectangle)
{
    struct Case {
        int iType;
        QSize size;
        QRect textField;
        QRect key;       // the key at (row, column) below
        int iRow, iColumn;
    };
    const Case cases[] = {
        {CVirtualKeyboardWidget::Type_Text, {800, 448}, {80, 0, 640, 78}, {240, 78 + 4 * 74, 240, 74}, 5, 3},
        {CVirtualKeyboardWidget::Type_Text, {800, 416}, {80, 0, 640, 71}, {720, 71 + 3 * 69, 80, 69}, 4, 9},
        {CVirtualKeyboardWidget::Type_Numeric, {400, 404}, {0, 0, 400, 84}, {0, 84 + 3 * 80, 200, 80}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.height());
        CVirtualKeyboardWidget keyboard(c.iType, &m_Screen, -1);
        keyboard.setGeometry(QRect(QPoint(0, 0), c.size));
        keyboard.show();
        EXPECT_EQ(keyboard.GetTextField()->geometry(), c.textField);
        const int iKeyIdx = KeyAt(c.iType == 0 ? 1 : 2, c.iRow, c.iColumn);
        QWidget* pKey = keyboard.GetKeyButton(iKeyIdx);
        if (!pKey)
            pKey = keyboard.GetBackspaceButton();
        EXPECT_EQ(pKey->geometry(), c.key);
    }
}

TEST_F(VirtualKeyboardTest, SwallowsGesturesWhileItExists)
{
    class GestureCounter : public QWidget {
    public:
        using QWidget::QWidget;
        int m_nGestures = 0;

    protected:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::Gesture)
                ++m_nGestures;
            return QWidget::event(e);
        }
    };
    GestureCounter page(&m_Screen);
    page.grabGesture(Qt::SwipeGesture);
    QSwipeGesture swipe;
    const auto SendSwipe = [&] {
        QGestureEvent event(QList<QGesture*>{&swipe});
        QApplication::sendEvent(&page, &event);
    };
    SendSwipe();
    ASSERT_EQ(page.m_nGestures, 1);
    {
        CVirtualKeyboardWidget keyboard(CVirtualKeyboardWidget::Type_Text, &m_Screen, -1);
        SendSwipe();
        EXPECT_EQ(page.m_nGestures, 1);
    }
    SendSwipe();
    EXPECT_EQ(page.m_nGestures, 2);
}

TEST_F(VirtualKeyboardTest, ClosedFromOutsideEndsAsCancel)
{
    // The shell closes the first modal pop-up it finds.
    QString qsText = QStringLiteral("name");
    EXPECT_FALSE(Edit(qsText, -1, [](CVirtualKeyboardWidget* pKeyboard) {
        Tap(pKeyboard, KeyAt(1, 2, 0));
        QPointer<CVirtualKeyboardWidget> pAlive(pKeyboard);
        pKeyboard->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(pAlive) << "deleted while its edit still ran";
    }));
    EXPECT_EQ(qsText, QStringLiteral("name"));

    // Its page deleted under it: the edit ends as a cancel too.
    auto* pPage = new QWidget(&m_Screen);
    pPage->resize(800, 448);
    qsText = QStringLiteral("page");
    QTimer::singleShot(0, pPage, [pPage] { delete pPage; });
    EXPECT_FALSE(CVirtualKeyboardWidget::EditText(qsText, pPage, QRect(), -1));
    EXPECT_EQ(qsText, QStringLiteral("page"));
}

} // namespace
