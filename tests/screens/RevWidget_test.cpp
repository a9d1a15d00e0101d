// The reverb screen, opened through the music navigator with the monitor's
// reverb jump on the recording link: gauge positions and disc texts from
// the engine's values, the encoder configurations a touched gauge hands
// over and nothing else written, a first notification without values,
// malformed values, and the inverted palette.

#include "screens/CQuarna_RevWidget.h"

#include "FxScreenTestSupport.h"
#include "StdoutCapture.h"

#include "widgets/CGainWidget.h"
#include "widgets/PositionLaws.h"

#include <QImage>
#include <QPointer>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Navigator::CQuarna_RevWidget;
using Navigator::FxScreenJumpArgs;
using quarna_test::Compact;
using quarna_test::FxArgs;
using quarna_test::Input;

const std::string kReverb = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==7)][0].reverb";
const std::string kParams = kReverb + ".reverb_params";

class RevWidget : public quarna_test::FxScreenTest {
protected:
    // The monitor's reverb jump: the first reverb return strip as the id,
    // the send as the second substitution.
    CQuarna_RevWidget* Open(bool bPanels = false, bool bDark = true)
    {
        UseLink();
        OpenMusic();
        m_pScreen = JumpTo<CQuarna_RevWidget>(
            QStringLiteral("CQuarna_RevWidget"), QStringLiteral("REVERB"),
            FxArgs(FxScreenJumpArgs::kReverbReturnStrip, 2, FxScreenJumpArgs::kBusReverbTemplate, bPanels, bDark)
                .ToList(true));
        EXPECT_NE(m_pScreen, nullptr);
        return m_pScreen;
    }

    static std::string RotaryWrite(const std::string& valueJson)
    {
        return Compact(R"({"path": "$._oem_ui_process_engine.rotary_button", "value": )" + valueJson + "}");
    }

    QPointer<CQuarna_RevWidget> m_pScreen;
};

TEST_F(RevWidget, GaugesShowTheValuesByTheirLaws)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(m_pScreen->objectName(), QStringLiteral("Quarna_Rev"));
    EXPECT_EQ(m_pScreen->GetParamsPath(), kParams);
    struct Case {
        CQuarna_RevWidget::Param param;
        int iValue;
        float fPosition;
        const char* pszText;
        float fScale;
    };
    const Case cases[] = {
        {CQuarna_RevWidget::kLowCut, 999, UI_Components::LogCurve(999, 10, 20000, 100), "999 Hz", 0.7f},
        {CQuarna_RevWidget::kLowCut, 1000, UI_Components::LogCurve(1000, 10, 20000, 100), "1.0 kHz", 0.7f},
        {CQuarna_RevWidget::kHighCut, 20000, 1.0f, "20.0 kHz", 0.68f},
        {CQuarna_RevWidget::kHighCut, 9949, UI_Components::LogCurve(9949, 10, 20000, 100), "9.9 kHz", 0.7f},
        {CQuarna_RevWidget::kHighCut, 9950, UI_Components::LogCurve(9950, 10, 20000, 100), "9.9 kHz", 0.68f},
        {CQuarna_RevWidget::kPreDelay, 150, 0.5f, "150 ms", 0.7f},
        {CQuarna_RevWidget::kPreDelay, 300, 1.0f, "300 ms", 0.7f},
        {CQuarna_RevWidget::kDecay, 35, 0.35f, "35%", 0.7f},
        {CQuarna_RevWidget::kDiffusion, 80, 0.8f, "80%", 0.7f},
        // Out of range: the gauge stops at its end, the text says what came.
        {CQuarna_RevWidget::kLowCut, 5, 0.0f, "5 Hz", 0.7f},
        {CQuarna_RevWidget::kHighCut, 48000, 1.0f, "48.0 kHz", 0.68f},
        {CQuarna_RevWidget::kDecay, 250, 1.0f, "250%", 0.7f},
        {CQuarna_RevWidget::kPreDelay, -20, 0.0f, "-20 ms", 0.7f},
    };
    for (const Case& c : cases) {
        const char* pszMember = CQuarna_RevWidget::MemberName(c.param);
        SCOPED_TRACE(std::string(pszMember) + " " + std::to_string(c.iValue));
        Change(kParams, "{\"" + std::string(pszMember) + "\": " + std::to_string(c.iValue) + "}");
        const UI_Components::CGainWidget* pGauge = m_pScreen->GetGauge(c.param);
        EXPECT_EQ(m_pScreen->GetShownValue(c.param), c.iValue);
        EXPECT_FLOAT_EQ(pGauge->GetPosition(), c.fPosition);
        EXPECT_EQ(pGauge->GetText(), QString::fromLatin1(c.pszText));
        EXPECT_FLOAT_EQ(pGauge->GetTextScale(), c.fScale);
    }

    // The size moves the large gauge and writes no text.
    Change(kReverb, R"({"reverb_params": {"size": 50}})");
    EXPECT_FLOAT_EQ(m_pScreen->GetGauge(CQuarna_RevWidget::kSize)->GetPosition(), 0.5f);
    EXPECT_TRUE(m_pScreen->GetGauge(CQuarna_RevWidget::kSize)->GetText().isEmpty());
    EXPECT_EQ(m_pScreen->GetGauge(CQuarna_RevWidget::kSize)->geometry(), QRect(280, 54, 240, 240));
    EXPECT_EQ(m_pScreen->GetGauge(CQuarna_RevWidget::kPreDelay)->geometry(), QRect(115, 313, 110, 110));
    Shoot(QStringLiteral("reverb"));
}

TEST_F(RevWidget, TheMonitorsJumpEditsTheReverbBusWhateverTheSend)
{
    UseLink();
    OpenMusic();
    for (const int iSend : {0, 3}) {
        SCOPED_TRACE(iSend);
        const CWidgetInfo record = FxScreenJumpArgs::Reverb(iSend);
        m_pScreen = JumpTo<CQuarna_RevWidget>(record.m_qsClassName, record.m_qsName, record.m_listArguments);
        ASSERT_NE(m_pScreen, nullptr);
        EXPECT_EQ(m_pScreen->GetParamsPath(), kParams);
        EXPECT_NE(m_pScreen->GetLeftPanel(), nullptr);
        EXPECT_NE(m_pScreen->GetRightPanel(), nullptr);
        EXPECT_EQ(CurrentNavigator()->GetNextWidgets(),
                  QVector<CWidgetInfo>{CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor"))});
        Change(kParams, R"({"decay": 33})");
        EXPECT_EQ(m_pScreen->GetShownValue(CQuarna_RevWidget::kDecay), 33);
        // The right panel's display signals have reached the screen.
        EXPECT_FALSE(m_pScreen->IsShowVolumeOverlay());
        Shoot(QStringLiteral("reverb-panels-send-%1").arg(iSend));
        PressHome();
    }
}

TEST_F(RevWidget, OnTheEngineAnEncoderWriteComesBackToItsGauge)
{
    ASSERT_TRUE(UseSimulator());
    OpenMusic();
    const CWidgetInfo record = FxScreenJumpArgs::Reverb(0);
    m_pScreen = JumpTo<CQuarna_RevWidget>(record.m_qsClassName, record.m_qsName, record.m_listArguments);
    ASSERT_NE(m_pScreen, nullptr);
    // What the encoder writes for the decay.
    const SharedJsonDocument write =
        quarna_test::CRecordingDeviceLink::ParseDocument(R"({"path": ")" + kParams + R"(", "value": {"decay": 37}})");
    Link()->Set(write);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return m_pScreen->GetShownValue(CQuarna_RevWidget::kDecay) == 37; }, 10000));
    EXPECT_EQ(m_pScreen->GetGauge(CQuarna_RevWidget::kDecay)->GetText(), QStringLiteral("37%"));
}

TEST_F(RevWidget, TheFirstNotificationBuildsWithoutValues)
{
    // The recording link's tree has a reverb bus; its values, if any, are
    // replaced by a first change without "reverb_params".
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(m_pScreen->IsBuilt());
    for (int i = 0; i < CQuarna_RevWidget::kParamCount; ++i) {
        const auto param = static_cast<CQuarna_RevWidget::Param>(i);
        const UI_Components::CGainWidget* pGauge = m_pScreen->GetGauge(param);
        ASSERT_NE(pGauge, nullptr);
        EXPECT_EQ(pGauge->GetRingColor(), QColor(0x5a, 0x61, 0xf2));
        EXPECT_EQ(pGauge->GetDotColor(), QColor(0x5a, 0x61, 0xf2));
        EXPECT_FLOAT_EQ(pGauge->GetRingSize(), 60.0f);
    }

    // A screen built from a change that carries nothing of the reverb.
    CQuarna_RevWidget bare(Link(), FxArgs(14, 0, FxScreenJumpArgs::kBusReverbTemplate, false).ToList(true), nullptr);
    EXPECT_FALSE(bare.IsBuilt());
    const SharedJsonDocument other =
        quarna_test::CRecordingDeviceLink::ParseDocument(R"({"path": "$.identity", "value": {"name": "x"}})");
    bare.onSet(*other);
    EXPECT_TRUE(bare.IsBuilt());
    for (int i = 0; i < CQuarna_RevWidget::kParamCount; ++i) {
        const auto param = static_cast<CQuarna_RevWidget::Param>(i);
        EXPECT_EQ(bare.GetShownValue(param), -1);
        EXPECT_EQ(bare.GetGauge(param)->GetPosition(), 0.0f);
        EXPECT_TRUE(bare.GetGauge(param)->GetText().isEmpty());
    }
}

TEST_F(RevWidget, MalformedValuesChangeNothing)
{
    ASSERT_NE(Open(), nullptr);
    Change(kParams, R"({"decay": 40, "low_cut": 200})");
    quarna_test::StdoutCapture capture;
    Change(kReverb, R"({"reverb_params": [40, 50]})");
    Change(kParams, R"({"decay": "loud", "low_cut": null})");
    // Another bus's reverb.
    Change("$._oem_ui_process_engine.music.mixer.busses[?(@.id==14)][0].reverb.reverb_params", R"({"decay": 7})");
    EXPECT_NE(capture.Text().find("not an object [decay]"), std::string::npos);
    EXPECT_EQ(m_pScreen->GetShownValue(CQuarna_RevWidget::kDecay), 40);
    EXPECT_EQ(m_pScreen->GetShownValue(CQuarna_RevWidget::kLowCut), 200);
    EXPECT_EQ(m_pScreen->GetGauge(CQuarna_RevWidget::kDecay)->GetText(), QStringLiteral("40%"));
}

TEST_F(RevWidget, ATouchedGaugeHandsItsParameterToTheEncoder)
{
    ASSERT_NE(Open(), nullptr);
    Writes();
    for (const Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(quarna_test::InputName(input));
        quarna_test::TapCentre(input, m_pScreen->GetGauge(CQuarna_RevWidget::kDecay));
        EXPECT_TRUE(m_pScreen->GetGauge(CQuarna_RevWidget::kDecay)->IsChecked());
        EXPECT_EQ(Writes(), std::vector<std::string>{RotaryWrite(
                                R"({"mode": 5, "control": {"alternate": {"value_settings": {"type": 0, "algo": 0},
                                    "display": {"overlay": false, "title": "Decay", "divider": 1,
                                                "formater": "%-2.0f"},
                                    "values": [{"path": ")" +
                                kParams + R"(", "name": "decay", "min": 0.0, "max": 100.0, "step": 1.0,
                                    "default": 50.0, "off": 0.0, "default_dead_zone": false, "multiplier": 1.0},
                                    {"path": ""}, {"path": ""}, {"path": ""}, {"path": ""}, {"path": ""},
                                    {"path": ""}, {"path": ""}]}}})")});

        // Diffusion takes over: decay is cleared, one configuration for
        // diffusion only.
        quarna_test::TapCentre(input, m_pScreen->GetGauge(CQuarna_RevWidget::kDiffusion));
        EXPECT_FALSE(m_pScreen->GetGauge(CQuarna_RevWidget::kDecay)->IsChecked());
        const std::vector<std::string> diffusion = Writes();
        ASSERT_EQ(diffusion.size(), 1u);
        EXPECT_EQ(quarna_test::CompactAt(diffusion[0], "value.control.alternate.display.title"),
                  R"("Diffusion")");
        EXPECT_EQ(quarna_test::CompactAt(diffusion[0], "value.control.alternate.values[0]"),
                  Compact(R"({"path": ")" + kParams + R"(", "name": "diffusion", "min": 0, "max": 100,
                              "step": 1, "default": 100, "off": 0, "default_dead_zone": false,
                              "multiplier": 1})"));
        EXPECT_EQ(quarna_test::CompactAt(diffusion[0], "value.control.alternate.values[1]"), R"({"path":""})");

        // Touching it again gives the encoder back.
        quarna_test::TapCentre(input, m_pScreen->GetGauge(CQuarna_RevWidget::kDiffusion));
        EXPECT_FALSE(m_pScreen->GetGauge(CQuarna_RevWidget::kDiffusion)->IsChecked());
        EXPECT_EQ(Writes(), std::vector<std::string>{RotaryWrite(R"({"mode": 6})")});
    }

    // The cuts step by a 24th of an octave between their limits.
    m_pScreen->slotHighCutClicked(0, true, false);
    const std::vector<std::string> highCut = Writes();
    ASSERT_EQ(highCut.size(), 1u);
    char multiplier[32];
    std::snprintf(multiplier, sizeof multiplier, "%.17g", std::pow(2.0, 1.0 / 24.0));
    EXPECT_EQ(quarna_test::CompactAt(highCut[0], "value.control.alternate.values[0]"),
              Compact(R"({"path": ")" + kParams + R"(", "name": "high_cut", "min": 10, "max": 20000,
                          "step": 1, "default": 20000, "off": 10, "default_dead_zone": false,
                          "multiplier": )" + multiplier + "}"));
    EXPECT_EQ(quarna_test::CompactAt(highCut[0], "value.control.alternate.display.title"), R"("High_Cut")");
}

TEST_F(RevWidget, InitAndExitWriteTheOverlaySettingOnly)
{
    ASSERT_NE(Open(), nullptr);
    // Writes so far: the overlay setting of Init and nothing else.
    const std::string overlay = RotaryWrite(R"({"control": {"main": {"display": {"overlay": true}}}})");
    EXPECT_EQ(Writes(), std::vector<std::string>{overlay});
    Change(kParams, R"({"decay": 10, "size": 20, "pre_delay": 30, "low_cut": 40, "high_cut": 50, "diffusion": 60})");
    EXPECT_TRUE(Writes().empty());
    PressHome();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_pScreen.isNull());
    EXPECT_EQ(Writes(), std::vector<std::string>{overlay});
}

TEST_F(RevWidget, PanelsAndInvertedColours)
{
    ASSERT_NE(Open(true, false), nullptr);
    ExpectInvertedHostWithPanels(m_pScreen);
    EXPECT_EQ(m_pScreen->GetBackgroundColor(), QColor(0xF5, 0xF5, 0xF5));
    Change(kParams, R"({"decay": 50, "size": 70, "pre_delay": 40, "low_cut": 120, "high_cut": 12000, "diffusion": 90})");
    Shoot(QStringLiteral("reverb-inverted"));
}

} // namespace
