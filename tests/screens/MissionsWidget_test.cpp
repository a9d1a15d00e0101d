// The missions page on a catalogue written by the test: which tiles show
// where (visible, beta, coming soon, current, cells outside the grid or
// beyond the last column), the unlock by three taps on one visit, the
// coming-soon notice, the current tile going back, and the launch: No
// changes nothing; Yes writes the choice, shows the restart text over the
// splash and the simulated device receives "restart"; a choice that cannot
// be written stops the launch with an error.

#include "screens/CQuarna_MissionsWidget.h"

#include "shell/CQuarnaMissions.h"
#include "shell/CQuarna_Defs.h"

#include "ScreenTestKit.h"
#include "StdoutCapture.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Navigator::CQuarna_MissionsWidget;
using quarna_test::ModalAnswer;

// Cells by (row, column) of the 3 x 5 grid.
QRect Cell(int row, int column)
{
    return QRect(43 + 144 * column, 11 + 143 * row, 142, 142);
}

const char* const kCatalogue = R"({"version":1,"missions":[
  {"id":1,"name":"MUSIC","description":"Mixing and monitoring",
   "ui":{"visible":true,"image_name":"Mission_Music","row":1,"column":1}},
  {"id":2,"name":"MONITORING","ui":{"visible":1,"image_name":"Mission_Monitoring","row":1,"column":2}},
  {"id":3,"name":"IO","ui":{"visible":true,"available_soon":true,"image_name":"Mission_IO","row":1,"column":3}},
  {"id":4,"name":"LAB","ui":{"visible":true,"beta":1,"image_name":"Mission_IO","row":2,"column":2}},
  {"id":5,"name":"HIDDEN","ui":{"visible":false,"image_name":"Mission_IO","row":2,"column":3}},
  {"id":6,"name":"CORNER","ui":{"visible":true,"image_name":"Mission_Music","row":0,"column":4}},
  {"id":7,"name":"WRAP","ui":{"visible":true,"image_name":"Mission_Monitoring","row":1,"column":5}},
  {"id":8,"name":"NO UI","ui":"visible"},
  {"id":9,"name":"BELOW","ui":{"visible":true,"row":3,"column":0}},
  {"id":10,"name":"ABOVE","ui":{"visible":true,"row":-1,"column":2}},
  {"id":11,"name":"HUGE","ui":{"visible":"yes","row":2147483647,"column":2147483647}},
  {"id":12,"name":"FAR","ui":{"visible":true,"row":2147483647,"column":2147483647}}
]})";

class MissionsWidget : public quarna_test::ScreenTestKit {
protected:
    void SetUp() override
    {
        m_catalogue = Write("missions.cfg", kCatalogue);
        m_userFile = quarna_test::TestHome() + "/mission.cfg";
        UseCatalogue(m_catalogue, m_userFile);
    }
    void TearDown() override
    {
        CQuarna_MissionsWidget::SetCatalogueFactory({});
        CQuarna_MissionsWidget::ResetBetaMissionsUnlock();
        ScreenTestKit::TearDown();
    }

    static std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = quarna_test::TestHome() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    static void UseCatalogue(const std::string& catalogue, const std::string& userFile)
    {
        CQuarna_MissionsWidget::SetCatalogueFactory([catalogue, userFile] {
            return std::make_shared<CQuarnaMissions>(std::vector<std::string>{catalogue}, userFile);
        });
    }
    void ChooseCurrent(int id)
    {
        Write("mission.cfg", R"({"version":1,"mission_id":)" + std::to_string(id) + "}");
    }
    std::string UserFile() const
    {
        std::ifstream in(m_userFile);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The settings side on its home page, then the missions page.
    CQuarna_MissionsWidget* Open()
    {
        if (!Link())
            UseRecordingLink();
        OpenSettings();
        return JumpTo<CQuarna_MissionsWidget>(QStringLiteral("CQuarna_MissionsWidget"), QStringLiteral("Missions"));
    }

    // The tiles by cell, each with whether it wears the current mission's
    // frame.
    static std::map<std::pair<int, int>, bool> Shown(const CQuarna_MissionsWidget& screen)
    {
        std::map<std::pair<int, int>, bool> shown;
        for (const QPushButton* pTile : screen.Tiles()) {
            const QRect rc = pTile->geometry();
            shown[{(rc.y() - 11) / 143, (rc.x() - 43) / 144}] =
                pTile->styleSheet().contains(QStringLiteral("6px solid #AD4006"));
        }
        return shown;
    }
    static QPushButton* TileAt(const CQuarna_MissionsWidget& screen, int row, int column)
    {
        for (QPushButton* pTile : screen.Tiles())
            if (pTile->geometry() == Cell(row, column))
                return pTile;
        return nullptr;
    }

    // A tap on the window at the widget's centre, by mouse or by touch, as
    // the system delivers it.
    void Tap(QWidget* pWidget, bool bTouch)
    {
        ASSERT_NE(pWidget, nullptr);
        if (!bTouch) {
            QTest::mouseClick(pWidget, Qt::LeftButton);
            return;
        }
        static QTouchDevice* s_pDevice = QTest::createTouchDevice();
        QWidget* pWindow = pWidget->window();
        const QPoint centre = pWidget->mapTo(pWindow, pWidget->rect().center());
        QTest::touchEvent(pWindow, s_pDevice).press(0, centre, pWindow);
        QTest::touchEvent(pWindow, s_pDevice).release(0, centre, pWindow);
    }

    // The box with the one button OK: a notice or an error.
    static ModalAnswer::Find NoticeBox()
    {
        return [] {
            auto* pBox = qobject_cast<QMessageBox*>(ModalAnswer::MessageBox()());
            return pBox && pBox->button(QMessageBox::Ok) ? static_cast<QWidget*>(pBox) : nullptr;
        };
    }
    // Answers that box with OK, keeping its texts.
    static ModalAnswer::Act PressOk(QString& qsText, QString& qsInformative)
    {
        return [&qsText, &qsInformative](QWidget* pWidget) {
            auto* pBox = qobject_cast<QMessageBox*>(pWidget);
            ASSERT_NE(pBox, nullptr);
            qsText = pBox->text();
            qsInformative = pBox->informativeText();
            pBox->button(QMessageBox::Ok)->click();
        };
    }

    std::string m_catalogue;
    std::string m_userFile;
};

TEST_F(MissionsWidget, TilesFollowTheCatalogueAndTheCurrentMission)
{
    ChooseCurrent(1);
    CQuarna_MissionsWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetStandardApplicationStyleSheet());
    EXPECT_FALSE(pScreen->KeepAlive());
    ASSERT_EQ(pScreen->GridRects().size(), 15);
    EXPECT_EQ(pScreen->GridRects().at(4), QRect(619, 11, 142, 142));

    // Beta, invisible, a "ui" that is no object and cells outside the grid
    // stay away; column 5 of row 1 is row 2's first cell.
    const std::map<std::pair<int, int>, bool> expected{
        {{1, 1}, true}, {{1, 2}, false}, {{1, 3}, false}, {{0, 4}, false}, {{2, 0}, false}};
    EXPECT_EQ(Shown(*pScreen), expected);
    for (const QPushButton* pTile : pScreen->Tiles())
        EXPECT_TRUE(pTile->text().isEmpty());
    EXPECT_TRUE(TileAt(*pScreen, 1, 2)->styleSheet().contains(QStringLiteral(":/Mission_Monitoring")));
    // The unlock button lies over the tile in its cell.
    ASSERT_NE(pScreen->UnlockButton(), nullptr);
    EXPECT_EQ(pScreen->UnlockButton()->geometry(), Cell(0, 4));
    EXPECT_EQ(pScreen->childAt(Cell(0, 4).center()), pScreen->UnlockButton());
    Shoot(QStringLiteral("missions-grid"));

    // The current mission shows even when invisible or a locked beta.
    for (const int id : {4, 5}) {
        SCOPED_TRACE(id);
        ChooseCurrent(id);
        pScreen = Open();
        ASSERT_NE(pScreen, nullptr);
        const QPushButton* pCurrent = id == 4 ? TileAt(*pScreen, 2, 2) : TileAt(*pScreen, 2, 3);
        ASSERT_NE(pCurrent, nullptr);
        EXPECT_TRUE(pCurrent->styleSheet().contains(QStringLiteral("6px solid #AD4006")));
        EXPECT_FALSE(TileAt(*pScreen, 1, 1)->styleSheet().contains(QStringLiteral("6px solid #AD4006")));
    }
}

TEST_F(MissionsWidget, ThreeTapsOnOneVisitUnlockBetaMissions)
{
    CQuarna_MissionsWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(TileAt(*pScreen, 2, 2), nullptr);

    // Two taps, a visit elsewhere, one tap: still locked.
    Tap(pScreen->UnlockButton(), false);
    Tap(pScreen->UnlockButton(), true);
    EXPECT_EQ(pScreen->TapCount(), 2);
    pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->TapCount(), 0);
    Tap(pScreen->UnlockButton(), true);
    EXPECT_FALSE(CQuarna_MissionsWidget::AreBetaMissionsUnlocked());
    Tap(pScreen->UnlockButton(), false);
    Tap(pScreen->UnlockButton(), true);
    Drain();
    EXPECT_TRUE(CQuarna_MissionsWidget::AreBetaMissionsUnlocked());
    EXPECT_EQ(pScreen->UnlockButton(), nullptr);
    ASSERT_NE(TileAt(*pScreen, 2, 2), nullptr);
    // The corner now answers with its own mission.
    EXPECT_EQ(pScreen->childAt(Cell(0, 4).center()), TileAt(*pScreen, 0, 4));
    Drain();
    EXPECT_EQ(pScreen->findChildren<QPushButton*>().size(), pScreen->Tiles().size());

    // The unlock outlives the page.
    pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_NE(TileAt(*pScreen, 2, 2), nullptr);
    EXPECT_EQ(pScreen->UnlockButton(), nullptr);
}

TEST_F(MissionsWidget, ComingSoonOnlySaysSoAndTheCurrentTileGoesBack)
{
    ChooseCurrent(1);
    CQuarna_MissionsWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    QString qsText;
    QString qsInformative;
    {
        const ModalAnswer answer(NoticeBox(), PressOk(qsText, qsInformative));
        Tap(TileAt(*pScreen, 1, 3), false);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(qsText, QStringLiteral("Mission IO coming soon!"));
    EXPECT_TRUE(pScreen->RestartText().isEmpty());
    EXPECT_NE(UserFile().find(R"("mission_id":1)"), std::string::npos);

    // The current mission's tile returns to the page before: from the home
    // page by a step that keeps the history. Opened by a jump, as here, it
    // leads home instead.
    QSignalSpy back(pScreen, &CWidgetBase::signalBack);
    Tap(TileAt(*pScreen, 1, 1), true);
    Drain();
    EXPECT_EQ(back.size(), 0);
    EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CQuarna_HomeWidget"));
    CurrentNavigator()->slotJump(CWidgetInfo(QStringLiteral("CQuarna_HomeWidget"), QStringLiteral("Home")));
    CurrentNavigator()->slotGoto(CWidgetInfo(QStringLiteral("CQuarna_MissionsWidget"), QStringLiteral("Missions")));
    pScreen = qobject_cast<CQuarna_MissionsWidget*>(CurrentScreen());
    ASSERT_NE(pScreen, nullptr);
    Tap(TileAt(*pScreen, 1, 1), false);
    Drain();
    EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CQuarna_HomeWidget"));
}

// The home screen opens the missions with a jump, which leaves no history:
// the current mission's tile then leads home, in the program's own settings
// navigator.
TEST_F(MissionsWidget, TheCurrentTileLeadsHomeWhenThereIsNoWayBack)
{
    ChooseCurrent(1);
    UseRecordingLink();
    Navigator::CNavigatorWidgetBase& navigator = OpenSettings();
    ASSERT_EQ(navigator.GetCurrentInfo().m_qsClassName, QStringLiteral("CQuarna_HomeWidget"));
    QPushButton* pMissionsButton = nullptr;
    for (QPushButton* pButton : navigator.GetCurrentWidget()->findChildren<QPushButton*>())
        if (pButton->geometry() == Cell(0, 2))
            pMissionsButton = pButton;
    ASSERT_NE(pMissionsButton, nullptr);
    Tap(pMissionsButton, true);
    Drain();
    auto* pScreen = qobject_cast<CQuarna_MissionsWidget*>(CurrentScreen());
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(navigator.GetBackStack().isEmpty());

    Tap(TileAt(*pScreen, 1, 1), true);
    Drain();
    EXPECT_EQ(navigator.GetCurrentInfo(), CWidgetInfo(QStringLiteral("CQuarna_HomeWidget"), QStringLiteral("Home")));
}

TEST_F(MissionsWidget, LaunchWritesTheChoiceShowsTheSplashAndRestarts)
{
    ChooseCurrent(1);
    ASSERT_TRUE(UseSimulator());
    CQuarna_MissionsWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    const std::string before = UserFile();

    // No changes nothing.
    QString qsAsked;
    QString qsDescription;
    {
        const ModalAnswer answer(ModalAnswer::MessageBox(), [&](QWidget* pWidget) {
            auto* pBox = qobject_cast<QMessageBox*>(pWidget);
            qsAsked = pBox->text();
            qsDescription = pBox->informativeText();
            ModalAnswer::PressYes(false)(pWidget);
        });
        Tap(TileAt(*pScreen, 1, 2), false);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(qsAsked, QStringLiteral("Launch mission MONITORING ?"));
    EXPECT_TRUE(qsDescription.isEmpty());
    EXPECT_EQ(UserFile(), before);
    EXPECT_TRUE(pScreen->RestartText().isEmpty());
    EXPECT_TRUE(TileAt(*pScreen, 1, 2)->isVisible());

    // Yes: the choice on file, the text over the splash, then the restart.
    {
        const ModalAnswer answer(ModalAnswer::MessageBox(), ModalAnswer::PressYes(true));
        Tap(TileAt(*pScreen, 1, 2), true);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(UserFile(), R"({"version":1,"mission_id":2})");
    EXPECT_EQ(pScreen->RestartText(), QStringLiteral("Restarting mission MONITORING\nPlease wait..."));
    for (const QPushButton* pTile : pScreen->Tiles())
        EXPECT_FALSE(pTile->isVisible());
    EXPECT_FALSE(pScreen->UnlockButton()->isVisible());
    Shoot(QStringLiteral("missions-restart-splash"));
    const SharedJsonDocument line = WaitRecorded([](const JsonValue& record) {
        return quarna_test::LocalSimulatorProcess::Received(103)(record) &&
               JsonReadString(JsonFindMember(record, "command")) == "restart";
    });
    EXPECT_NE(line, nullptr) << Simulator().Transcript();
}

TEST_F(MissionsWidget, AChoiceThatCannotBeWrittenStopsTheLaunch)
{
    // The user's folder does not exist: the choice cannot be written.
    UseCatalogue(m_catalogue, quarna_test::TestHome() + "/no-such-folder/mission.cfg");
    quarna_test::CRecordingDeviceLink& link = UseRecordingLink();
    CQuarna_MissionsWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    quarna_test::StdoutCapture capture;
    QString qsText;
    QString qsInformative;
    {
        const ModalAnswer yes(ModalAnswer::MessageBox(), ModalAnswer::PressYes(true));
        const ModalAnswer error(NoticeBox(), PressOk(qsText, qsInformative));
        Tap(TileAt(*pScreen, 1, 2), false);
        ASSERT_TRUE(yes.Answered());
        ASSERT_TRUE(error.Answered());
    }
    EXPECT_EQ(qsText, QStringLiteral("Mission MONITORING could not be launched"));
    EXPECT_FALSE(qsInformative.isEmpty());
    EXPECT_NE(capture.Text().find("mission 2 not recorded, no restart"), std::string::npos) << capture.Text();
    EXPECT_TRUE(pScreen->RestartText().isEmpty());
    for (const QPushButton* pTile : pScreen->Tiles())
        EXPECT_TRUE(pTile->isVisible());
    Drain();
    EXPECT_TRUE(link.Commands().empty());
}

TEST_F(MissionsWidget, WithoutACatalogueTheGridStaysEmpty)
{
    for (const std::string& catalogue : {quarna_test::TestHome() + "/missing.cfg",
                                         Write("no-missions.cfg", R"({"version":1,"missions":{}})")}) {
        SCOPED_TRACE(catalogue);
        UseCatalogue(catalogue, m_userFile);
        CQuarna_MissionsWidget* pScreen = Open();
        ASSERT_NE(pScreen, nullptr);
        EXPECT_TRUE(pScreen->Tiles().isEmpty());
        EXPECT_EQ(pScreen->UnlockButton(), nullptr);
        EXPECT_TRUE(pScreen->findChildren<QPushButton*>().isEmpty());
    }
}

} // namespace
