// The mixer gain row: the 8 x 8 grid refreshed whole through "!others" or
// node by node, the gain texts, what a turned spin writes and how the
// encoder is handed over and back.

#include "SettingsPageTest.h"

#include "settings/CRow_Mixer.h"

#include "StdoutCapture.h"
#include "widgets/CSpinPushButton.h"

#include <QTest>

#include <stdexcept>

namespace {

using Navigator::SettingsRows::CRow_Mixer;
using quarna_test::CRecordingDeviceLink;
using quarna_test::SettingsPageTest;
using Grid = std::vector<int>;

constexpr const char* kNodesPath = "$._modules[?(@.id==50)][0].nodes!";

class RowMixerTest : public SettingsPageTest {
protected:
    void SetUp() override
    {
        SettingsPageTest::SetUp();
        m_pRow = new CRow_Mixer(g_pDefs->GetGreyButtonStyleSheet(), 50, m_page.get());
        ASSERT_EQ(m_page->addRow(m_pRow), m_pRow);
        ASSERT_TRUE(m_page->Init());
    }

    // The notification {"path": path, "value": value}, handed to the row.
    void Feed(const std::string& strValue, const std::string& strPath = kNodesPath)
    {
        m_pRow->onSet(*Change(strValue, strPath));
    }

    static SharedJsonDocument Change(const std::string& strValue, const std::string& strPath = kNodesPath)
    {
        return CRecordingDeviceLink::ParseDocument(R"({"path":")" + strPath + R"(","value":)" + strValue + "}");
    }

    // The gains by input + 8 * output.
    Grid Gains() const
    {
        Grid gains;
        for (int iOutput = 0; iOutput < CRow_Mixer::kSize; ++iOutput) {
            for (int iInput = 0; iInput < CRow_Mixer::kSize; ++iInput)
                gains.push_back(m_pRow->GetSpin(iInput, iOutput)->GetValue());
        }
        return gains;
    }

    static Grid Filled(int iGain, std::initializer_list<std::tuple<int, int, int>> cells = {})
    {
        Grid gains(CRow_Mixer::kSize * CRow_Mixer::kSize, iGain);
        for (const auto& [iInput, iOutput, iCellGain] : cells)
            gains[static_cast<std::size_t>(iInput + CRow_Mixer::kSize * iOutput)] = iCellGain;
        return gains;
    }

    CRow_Mixer* m_pRow = nullptr;
};

TEST_F(RowMixerTest, AFullRefreshSetsTheListedNodesAndTheOthersWithoutWritingBack)
{
    EXPECT_EQ(Gains(), Filled(-1445));
    EXPECT_EQ(m_pRow->height(), 612);

    struct Case {
        const char* pszNodes;
        Grid gains;
    };
    const Case cases[] = {
        {R"({"!others":"-100"})", Filled(-100)},
        {R"({"N0_0":"0","!others":"-1445"})", Filled(-1445, {{0, 0, 0}})},
        // The "i" is dropped; values beyond the range are clamped; a node
        // that is not a text takes the others' gain.
        {R"({"!others":"i-30","N3_1":"i-120","N7_7":"999","N2_0":7,"N1_0":"-5000"})",
         Filled(-30, {{3, 1, -120}, {7, 7, 240}, {1, 0, -1445}})},
        // Without a readable default the unlisted nodes keep their gains.
        {R"({"N4_4":"-200","!others":12})", Filled(-30, {{3, 1, -120}, {7, 7, 240}, {1, 0, -1445}, {4, 4, -200}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszNodes);
        Feed(c.pszNodes);
        EXPECT_EQ(Gains(), c.gains);
    }
    EXPECT_TRUE(m_link->Sets().empty());

    // The user's spin is refreshed too.
    m_pRow->GetSpin(5, 5)->setChecked(true);
    Feed(R"({"!others":"-60"})");
    EXPECT_EQ(Gains(), Filled(-60));
}

TEST_F(RowMixerTest, APartialRefreshTakesNodeNamesWithinTheGridAndStopsAtTheUsersSpin)
{
    Feed(R"({"N1_2":"-10","N8_0":"-20","N1_8":"-30","nodes":"-40","N1_2x":"-50","N01_3":"-60","N_1":"-70",)"
         R"("N2_2":5,"N4_5":"i15"})");
    EXPECT_EQ(Gains(), Filled(-1445, {{1, 2, -10}, {1, 3, -60}, {4, 5, 15}}));

    // Only changes at the row's own path reach the spins.
    const std::pair<const char*, const char*> others[] = {
        {"$._modules[?(@.id==50)][0]", R"({"nodes":{"N0_0":"0"}})"},
        {"$", R"({"_modules":[{"id":50,"nodes":{"N0_0":"0","!others":"0"}}]})"},
        {"$._modules[?(@.id==51)][0].nodes!", R"({"N0_0":"0"})"},
    };
    for (const auto& [pszPath, pszValue] : others)
        Feed(pszValue, pszPath);
    EXPECT_EQ(Gains(), Filled(-1445, {{1, 2, -10}, {1, 3, -60}, {4, 5, 15}}));

    // A checked spin listed first holds back the whole notification; listed
    // last, it holds back only itself.
    m_pRow->GetSpin(0, 0)->setChecked(true);
    Feed(R"({"N0_0":"-100","N6_6":"-100"})");
    EXPECT_EQ(m_pRow->GetSpin(6, 6)->GetValue(), -1445);
    Feed(R"({"N6_6":"-100","N0_0":"-100"})");
    EXPECT_EQ(m_pRow->GetSpin(6, 6)->GetValue(), -100);
    EXPECT_EQ(m_pRow->GetSpin(0, 0)->GetValue(), -1445);

    quarna_test::StdoutCapture capture;
    Feed(R"([{"N0_0":"0"}])");
    EXPECT_NE(capture.Text().find("not an object [!others]"), std::string::npos);
    EXPECT_TRUE(m_link->Sets().empty());
}

TEST_F(RowMixerTest, GainTextsReadLikeStoiAndThrowWithItsMessages)
{
    struct Case {
        const char* pszText;
        int iGain;
        bool bFlag;
        const char* pszError;
    };
    const Case cases[] = {
        {"-60", -60, false, nullptr},       {"i-120", -120, true, nullptr},   {"-1445dB", -1445, false, nullptr},
        {" \t+24", 24, false, nullptr},     {"i 7", 7, true, nullptr},        {"2147483647", 2147483647, false, nullptr},
        {"", 0, false, "invalid stoi argument"},   {"i", 0, false, "invalid stoi argument"},
        {"ii5", 0, false, "invalid stoi argument"}, {"+-5", 0, false, "invalid stoi argument"},
        {"dB", 0, false, "invalid stoi argument"},  {"-", 0, false, "invalid stoi argument"},
        {"2147483648", 0, false, "stoi argument out of range"},
        {"i-99999999999", 0, false, "stoi argument out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        if (!c.pszError) {
            const CRow_Mixer::GainText gain = CRow_Mixer::ParseGainText(c.pszText);
            EXPECT_EQ(gain.iGain, c.iGain);
            EXPECT_EQ(gain.bFlag, c.bFlag);
            continue;
        }
        try {
            CRow_Mixer::ParseGainText(c.pszText);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), c.pszError);
            EXPECT_EQ(dynamic_cast<const std::out_of_range*>(&error) != nullptr,
                      std::string(c.pszError) == "stoi argument out of range");
        }
    }
    EXPECT_EQ(CRow_Mixer::FormatGainText(-60, false), "-60");
    EXPECT_EQ(CRow_Mixer::FormatGainText(-60, true), "i-60");
}

TEST_F(RowMixerTest, UnreadableTextsEndTheRefreshAndThePageCatchesTheError)
{
    struct Case {
        const char* pszNodes;
        Grid gains;
    };
    const Case cases[] = {
        {R"({"N0_0":"-10","N1_0":"x","N2_0":"-30"})", Filled(-1445, {{0, 0, -10}})},
        {R"({"N3_0":"-10","N99999999999_0":"0","N4_0":"-30"})", Filled(-1445, {{0, 0, -10}, {3, 0, -10}})},
        {R"({"N5_0":"-10","!others":"zz"})", Filled(-1445, {{0, 0, -10}, {3, 0, -10}})},
        // The full refresh goes input by input: the first input is done when
        // the second one's text fails.
        {R"({"N0_1":"-5","N1_0":"bad","!others":"-50"})",
         Filled(-1445, {{0, 0, -50}, {0, 1, -5}, {0, 2, -50}, {0, 3, -50}, {0, 4, -50}, {0, 5, -50}, {0, 6, -50},
                        {0, 7, -50}, {3, 0, -10}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszNodes);
        quarna_test::StdoutCapture capture;
        m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                     SharedConstJsonDocument(Change(c.pszNodes)));
        QCoreApplication::processEvents();
        const std::string printed = capture.Text();
        EXPECT_NE(printed.find("CWidgetBase::slotSet: exception when calling onSet()"), std::string::npos) << printed;
        EXPECT_EQ(Gains(), c.gains);
    }
}

TEST_F(RowMixerTest, ATurnedSpinWritesItsNodeAndHoldsTheEncoderWhileChecked)
{
    const std::string keyNavigation = R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":4}})";
    const std::string release = R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":6}})";
    Feed(R"({"N2_5":"-55"})");
    UI_Components::CSpinPushButton* pSpin = m_pRow->GetSpin(2, 5);
    ASSERT_EQ(pSpin->GetValue(), -55);

    pSpin->click();
    ASSERT_TRUE(pSpin->isChecked());
    QTest::keyClick(pSpin, Qt::Key_Down);
    EXPECT_EQ(pSpin->GetValue(), -60);
    pSpin->click();
    EXPECT_EQ(SetTexts(),
              (std::vector<std::string>{keyNavigation,
                                        R"({"path":"$._modules[?(@.id==50)][0].nodes!","value":{"N2_5":"-60"}})",
                                        release}));

    m_link->ClearRecords();
    m_pRow->GetSpin(7, 0)->click();
    m_page.reset();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{keyNavigation, release}));
}

} // namespace
