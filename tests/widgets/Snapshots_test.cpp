// The snapshots page: where the tiles sit and what they show, short and
// long slot lists, the editor's enabled states and edits, its actions and
// what the page emits for them in either form, the recalled mark, the
// delete question and the presses that close the editor.

#include "StandardScreenTest.h"

#include "KeyboardEditDriver.h"
#include "LongDeviceData.h"
#include "Shots.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSnapshotButtonWidget.h"
#include "widgets/CSnapshotPopUpWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"
#include "widgets/SnapshotEntry.h"

#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>

using UI_Components::CPushButton_int;
using UI_Components::CSnapshotButtonWidget;
using UI_Components::CSnapshotPopUpWidget;
using UI_Components::CSnapshotsWidget;
using UI_Components::CValidationChoicePopUpWidget;
using UI_Components::CVirtualKeyboardWidget;
using UI_Components::SnapshotEntry;

namespace {

// n slots numbered 0 to n - 1; every even one holds a snapshot.
QVector<SnapshotEntry> Slots(int n)
{
    QVector<SnapshotEntry> entries;
    for (int i = 0; i < n; ++i) {
        SnapshotEntry entry;
        entry.iNumber = i;
        entry.bActive = i % 2 == 0;
        entry.qsName = entry.bActive ? QStringLiteral("Scene %1").arg(i) : QString();
        entry.qsColor = entry.bActive ? QStringLiteral("#FF3838") : QString();
        entries.append(entry);
    }
    return entries;
}

SnapshotEntry Slot(int iNumber, const QString& qsName, const QString& qsColor, bool bActive, bool bReadOnly = false)
{
    SnapshotEntry entry;
    entry.iNumber = iNumber;
    entry.qsName = qsName;
    entry.qsComment = QStringLiteral("note");
    entry.qsColor = qsColor;
    entry.bActive = bActive;
    entry.bReadOnly = bReadOnly;
    return entry;
}

// Pixels of exactly one colour inside a rectangle of the picture.
int CountPixels(const QImage& image, const QRect& rc, const QColor& color)
{
    int n = 0;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                ++n;
    return n;
}

class SnapshotsTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(true); }

    void TearDown() override
    {
        delete m_pPage.data();
        Flush();
    }

    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CSnapshotsWidget* OpenPage(const QVector<SnapshotEntry>& entries)
    {
        m_pPage = new CSnapshotsWidget(entries, &m_Screen);
        return m_pPage;
    }

    CSnapshotsWidget* OpenCategoryPage(const QVector<SnapshotEntry>& entries)
    {
        m_pPage = new CSnapshotsWidget(QStringLiteral("reverb"), kPath, entries, &m_Screen);
        return m_pPage;
    }

    // A tap on the tile at a position; answers the editor it opened.
    CSnapshotPopUpWidget* Tap(int iPosition)
    {
        QTest::mouseClick(m_pPage->GetTiles().at(iPosition)->GetClickTarget(), Qt::LeftButton);
        return m_pPage->GetPopUp();
    }

    QImage Picture() const { return m_pPage->grab().toImage(); }

    // A press on the page outside the editor's frame.
    void PressOutside() { QTest::mouseClick(m_pPage, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20)); }

    const QString kPath = QStringLiteral("$._oem_ui_process_engine.elements[?(@.id==\"rev1\")]");
    QPointer<CSnapshotsWidget> m_pPage;
};

TEST_F(SnapshotsTest, TilesFillTheColumnsTopToBottomAndShowTheNumberPlusOne)
{
    CSnapshotsWidget* pPage = OpenPage(Slots(18));
    EXPECT_EQ(pPage->geometry(), QRect(0, 0, 704, 448));
    EXPECT_TRUE(pPage->isVisible());
    EXPECT_TRUE(pPage->IsPlainForm());
    ASSERT_EQ(pPage->GetTiles().size(), 18);

    const struct {
        int iPosition;
        QPoint topLeft;
    } cases[] = {{0, {2, 1}}, {5, {2, 376}}, {6, {236, 1}}, {11, {236, 376}}, {12, {470, 1}}, {17, {470, 376}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iPosition);
        CSnapshotButtonWidget* pTile = pPage->GetTiles().at(c.iPosition);
        EXPECT_EQ(pTile->geometry(), QRect(c.topLeft, QSize(234, 75)));
        EXPECT_EQ(pTile->GetNumber(), c.iPosition);
        CPushButton_int* pTarget = pTile->GetClickTarget();
        EXPECT_EQ(pTarget->geometry(), QRect(0, 0, 234, 75));
        EXPECT_EQ(pTarget->GetId(), c.iPosition);
        EXPECT_TRUE(pTarget->isCheckable());
        EXPECT_FALSE(pTarget->isChecked()) << "a new page marks no tile";
        EXPECT_FALSE(pTarget->updatesEnabled()) << "the click target draws nothing";
    }
    quarna_test::SaveShot(pPage, QStringLiteral("snapshots_page"));
}

TEST_F(SnapshotsTest, IdsAtTheIntLimitsPaintTheirNumbers)
{
    // The device's ids are any int; the tile shows one more without
    // overflowing, its number as wide as another tile's of two digits.
    const QColor kInk(QStringLiteral("#000000"));
    QVector<SnapshotEntry> entries = {Slot(2147483647, QStringLiteral("MAX"), QStringLiteral("#FF3838"), true),
                                      Slot(-2147483647 - 1, QStringLiteral("MIN"), QStringLiteral("#FF3838"), true),
                                      Slot(9, QStringLiteral("TEN"), QStringLiteral("#FF3838"), true)};
    CSnapshotsWidget* pPage = OpenPage(entries);
    ASSERT_EQ(pPage->GetTiles().size(), 18);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pPage->GetTiles().at(i)->GetNumber(), entries[i].iNumber);
        const QImage tile = pPage->GetTiles().at(i)->grab().toImage();
        EXPECT_GT(CountPixels(tile, QRect(8, 6, 26, 26), kInk), 0) << "the number is drawn";
    }
    quarna_test::SaveShot(pPage, QStringLiteral("snapshots_page_int_limits"));
}

TEST_F(SnapshotsTest, ShortListsGetEmptyReadOnlyTilesAndLongListsAreCut)
{
    const struct {
        int nGiven;
        int nKept;
    } cases[] = {{0, 0}, {5, 5}, {18, 18}, {25, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nGiven);
        QVector<SnapshotEntry> entries = Slots(c.nGiven);
        // Entries past the 18th would overwrite real tiles if they were read.
        for (int i = 18; i < entries.size(); ++i)
            entries[i].iNumber = i - 18;
        CSnapshotsWidget* pPage = OpenPage(entries);
        EXPECT_EQ(pPage->GetEntries().size(), c.nKept);
        ASSERT_EQ(pPage->GetTiles().size(), 18);
        for (int k = 0; k < 18; ++k) {
            const CSnapshotButtonWidget* pTile = pPage->GetTiles().at(k);
            EXPECT_EQ(pTile->GetNumber(), k);
            if (k < c.nKept) {
                EXPECT_EQ(pTile->GetName(), entries.at(k).qsName);
                EXPECT_FALSE(pTile->IsReadOnly());
            } else {
                EXPECT_FALSE(pTile->IsActive());
                EXPECT_TRUE(pTile->IsReadOnly()) << "a slot the list does not hold cannot be stored";
                EXPECT_TRUE(pTile->GetName().isEmpty());
            }
        }
        if (c.nGiven == 5)
            quarna_test::SaveShot(pPage, QStringLiteral("snapshots_page_short_list"));
        delete pPage;
    }

    // An empty tile opens an editor in which nothing can be done.
    OpenPage(Slots(5));
    CSnapshotPopUpWidget* pEditor = Tap(9);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetNumber(), 9);
    for (QPushButton* pButton : {pEditor->GetRecallButton(), pEditor->GetStoreButton(), pEditor->GetUpdateButton(),
                                 pEditor->GetDeleteButton()})
        EXPECT_FALSE(pButton->isEnabled()) << pButton->text().toStdString();
}

TEST_F(SnapshotsTest, InactiveTilesShowNotAvailableCentredUnlessTheyKeepAName)
{
    QVector<SnapshotEntry> entries{Slot(0, QString(), QString(), false),
                                   Slot(1, QStringLiteral("Intro"), QString(), false),
                                   Slot(2, QStringLiteral("Intro"), QStringLiteral("#FF3838"), true)};
    for (SnapshotEntry& entry : entries)
        entry.qsComment.clear();
    OpenPage(entries);
    const QImage image = Picture();
    const QColor grey(QStringLiteral("#3B3B3B"));
    // The centre of the tile, and where a name starts, below the number.
    const auto centre = [](int k) { return CSnapshotsWidget::TileRect(k).adjusted(90, 26, -90, -26); };
    const auto name = [](int k) {
        return QRect(CSnapshotsWidget::TileRect(k).topLeft() + QPoint(10, 38), QSize(50, 28));
    };

    EXPECT_GT(CountPixels(image, centre(0), grey), 0) << "N/A";
    EXPECT_EQ(CountPixels(image, name(0), grey), 0);
    EXPECT_GT(CountPixels(image, name(1), grey), 0) << "an inactive tile with a name shows the name";
    EXPECT_EQ(CountPixels(image, centre(1), grey), 0);
    EXPECT_GT(CountPixels(image, name(2), QColor(QStringLiteral("#000000"))), 0) << "black text on a colour";
}

TEST_F(SnapshotsTest, StoreWithoutColourMakesTheTileActiveInBlackWithLightText)
{
    OpenPage({Slot(0, QString(), QString(), false), Slot(1, QString(), QString(), false),
              Slot(2, QString(), QString(), false), Slot(3, QString(), QString(), false)});
    QSignalSpy stored(m_pPage.data(), QOverload<int, const QString&, const QString&, const QString&>::of(
                                          &CSnapshotsWidget::signalStoreSnapshot));
    QPointer<CSnapshotPopUpWidget> pEditor = Tap(3);
    ASSERT_FALSE(pEditor.isNull());
    QTest::mouseClick(pEditor->GetStoreButton(), Qt::LeftButton);
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.at(0), (QList<QVariant>{3, QString(), QStringLiteral("note"), QString()}))
        << "the opener gets the colour as edited";
    Flush();
    EXPECT_TRUE(pEditor.isNull()) << "an action closes the editor";

    const CSnapshotButtonWidget* pTile = m_pPage->GetTiles().at(3);
    EXPECT_TRUE(pTile->IsActive());
    EXPECT_EQ(pTile->GetColor(), QStringLiteral("#000000"));
    const QImage image = Picture();
    const QRect rcNumber(CSnapshotsWidget::TileRect(3).topLeft() + QPoint(10, 6), QSize(26, 26));
    EXPECT_GT(CountPixels(image, rcNumber, QColor(QStringLiteral("#C1C1C1"))), 0);
    EXPECT_EQ(CountPixels(image, rcNumber, QColor(QStringLiteral("#3B3B3B"))), 0);
}

TEST_F(SnapshotsTest, TheRecalledMarkMovesWithEachRecallAndSurvivesATap)
{
    OpenPage(Slots(18));
    QSignalSpy recalled(m_pPage.data(), QOverload<int, bool>::of(&CSnapshotsWidget::signalRecallSnapshot));
    const auto marked = [this] {
        QVector<int> numbers;
        for (const CSnapshotButtonWidget* pTile : m_pPage->GetTiles())
            if (pTile->IsRecalled())
                numbers.append(pTile->GetNumber());
        return numbers;
    };
    // Where the 4 px white outline reaches and the 2 px grey one does not.
    const auto outlineWhite = [this](int k) {
        return Picture().pixelColor(CSnapshotsWidget::TileRect(k).topLeft() + QPoint(2, 37)) == QColor(Qt::white);
    };

    QTest::mouseClick(Tap(2)->GetRecallButton(), Qt::LeftButton);
    Flush();
    EXPECT_EQ(marked(), QVector<int>{2});
    QTest::mouseClick(Tap(4)->GetRecallButton(), Qt::LeftButton);
    Flush();
    ASSERT_EQ(recalled.count(), 2);
    EXPECT_EQ(recalled.at(1), (QList<QVariant>{4, true}));
    EXPECT_EQ(marked(), QVector<int>{4});
    EXPECT_TRUE(outlineWhite(4));
    EXPECT_FALSE(outlineWhite(2));
    quarna_test::SaveShot(m_pPage, QStringLiteral("snapshots_page_recalled"));

    QSignalSpy opened(m_pPage->GetTiles().at(4), &CSnapshotButtonWidget::signalOpenPopUp);
    CSnapshotPopUpWidget* pEditor = Tap(4);
    ASSERT_NE(pEditor, nullptr);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0),
              (QList<QVariant>{4, QStringLiteral("Scene 4"), QString(), QStringLiteral("#FF3838"), true, false}));
    EXPECT_EQ(marked(), QVector<int>{4}) << "a tap leaves the mark";
    PressOutside();
    Flush();
    EXPECT_EQ(marked(), QVector<int>{4});

    // Storing into the recalled slot replaces what was recalled.
    QTest::mouseClick(Tap(4)->GetStoreButton(), Qt::LeftButton);
    EXPECT_EQ(marked(), QVector<int>{});
    EXPECT_EQ(recalled.count(), 2);
}

TEST_F(SnapshotsTest, EditorEnablesWhatTheSlotAllows)
{
    const struct {
        const char* pszWhat;
        bool bActive;
        bool bReadOnly;
        bool bRecall, bStore, bUpdateDelete;
    } cases[] = {
        {"active", true, false, true, true, true},
        {"inactive", false, false, false, true, false},
        {"active read-only", true, true, true, false, false},
        {"inactive read-only", false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        QPointer<CSnapshotPopUpWidget> pEditor(
            new CSnapshotPopUpWidget(7, QStringLiteral("Verse"), QStringLiteral("soft"), QStringLiteral("#50eb64"),
                                     c.bActive, c.bReadOnly, &m_Screen));
        EXPECT_EQ(pEditor->geometry(), QRect(0, 0, 704, 448));
        EXPECT_EQ(pEditor->GetRecallButton()->isEnabled(), c.bRecall);
        EXPECT_EQ(pEditor->GetStoreButton()->isEnabled(), c.bStore);
        EXPECT_EQ(pEditor->GetUpdateButton()->isEnabled(), c.bUpdateDelete);
        EXPECT_EQ(pEditor->GetDeleteButton()->isEnabled(), c.bUpdateDelete);
        EXPECT_TRUE(pEditor->GetNameButton()->isEnabled());
        EXPECT_TRUE(pEditor->GetCommentButton()->isEnabled());
        EXPECT_EQ(pEditor->GetRecallButton()->text(), QStringLiteral("RECALL Verse"));
        EXPECT_EQ(pEditor->GetNameButton()->text(), QStringLiteral(" Verse"));
        EXPECT_EQ(pEditor->GetCommentButton()->text(), QStringLiteral(" soft"));
        ASSERT_EQ(pEditor->GetColorButtons().size(), 8);
        EXPECT_TRUE(pEditor->GetColorButtons().at(1)->isChecked());

        if (c.bReadOnly) {
            // Nothing of a read-only slot changes: no keyboard opens (the
            // edit would not return here), and a colour tap undoes itself.
            pEditor->slotName();
            pEditor->slotComment();
            EXPECT_EQ(m_Screen.findChild<CVirtualKeyboardWidget*>(), nullptr);
            QTest::mouseClick(pEditor->GetColorButtons().at(4), Qt::LeftButton);
            EXPECT_EQ(pEditor->GetColor(), QStringLiteral("#50eb64"));
            EXPECT_FALSE(pEditor->GetColorButtons().at(4)->isChecked());
            EXPECT_TRUE(pEditor->GetColorButtons().at(1)->isChecked());
        }
        if (c.bActive && !c.bReadOnly)
            quarna_test::SaveShot(pEditor, QStringLiteral("snapshot_editor_active"));
        delete pEditor.data();
    }
}

TEST_F(SnapshotsTest, ColoursMatchThePaletteAsExactText)
{
    const struct {
        const char* pszColor;
        int iChecked; // colour button id, 0 for none
        const char* pszBackground;
        const char* pszText;
    } cases[] = {
        {"#FF3838", 1, "#FF3838", "#000000"}, {"#1e92e2", 3, "#1e92e2", "#FFFFFF"},
        {"#1E92E2", 0, "#1E92E2", "#FFFFFF"}, {"#4be1a5", 8, "#4be1a5", "#000000"},
        {"#000000", 0, "#202020", "#FFFFFF"}, {"#123456", 0, "#123456", "#FFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszColor);
        const QString qsColor = QString::fromLatin1(c.pszColor);
        CSnapshotPopUpWidget editor(1, QStringLiteral("A"), QString(), qsColor, true, false, &m_Screen);
        for (const CPushButton_int* pButton : editor.GetColorButtons())
            EXPECT_EQ(pButton->isChecked(), pButton->GetId() == c.iChecked) << pButton->GetId();
        const QString qsSheet = editor.GetRecallButton()->styleSheet();
        EXPECT_TRUE(qsSheet.contains(QStringLiteral("background-color: %1; color: %2;")
                                         .arg(QString::fromLatin1(c.pszBackground), QString::fromLatin1(c.pszText))))
            << qsSheet.toStdString();
    }
}

TEST_F(SnapshotsTest, RenameRecolourAndUpdateTheSlot)
{
    OpenPage({Slot(0, QStringLiteral("Verse"), QStringLiteral("#FF3838"), true)});
    m_pPage->slotRecallSnapshot(0, true);
    QSignalSpy updated(m_pPage.data(), QOverload<int, const QString&, const QString&, const QString&>::of(
                                           &CSnapshotsWidget::signalUpdateSnapshot));
    QPointer<CSnapshotPopUpWidget> pEditor = Tap(0);
    ASSERT_FALSE(pEditor.isNull());

    quarna_test::DriveKeyboardEdit(
        &m_Screen, [&] { QTest::mouseClick(pEditor->GetNameButton(), Qt::LeftButton); },
        [&](CVirtualKeyboardWidget* pKeyboard) {
            EXPECT_EQ(pKeyboard->parentWidget(), &m_Screen) << "over the page's parent";
            EXPECT_EQ(pKeyboard->geometry(), QRect(0, 0, 800, 448));
            EXPECT_EQ(pKeyboard->GetTextField()->text(), QStringLiteral("Verse"));
            pKeyboard->GetTextField()->setText(QStringLiteral("Intro"));
            pKeyboard->slotOK();
        });
    ASSERT_FALSE(pEditor.isNull());
    EXPECT_EQ(pEditor->GetName(), QStringLiteral("Intro"));
    EXPECT_EQ(pEditor->GetNameButton()->text(), QStringLiteral("Intro"));
    EXPECT_EQ(pEditor->GetRecallButton()->text(), QStringLiteral("RECALL Intro"));

    quarna_test::DriveKeyboardEdit(
        &m_Screen, [&] { QTest::mouseClick(pEditor->GetCommentButton(), Qt::LeftButton); },
        [](CVirtualKeyboardWidget* pKeyboard) {
            pKeyboard->GetTextField()->setText(QStringLiteral("dropped"));
            pKeyboard->slotCancel();
        });
    EXPECT_EQ(pEditor->GetComment(), QStringLiteral("note")) << "a cancel keeps the comment";
    EXPECT_EQ(pEditor->GetCommentButton()->text(), QStringLiteral(" note"));

    QTest::mouseClick(pEditor->GetColorButtons().at(2), Qt::LeftButton);
    EXPECT_EQ(pEditor->GetColor(), QStringLiteral("#1e92e2"));
    for (const CPushButton_int* pButton : pEditor->GetColorButtons())
        EXPECT_EQ(pButton->isChecked(), pButton->GetId() == 3);
    EXPECT_TRUE(pEditor->GetRecallButton()->styleSheet().contains(
        QStringLiteral("background-color: #1e92e2; color: #FFFFFF;")));
    QTest::mouseClick(pEditor->GetColorButtons().at(2), Qt::LeftButton);
    EXPECT_TRUE(pEditor->GetColorButtons().at(2)->isChecked()) << "a second tap keeps the colour";
    EXPECT_TRUE(updated.isEmpty()) << "edits stay in the editor";

    QTest::mouseClick(pEditor->GetUpdateButton(), Qt::LeftButton);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0),
              (QList<QVariant>{0, QStringLiteral("Intro"), QStringLiteral("note"), QStringLiteral("#1e92e2")}));
    const CSnapshotButtonWidget* pTile = m_pPage->GetTiles().at(0);
    EXPECT_EQ(pTile->GetName(), QStringLiteral("Intro"));
    EXPECT_EQ(pTile->GetColor(), QStringLiteral("#1e92e2"));
    EXPECT_TRUE(pTile->IsActive());
    EXPECT_TRUE(pTile->IsRecalled()) << "an update keeps the mark";
}

TEST_F(SnapshotsTest, AfterTheKeyboardTheEditorClosesOnOutsidePressesAgain)
{
    OpenPage(Slots(2));
    QPointer<CSnapshotPopUpWidget> pEditor = Tap(0);
    quarna_test::DriveKeyboardEdit(
        &m_Screen, [&] { pEditor->slotName(); }, [](CVirtualKeyboardWidget* pKeyboard) { pKeyboard->slotOK(); });
    ASSERT_FALSE(pEditor.isNull());
    QSignalSpy closed(pEditor.data(), &CSnapshotPopUpWidget::signalSnapshotPopUpClosed);
    PressOutside();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(SnapshotsTest, PageClosedWhileTheKeyboardIsOpen)
{
    OpenPage(Slots(2));
    QPointer<CSnapshotPopUpWidget> pEditor = Tap(0);
    quarna_test::DriveKeyboardEdit(
        &m_Screen, [&] { pEditor->slotComment(); },
        [this](CVirtualKeyboardWidget* pKeyboard) {
            // The opener leaves the snapshots while the user types.
            delete m_pPage.data();
            pKeyboard->GetTextField()->setText(QStringLiteral("late"));
            pKeyboard->slotOK();
        });
    EXPECT_TRUE(pEditor.isNull());
}

TEST_F(SnapshotsTest, DeleteAsksFirst)
{
    for (const bool bYes : {true, false}) {
        SCOPED_TRACE(bYes ? "YES" : "NO");
        OpenPage(Slots(6));
        QSignalSpy deleted(m_pPage.data(), QOverload<int>::of(&CSnapshotsWidget::signalDeleteSnapshot));
        QPointer<CSnapshotPopUpWidget> pEditor = Tap(4);
        QSignalSpy closed(pEditor.data(), &CSnapshotPopUpWidget::signalSnapshotPopUpClosed);
        QTest::mouseClick(pEditor->GetDeleteButton(), Qt::LeftButton);
        QPointer<CValidationChoicePopUpWidget> pQuestion = pEditor->GetConfirmation();
        ASSERT_FALSE(pQuestion.isNull());
        EXPECT_EQ(pQuestion->parentWidget(), pEditor.data());
        EXPECT_EQ(pQuestion->geometry(), QRect(113, 210, 481, 180)) << "centred at (353, 300)";
        EXPECT_EQ(pQuestion->GetYesButton()->parentWidget(), pQuestion.data());
        EXPECT_TRUE(pEditor->IsVeiled());
        if (bYes)
            quarna_test::SaveShot(pEditor, QStringLiteral("snapshot_editor_delete_question"));

        // Under the question only the question's rule holds.
        PressOutside();
        EXPECT_FALSE(pEditor.isNull());
        EXPECT_EQ(closed.count(), 0);
        EXPECT_TRUE(pQuestion->isVisible());

        QTest::mouseClick(bYes ? pQuestion->GetYesButton() : pQuestion->GetNoButton(), Qt::LeftButton);
        Flush();
        EXPECT_TRUE(pQuestion.isNull());
        const CSnapshotButtonWidget* pTile = m_pPage->GetTiles().at(4);
        if (bYes) {
            ASSERT_EQ(deleted.count(), 1);
            EXPECT_EQ(deleted.at(0), QList<QVariant>{4});
            EXPECT_TRUE(pEditor.isNull());
            EXPECT_FALSE(pTile->IsActive());
            EXPECT_TRUE(pTile->GetName().isEmpty());
            EXPECT_EQ(pTile->GetColor(), QStringLiteral("#000000"));
        } else {
            EXPECT_EQ(deleted.count(), 0);
            ASSERT_FALSE(pEditor.isNull());
            EXPECT_FALSE(pEditor->IsVeiled());
            EXPECT_TRUE(pTile->IsActive());
            PressOutside();
            EXPECT_EQ(closed.count(), 1) << "the editor filters again";
        }
        delete m_pPage.data();
        Flush();
    }
}

TEST_F(SnapshotsTest, OutsidePressClosesWithoutActionAndIsSwallowed)
{
    OpenPage(Slots(6));
    QSignalSpy recalled(m_pPage.data(), QOverload<int, bool>::of(&CSnapshotsWidget::signalRecallSnapshot));
    QSignalSpy opened(m_pPage->GetTiles().at(0), &CSnapshotButtonWidget::signalOpenPopUp);
    QPointer<CSnapshotPopUpWidget> pEditor = Tap(2);
    QSignalSpy closed(pEditor.data(), &CSnapshotPopUpWidget::signalSnapshotPopUpClosed);

    // Inside the frame but on no button: it stays.
    QTest::mouseClick(pEditor.data(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 180));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(pEditor->isVisible());

    // Outside the frame, over tile 0.
    QTest::mouseClick(m_pPage->GetTiles().at(0)->GetClickTarget(), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(opened.count(), 0) << "the press reached the tile below";
    Flush();
    EXPECT_TRUE(pEditor.isNull());
    EXPECT_EQ(m_pPage->GetPopUp(), nullptr);
    EXPECT_EQ(recalled.count(), 0);
}

TEST_F(SnapshotsTest, CategoryFormEmitsCategoryAndPath)
{
    enum Action { Recall, Store, Update, Delete };
    for (const Action action : {Recall, Store, Update, Delete}) {
        SCOPED_TRACE(static_cast<int>(action));
        QVector<SnapshotEntry> entries = Slots(4);
        entries[2] = Slot(2, QStringLiteral("Hall"), QStringLiteral("#7650b2"), true);
        OpenCategoryPage(entries);
        EXPECT_FALSE(m_pPage->IsPlainForm());
        EXPECT_EQ(m_pPage->GetCategory(), QStringLiteral("reverb"));

        QSignalSpy plainRecall(m_pPage.data(), QOverload<int, bool>::of(&CSnapshotsWidget::signalRecallSnapshot));
        QSignalSpy plainStore(m_pPage.data(), QOverload<int, const QString&, const QString&, const QString&>::of(
                                                  &CSnapshotsWidget::signalStoreSnapshot));
        QSignalSpy plainUpdate(m_pPage.data(), QOverload<int, const QString&, const QString&, const QString&>::of(
                                                   &CSnapshotsWidget::signalUpdateSnapshot));
        QSignalSpy plainDelete(m_pPage.data(), QOverload<int>::of(&CSnapshotsWidget::signalDeleteSnapshot));
        QSignalSpy recall(m_pPage.data(), QOverload<const QString&, const QString&, int, bool>::of(
                                              &CSnapshotsWidget::signalRecallSnapshot));
        QSignalSpy store(
            m_pPage.data(),
            QOverload<const QString&, const QString&, int, const QString&, const QString&, const QString&>::of(
                &CSnapshotsWidget::signalStoreSnapshot));
        QSignalSpy update(m_pPage.data(),
                          QOverload<const QString&, int, const QString&, const QString&, const QString&>::of(
                              &CSnapshotsWidget::signalUpdateSnapshot));
        QSignalSpy remove(m_pPage.data(), QOverload<const QString&, int>::of(&CSnapshotsWidget::signalDeleteSnapshot));

        CSnapshotPopUpWidget* pEditor = Tap(2);
        ASSERT_NE(pEditor, nullptr);
        const QString qsReverb = QStringLiteral("reverb");
        const QString qsHall = QStringLiteral("Hall");
        const QString qsNote = QStringLiteral("note");
        const QString qsPurple = QStringLiteral("#7650b2");
        switch (action) {
        case Recall:
            QTest::mouseClick(pEditor->GetRecallButton(), Qt::LeftButton);
            ASSERT_EQ(recall.count(), 1);
            EXPECT_EQ(recall.at(0), (QList<QVariant>{qsReverb, kPath, 2, true}));
            break;
        case Store:
            QTest::mouseClick(pEditor->GetStoreButton(), Qt::LeftButton);
            ASSERT_EQ(store.count(), 1);
            EXPECT_EQ(store.at(0), (QList<QVariant>{qsReverb, kPath, 2, qsHall, qsNote, qsPurple}));
            break;
        case Update:
            QTest::mouseClick(pEditor->GetUpdateButton(), Qt::LeftButton);
            ASSERT_EQ(update.count(), 1);
            EXPECT_EQ(update.at(0), (QList<QVariant>{qsReverb, 2, qsHall, qsNote, qsPurple}));
            break;
        case Delete:
            QTest::mouseClick(pEditor->GetDeleteButton(), Qt::LeftButton);
            QTest::mouseClick(pEditor->GetConfirmation()->GetYesButton(), Qt::LeftButton);
            ASSERT_EQ(remove.count(), 1);
            EXPECT_EQ(remove.at(0), (QList<QVariant>{qsReverb, 2}));
            break;
        }
        EXPECT_EQ(recall.count() + store.count() + update.count() + remove.count(), 1);
        EXPECT_EQ(plainRecall.count() + plainStore.count() + plainUpdate.count() + plainDelete.count(), 0);
        delete m_pPage.data();
        Flush();
    }
}

TEST_F(SnapshotsTest, PlainFormEmitsOnlyTheSlotSignals)
{
    OpenPage(Slots(4));
    QSignalSpy recall(m_pPage.data(), QOverload<const QString&, const QString&, int, bool>::of(
                                          &CSnapshotsWidget::signalRecallSnapshot));
    QSignalSpy remove(m_pPage.data(), QOverload<const QString&, int>::of(&CSnapshotsWidget::signalDeleteSnapshot));
    QSignalSpy plainRecall(m_pPage.data(), QOverload<int, bool>::of(&CSnapshotsWidget::signalRecallSnapshot));
    QSignalSpy plainDelete(m_pPage.data(), QOverload<int>::of(&CSnapshotsWidget::signalDeleteSnapshot));
    m_pPage->slotRecallSnapshot(2, true);
    m_pPage->slotDeleteSnapshot(2);
    EXPECT_EQ(plainRecall.count(), 1);
    EXPECT_EQ(plainDelete.count(), 1);
    EXPECT_EQ(recall.count() + remove.count(), 0);
}

} // namespace

namespace {

SharedJsonDocument ParseList(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text).ok) << text.substr(0, 200);
    return document;
}

} // namespace

TEST_F(SnapshotsTest, LongNamesFromTheEngineAreCutBeforeTilesAndEditorShowThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        const SharedJsonDocument list =
            ParseList(R"([{"id":0,"empty":false,"name":")" + name.text + R"(","comment":")" + name.text +
                      R"(","color":")" + name.text + R"("}])");
        const QVector<SnapshotEntry> entries = UI_Components::ReadSnapshotEntries(list.get(), -1);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.at(0).qsColor.size(), ScreenBounds::kMaxNameLength);

        OpenPage(entries);
        const CSnapshotButtonWidget* pTile = m_pPage->GetTiles().at(0);
        EXPECT_EQ(pTile->GetName(), name.qsShown);
        EXPECT_EQ(pTile->GetComment(), name.qsShown);
        Picture();

        CSnapshotPopUpWidget* pEditor = Tap(0);
        ASSERT_NE(pEditor, nullptr);
        EXPECT_EQ(pEditor->GetNameButton()->text(), QLatin1Char(' ') + name.qsShown);
        EXPECT_EQ(pEditor->GetCommentButton()->text(), QLatin1Char(' ') + name.qsShown);
        EXPECT_EQ(pEditor->GetRecallButton()->text(), QStringLiteral("RECALL ") + name.qsShown);
        Picture();
        delete m_pPage.data();
        Flush();
    }
}

TEST_F(SnapshotsTest, SlotsFromTheEngineAreTakenUpToTheirBound)
{
    const struct {
        int nListed;
        int nTaken;
    } cases[] = {{18, 18}, {ScreenBounds::kMaxSnapshots, ScreenBounds::kMaxSnapshots},
                 {100000, ScreenBounds::kMaxSnapshots}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nListed);
        const SharedJsonDocument list = ParseList(
            quarna_test::JsonList(c.nListed, [](int i) { return R"({"id":)" + std::to_string(i % 18) + "}"; }));
        EXPECT_EQ(UI_Components::ReadSnapshotEntries(list.get(), -1).size(), c.nTaken);
    }
}
