// The multi-choice button and its choices pop-up: the list operations, the
// label that fits, where the pop-up goes on the screen, and what a pick
// reports.

#include "StandardScreenTest.h"

#include "widgets/CChoicesSelectorPopup.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CPushButton_int.h"

#include "shell/CQuarna_Defs.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using UI_Components::CChoicesSelectorPopup;
using UI_Components::CMultiChoiceWidget;
using UI_Components::CPushButton_int;
using Item = UI_Components::CMultiChoiceWidget_Item;
using Items = QVector<Item>;

namespace {

Items ManyItems(int n)
{
    Items items;
    for (int i = 0; i < n; ++i)
        items.push_back(Item(QStringLiteral("Entry %1").arg(i), QStringLiteral("E%1").arg(i), 100 + i));
    return items;
}

class MultiChoiceTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }
    void TearDown() override { CMultiChoiceWidget::SetScreenRectSource(nullptr); }

    CChoicesSelectorPopup* OpenPopup(CMultiChoiceWidget* pButton)
    {
        pButton->slotClicked();
        return m_Screen.findChild<CChoicesSelectorPopup*>(QStringLiteral("CChoicesSelectorPopup"));
    }
};

TEST_F(MultiChoiceTest, ListOperationsWorkOnValuesNotIndexes)
{
    CMultiChoiceWidget button(3, {Item("Off", "O", 10), Item("Slow", "Sl", 20), Item("Sl", "X", 30)},
                              QString(), &m_Screen);
    EXPECT_TRUE(button.HasValue());
    EXPECT_EQ(button.GetItemValue(), 10) << "the first entry is selected";

    EXPECT_EQ(button.FindItem(QStringLiteral("Slow")), 1);
    EXPECT_EQ(button.FindItem(QStringLiteral("Sl")), 2) << "a label wins over an earlier short label";
    EXPECT_EQ(button.FindItem(QStringLiteral("O")), 0);
    EXPECT_EQ(button.FindItem(QStringLiteral("nothing")), -1);
    EXPECT_EQ(button.ItemLabel(20), std::optional<QString>(QStringLiteral("Slow")));
    EXPECT_EQ(button.ItemLabel(1), std::nullopt);

    EXPECT_EQ(button.AddItem(QStringLiteral("Fast")), 3);
    EXPECT_EQ(button.GetItems().last().qsShortLabel, QStringLiteral("Fast"));
    EXPECT_EQ(button.GetItems().last().iLabelWidth, 0) << "not measured";

    button.setFixedWidth(400);
    ASSERT_TRUE(button.SetValue(20, false));
    EXPECT_EQ(button.text(), QStringLiteral("Slow"));
    EXPECT_FALSE(button.SetValue(99, true));
    EXPECT_EQ(button.GetItemValue(), 20);
    EXPECT_EQ(button.text(), QStringLiteral("Slow"));

    // The property stores any value and leaves the text alone.
    ASSERT_TRUE(button.setProperty("ItemValue", 77));
    EXPECT_EQ(button.GetItemValue(), 77);
    EXPECT_EQ(button.text(), QStringLiteral("Slow"));

    QSignalSpy selected(&button, &CMultiChoiceWidget::signalItemSelected);
    button.SetItems({Item("A", "a", 5)}, true);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first(), (QList<QVariant>{3, 5}));
    button.SetItems({}, true);
    EXPECT_EQ(selected.count(), 1) << "an empty list selects nothing";
}

TEST_F(MultiChoiceTest, ShowsTheLabelOnlyWhenItFitsWithItsMargin)
{
    CMultiChoiceWidget probe(0, {}, g_pDefs->GetMultiChoiceStyleSheet(250), &m_Screen);
    const QFontMetrics metrics(probe.font());
    // Labels of run-time widths just either side of 200 - 10.
    QString qsWide = QStringLiteral("W");
    while (metrics.horizontalAdvance(qsWide) + 10 <= 200)
        qsWide += QLatin1Char('W');
    QString qsNarrow = qsWide.left(qsWide.size() - 1);
    ASSERT_LE(metrics.horizontalAdvance(qsNarrow) + 10, 200);

    CMultiChoiceWidget button(0, {Item(qsWide, "wide", 1), Item(qsNarrow, "narrow", 2)},
                              g_pDefs->GetMultiChoiceStyleSheet(250), &m_Screen);
    button.setFixedWidth(200);
    EXPECT_EQ(button.GetItems().at(0).iLabelWidth, metrics.horizontalAdvance(qsWide));
    ASSERT_TRUE(button.SetValue(1, true));
    EXPECT_EQ(button.text(), QStringLiteral("wide"));
    ASSERT_TRUE(button.SetValue(2, false));
    EXPECT_EQ(button.text(), qsNarrow);

    // A resize does not choose again; a fixed text is never replaced.
    button.setFixedWidth(50);
    EXPECT_EQ(button.text(), qsNarrow);
    button.SetFixedText(QStringLiteral("Mode"));
    ASSERT_TRUE(button.SetValue(1, false));
    EXPECT_EQ(button.text(), QStringLiteral("Mode"));
}

TEST_F(MultiChoiceTest, PlacesTheListOnTheScreenWhereverItSits)
{
    struct Case {
        const char* pszWhat;
        QPoint origin;   // of the screen in the window
        QRect button;    // relative to the screen
        int nEntries;
        int iPopupWidth;
        QRect list;      // relative to the screen
    };
    const Case cases[] = {
        // Rows below (480 - 12 - 250) / 60 = 3, above (250 - 12 + 60) / 60 = 4:
        // four rows growing upwards, ending 6 px below the button.
        {"20 entries low on the screen", {20, 20}, {100, 250, 200, 60}, 20, 0, {94, 64, 212, 252}},
        {"the same with the device picture", {112, 409}, {100, 250, 200, 60}, 20, 0, {94, 64, 212, 252}},
        {"few entries fit below", {20, 20}, {100, 40, 200, 60}, 3, 0, {94, 34, 212, 192}},
        {"right edge clamp", {20, 20}, {650, 40, 140, 60}, 3, 0, {584, 34, 212, 192}},
        {"fixed width, no inset", {112, 409}, {600, 40, 140, 60}, 2, 300, {440, 34, 300, 132}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const QRect rcScreen(c.origin, QSize(800, 480));
        const QRect rcList = CMultiChoiceWidget::PlaceList(rcScreen, c.button.translated(c.origin), c.nEntries,
                                                           212 - 12, c.iPopupWidth, 6);
        EXPECT_EQ(rcList, c.list.translated(c.origin));
    }
}

TEST_F(MultiChoiceTest, OpensThePopupOnTheHandedScreen)
{
    m_Screen.resize(1100, 1000);
    const QPoint origin(112, 409);
    CMultiChoiceWidget::SetScreenRectSource([origin] { return QRect(origin, QSize(800, 480)); });
    CMultiChoiceWidget button(0, ManyItems(20), g_pDefs->GetMultiChoiceStyleSheet(250), &m_Screen);
    button.setGeometry(QRect(origin + QPoint(100, 250), QSize(200, 60)));
    button.show();
    EXPECT_EQ(button.GetBorderWidth(), 6);
    EXPECT_EQ(button.GetPopupWidth(), 300) << "from the sheet's trailing keys";

    CChoicesSelectorPopup* pPopup = OpenPopup(&button);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup, button.GetPopup());
    EXPECT_EQ(pPopup->geometry(), m_Screen.rect()) << "covers the window";
    // Fixed width 300, four rows upwards.
    EXPECT_EQ(pPopup->GetListRect(), QRect(origin + QPoint(100, 64), QSize(300, 252)));
    delete pPopup;
}

TEST_F(MultiChoiceTest, PopupReadsItsLookFromTheSheet)
{
    const QString qsSheet = g_pDefs->GetMultiChoiceStyleSheet(250);
    CChoicesSelectorPopup popup(0, ManyItems(2), 100, 60, qsSheet, false, &m_Screen);
    EXPECT_EQ(popup.GetBackgroundColor(), QColor(QStringLiteral("#808080")));
    EXPECT_EQ(popup.GetBorderWidth(), 6);
    EXPECT_EQ(popup.GetBorderRadius(), 6);
    EXPECT_EQ(popup.GetBorderColor(), QColor(QStringLiteral("#888888")));
    EXPECT_EQ(popup.GetLiftWidth(), 4);
    EXPECT_EQ(popup.GetLiftColor(), QColor(QStringLiteral("#bababa")));
    EXPECT_EQ(popup.GetLiftBackgroundColor(), QColor(QStringLiteral("#333333")));
    EXPECT_FALSE(popup.styleSheet().contains(QStringLiteral("border-radius: 6px;")));

    // Missing or malformed keys keep the defaults.
    CChoicesSelectorPopup bare(0, ManyItems(2), 100, 60,
                               QStringLiteral("QPushButton { color: red; } qproperty-multichoice_popup_border_width:"
                                              " 6em; qproperty-multichoice_popup_lift_color: red;"),
                               false, &m_Screen);
    EXPECT_EQ(bare.GetBorderWidth(), 0);
    EXPECT_FALSE(bare.GetLiftColor().isValid());
    EXPECT_FALSE(bare.GetBackgroundColor().isValid());

    int iValue = -1;
    EXPECT_TRUE(CChoicesSelectorPopup::ReadStyleWidth(
        QStringLiteral("a {\n qproperty-multichoice_popup_width:300px; }\n qproperty-multichoice_popup_width: 12px;"),
        "multichoice_popup_width", iValue));
    EXPECT_EQ(iValue, 12) << "across lines, the last one";
}

TEST_F(MultiChoiceTest, PopupOffersVisibleEntriesAndShowsTheCheckedOneSecond)
{
    Items items = ManyItems(20);
    items[2].iFlags = Item::Flag_Hidden;
    items[3].iFlags = Item::Flag_Disabled;
    CChoicesSelectorPopup popup(0, items, 108, 60, g_pDefs->GetMultiChoiceStyleSheet(250), false, &m_Screen);
    popup.setGeometry(m_Screen.rect());
    popup.show();
    popup.SetListRect(QRect(100, 100, 212, 4 * 60 + 12));

    const auto& buttons = popup.GetButtons();
    ASSERT_EQ(buttons.size(), 19);
    EXPECT_EQ(buttons.at(2)->GetId(), 3) << "ids are list indexes";
    EXPECT_FALSE(buttons.at(2)->isEnabled());
    EXPECT_TRUE(buttons.at(0)->isCheckable());
    // Value 108 is index 8, the seventh offered row (top 420): second row.
    ASSERT_TRUE(buttons.at(7)->isChecked());
    QCoreApplication::processEvents();
    EXPECT_EQ(popup.GetScrollArea()->verticalScrollBar()->value(), 7 * 60 - 60);

    EXPECT_TRUE(popup.IsLiftShown());
    EXPECT_EQ(popup.GetScrollArea()->geometry(), QRect(106, 106, 200, 240));
    EXPECT_EQ(buttons.at(0)->width(), 200 - 4) << "narrowed by the lift";

    CChoicesSelectorPopup shortList(0, ManyItems(3), 100, 60, g_pDefs->GetMultiChoiceStyleSheet(250), false, &m_Screen);
    shortList.SetListRect(QRect(100, 100, 212, 3 * 60 + 12));
    EXPECT_FALSE(shortList.IsLiftShown());
    EXPECT_EQ(shortList.GetButtons().at(0)->width(), 200);
    EXPECT_EQ(shortList.GetScrollArea()->verticalScrollBar()->value(), 0);
}

TEST_F(MultiChoiceTest, APickReportsOnlyANewValue)
{
    CMultiChoiceWidget button(9, ManyItems(3), g_pDefs->GetMultiChoiceStyleSheet(250), &m_Screen);
    button.setGeometry(100, 100, 200, 60);
    button.show();
    QSignalSpy selected(&button, &CMultiChoiceWidget::signalItemSelected);

    for (int iIndex : {0, 2}) {
        QPointer<CChoicesSelectorPopup> pPopup = OpenPopup(&button);
        ASSERT_TRUE(pPopup);
        QSignalSpy closed(pPopup.data(), &CChoicesSelectorPopup::signalClosed);
        QTest::mouseClick(pPopup->GetButtons().at(iIndex), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pPopup.isNull()) << "a pick closes the pop-up";
        EXPECT_EQ(closed.count(), 1);
    }
    ASSERT_EQ(selected.count(), 1) << "picking the current value emits nothing";
    EXPECT_EQ(selected.first(), (QList<QVariant>{9, 102}));
    EXPECT_EQ(button.GetItemValue(), 100) << "the owner selects, not the button";

    // A press outside the list closes it and goes no further.
    QPointer<CChoicesSelectorPopup> pPopup = OpenPopup(&button);
    ASSERT_TRUE(pPopup);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(pPopup.data(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 20));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pPopup.isNull());
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(MultiChoiceTest, OpensNothingWithoutAnOfferedEntry)
{
    struct Case {
        const char* pszWhat;
        Items items;
        bool bDisabled;
    };
    Items allHidden = ManyItems(3);
    for (Item& item : allHidden)
        item.iFlags = Item::Flag_Hidden;
    const Case cases[] = {
        {"empty list", {}, false},
        {"all entries hidden", allHidden, false},
        {"disabled button", ManyItems(3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CMultiChoiceWidget button(0, c.items, QString(), c.bDisabled, &m_Screen);
        EXPECT_EQ(OpenPopup(&button), nullptr);
    }
    // A hidden entry can still be selected by value and does not widen the
    // list.
    Items items = ManyItems(2);
    items.push_back(Item(QString(60, QLatin1Char('W')), "W", 7, Item::Flag_Hidden));
    CMultiChoiceWidget button(0, items, QString(), &m_Screen);
    button.setGeometry(0, 0, 200, 60);
    EXPECT_TRUE(button.SetValue(7, false));
    CChoicesSelectorPopup* pPopup = OpenPopup(&button);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetListRect().width(), 200);
    EXPECT_EQ(pPopup->GetButtons().size(), 2);
    delete pPopup;
}

} // namespace
