// The menu pop-up: its size from the columns, where it opens against its
// anchor and the gap it paints there, the column shift, and which presses
// choose, close or pass.

#include "StandardScreenTest.h"
#include "StdoutCapture.h"

#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CPushButton_int.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using UI_Components::CMenuPopUpWidget;
using UI_Components::CPushButton_int;
using UI_Components::MenuEntry;
using Placement = CMenuPopUpWidget::EPlacement;

namespace {

int TextWidth(const QString& qsText)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    return QFontMetrics(font).horizontalAdvance(qsText);
}

int WidestText(const QVector<MenuEntry>& entries)
{
    int w = 0;
    for (const MenuEntry& entry : entries)
        w = std::max(w, TextWidth(entry.qsText));
    return w;
}

QString ColourAt(QWidget* pWidget, QPoint pos)
{
    return pWidget->grab().toImage().pixelColor(pos).name();
}

class MenuPopUpTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }

    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(MenuPopUpTest, SizeAndButtonsFollowTheColumns)
{
    const QVector<MenuEntry> oneColumn{
        MenuEntry(QStringLiteral("FINE PRECISION"), 2, {0, 0}, false, true),
        MenuEntry(QStringLiteral("RESET"), 7, {0, 1}, true, true),
        MenuEntry(QStringLiteral("SOLO"), 9, {0, 2}, false, false),
    };
    const int w1 = WidestText(oneColumn);
    EXPECT_EQ(oneColumn.at(0).iTextWidth, TextWidth(QStringLiteral("FINE PRECISION")));
    {
        CMenuPopUpWidget menu(oneColumn, QRect(100, 400, 80, 70), QRect(100, 400, 80, 70), &m_Screen);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(menu.size(), QSize(w1 + 28, 2 * 60 + 68));
        ASSERT_EQ(menu.GetButtons().size(), 3);
        EXPECT_EQ(menu.GetButtons().at(2)->geometry(), QRect(6, 124, w1 + 16, 60));
        EXPECT_EQ(menu.GetButtons().at(1)->GetId(), 7);
        EXPECT_TRUE(menu.GetButtons().at(1)->isChecked());
        EXPECT_FALSE(menu.GetButtons().at(0)->isChecked());
        EXPECT_EQ(menu.GetButtons().at(2)->text(), QStringLiteral("SOLO"));
    }

    const QVector<MenuEntry> threeColumns{
        MenuEntry(QStringLiteral("A"), 1, {0, 0}, false, true),
        MenuEntry(QStringLiteral("LONGEST ENTRY"), 2, {0, 1}, false, true),
        MenuEntry(QStringLiteral("B"), 3, {1, 0}, false, true),
        MenuEntry(QStringLiteral("C"), 4, {2, 0}, false, true),
    };
    const QVector<MenuEntry> twoColumns = threeColumns.mid(0, 3);
    const int w = WidestText(threeColumns);
    {
        CMenuPopUpWidget menu(twoColumns, QRect(20, 400, 80, 70), QRect(), &m_Screen);
        EXPECT_EQ(menu.size(), QSize(2 * w + 46, 128));
        EXPECT_EQ(menu.GetButtons().at(2)->geometry(), QRect(w + 26, 4, w + 14, 60));
    }
    {
        CMenuPopUpWidget menu(threeColumns, QRect(20, 400, 80, 70), QRect(), &m_Screen);
        EXPECT_EQ(menu.size(), QSize(3 * w + 66, 128));
        EXPECT_EQ(menu.GetButtons().at(3)->geometry(), QRect(2 * w + 44, 4, w + 16, 60));
        EXPECT_EQ(menu.GetButtons().at(3)->property("PosX").toInt(), 2);
    }
}

TEST_F(MenuPopUpTest, EntryOutsideTheColumnsGetsNoButtonAndIsReported)
{
    const QVector<MenuEntry> entries{
        MenuEntry(QStringLiteral("MUTE"), 1, {0, 0}, false, true),
        MenuEntry(QStringLiteral("AN ENTRY FAR TOO WIDE TO FIT"), 2, {3, 5}, false, true),
        MenuEntry(QStringLiteral("SOLO"), 3, {1, 0}, false, true),
        MenuEntry(QStringLiteral("LOST"), 4, {-1, 0}, false, true),
    };
    quarna_test::StdoutCapture capture;
    CMenuPopUpWidget menu(entries, QRect(20, 400, 80, 70), QRect(), &m_Screen);
    const std::string text = capture.Text();
    EXPECT_THAT(text, testing::HasSubstr("\x1b[33m")) << "a warning";
    EXPECT_THAT(text, testing::HasSubstr("column 3"));
    EXPECT_THAT(text, testing::HasSubstr("column -1"));

    ASSERT_EQ(menu.GetButtons().size(), 2);
    EXPECT_EQ(menu.GetButtons().at(0)->GetId(), 1);
    EXPECT_EQ(menu.GetButtons().at(1)->GetId(), 3);
    const int w = std::max(TextWidth(QStringLiteral("MUTE")), TextWidth(QStringLiteral("SOLO")));
    EXPECT_EQ(menu.size(), QSize(2 * w + 46, 68)) << "as if the entries were not listed";
}

TEST_F(MenuPopUpTest, OpensWhereItFitsAndOpensItsBorderTowardsTheAnchor)
{
    const QVector<MenuEntry> narrow{MenuEntry(QStringLiteral("PASTE SETTINGS"), 1, {0, 0}, false, true),
                                    MenuEntry(QStringLiteral("COPY"), 2, {0, 1}, false, true)};
    const QString qsLong = QStringLiteral("A rather long menu entry");
    const QVector<MenuEntry> wide{MenuEntry(qsLong, 1, {0, 0}, false, true),
                                  MenuEntry(qsLong, 2, {1, 0}, false, true),
                                  MenuEntry(qsLong, 3, {2, 0}, false, true)};
    struct Case {
        const char* pszWhat;
        const QVector<MenuEntry>& entries;
        QRect anchor;
        Placement placement;
    };
    const Case cases[] = {
        {"room on the right", narrow, QRect(100, 400, 80, 70), Placement::AboveLeftAligned},
        {"too wide either way", wide, QRect(300, 400, 80, 70), Placement::AboveCentred},
        {"near the right edge", narrow, QRect(640, 400, 80, 70), Placement::AboveRightAligned},
        {"near the top right corner", narrow, QRect(640, 20, 80, 70), Placement::LeftOfAnchor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CMenuPopUpWidget menu(c.entries, c.anchor, QRect(), &m_Screen);
        const int W = menu.width();
        const int H = menu.height();
        const QRect& A = c.anchor;
        // The expected place, a border pixel opened towards the anchor and
        // one of the same edge left white.
        QPoint expected;
        QPoint gap;
        QPoint frame;
        switch (c.placement) {
        case Placement::AboveLeftAligned:
            expected = QPoint(A.left(), A.top() - H + 8);
            gap = QPoint(35, H - 1);
            frame = QPoint(W - 20, H - 1);
            break;
        case Placement::AboveCentred:
            ASSERT_GT(A.left() + W, 800 - 88);
            ASSERT_LT(A.right() - W, 0);
            expected = QPoint(A.left() + A.width() / 2 - W / 2, A.top() - H + 8);
            gap = QPoint(W / 2, H - 1);
            frame = QPoint(20, H - 1);
            break;
        case Placement::AboveRightAligned:
            expected = QPoint(A.right() - W + 1, A.top() - H + 8);
            gap = QPoint(W - 35, H - 1);
            frame = QPoint(20, H - 1);
            break;
        case Placement::LeftOfAnchor:
            expected = QPoint(A.left() - W + 8, A.top());
            gap = QPoint(W - 1, 35);
            frame = QPoint(W - 1, H - 20);
            break;
        }
        EXPECT_EQ(menu.GetPlacement(), c.placement);
        EXPECT_EQ(menu.pos(), expected);
        EXPECT_EQ(ColourAt(&menu, gap), QStringLiteral("#282828"));
        EXPECT_EQ(ColourAt(&menu, frame), QStringLiteral("#ffffff"));
    }
}

TEST_F(MenuPopUpTest, ShiftColumnMovesOneColumnAndPlacesTheWiderMenuAgain)
{
    const QVector<MenuEntry> entries{MenuEntry(QStringLiteral("MENU"), 1, {0, 0}, false, true),
                                     MenuEntry(QStringLiteral("SETUP"), 2, {0, 1}, false, true),
                                     MenuEntry(QStringLiteral("DIM"), 3, {1, 0}, false, true)};
    const QRect anchor(640, 400, 80, 70);
    CMenuPopUpWidget menu(entries, anchor, QRect(), &m_Screen);
    const QSize before = menu.size();
    const QVector<QRect> buttons{menu.GetButtons().at(0)->geometry(), menu.GetButtons().at(1)->geometry(),
                                 menu.GetButtons().at(2)->geometry()};
    ASSERT_EQ(menu.GetPlacement(), Placement::AboveRightAligned);

    menu.ShiftColumn(1, 10);
    EXPECT_EQ(menu.size(), QSize(before.width() + 10, before.height()));
    EXPECT_EQ(menu.GetButtons().at(0)->geometry(), buttons.at(0));
    EXPECT_EQ(menu.GetButtons().at(1)->geometry(), buttons.at(1));
    EXPECT_EQ(menu.GetButtons().at(2)->geometry(), buttons.at(2).translated(10, 0));
    EXPECT_EQ(menu.pos(), QPoint(anchor.right() - menu.width() + 1, anchor.top() - menu.height() + 8))
        << "still right-aligned with the anchor";
}

TEST_F(MenuPopUpTest, ChoosingAnEntryEmitsItsIdAndCloses)
{
    for (bool bActive : {true, false}) {
        SCOPED_TRACE(bActive ? "white entry" : "grey entry");
        QPointer<CMenuPopUpWidget> pMenu = new CMenuPopUpWidget(
            {MenuEntry(QStringLiteral("FINE PRECISION"), 2, {0, 0}, false, true),
             MenuEntry(QStringLiteral("UNLINK"), 5, {0, 1}, false, bActive)},
            QRect(100, 400, 80, 70), QRect(), &m_Screen);
        QSignalSpy chosen(pMenu.data(), &CMenuPopUpWidget::signalEntrySelected);
        QSignalSpy destroyed(pMenu.data(), &QObject::destroyed);
        QTest::mouseClick(pMenu->GetButtons().at(1), Qt::LeftButton);
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.first().first().toInt(), 5);
        Flush();
        EXPECT_EQ(destroyed.count(), 1);
        EXPECT_TRUE(pMenu.isNull());
    }
}

TEST_F(MenuPopUpTest, APressOutsideOrOnTheOpenerOnlyCloses)
{
    auto* pOpener = new QPushButton(QStringLiteral("MENU"), &m_Screen);
    pOpener->setGeometry(100, 400, 80, 70);
    auto* pBeside = new QPushButton(QStringLiteral("beside"), &m_Screen);
    pBeside->setGeometry(600, 400, 80, 70);
    pOpener->show();
    pBeside->show();
    QPointer<CMenuPopUpWidget> pMenu;
    // The opener opens a menu whenever none is open, as the screens do.
    QObject::connect(pOpener, &QPushButton::clicked, [&] {
        if (!pMenu)
            pMenu = new CMenuPopUpWidget({MenuEntry(QStringLiteral("RESET"), 1, {0, 0}, false, true)},
                                         pOpener->geometry(), pOpener->geometry(), &m_Screen);
    });

    for (QPushButton* pTarget : {pOpener, pBeside}) {
        SCOPED_TRACE(pTarget->text().toStdString());
        QTest::mouseClick(pOpener, Qt::LeftButton);
        ASSERT_FALSE(pMenu.isNull());
        QSignalSpy chosen(pMenu.data(), &CMenuPopUpWidget::signalEntrySelected);
        QSignalSpy targetClicked(pTarget, &QPushButton::clicked);
        QTest::mouseClick(pTarget, Qt::LeftButton);
        Flush();
        EXPECT_TRUE(pMenu.isNull()) << "closed";
        EXPECT_EQ(targetClicked.count(), 0) << "and the press swallowed, so nothing opens again";
        EXPECT_EQ(chosen.count(), 0);
    }
    QTest::mouseClick(pBeside, Qt::LeftButton);
    EXPECT_TRUE(pMenu.isNull());
}

} // namespace
