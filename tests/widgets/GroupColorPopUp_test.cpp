// The group and colour choosers: what they open checked, what a tap
// emits, what short lists show, and which outside presses close them with
// or without passing the press on.

#include "StandardScreenTest.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CPushButton_int.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using UI_Components::CChoicePanelPopUpWidget;
using UI_Components::CColorPopUpWidget;
using UI_Components::CGroupPopUpWidget;
using UI_Components::CPushButton_int;

namespace {

const QVector<QString> kNames{"DRUMS", "BASS", "GTR", "KEYS", "VOX", "BRASS", "FX", "AMB"};
const QVector<QString> kColors{"#ff0000", "#00ff00", "#0000ff", "#ffff00",
                               "#ff00ff", "#00ffff", "#ff8000", "#8000ff"};

// Which buttons are checked: the ids of the entries, 8 for none.
QVector<int> Checked(const CChoicePanelPopUpWidget& popUp)
{
    QVector<int> ids;
    for (CPushButton_int* pButton : popUp.GetEntryButtons())
        if (pButton->isChecked())
            ids.append(pButton->GetId());
    if (popUp.GetNoneButton()->isChecked())
        ids.append(8);
    return ids;
}

// Counts the presses that reach a widget, after the application's filters.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int nPresses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++nPresses;
        return false;
    }
};

QLabel* Place(const char* pszName, QRect rc, QWidget* pParent)
{
    auto* pLabel = new QLabel(QString::fromLatin1(pszName), pParent);
    pLabel->setGeometry(rc);
    pLabel->show();
    return pLabel;
}

class GroupColorPopUpTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }
};

TEST_F(GroupColorPopUpTest, BuildsEightEntriesAndNoneAndOpensWithTheSelectionChecked)
{
    CGroupPopUpWidget group(QStringLiteral("IN 3"), 3, kNames, kColors, QRect(), &m_Screen, 1);
    EXPECT_TRUE(group.isVisible());
    EXPECT_EQ(group.geometry(), QRect(0, 0, 520, 300));
    EXPECT_EQ(group.GetTitle(), QStringLiteral("IN 3 :  GROUP"));
    ASSERT_EQ(group.GetEntryButtons().size(), 8);
    EXPECT_EQ(group.GetEntryButtons().at(5)->geometry(), QRect(130, 150, 130, 75));
    EXPECT_EQ(group.GetEntryButtons().at(5)->text(), QStringLiteral("BRASS"));
    EXPECT_EQ(group.GetNoneButton()->geometry(), QRect(130, 225, 260, 75));
    EXPECT_EQ(group.GetNoneButton()->GetId(), 8);
    EXPECT_EQ(group.GetNoneButton()->text(), QStringLiteral("NO GROUP"));
    EXPECT_EQ(Checked(group), QVector<int>{3});

    CGroupPopUpWidget ungrouped(QStringLiteral("IN 4"), -1, kNames, kColors, QRect(), &m_Screen, 1);
    EXPECT_EQ(Checked(ungrouped), QVector<int>{8});
    ungrouped.SetSelectedGroup(7);
    EXPECT_EQ(Checked(ungrouped), QVector<int>{7});

    CColorPopUpWidget colour(QStringLiteral("IN 3"), QStringLiteral("#0000ff"), kColors, QRect(), &m_Screen, 1);
    EXPECT_EQ(colour.GetTitle(), QStringLiteral("IN 3 :  COLOR"));
    EXPECT_EQ(colour.GetEntryButtons().at(2)->property("color").toString(), QStringLiteral("#0000ff"));
    EXPECT_TRUE(colour.GetEntryButtons().at(2)->text().isEmpty());
    EXPECT_EQ(colour.GetNoneButton()->text(), QStringLiteral("NO COLOR"));
    EXPECT_EQ(Checked(colour), QVector<int>{2});
    colour.SetSelectedColor(QStringLiteral("#000000"));
    EXPECT_EQ(Checked(colour), QVector<int>{8});
    colour.SetSelectedColor(QStringLiteral("#123456"));
    EXPECT_EQ(Checked(colour), QVector<int>{}) << "a colour off the palette checks nothing";
}

TEST_F(GroupColorPopUpTest, GroupTapsEmitTheChoiceAndNoGroupCannotBeUnchecked)
{
    CGroupPopUpWidget group(QStringLiteral("IN 3"), -1, kNames, kColors, QRect(), &m_Screen, 1);
    QSignalSpy chosen(&group, &CGroupPopUpWidget::signalEntrySelected);

    QTest::mouseClick(group.GetNoneButton(), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0) << "tapping the checked NO GROUP";
    EXPECT_EQ(Checked(group), QVector<int>{8});

    QTest::mouseClick(group.GetEntryButtons().at(3), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst(), (QList<QVariant>{3, true}));
    group.SetSelectedGroup(3); // the mixer's echo

    QTest::mouseClick(group.GetEntryButtons().at(3), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst(), (QList<QVariant>{3, false})) << "unchecking the current group";

    group.SetSelectedGroup(3);
    QTest::mouseClick(group.GetNoneButton(), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst(), (QList<QVariant>{-1, false}));
    EXPECT_EQ(Checked(group), (QVector<int>{3, 8})) << "the group stays checked until the echo";
    EXPECT_TRUE(group.isVisible()) << "a choice does not close it";
}

TEST_F(GroupColorPopUpTest, ColourTapsEmitTheColour)
{
    CColorPopUpWidget colour(QStringLiteral("IN 3"), QStringLiteral("#ff0000"), kColors, QRect(), &m_Screen, 1);
    QSignalSpy chosen(&colour, &CColorPopUpWidget::signalEntrySelected);

    QTest::mouseClick(colour.GetEntryButtons().at(6), Qt::LeftButton);
    QTest::mouseClick(colour.GetEntryButtons().at(0), Qt::LeftButton);
    QTest::mouseClick(colour.GetNoneButton(), Qt::LeftButton);
    QTest::mouseClick(colour.GetNoneButton(), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.at(0), (QList<QVariant>{QStringLiteral("#ff8000"), true}));
    EXPECT_EQ(chosen.at(1), (QList<QVariant>{QStringLiteral("#ff0000"), false}));
    EXPECT_EQ(chosen.at(2), (QList<QVariant>{QStringLiteral("#000000"), false}));
    EXPECT_TRUE(colour.GetNoneButton()->isChecked());
}

TEST_F(GroupColorPopUpTest, ShortListsLeaveTheMissingEntriesEmptyAndDisabled)
{
    const QVector<QString> names = kNames.mid(0, 3);
    const QVector<QString> colors = kColors.mid(0, 5);
    CGroupPopUpWidget group(QStringLiteral("IN 1"), 4, names, colors, QRect(), &m_Screen, 1);
    CColorPopUpWidget colour(QStringLiteral("IN 1"), QStringLiteral("#000000"), colors, QRect(), &m_Screen, 1);
    struct Case {
        const char* pszWhat;
        const CChoicePanelPopUpWidget& popUp;
        int nGiven;
    };
    for (const Case& c : {Case{"group", group, 3}, Case{"colour", colour, 5}}) {
        SCOPED_TRACE(c.pszWhat);
        for (CPushButton_int* pButton : c.popUp.GetEntryButtons()) {
            const bool bGiven = pButton->GetId() < c.nGiven;
            EXPECT_EQ(pButton->isEnabled(), bGiven) << pButton->GetId();
            if (!bGiven) {
                EXPECT_TRUE(pButton->text().isEmpty());
                EXPECT_EQ(pButton->property("color").toString(), QStringLiteral("#000000"));
            }
        }
    }
    EXPECT_EQ(Checked(group), QVector<int>{}) << "group 4 is not there";
    EXPECT_EQ(Checked(colour), QVector<int>{8}) << "no filler passes for the chosen colour";

    QSignalSpy chosen(&colour, &CColorPopUpWidget::signalEntrySelected);
    QTest::mouseClick(colour.GetEntryButtons().at(6), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(GroupColorPopUpTest, OutsidePressClosesAndPassesOnOnlyWellBelowAndOffTheOpener)
{
    // Labels take no press of their own, so a press passed on to one also
    // travels on to its parent.
    QLabel* pOpener = Place("opener", QRect(40, 380, 79, 70), &m_Screen);
    QLabel* pNear = Place("near", QRect(600, 302, 100, 6), &m_Screen);
    QLabel* pFar = Place("far", QRect(600, 380, 100, 70), &m_Screen);
    QLabel* pBeside = Place("beside", QRect(600, 100, 100, 70), &m_Screen);

    struct Case {
        const char* pszWhat;
        QLabel* pTarget;
        int iReOpen;
        bool bReOpen; // also: the press reaches the target
    };
    const Case cases[] = {
        {"5 px below", pNear, 1, false},
        {"100 px below", pFar, 1, true},
        {"beside", pBeside, 1, false},
        {"on the opener", pOpener, 1, false},
        {"100 px below, re-open off", pFar, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        QPointer<CGroupPopUpWidget> pPopUp =
            new CGroupPopUpWidget(QStringLiteral("IN 1"), 0, kNames, kColors, pOpener->geometry(), &m_Screen,
                                  c.iReOpen);
        QSignalSpy closed(pPopUp.data(), &CGroupPopUpWidget::signalGroupPopUpClosed);
        PressCounter target(c.pTarget);

        QTest::mouseClick(pPopUp->GetEntryButtons().at(1), Qt::LeftButton);
        EXPECT_EQ(closed.count(), 0) << "a press inside";

        QTest::mouseClick(c.pTarget, Qt::LeftButton);
        ASSERT_EQ(closed.count(), 1) << "one close however far the press travels";
        EXPECT_EQ(closed.first().first().toBool(), c.bReOpen);
        EXPECT_EQ(target.nPresses, c.bReOpen ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pPopUp.isNull());
    }
}

TEST_F(GroupColorPopUpTest, BusColourPopUpNeverReOpens)
{
    QLabel* pFar = Place("far", QRect(600, 420, 100, 50), &m_Screen);
    QLabel* pAbove = Place("above", QRect(300, 10, 100, 40), &m_Screen);
    for (QLabel* pTarget : {pFar, pAbove}) {
        SCOPED_TRACE(pTarget->text().toStdString());
        QPointer<CColorPopUpWidget> pPopUp = new CColorPopUpWidget(
            QStringLiteral("MAIN"), QStringLiteral("#000000"), kColors, QRect(360, 400, 80, 70), &m_Screen, 0);
        pPopUp->move(352 - pPopUp->width() / 2, 218 - pPopUp->height() / 2);
        QSignalSpy closed(pPopUp.data(), &CColorPopUpWidget::signalColorPopUpClosed);
        PressCounter target(pTarget);
        QTest::mouseClick(pTarget, Qt::LeftButton);
        ASSERT_EQ(closed.count(), 1);
        EXPECT_FALSE(closed.first().first().toBool());
        EXPECT_EQ(target.nPresses, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pPopUp.isNull());
    }
}

} // namespace
