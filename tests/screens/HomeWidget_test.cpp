// The home page: which picture buttons each mission's definitions give and
// where, the record each button jumps with, the sheet in place at the jump,
// the rotary write before the pre-amp jump, and a page that the device's
// changes leave alone.

#include "screens/CQuarna_HomeWidget.h"

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include "CRecordingDeviceLink.h"
#include "Shots.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Navigator::CQuarna_HomeWidget;
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

class HomeWidget : public testing::Test {
protected:
    void SetUp() override { UseDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>()); }
    void TearDown() override
    {
        m_screen.reset();
        qApp->setStyleSheet(QString());
    }

    static void UseDefs(std::unique_ptr<Quarna_Defs::CQuarna_Defs> ptrDefs)
    {
        Quarna_Defs::CreateDefs(std::move(ptrDefs));
    }

    CQuarna_HomeWidget& Make()
    {
        m_screen = std::make_unique<CQuarna_HomeWidget>(m_link, QList<QVariant>(), nullptr);
        m_screen->resize(800, 448);
        EXPECT_TRUE(m_screen->Init());
        m_screen->show();
        return *m_screen;
    }

    // The buttons by picture name, with their rectangles.
    std::map<std::string, QRect> Buttons() const
    {
        std::map<std::string, QRect> buttons;
        for (QPushButton* pButton : m_screen->findChildren<QPushButton*>())
            buttons[pButton->objectName().toStdString()] = pButton->geometry();
        return buttons;
    }

    QPushButton* Button(const char* pszPicture) const
    {
        return m_screen->findChild<QPushButton*>(QString::fromLatin1(pszPicture));
    }

    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    std::unique_ptr<CQuarna_HomeWidget> m_screen;
};

TEST_F(HomeWidget, GridIsThreeRowsOfFiveCells)
{
    const CQuarna_HomeWidget& screen = Make();
    ASSERT_EQ(screen.GridRects().size(), 15);
    EXPECT_EQ(screen.GridRects().front(), QRect(43, 11, 142, 142));
    EXPECT_EQ(screen.GridRects().at(4), QRect(619, 11, 142, 142));
    EXPECT_EQ(screen.GridRects().at(7), QRect(331, 154, 142, 142));
    EXPECT_EQ(screen.GridRects().back(), QRect(619, 297, 142, 142));
}

TEST_F(HomeWidget, MissionDefinitionsChooseTheButtons)
{
    // The music mission: no pre-amp, so the centre stays an empty square.
    Make();
    EXPECT_EQ(Buttons(), (std::map<std::string, QRect>{{"Home_Missions", QRect(331, 11, 142, 142)},
                                                       {"Home_Settings", QRect(187, 154, 142, 142)},
                                                       {"Home_Logs", QRect(331, 297, 142, 142)},
                                                       {"Home_Peering", QRect(475, 154, 142, 142)}}));
    for (QPushButton* pButton : m_screen->findChildren<QPushButton*>()) {
        EXPECT_TRUE(pButton->text().isEmpty());
        EXPECT_EQ(pButton->styleSheet(), g_pDefs->GetHomeButtonStyleSheet(pButton->objectName()));
    }
    quarna_test::SaveShot(m_screen.get(), QStringLiteral("home-music"));

    // The common definitions: pre-amp in the centre, no peering.
    UseDefs(std::make_unique<Quarna_Defs::CQuarna_Defs>());
    Make();
    EXPECT_EQ(Buttons(), (std::map<std::string, QRect>{{"Home_Missions", QRect(331, 11, 142, 142)},
                                                       {"Home_PreAmp", QRect(331, 154, 142, 142)},
                                                       {"Home_Settings", QRect(187, 154, 142, 142)},
                                                       {"Home_Logs", QRect(331, 297, 142, 142)}}));
}

TEST_F(HomeWidget, EachButtonJumpsWithItsRecordUnderTheRightSheet)
{
    UseDefs(std::make_unique<Quarna_Defs::CQuarna_Defs>());
    struct Case {
        const char* pszPicture;
        const char* pszClass;
        const char* pszName;
        bool bSettingsSheet;
    };
    const Case cases[] = {
        {"Home_Missions", "CQuarna_MissionsWidget", "Missions", false},
        {"Home_PreAmp", "CQuarna_InputsWidget", "Inputs", false},
        {"Home_Settings", "_SettingsRoot", "Settings", true},
        {"Home_Logs", "CLoggerWidget", "Logs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPicture);
        Make();
        // The sheet that the application has at the moment of the jump.
        QString qsSheetAtJump;
        QObject::connect(m_screen.get(), &CWidgetBase::signalJump,
                         [&qsSheetAtJump](CWidgetInfo) { qsSheetAtJump = qApp->styleSheet(); });
        QSignalSpy jumps(m_screen.get(), &CWidgetBase::signalJump);
        QPushButton* pButton = Button(c.pszPicture);
        ASSERT_NE(pButton, nullptr);
        QTest::mouseClick(pButton, Qt::LeftButton);
        ASSERT_EQ(jumps.size(), 1);
        const auto info = jumps.at(0).at(0).value<CWidgetInfo>();
        EXPECT_EQ(info.m_qsClassName, QString::fromLatin1(c.pszClass));
        EXPECT_EQ(info.m_qsName, QString::fromLatin1(c.pszName));
        EXPECT_TRUE(info.m_listArguments.isEmpty());
        EXPECT_EQ(info.m_nScrollPosition, 0);
        EXPECT_EQ(qsSheetAtJump, c.bSettingsSheet ? g_pDefs->GetSettingsApplicationStyleSheet()
                                                  : g_pDefs->GetStandardApplicationStyleSheet());
    }

    // Peering exists in the music mission only.
    UseDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
    Make();
    QSignalSpy jumps(m_screen.get(), &CWidgetBase::signalJump);
    QTest::mouseClick(Button("Home_Peering"), Qt::LeftButton);
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps.at(0).at(0).value<CWidgetInfo>(),
              CWidgetInfo(QStringLiteral("CQuarna_PeeringWidget"), QStringLiteral("Peering")));
}

TEST_F(HomeWidget, PreAmpTurnsTheOverlayOffBeforeItJumps)
{
    UseDefs(std::make_unique<Quarna_Defs::CQuarna_Defs>());
    Make();
    m_link->ClearRecords();
    std::size_t nSetsAtJump = 0;
    QObject::connect(m_screen.get(), &CWidgetBase::signalJump,
                     [this, &nSetsAtJump](CWidgetInfo) { nSetsAtJump = m_link->Sets().size(); });
    QTest::mouseClick(Button("Home_PreAmp"), Qt::LeftButton);
    ASSERT_EQ(m_link->Sets().size(), 1u);
    EXPECT_EQ(m_link->Sets().front().text,
              R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"control":{"main":)"
              R"({"display":{"overlay":false}}}}})");
    EXPECT_EQ(nSetsAtJump, 1u);
}

TEST_F(HomeWidget, InstallsTheStandardSheetAndIgnoresTheDevice)
{
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    Make();
    EXPECT_EQ(qApp->styleSheet(), g_pDefs->GetStandardApplicationStyleSheet());

    QCoreApplication::sendPostedEvents();
    const QImage before = m_screen->grab().toImage();
    const auto buttons = Buttons();
    m_link->Emit(&Link::signalSet,
                 CRecordingDeviceLink::ParseDocument(
                     R"({"path":"$","value":{"_oem_ui_process_engine":{"presets":[{"id":0}]},"_modules":[]}})"));
    m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(R"({"path":"$.x","value":null})"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Buttons(), buttons);
    EXPECT_EQ(m_screen->grab().toImage(), before);
    EXPECT_TRUE(m_link->Sets().empty());
}

} // namespace
