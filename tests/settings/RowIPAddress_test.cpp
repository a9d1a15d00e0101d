// The network address row: when it shows, how the device's texts fill its
// byte buttons, the mode choice, the encoder hand-over and what
// "Apply & Reboot" writes and refuses.

#include "SettingsPageTest.h"

#include "settings/CRow_IPAddress.h"

#include "StdoutCapture.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CSettingsMessageBox.h"
#include "widgets/CSpinPushButton.h"

#include <QMessageBox>
#include <QTimer>

#include <deque>

namespace {

using Navigator::SettingsRows::CRow_IPAddress;
using quarna_test::CRecordingDeviceLink;
using quarna_test::SettingsPageTest;
using Bytes = std::vector<int>;

constexpr const char* kOneInterface =
    R"({"network":{"interfaces":[{"config":0,"address":"192.168.1.20","netmask":"255.255.255.0",)"
    R"("gateway":"192.168.1.1"}]}})";

// Answers the settings boxes as they open, in order, and keeps their texts.
// A box beyond the given answers is answered No.
class CBoxAnswerer {
public:
    explicit CBoxAnswerer(std::deque<QMessageBox::StandardButton> answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOpenBox(); });
        m_timer.start();
    }

    std::vector<QString> m_vecTexts;

private:
    void AnswerOpenBox()
    {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pBox = qobject_cast<QMessageBox*>(pWidget);
            if (!pBox || !pBox->isVisible() ||
                pBox->objectName() != QLatin1String(UI_Components::CSettingsMessageBox::kObjectName))
                continue;
            m_vecTexts.push_back(pBox->text());
            QMessageBox::StandardButton answer = QMessageBox::No;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            // Hidden at once: the next tick must not answer it twice.
            pBox->button(answer)->click();
            return;
        }
    }

    std::deque<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

class RowIPAddressTest : public SettingsPageTest {
protected:
    CRow_IPAddress* AddRow(int iInterface)
    {
        return static_cast<CRow_IPAddress*>(m_page->addRowIPAddress(
            iInterface, g_pDefs->GetGreyButtonStyleSheet(), g_pDefs->GetDarkButtonStyleSheet()));
    }

    // A page whose device has the given network tree, initialised.
    CRow_IPAddress* InitWith(const std::string& strTree, int iInterface = 0)
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(strTree));
        CRow_IPAddress* pRow = AddRow(iInterface);
        EXPECT_TRUE(m_page->Init());
        return pRow;
    }

    static Bytes Values(const CRow_IPAddress* pRow, CRow_IPAddress::Field field)
    {
        Bytes values;
        for (const UI_Components::CSpinPushButton* pButton : pRow->GetByteButtons(field))
            values.push_back(pButton->GetValue());
        return values;
    }

    static bool AllBytesEnabled(const CRow_IPAddress* pRow, bool bEnabled)
    {
        for (int iField = 0; iField < CRow_IPAddress::kFieldCount; ++iField) {
            for (const UI_Components::CSpinPushButton* pButton :
                 pRow->GetByteButtons(static_cast<CRow_IPAddress::Field>(iField))) {
                if (pButton->isEnabled() != bEnabled)
                    return false;
            }
        }
        return true;
    }

    // Applies with Yes to "Apply & Reboot?" and the given later answers;
    // answers the texts of the boxes that opened.
    static std::vector<QString> Apply(CRow_IPAddress* pRow, std::deque<QMessageBox::StandardButton> answers)
    {
        CBoxAnswerer answerer(std::move(answers));
        // As after an edit.
        pRow->GetApplyButton()->setEnabled(true);
        pRow->GetApplyButton()->click();
        return answerer.m_vecTexts;
    }
};

TEST_F(RowIPAddressTest, ARowShowsOnlyWhenTheDeviceHasItsInterface)
{
    CRow_IPAddress* pFirst = InitWith(kOneInterface, 0);
    // Added after Init: fed by the next configuration below.
    CRow_IPAddress* pSecond = AddRow(1);
    pSecond->onSet(*CRecordingDeviceLink::ParseDocument(std::string(R"({"path":"$","value":)") + kOneInterface + "}"));

    EXPECT_TRUE(pFirst->IsFilled());
    EXPECT_EQ(pFirst->height(), 408);
    EXPECT_EQ(m_page->height(), 408);
    EXPECT_EQ(Values(pFirst, CRow_IPAddress::kAddress), (Bytes{192, 168, 1, 20}));
    EXPECT_EQ(Values(pFirst, CRow_IPAddress::kNetmask), (Bytes{255, 255, 255, 0}));
    EXPECT_EQ(Values(pFirst, CRow_IPAddress::kGateway), (Bytes{192, 168, 1, 1}));
    EXPECT_FALSE(pFirst->GetApplyButton()->isEnabled()) << "showing the device's values edits nothing";

    EXPECT_FALSE(pSecond->IsFilled());
    EXPECT_EQ(pSecond->height(), 0);
    EXPECT_EQ(pSecond->GetModeChoice(), nullptr);
    EXPECT_TRUE(pSecond->GetByteButtons(CRow_IPAddress::kAddress).isEmpty());
    EXPECT_EQ(pSecond->GetApplyButton(), nullptr);
}

TEST_F(RowIPAddressTest, TreesWithoutAUsableInterfaceLeaveTheRowEmpty)
{
    struct Case {
        const char* pszChange;
        const char* pszPrinted;
    };
    const Case cases[] = {
        {R"({"path":"$","value":{"other":1}})", ""},
        {R"({"path":"$","value":{"network":[1]}})", "not an object [interfaces]"},
        {R"({"path":"$","value":{"network":{"interfaces":{"0":{}}}}})", ""},
        {R"({"path":"$","value":{"network":{"interfaces":[]}}})", ""},
        {R"({"path":"$.network.interfaces[0]","value":{"config":0}})", ""},
        {R"({"path":"$.network","value":{"interfaces":null}})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszChange);
        CRow_IPAddress* pRow = AddRow(0);
        quarna_test::StdoutCapture capture;
        pRow->onSet(*CRecordingDeviceLink::ParseDocument(c.pszChange));
        const std::string printed = capture.Text();
        EXPECT_NE(printed.find(c.pszPrinted), std::string::npos) << printed;
        EXPECT_FALSE(pRow->IsFilled());
        EXPECT_EQ(pRow->height(), 0);
        EXPECT_EQ(pRow->GetModeChoice(), nullptr);
    }
}

TEST_F(RowIPAddressTest, TheDeviceTextsFillTheModeAndTheBytesWithinTheirRanges)
{
    struct Case {
        const char* pszInterface;
        int iMode;
        Bytes address;
        Bytes netmask;
    };
    const Case cases[] = {
        // 2 is automatic as well; only 0 is manual.
        {R"({"config":2})", 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {R"({"config":1.0})", 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {R"({"config":0})", 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {R"({"config":3})", 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {R"({"config":"1"})", 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        // Without "config" the first choice, "Auto", stays.
        {R"({"address":"10.0.0.7"})", 1, {10, 0, 0, 7}, {0, 0, 0, 0}},
        // The first byte is at least 1 and at most 223, the last at most 254.
        {R"({"config":0,"address":"0.1.2.255"})", 0, {1, 1, 2, 254}, {0, 0, 0, 0}},
        {R"({"config":0,"address":"224.300.-4.9"})", 0, {223, 255, 0, 9}, {0, 0, 0, 0}},
        // Empty pieces are dropped, pieces past the fourth ignored.
        {R"({"config":0,"address":"..10..20.30.40.50","netmask":"255.255.0.0.255"})", 0, {10, 20, 30, 40},
         {255, 255, 0, 0}},
        // A piece that is no decimal number ends that field only.
        {R"({"config":0,"address":"172.16x.5.6","netmask":"255.255.255.0"})", 0, {172, 0, 0, 0},
         {255, 255, 255, 0}},
        {R"({"config":0,"address":"8. 8.8.8","netmask":"255.0x10.0.0"})", 0, {8, 0, 0, 0}, {255, 0, 0, 0}},
        {R"({"config":0,"address":"9.+9.99999999999.9"})", 0, {9, 9, 0, 0}, {0, 0, 0, 0}},
        {R"({"config":0,"address":5,"netmask":null})", 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszInterface);
        CRow_IPAddress* pRow = AddRow(0);
        pRow->onSet(*CRecordingDeviceLink::ParseDocument(
            std::string(R"({"path":"$.network","value":{"interfaces":[)") + c.pszInterface + "]}}"));
        ASSERT_TRUE(pRow->IsFilled());
        EXPECT_EQ(pRow->GetModeChoice()->GetItemValue(), c.iMode);
        EXPECT_TRUE(AllBytesEnabled(pRow, c.iMode == 0));
        EXPECT_EQ(Values(pRow, CRow_IPAddress::kAddress), c.address);
        EXPECT_EQ(Values(pRow, CRow_IPAddress::kNetmask), c.netmask);
        EXPECT_FALSE(pRow->GetApplyButton()->isEnabled());
    }
}

TEST_F(RowIPAddressTest, TheModeChoiceAndLaterChangesEnableApplyAndTheBytesFollowTheMode)
{
    CRow_IPAddress* pRow = InitWith(kOneInterface);
    UI_Components::CMultiChoiceWidget* pChoice = pRow->GetModeChoice();
    ASSERT_TRUE(AllBytesEnabled(pRow, true));

    pChoice->slotItemSelected(1);
    EXPECT_EQ(pChoice->GetItemValue(), 1);
    EXPECT_TRUE(AllBytesEnabled(pRow, false));
    EXPECT_EQ(Values(pRow, CRow_IPAddress::kAddress), (Bytes{192, 168, 1, 20})) << "kept while automatic";
    EXPECT_TRUE(pRow->GetApplyButton()->isEnabled());
    EXPECT_TRUE(m_link->Sets().empty()) << "nothing is written before Apply";

    pChoice->slotItemSelected(0);
    EXPECT_TRUE(AllBytesEnabled(pRow, true));

    // A later notification that changes a byte counts as an edit too.
    CRow_IPAddress* pOther = AddRow(0);
    pOther->onSet(*CRecordingDeviceLink::ParseDocument(std::string(R"({"path":"$","value":)") + kOneInterface + "}"));
    ASSERT_FALSE(pOther->GetApplyButton()->isEnabled());
    pOther->onSet(*CRecordingDeviceLink::ParseDocument(
        R"({"path":"$.network","value":{"interfaces":[{"address":"192.168.1.21"}]}})"));
    EXPECT_TRUE(pOther->GetApplyButton()->isEnabled());
}

TEST_F(RowIPAddressTest, ApplyWritesTheShownInterfaceAndThenReboots)
{
    CRow_IPAddress* pRow = InitWith(
        R"({"network":{"interfaces":[{"config":0},{"config":2,"address":"0.2.3.255","netmask":"255.255.255.0",)"
        R"("gateway":"10.0.0.1"}]}})",
        1);
    std::vector<std::string> sequence;
    QObject::connect(pRow, &CRow_IPAddress::signalSet,
                     [&sequence](QString qsPath, SharedJsonDocument) { sequence.push_back("set " + qsPath.toStdString()); });
    QObject::connect(pRow, &CRow_IPAddress::signalCommand,
                     [&sequence](QString qsCommand) { sequence.push_back("command " + qsCommand.toStdString()); });

    EXPECT_EQ(Apply(pRow, {QMessageBox::No}), std::vector<QString>{QStringLiteral("Apply & Reboot?")});
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_TRUE(m_link->Commands().empty());

    EXPECT_EQ(Apply(pRow, {QMessageBox::Yes}).size(), 1U);
    EXPECT_EQ(sequence, (std::vector<std::string>{"set $.network.interfaces[1]", "command reboot"}));
    // "config" 2 goes back as 1, the clamped bytes as shown.
    EXPECT_EQ(SetTexts(), std::vector<std::string>{
                              R"({"path":"$.network.interfaces[1]","value":{"config":1,"address":"1.2.3.254",)"
                              R"("netmask":"255.255.255.0","gateway":"10.0.0.1"}})"});
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"reboot"});
}

TEST_F(RowIPAddressTest, OnlyContiguousSubnetMasksAreApplied)
{
    struct Case {
        const char* pszMask;
        bool bValid;
    };
    const Case cases[] = {
        {"255.255.255.0", true},  {"0.0.0.0", true},          {"255.255.255.254", true}, {"128.0.0.0", true},
        {"255.0.255.0", false},   {"255.255.255.255", false}, {"0.0.0.255", false},      {"255.255.253.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszMask);
        m_link->ClearRecords();
        SetUp();
        CRow_IPAddress* pRow = InitWith(std::string(R"({"network":{"interfaces":[{"config":0,"address":"10.1.1.1",)") +
                                        R"("netmask":")" + c.pszMask + R"(","gateway":"10.1.1.2"}]}})");
        quarna_test::StdoutCapture capture;
        const std::vector<QString> texts = Apply(pRow, {QMessageBox::Yes});
        const std::string printed = capture.Text();
        if (c.bValid) {
            EXPECT_EQ(texts.size(), 1U);
            EXPECT_EQ(m_link->Sets().size(), 1U);
            EXPECT_EQ(m_link->Commands().size(), 1U);
        } else {
            EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Apply & Reboot?"),
                                                   QStringLiteral("Invalid subnet mask; it must has to be contiguous")}));
            EXPECT_NE(printed.find(std::string("Wrong subnet mask: ") + c.pszMask), std::string::npos) << printed;
            EXPECT_TRUE(m_link->Sets().empty());
            EXPECT_TRUE(m_link->Commands().empty());
            EXPECT_EQ(Values(pRow, CRow_IPAddress::kAddress), (Bytes{10, 1, 1, 1}));
        }
    }

    // Every prefix length but the full one is a valid mask.
    for (int iPrefix = 0; iPrefix <= 32; ++iPrefix) {
        const quint32 uMask = iPrefix == 0 ? 0U : ~0U << (32 - iPrefix);
        EXPECT_EQ(CRow_IPAddress::IsValidNetmask(uMask), iPrefix < 32) << iPrefix;
    }
}

TEST_F(RowIPAddressTest, AByteButtonHoldsTheEncoderWhileCheckedAndLeavingThePageReleasesIt)
{
    CRow_IPAddress* pRow = InitWith(kOneInterface);
    UI_Components::CSpinPushButton* pByte = pRow->GetByteButtons(CRow_IPAddress::kGateway)[3];
    const std::string keyNavigation = R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":4}})";
    const std::string release = R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":6}})";

    pByte->click();
    ASSERT_TRUE(pByte->isChecked());
    pByte->click();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{keyNavigation, release}));

    m_link->ClearRecords();
    pByte->click();
    m_page.reset();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{keyNavigation, release}));
}

} // namespace
