// The firmware-update overlay inside a main-window-sized parent: the state
// table, the progress text, the blinking warning, input blocking outside
// the overlay, and the reboot.

#include "shell/CFirmwareUpdateWidget.h"
#include "shell/CQuarnaMusic_Defs.h"

#include "CRecordingDeviceLink.h"
#include "LongDeviceData.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Navigator::CFirmwareUpdateWidget;
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

class FirmwareUpdate : public testing::Test {
protected:
    void SetUp() override
    {
        qApp->setStyleSheet(m_defs.GetStandardApplicationStyleSheet());
        m_window.resize(844, 652);
        m_pOutside = new QPushButton(QStringLiteral("elsewhere"), &m_window);
        m_pOutside->setGeometry(10, 10, 100, 40);
        m_window.show();
        m_pOverlay = new CFirmwareUpdateWidget(m_link, {}, &m_window);
        ASSERT_TRUE(m_pOverlay->Init());
        m_pOverlay->setGeometry(50, 160, 740, 200);
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    void Update(const std::string& state)
    {
        m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(
                                            R"({"path":"$._firmware_update.state","value":)" + state + "}"));
        QCoreApplication::sendPostedEvents();
    }
    QProgressBar& Bar() { return *m_pOverlay->GetProgressBar(); }
    QPushButton& Reboot() { return *m_pOverlay->GetRebootButton(); }

    Quarna_Defs::CQuarnaMusic_Defs m_defs;
    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    QWidget m_window;
    QPushButton* m_pOutside = nullptr;
    CFirmwareUpdateWidget* m_pOverlay = nullptr;
};

TEST_F(FirmwareUpdate, HiddenUntilAnUpdateIsReported)
{
    EXPECT_TRUE(m_pOverlay->isHidden());
    Update(R"({"state":0,"percent":0,"text":""})");
    EXPECT_TRUE(m_pOverlay->isHidden());
    Update(R"({"state":1,"percent":42,"text":"Writing"})");
    EXPECT_TRUE(m_pOverlay->isVisible());
    EXPECT_TRUE(m_pOverlay->IsBlinkTimerActive());
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(Bar().value(), 42);
    EXPECT_EQ(Bar().text(), QStringLiteral("Writing: 42%"));
    EXPECT_FALSE(m_pOverlay->IsWarningShown());

    // The text alone changes the bar's reading; a return to 0 keeps it up.
    Update(R"({"text":"Verifying"})");
    EXPECT_EQ(Bar().text(), QStringLiteral("Verifying: 42%"));
    Update(R"({"state":0})");
    EXPECT_TRUE(m_pOverlay->isVisible());
}

TEST_F(FirmwareUpdate, ALongProgressTextIsCutBeforeTheBarShowsIt)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        Update(R"({"state":1,"percent":7,"text":")" + name.text + R"("})");
        EXPECT_EQ(Bar().text(), name.qsShown + QStringLiteral(": 7%"));
        m_pOverlay->grab();
    }
}

TEST_F(FirmwareUpdate, StatesChooseTitleColourBarAndButton)
{
    // Styled when first shown.
    m_pOverlay->ensurePolished();
    const QColor titleColor = m_pOverlay->property("TitleColor").value<QColor>();
    ASSERT_TRUE(titleColor.isValid());
    struct Case {
        int nState;
        const char* pszTitle;
        QColor color;
        bool bBar;
        bool bButton;
        bool bWarning;
    };
    const Case cases[] = {
        {1, "Firmware update in progress...", titleColor, true, false, false},
        {2, "Firmware update in progress...", titleColor, true, false, true},
        {3, "Firmware update error!", QColor(Qt::red), false, false, false},
        {4, "Firmware update successful!", QColor(Qt::green), false, true, false},
        {7, "Firmware update error!", QColor(Qt::red), false, false, false},
        {5, "Firmware update error!", QColor(Qt::red), false, false, false},
    };
    for (const Case& c : cases) {
        Update(R"({"state":)" + std::to_string(c.nState) + "}");
        EXPECT_EQ(m_pOverlay->TitleText(), QString::fromLatin1(c.pszTitle)) << c.nState;
        EXPECT_EQ(m_pOverlay->CurrentTitleColor(), c.color) << c.nState;
        EXPECT_EQ(Bar().isVisible(), c.bBar) << c.nState;
        EXPECT_EQ(Reboot().isVisible(), c.bButton) << c.nState;
        EXPECT_EQ(m_pOverlay->IsWarningShown(), c.bWarning) << c.nState;
    }
    EXPECT_EQ(m_pOverlay->CurrentTextColor(), QColor(Qt::red));
}

TEST_F(FirmwareUpdate, TheWarningBlinksRedAndWhite)
{
    Update(R"({"state":2,"percent":80,"text":"Flashing"})");
    ASSERT_TRUE(m_pOverlay->IsWarningShown());
    QColor colours[4];
    for (QColor& colour : colours) {
        QMetaObject::invokeMethod(m_pOverlay, "slotTimeout");
        colour = m_pOverlay->WarningColor();
    }
    EXPECT_EQ(colours[0], QColor(Qt::red));
    EXPECT_EQ(colours[1], QColor(Qt::white));
    EXPECT_EQ(colours[2], QColor(Qt::red));
    EXPECT_EQ(colours[3], QColor(Qt::white));
    EXPECT_FALSE(quarna_test::SaveShot(m_pOverlay, QStringLiteral("firmware_update_state2")).isEmpty());
}

TEST_F(FirmwareUpdate, MalformedDocumentsAreIgnored)
{
    Update(R"({"state":1,"percent":42,"text":"Writing"})");
    quarna_test::StdoutCapture capture;
    for (const char* pszState : {R"({"state":"2","percent":"50","text":7})", R"({"state":{},"percent":[]})", "[1]",
                                 "null", R"("state")"})
        Update(pszState);
    m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(R"({"path":"$","value":{"_firmware_update":7}})"));
    m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(R"({"path":5,"value":{}})"));
    QCoreApplication::sendPostedEvents();
    capture.Text();
    EXPECT_EQ(m_pOverlay->State(), 1);
    EXPECT_EQ(Bar().text(), QStringLiteral("Writing: 42%"));
}

TEST_F(FirmwareUpdate, PressesOutsideAreSwallowedWhileShown)
{
    QSignalSpy outside(m_pOutside, &QPushButton::clicked);
    QTest::mouseClick(m_pOutside, Qt::LeftButton);
    EXPECT_EQ(outside.count(), 1) << "nothing blocked while hidden";

    Update(R"({"state":4,"percent":100,"text":"Done"})");
    QTest::mouseClick(m_pOutside, Qt::LeftButton);
    EXPECT_EQ(outside.count(), 1);
    EXPECT_FALSE(quarna_test::SaveShot(m_pOverlay, QStringLiteral("firmware_update_state4")).isEmpty());

    // The Reboot button inside works.
    QTest::mouseClick(&Reboot(), Qt::LeftButton);
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"reboot"});
    EXPECT_FALSE(Reboot().isVisible());
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(Bar().value(), 10);
    EXPECT_EQ(Bar().text(), QStringLiteral("Rebooting: 10%"));

    // Rebooting: deaf to further states.
    Update(R"({"state":3,"percent":0,"text":"late"})");
    EXPECT_EQ(m_pOverlay->State(), 4);
    EXPECT_EQ(Bar().text(), QStringLiteral("Rebooting: 10%"));

    m_pOverlay->hide();
    QTest::mouseClick(m_pOutside, Qt::LeftButton);
    EXPECT_EQ(outside.count(), 2);
}

} // namespace
