// The date and time row: what the spins show in the chosen zone, what a
// release sends to the device's clock, and which edits never reach it.

#include "SettingsPageTest.h"

#include "Shots.h"
#include "StdoutCapture.h"
#include "settings/CRow_DateTime.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CSpinPushButton.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

using Navigator::SettingsRows::CRow_DateTime;
using quarna_test::CRecordingDeviceLink;
using quarna_test::SettingsPageTest;
using UI_Components::CSpinPushButton;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

const char* const kDateTimeRotary = "$._oem_ui_process_engine.rotary_button";

// Stored zone indexes depend on the platform's zone list: tests name zones.
int ZoneIndex(const char* pszId)
{
    const int iIndex = CRow_DateTime::ZoneIds().indexOf(QByteArray(pszId));
    EXPECT_GE(iIndex, 0) << pszId << " missing from the time-zone data";
    return iIndex;
}

std::string DateTimeModeWrite(int iMode)
{
    return std::string(R"({"path":")") + kDateTimeRotary + R"(","value":{"mode":)" + std::to_string(iMode) + "}}";
}

std::string ZoneWrite(int iIndex)
{
    return std::string(R"({"path":")") + CRow_DateTime::kUserInterfacePath + R"(","value":{"timezone":)" +
           std::to_string(iIndex) + "}}";
}

std::string ZoneTree(const std::string& value)
{
    return R"({"_oem_ui_process_engine":{"quarna_settings":{"user_interface":{"timezone":)" + value + "}}}}";
}

void PressKey(CSpinPushButton* pSpin, Qt::Key key, int nTimes = 1)
{
    for (int i = 0; i < nTimes; ++i) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(pSpin, &event);
    }
}

void FocusOut(CSpinPushButton* pSpin)
{
    QFocusEvent event(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(pSpin, &event);
}

class RowDateTimeTest : public SettingsPageTest {
protected:
    // Opens the page on that device tree with the computer's clock at the
    // given UTC moment.
    CRow_DateTime* Open(const std::string& tree, const QDateTime& now)
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(tree));
        auto* pRow = static_cast<CRow_DateTime*>(m_page->addRowDateTime(g_pDefs->GetGreyButtonStyleSheet()));
        EXPECT_TRUE(m_page->Init());
        pRow->SetClock([now] { return now; });
        pRow->slotTimeout();
        return pRow;
    }

    void Notify(std::string_view change)
    {
        m_link->Emit(&Link::signalSet, SharedConstJsonDocument(CRecordingDeviceLink::ParseDocument(change)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    static std::vector<int> Values(const QVector<CSpinPushButton*>& spins)
    {
        std::vector<int> values;
        for (const CSpinPushButton* pSpin : spins)
            values.push_back(pSpin->GetValue());
        return values;
    }
};

const QDateTime kNoon(QDate(2026, 12, 14), QTime(12, 0, 0), Qt::UTC);

TEST_F(RowDateTimeTest, AnEditInAZoneAheadOfUtcSendsTheUtcMoment)
{
    // West Africa Time: one hour ahead of UTC, all year.
    CRow_DateTime* pRow = Open(ZoneTree(std::to_string(ZoneIndex("Africa/Lagos"))), kNoon);
    EXPECT_EQ(pRow->GetZone().id(), QByteArray("Africa/Lagos"));
    EXPECT_EQ(pRow->GetZoneSelector()->GetItemValue(), ZoneIndex("Africa/Lagos"));
    EXPECT_EQ(Values(pRow->GetTimeSpins()), (std::vector<int>{13, 0, 0}));
    EXPECT_EQ(Values(pRow->GetDateSpins()), (std::vector<int>{14, 12, 2026}));
    EXPECT_EQ(pRow->height(), 214);
    EXPECT_EQ(pRow->GetZoneSelector()->geometry(), QRect(440, 10, 340, 48));
    EXPECT_EQ(pRow->GetTimeSpins()[2]->geometry(), QRect(680, 146, 100, 48));
    quarna_test::SaveShot(pRow, QStringLiteral("settings_row_datetime"));

    CSpinPushButton* pHours = pRow->GetTimeSpins()[0];
    pHours->click();
    EXPECT_FALSE(pRow->IsRefreshing());
    PressKey(pHours, Qt::Key_Up);
    EXPECT_TRUE(m_link->Commands().empty()) << "nothing is sent while the spin is checked";
    pHours->click();
    EXPECT_TRUE(pRow->IsRefreshing());
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"set_date 2026.12.14-13:00:00"});
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{DateTimeModeWrite(4), DateTimeModeWrite(6)}));

    // Leaving the page in the middle of an edit hands the encoder back.
    pRow->GetDateSpins()[2]->click();
    m_link->ClearRecords();
    m_page.reset();
    EXPECT_EQ(SetTexts(), std::vector<std::string>{DateTimeModeWrite(6)});
}

TEST_F(RowDateTimeTest, WithoutAZoneTheSpinsAreUtcAndTheDayFollowsTheEditedMonth)
{
    CRow_DateTime* pRow = Open(R"({"net":{}})", QDateTime(QDate(2027, 1, 31), QTime(23, 59, 58), Qt::UTC));
    EXPECT_FALSE(pRow->GetZone().isValid());
    EXPECT_EQ(Values(pRow->GetTimeSpins()), (std::vector<int>{23, 59, 58}));

    // 31 January stepped to February: the day follows to the 28th.
    CSpinPushButton* pMonth = pRow->GetDateSpins()[1];
    pMonth->click();
    PressKey(pMonth, Qt::Key_Up);
    EXPECT_EQ(pRow->GetDateSpins()[0]->GetMax(), 28);
    EXPECT_EQ(pRow->GetDateSpins()[0]->GetValue(), 28);
    pMonth->click();
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"set_date 2027.02.28-23:59:58"});

    // The refresh bounds the day by the shown month before setting it.
    pRow->SetClock([] { return QDateTime(QDate(2028, 2, 29), QTime(0, 0, 0), Qt::UTC); });
    pRow->slotTimeout();
    EXPECT_EQ(Values(pRow->GetDateSpins()), (std::vector<int>{29, 2, 2028}));
    pRow->SetClock([] { return QDateTime(QDate(2028, 3, 31), QTime(0, 0, 0), Qt::UTC); });
    pRow->slotTimeout();
    EXPECT_EQ(Values(pRow->GetDateSpins()), (std::vector<int>{31, 3, 2028}));
}

TEST_F(RowDateTimeTest, AMomentThatDoesNotExistIsTracedAndNotSent)
{
    // 01:30 in Berlin on the night the clocks go from 02:00 to 03:00.
    CRow_DateTime* pRow = Open(ZoneTree(std::to_string(ZoneIndex("Europe/Berlin"))),
                               QDateTime(QDate(2026, 3, 29), QTime(0, 30, 0), Qt::UTC));
    ASSERT_EQ(Values(pRow->GetTimeSpins()), (std::vector<int>{1, 30, 0}));
    CSpinPushButton* pHours = pRow->GetTimeSpins()[0];
    pHours->click();
    PressKey(pHours, Qt::Key_Up);
    quarna_test::StdoutCapture capture;
    pHours->click();
    const std::string text = capture.Text();
    EXPECT_TRUE(m_link->Commands().empty());
    EXPECT_NE(text.find("clock not set"), std::string::npos) << text;
    EXPECT_EQ(SetTexts().back(), DateTimeModeWrite(6)) << "the encoder is handed back all the same";

    // One more hour exists again: 03:30 CEST is 01:30 UTC.
    pHours->click();
    PressKey(pHours, Qt::Key_Up);
    pHours->click();
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"set_date 2026.03.29-01:30:00"});
}

TEST_F(RowDateTimeTest, AFocusLossEndsAnEditButSendsNothingWithoutOne)
{
    CRow_DateTime* pRow = Open(R"({"net":{}})", kNoon);
    CSpinPushButton* pMinutes = pRow->GetTimeSpins()[1];
    FocusOut(pMinutes);
    EXPECT_TRUE(m_link->Commands().empty()) << "a spin that was never checked";

    pMinutes->click();
    PressKey(pMinutes, Qt::Key_Up, 2);
    FocusOut(pMinutes);
    EXPECT_FALSE(pMinutes->isChecked());
    EXPECT_TRUE(pRow->IsRefreshing());
    FocusOut(pMinutes);
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"set_date 2026.12.14-12:02:00"});
}

TEST_F(RowDateTimeTest, TheZoneChangesOnTheEchoAndIgnoresIndexesThatNameNoZone)
{
    const int iBerlin = ZoneIndex("Europe/Berlin");
    const int iTokyo = ZoneIndex("Asia/Tokyo");
    CRow_DateTime* pRow = Open(ZoneTree(std::to_string(iBerlin)), kNoon);

    pRow->slotTimeZoneItemSelected(0, iTokyo);
    EXPECT_EQ(SetTexts(), std::vector<std::string>{ZoneWrite(iTokyo)});
    EXPECT_EQ(pRow->GetZoneSelector()->GetItemValue(), iTokyo);
    EXPECT_EQ(pRow->GetZone().id(), QByteArray("Europe/Berlin"));

    const std::string path = std::string(R"({"path":")") + CRow_DateTime::kUserInterfacePath + R"(","value":)";
    Notify(path + R"({"timezone":)" + std::to_string(iTokyo) + "}}");
    EXPECT_EQ(pRow->GetZone().id(), QByteArray("Asia/Tokyo"));
    pRow->slotTimeout();
    EXPECT_EQ(pRow->GetTimeSpins()[0]->GetValue(), 21);

    const int nZones = static_cast<int>(CRow_DateTime::ZoneIds().size());
    for (const std::string& value :
         {std::to_string(nZones), std::string("-1"), std::string(R"("Asia/Tokyo")"), std::string("1.5e10")}) {
        SCOPED_TRACE(value);
        Notify(path + R"({"timezone":)" + value + "}}");
        EXPECT_EQ(pRow->GetZone().id(), QByteArray("Asia/Tokyo"));
    }
    quarna_test::StdoutCapture capture;
    Notify(path + "[1]}");
    EXPECT_NE(capture.Text().find("not an object [timezone]"), std::string::npos);
    EXPECT_EQ(pRow->GetZone().id(), QByteArray("Asia/Tokyo"));
}

} // namespace
