// The channel delay row: what the device's microseconds look like in
// samples, which touches write, and how the row copes with partial or
// malformed module documents.

#include "SettingsPageTest.h"

#include "Shots.h"
#include "settings/CRow_Delay.h"
#include "widgets/CSpinPushButton.h"

#include <QKeyEvent>

#include <climits>

namespace {

using Navigator::SettingsRows::CRow_Delay;
using quarna_test::CRecordingDeviceLink;
using quarna_test::SettingsPageTest;
using UI_Components::CSpinPushButton;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

const char* const kModule = "$._modules[?(@.id==11)][0]";
const char* const kRotary = "$._oem_ui_process_engine.rotary_button";

void Key(CSpinPushButton* pSpin, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(pSpin, &event);
}

std::string DelayWrite(int iChannel, int iMicroseconds)
{
    return std::string(R"({"path":")") + kModule + ".channels[" + std::to_string(iChannel) +
           R"(]","value":{"delay":)" + std::to_string(iMicroseconds) + "}}";
}

// The module's channels as the device publishes them, with channel 3's delay
// and nothing for the channels before it.
std::string ChannelThree(int iMicroseconds)
{
    return std::string(R"({"path":")") + kModule + R"(","value":{"channels":[{},{},{},{"delay":)" +
           std::to_string(iMicroseconds) + "}]}}";
}

std::string ModeWrite(int iMode)
{
    return std::string(R"({"path":")") + kRotary + R"(","value":{"mode":)" + std::to_string(iMode) + "}}";
}

class RowDelayTest : public SettingsPageTest {
protected:
    // Opens the page on that device tree with a delay row for module 11.
    CRow_Delay* Open(std::string_view tree)
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(tree));
        auto* pRow = new CRow_Delay(g_pDefs->GetGreyButtonStyleSheet(), 11, m_page.get());
        EXPECT_EQ(m_page->addRow(pRow), pRow);
        EXPECT_TRUE(m_page->Init());
        return pRow;
    }

    // A change notification from the device, delivered as the link does.
    void Notify(std::string_view change)
    {
        m_link->Emit(&Link::signalSet, SharedConstJsonDocument(CRecordingDeviceLink::ParseDocument(change)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    static std::vector<int> Values(const CRow_Delay* pRow, int n)
    {
        std::vector<int> values;
        for (int i = 0; i < n; ++i)
            values.push_back(pRow->GetSpins()[i]->GetValue());
        return values;
    }
};

constexpr std::string_view kTree =
    R"({"ios":[{"configuration":{"sampleRate":48000}}],)"
    R"("_modules":[{"id":3,"channels":[{"delay":999}]},)"
    R"({"id":11,"capabilities":{"delay_min":0,"delay_max":10000},)"
    R"("channels":[{"delay":100},{"delay":0},{"delay":20000},{"delay":10000}]}]})";

TEST(RowDelayConversion, RoundsHalfUpAndStaysInRange)
{
    struct Case {
        int iMicroseconds;
        int iRate;
        int iSamples;
    };
    for (const Case& c : {Case{100, 48000, 5}, Case{10000, 48000, 480}, Case{10000, 96000, 960}, Case{0, 48000, 0},
                          Case{11, 48000, 1}, Case{100, 0, 0}, Case{100, -48000, 0}})
        EXPECT_EQ(CRow_Delay::SamplesFromMicroseconds(c.iMicroseconds, c.iRate), c.iSamples)
            << c.iMicroseconds << " us at " << c.iRate;
    EXPECT_EQ(CRow_Delay::MicrosecondsFromSamples(5, 48000), 104);
    EXPECT_EQ(CRow_Delay::MicrosecondsFromSamples(480, 48000), 10000);
    EXPECT_EQ(CRow_Delay::MicrosecondsFromSamples(5, 0), 0);
    EXPECT_EQ(CRow_Delay::MicrosecondsFromSamples(INT_MAX, 1), INT_MAX) << "bounded, not wrapped";
}

TEST_F(RowDelayTest, OpeningShowsSamplesAndWritesNothingOnlyUserStepsWrite)
{
    CRow_Delay* pRow = Open(kTree);
    ASSERT_EQ(pRow->GetSpins().size(), 32);
    EXPECT_TRUE(pRow->AreLimitsLoaded());
    for (const CSpinPushButton* pSpin : pRow->GetSpins()) {
        EXPECT_EQ(pSpin->GetMin(), 0);
        EXPECT_EQ(pSpin->GetMax(), 480);
    }
    // 20000 us lies past the device's maximum: it shows bounded and is not
    // written back bounded.
    EXPECT_EQ(Values(pRow, 5), (std::vector<int>{5, 0, 480, 480, 0}));
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_EQ(pRow->height(), 340);
    EXPECT_EQ(pRow->GetSpins()[0]->geometry(), QRect(80, 68, 70, 52));
    EXPECT_EQ(pRow->GetSpins()[31]->geometry(), QRect(710, 272, 70, 52));
    quarna_test::SaveShot(pRow, QStringLiteral("settings_row_delay"));

    // Touch, two steps, release: mode 4, two writes, mode 6.
    CSpinPushButton* pSpin = pRow->GetSpins()[0];
    pSpin->click();
    Key(pSpin, Qt::Key_Up);
    Key(pSpin, Qt::Key_Down);
    Key(pSpin, Qt::Key_Down);
    pSpin->click();
    Key(pSpin, Qt::Key_Up);
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{ModeWrite(4), DelayWrite(0, 125), DelayWrite(0, 104),
                                                     DelayWrite(0, 83), ModeWrite(6)}));

    // Echoes and other device changes only show.
    m_link->ClearRecords();
    Notify(std::string(R"({"path":")") + kModule + R"(.channels[0]","value":{"delay":125}})");
    Notify(std::string(R"({"path":")") + kModule + R"(","value":{"channels":[{"delay":10},{"delay":250}]}})");
    EXPECT_EQ(Values(pRow, 3), (std::vector<int>{0, 12, 480}));
    EXPECT_TRUE(m_link->Sets().empty());
}

TEST_F(RowDelayTest, LimitsFollowTheSampleRateAndStepsWriteAtIt)
{
    CRow_Delay* pRow = Open(kTree);
    CSpinPushButton* pSpin = pRow->GetSpins()[3];
    // A delay that arrives before the new rate is shown again at it.
    Notify(ChannelThree(8000));
    EXPECT_EQ(pSpin->GetValue(), 384);
    Notify(R"({"path":"$.ios[0].configuration","value":{"sampleRate":96000}})");
    EXPECT_EQ(pRow->GetSampleRate(), 96000);
    EXPECT_EQ(pSpin->GetMin(), 0);
    EXPECT_EQ(pSpin->GetMax(), 960);
    EXPECT_EQ(pSpin->GetValue(), 768);
    EXPECT_EQ(pRow->GetSpins()[0]->GetValue(), 10) << "the device's 100 us at the new rate";
    // A delay that arrives with the new rate shows at it, within its limits.
    Notify(R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":44100}}],"_modules":[{"id":11,)"
           R"("channels":[{"delay":100},{"delay":0},{"delay":20000},{"delay":9000}]}]}})");
    EXPECT_EQ(pSpin->GetMax(), 441);
    EXPECT_EQ(pSpin->GetValue(), 397);
    Notify(R"({"path":"$.ios[0].configuration","value":{"sampleRate":96000}})");
    Notify(ChannelThree(8000));

    m_link->ClearRecords();
    pSpin->click();
    Key(pSpin, Qt::Key_Down);
    EXPECT_EQ(pSpin->GetValue(), 767);
    // What was written is what a new rate shows.
    Notify(R"({"path":"$.ios[0]","value":{"configuration":{"sampleRate":48000}}})");
    EXPECT_EQ(pSpin->GetValue(), 384) << "7990 us";
    // At 24 kHz the maximum is 240 samples: a step up from there stays.
    Notify(R"({"path":"$.ios[0]","value":{"configuration":{"sampleRate":24000}}})");
    Notify(ChannelThree(10000));
    EXPECT_EQ(pSpin->GetMax(), 240);
    ASSERT_EQ(pSpin->GetValue(), 240);
    Key(pSpin, Qt::Key_Up);
    EXPECT_EQ(pSpin->GetValue(), 240);
    Key(pSpin, Qt::Key_Down);
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{ModeWrite(4), DelayWrite(3, 7990), DelayWrite(3, 9958)}));

    // Leaving the page with the spin still checked hands the encoder back.
    m_link->ClearRecords();
    m_page.reset();
    EXPECT_EQ(SetTexts(), std::vector<std::string>{ModeWrite(6)});
}

TEST_F(RowDelayTest, AStepPastTheDeviceRangeIsNotWritten)
{
    // 11 us is one sample at 48 kHz, and one sample is 21 us.
    CRow_Delay* pRow = Open(R"({"ios":[{"configuration":{"sampleRate":48000}}],)"
                            R"("_modules":[{"id":11,"capabilities":{"delay_min":0,"delay_max":11},)"
                            R"("channels":[{"delay":0}]}]})");
    CSpinPushButton* pSpin = pRow->GetSpins()[0];
    ASSERT_EQ(pSpin->GetMax(), 1);
    m_link->ClearRecords();
    pSpin->click();
    Key(pSpin, Qt::Key_Up);
    EXPECT_EQ(pSpin->GetValue(), 0) << "shows the device's value again";
    EXPECT_EQ(SetTexts(), std::vector<std::string>{ModeWrite(4)});
}

TEST_F(RowDelayTest, IncompleteOrMalformedModulesShowWhatTheyCanAndWriteNothing)
{
    struct Case {
        const char* pszName;
        const char* pszTree;
        std::vector<int> values; // spins 0 to 3
        bool bLimits;
    };
    const Case cases[] = {
        {"no capabilities", R"({"_modules":[{"id":11,"channels":[{"delay":100}]}]})", {0, 0, 0, 0}, false},
        {"capabilities without a maximum",
         R"({"_modules":[{"id":11,"capabilities":{"delay_min":0},"channels":[{"delay":100}]}]})", {0, 0, 0, 0}, false},
        {"no sample rate yet",
         R"({"ios":[{"configuration":{"sampleRate":null}}],"_modules":[{"id":11,)"
         R"("capabilities":{"delay_min":0,"delay_max":10000},"channels":[{"delay":100}]}]})",
         {0, 0, 0, 0}, false},
        {"configuration and capabilities of other kinds",
         R"({"ios":[{"configuration":[48000]}],"_modules":[{"id":11,"capabilities":[0,10000],)"
         R"("channels":[{"delay":100}]}]})",
         {0, 0, 0, 0}, false},
        {"channels that are no objects",
         R"({"_modules":[{"id":11,"capabilities":{"delay_min":0,"delay_max":10000},)"
         R"("channels":[7,"x",{"delay":100},null,{"gain":3}]}]})",
         {0, 0, 5, 0}, true},
        {"channels that are no array",
         R"({"_modules":[{"id":11,"capabilities":{"delay_min":0,"delay_max":10000},"channels":{"delay":100}}]})",
         {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetUp();
        m_link->ClearRecords();
        CRow_Delay* pRow = Open(c.pszTree);
        EXPECT_EQ(Values(pRow, 4), c.values);
        EXPECT_EQ(pRow->AreLimitsLoaded(), c.bLimits);
        CSpinPushButton* pSpin = pRow->GetSpins()[0];
        pSpin->click();
        Key(pSpin, Qt::Key_Up);
        pSpin->click();
        const std::vector<std::string> expected =
            c.bLimits ? std::vector<std::string>{ModeWrite(4), DelayWrite(0, 21), ModeWrite(6)}
                      : std::vector<std::string>{ModeWrite(4), ModeWrite(6)};
        EXPECT_EQ(SetTexts(), expected);
    }
}

TEST_F(RowDelayTest, OnlyTheFirst32ChannelsReachSpinsAndShorterListsLeaveTheRest)
{
    std::string tree = R"({"_modules":[{"id":11,"capabilities":{"delay_min":0,"delay_max":10000},"channels":[)";
    for (int i = 0; i < 40; ++i)
        tree += std::string(i ? "," : "") + R"({"delay":)" + std::to_string(i * 21) + "}";
    tree += "]}]}";
    CRow_Delay* pRow = Open(tree);
    EXPECT_EQ(pRow->GetSpins()[31]->GetValue(), 31);
    EXPECT_EQ(pRow->GetSpins()[1]->GetValue(), 1);

    Notify(std::string(R"({"path":")") + kModule + R"(.channels","value":[{"delay":210}]})");
    EXPECT_EQ(Values(pRow, 3), (std::vector<int>{10, 1, 2}));
    EXPECT_TRUE(m_link->Sets().empty());
}

} // namespace
