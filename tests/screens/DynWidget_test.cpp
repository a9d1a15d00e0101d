// The dynamics screen, opened through the music navigator as the monitor's
// jumps open it, on the recording link that echoes every write: the
// compressor first, the processor menu, the threshold fader bounded by the
// neighbouring thresholds, the knobs and the encoder configurations they
// hand over, the labels, the meters, and what it does with changes of
// other sections and with malformed documents.

#include "screens/CQuarna_DynWidget.h"

#include "FxScreenTestSupport.h"
#include "RecordedSets.h"
#include "StdoutCapture.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "widgets/CDynFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMeterDeltaWidget.h"
#include "widgets/CMeterScalableWidget.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/MeterLevels.h"
#include "widgets/PositionLaws.h"

#include <QImage>
#include <QPointer>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Navigator::CQuarna_DynWidget;
using Navigator::DynamicsBandState;
using Navigator::FxScreenJumpArgs;
using quarna_test::Compact;
using quarna_test::FxArgs;
using quarna_test::Input;
using UI_Components::LevelToDb;
using UI_Components::LogCurve;

// An input of the mixer fixture that is linked to no other.
constexpr int kInput = 1002;
// One of the fixture's two linked inputs.
constexpr int kLinkedInput = 1000;

std::string InputDynamics(int iInput)
{
    return "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==" + std::to_string(iInput) + ")][0].dynamics";
}

std::string BusDynamics(int iBus)
{
    return "$._oem_ui_process_engine.music.mixer.busses[?(@.id==" + std::to_string(iBus) + ")][0].dynamics";
}

// The worked case: gate -60 dB, expander -40, compressor -20, limiter -1.
const char* const kBands = R"({"dynamics_bands": [
    {"threshold": -600, "ratio": 32, "attack": 100, "release": 100},
    {"threshold": -400, "ratio": 2.0, "attack": 100, "release": 100},
    {"threshold": -200, "ratio": 4.0, "attack": 2500, "release": 999},
    {"threshold": -10, "ratio": 20.0, "attack": 10, "release": 50}]})";

class DynWidget : public quarna_test::FxScreenTest {
protected:
    // The fixture's device tree (module 70 announces threshold -800..0,
    // ratio 1..20, attack 10..100000, release 1..5000), with the bands
    // above in the section of the jump.
    CQuarna_DynWidget* Open(const FxScreenJumpArgs& args, const std::string& sectionPath,
                            const std::string& sectionJson = kBands)
    {
        quarna_test::DeviceTreeBuilder builder;
        builder.Engine(*quarna_test::MusicEngineTree());
        builder.Set(sectionPath, sectionJson);
        UseLink(builder.Build());
        OpenMusic();
        m_pScreen = JumpTo<CQuarna_DynWidget>(QStringLiteral("CQuarna_DynWidget"), QStringLiteral("DYNAMICS"),
                                              args.ToList(true));
        EXPECT_NE(m_pScreen, nullptr);
        return m_pScreen;
    }

    CQuarna_DynWidget* OpenInput(bool bPanels = false, bool bDark = true)
    {
        return Open(FxArgs(kInput, 0, FxScreenJumpArgs::kInputDynamicsTemplate, bPanels, bDark),
                    InputDynamics(kInput));
    }

    // The rotary configurations written since the last call.
    std::vector<std::string> RotaryWrites()
    {
        std::vector<std::string> writes;
        const std::string prefix = R"({"path":"$._oem_ui_process_engine.rotary_button","value":)";
        for (const std::string& text : Writes()) {
            if (text.compare(0, prefix.size(), prefix) == 0)
                writes.push_back(text.substr(prefix.size(), text.size() - prefix.size() - 1));
        }
        return writes;
    }

    void ChooseProcessor(Input input, const char* pszEntry)
    {
        quarna_test::TapCentre(input, m_pScreen->GetProcessorButton());
        ASSERT_NE(m_pScreen->GetMenuPopUp(), nullptr);
        for (UI_Components::CPushButton_int* pButton : m_pScreen->GetMenuPopUp()->GetButtons()) {
            if (pButton->text() == QString::fromLatin1(pszEntry)) {
                quarna_test::TapCentre(input, pButton);
                return;
            }
        }
        FAIL() << "no entry " << pszEntry;
    }

    QPointer<CQuarna_DynWidget> m_pScreen;
};

TEST_F(DynWidget, ShowsTheCompressorBetweenItsNeighbours)
{
    CQuarna_DynWidget* pScreen = OpenInput();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->size(), QSize(800, 448));
    EXPECT_EQ(pScreen->objectName(), QStringLiteral("Quarna_Dyn"));
    EXPECT_EQ(pScreen->GetShownBand(), DynamicsBandState::kCompressor);
    EXPECT_EQ(pScreen->GetProcessorButton()->text(), QStringLiteral("COMP"));
    EXPECT_EQ(pScreen->GetProcessorButton()->geometry(), QRect(90, 368, 80, 80));

    // The fader runs from the expander's threshold to the limiter's; the
    // meter beside it over the same range in whole dB.
    EXPECT_EQ(pScreen->GetLowerBound(), -400);
    EXPECT_EQ(pScreen->GetUpperBound(), -10);
    EXPECT_EQ(pScreen->GetThresholdFader()->GetMinGain(), -400);
    EXPECT_EQ(pScreen->GetThresholdFader()->GetMaxGain(), -10);
    EXPECT_EQ(pScreen->GetThresholdFader()->Gain(), -200);
    ASSERT_EQ(pScreen->GetInputMeters().size(), 1);
    EXPECT_EQ(pScreen->GetInputMeters()[0]->GetMinDb(), -40);
    EXPECT_EQ(pScreen->GetInputMeters()[0]->GetMaxDb(), -1);

    // Knob positions on the compressor's values and the narrowed limits.
    const DynamicsBandState& compressor = pScreen->GetBand(DynamicsBandState::kCompressor);
    EXPECT_EQ(compressor.attackMin, 10);
    EXPECT_EQ(compressor.releaseMax, 5000);
    EXPECT_FLOAT_EQ(pScreen->GetRatioKnob()->GetPosition(), LogCurve(4.0f, 1.0f, 20.0f, 100.0f));
    EXPECT_FLOAT_EQ(pScreen->GetAttackKnob()->GetPosition(), LogCurve(2500.0f, 10.0f, 100000.0f, 100.0f));
    EXPECT_FLOAT_EQ(pScreen->GetReleaseKnob()->GetPosition(), LogCurve(999.0f, 1.0f, 5000.0f, 10000.0f));
    EXPECT_EQ(pScreen->GetRatioKnob()->geometry(), QRect(280, 64, 240, 240));

    Shoot(QStringLiteral("dynamics-compressor"));
}

TEST_F(DynWidget, TheMonitorsJumpsOpenTheirSection)
{
    struct Case {
        const char* pszName;
        CWidgetInfo record;
        std::string section;
        bool bLeftPanel;
    };
    UseLink();
    OpenMusic();
    const Case cases[] = {
        {"strip", FxScreenJumpArgs::StripDynamics(kInput), InputDynamics(kInput), true},
        {"dynamics bus", FxScreenJumpArgs::DynamicsBus(), BusDynamics(8), false},
        {"bus", FxScreenJumpArgs::BusDynamics(3), BusDynamics(3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pScreen = JumpTo<CQuarna_DynWidget>(c.record.m_qsClassName, c.record.m_qsName, c.record.m_listArguments);
        ASSERT_NE(m_pScreen, nullptr);
        EXPECT_EQ(m_pScreen->GetBlockPath(), c.section);
        EXPECT_EQ(m_pScreen->GetLeftPanel() != nullptr, c.bLeftPanel);
        EXPECT_NE(m_pScreen->GetRightPanel(), nullptr);
        EXPECT_EQ(CurrentNavigator()->GetNextWidgets(),
                  QVector<CWidgetInfo>{CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor"))});
        // The threshold goes to the section's own compressor.
        m_pScreen->slotThresholdMoving(0, -250);
        EXPECT_TRUE(WaitForEcho(c.section + ".dynamics_bands[2]"));
        EXPECT_FALSE(m_pScreen->IsShowVolumeOverlay());
        Shoot(QStringLiteral("dynamics-panels-") + QString::fromLatin1(c.pszName).replace(' ', '-'));
        PressHome();
    }
}

TEST_F(DynWidget, OnTheEngineTheThresholdComesBackFromTheMixer)
{
    ASSERT_TRUE(UseSimulator());
    // The first physical input of the engine's own mixer, its dynamics on.
    const SharedJsonDocument config = NewJsonDocument();
    ASSERT_TRUE(Link()->GetConfig(config, true));
    const JsonValue* pInputs = CWidgetBase::FindInDocument(*config, "$._oem_ui_process_engine.music.mixer.inputs");
    ASSERT_TRUE(pInputs && pInputs->IsArray());
    int iInput = -1;
    for (const JsonValue& input : pInputs->GetArray()) {
        if (JsonHasMember(input, "preamp") || JsonReadInt32(JsonFindMember(input, "id")) >= 100) {
            iInput = JsonReadInt32(JsonFindMember(input, "id"));
            break;
        }
    }
    ASSERT_GE(iInput, 0);
    const SharedJsonDocument enable = quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"path": ")" + InputDynamics(iInput) + R"(", "value": {"enabled": true}})");
    Link()->Set(enable);
    OpenMusic();
    const CWidgetInfo record = FxScreenJumpArgs::StripDynamics(iInput);
    m_pScreen = JumpTo<CQuarna_DynWidget>(record.m_qsClassName, record.m_qsName, record.m_listArguments);
    ASSERT_NE(m_pScreen, nullptr);
    const int iThreshold = m_pScreen->GetBand(DynamicsBandState::kCompressor).threshold - 50;
    m_pScreen->slotThresholdMoving(0, iThreshold);
    EXPECT_TRUE(QTest::qWaitFor(
        [this, iThreshold] { return m_pScreen->GetBand(DynamicsBandState::kCompressor).threshold == iThreshold; },
        10000));
    EXPECT_EQ(m_pScreen->GetThresholdFader()->Gain(), iThreshold);
}

TEST_F(DynWidget, TheGateAndTheLimiterEndAtTheirOwnLimits)
{
    ASSERT_NE(OpenInput(), nullptr);
    m_pScreen->slotMenuEntryClicked(DynamicsBandState::kGate);
    // The device's module narrows the gate's own minimum to -80 dB.
    EXPECT_EQ(m_pScreen->GetLowerBound(), -800);
    EXPECT_EQ(m_pScreen->GetUpperBound(), -400);
    EXPECT_EQ(m_pScreen->GetThresholdFader()->Gain(), -600);
    m_pScreen->slotMenuEntryClicked(DynamicsBandState::kLimiter);
    EXPECT_EQ(m_pScreen->GetLowerBound(), -200);
    EXPECT_EQ(m_pScreen->GetUpperBound(), 0);
    EXPECT_EQ(m_pScreen->GetThresholdFader()->Gain(), -10);
}

TEST_F(DynWidget, TheProcessorMenuChoosesTheShownProcessor)
{
    ASSERT_NE(OpenInput(), nullptr);
    struct Case {
        const char* pszEntry;
        int iBand;
        const char* pszButton;
        int iDeltaMode;
    };
    const Case cases[] = {{"EXPANDER", DynamicsBandState::kExpander, "EXPD", 1},
                          {"LIMITER", DynamicsBandState::kLimiter, "LIMIT", 0},
                          {"GATE", DynamicsBandState::kGate, "GATE", 1},
                          {"COMPRESSOR", DynamicsBandState::kCompressor, "COMP", 0}};
    for (const Input input : {Input::Mouse, Input::Touch}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(quarna_test::InputName(input)) + " " + c.pszEntry);
            ChooseProcessor(input, c.pszEntry);
            EXPECT_EQ(m_pScreen->GetMenuPopUp(), nullptr);
            EXPECT_FALSE(m_pScreen->GetProcessorButton()->isChecked());
            EXPECT_EQ(m_pScreen->GetShownBand(), c.iBand);
            EXPECT_EQ(m_pScreen->GetProcessorButton()->text(), QString::fromLatin1(c.pszButton));
            EXPECT_EQ(m_pScreen->GetDeltaMeters()[0]->GetMode(), c.iDeltaMode);
            EXPECT_EQ(m_pScreen->GetThresholdFader()->Gain(), m_pScreen->GetBand(c.iBand).threshold);
        }
    }

    // The menu's entries, top to bottom.
    quarna_test::TapCentre(Input::Mouse, m_pScreen->GetProcessorButton());
    ASSERT_NE(m_pScreen->GetMenuPopUp(), nullptr);
    QStringList texts;
    for (UI_Components::CPushButton_int* pButton : m_pScreen->GetMenuPopUp()->GetButtons())
        texts << pButton->text();
    EXPECT_EQ(texts, (QStringList{"LIMITER", "COMPRESSOR", "EXPANDER", "GATE"}));
    Shoot(QStringLiteral("dynamics-menu"));
    m_pScreen->GetMenuPopUp()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_pScreen->GetProcessorButton()->isChecked());

    // A value outside the four is logged and changes nothing.
    quarna_test::StdoutCapture capture;
    m_pScreen->slotMenuEntryClicked(4);
    m_pScreen->slotMenuEntryClicked(-1);
    EXPECT_NE(capture.Text().find("Dynamic type menu entry out of range"), std::string::npos);
    EXPECT_EQ(m_pScreen->GetShownBand(), DynamicsBandState::kCompressor);
    EXPECT_EQ(m_pScreen->GetProcessorButton()->text(), QStringLiteral("COMP"));
}

TEST_F(DynWidget, GateGrab)
{
    ASSERT_NE(OpenInput(), nullptr);
    ChooseProcessor(Input::Mouse, "GATE");
    EXPECT_FLOAT_EQ(m_pScreen->GetRatioKnob()->GetPosition(), 1.0f);
    Shoot(QStringLiteral("dynamics-gate"));
}

TEST_F(DynWidget, CapabilitiesNarrowAndClampEveryProcessor)
{
    ASSERT_NE(OpenInput(), nullptr);
    // The fixture's ratio 1..20 clamps the gate's 32 to 20.
    EXPECT_EQ(m_pScreen->GetBand(DynamicsBandState::kGate).ratio, 20.0f);
    for (int i = 0; i < DynamicsBandState::kCount; ++i) {
        EXPECT_EQ(m_pScreen->GetBand(i).ratioMin, 1.0f);
        EXPECT_EQ(m_pScreen->GetBand(i).ratioMax, 20.0f);
    }

    // Narrower limits later clamp the shown processor and move its knob;
    // an empty pair and values of the wrong kind are refused.
    Change("$._modules[?(@.id==70)][0].capabilities",
           R"({"attack": {"min": 10, "max": 2000}, "ratio": {"min": 30, "max": 2}, "release": {"min": "x"}})");
    const DynamicsBandState& compressor = m_pScreen->GetBand(DynamicsBandState::kCompressor);
    EXPECT_EQ(compressor.attack, 2000);
    EXPECT_EQ(compressor.attackMax, 2000);
    EXPECT_EQ(compressor.ratioMax, 20.0f);
    EXPECT_EQ(compressor.releaseMin, 1);
    EXPECT_FLOAT_EQ(m_pScreen->GetAttackKnob()->GetPosition(), 1.0f);
}

TEST_F(DynWidget, KnobsHandTheShownProcessorsValueToTheEncoder)
{
    ASSERT_NE(OpenInput(), nullptr);
    const std::string compressor = InputDynamics(kInput) + ".dynamics_bands[2]";
    RotaryWrites();

    for (const Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(quarna_test::InputName(input));
        quarna_test::TapCentre(input, m_pScreen->GetRatioKnob());
        EXPECT_TRUE(m_pScreen->GetRatioKnob()->IsChecked());
        EXPECT_EQ(RotaryWrites(),
                  std::vector<std::string>{Compact(
                      R"({"mode": 5, "control": {"alternate": {"value_settings": {"type": 1, "algo": 0},
                          "display": {"overlay": false, "title": "Ratio", "divider": 1, "formater": "%-2.0f"},
                          "values": [{"path": ")" +
                      compressor + R"(", "name": "ratio", "min": 1.0, "max": 20.0, "step": 0.1,
                          "default": 1.0, "off": 1.0, "default_dead_zone": false, "multiplier": 1.1},
                          {"path": ""}, {"path": ""}, {"path": ""}, {"path": ""}, {"path": ""}, {"path": ""},
                          {"path": ""}]}}})")});

        // Another knob takes over and clears the first.
        quarna_test::TapCentre(input, m_pScreen->GetAttackKnob());
        EXPECT_FALSE(m_pScreen->GetRatioKnob()->IsChecked());
        const std::vector<std::string> attack = RotaryWrites();
        ASSERT_EQ(attack.size(), 1u);
        EXPECT_EQ(quarna_test::CompactAt(attack[0], "control.alternate.value_settings.type"), "0");
        EXPECT_EQ(quarna_test::CompactAt(attack[0], "control.alternate.display.title"), R"("Attack")");
        EXPECT_EQ(quarna_test::CompactAt(attack[0], "control.alternate.values[0]"),
                  Compact(R"({"path": ")" + compressor + R"(", "name": "attack", "min": 10, "max": 100000,
                              "step": 100, "default": 10, "off": 10, "default_dead_zone": false,
                              "multiplier": 1.1})"));

        // The same knob again gives the encoder back.
        quarna_test::TapCentre(input, m_pScreen->GetAttackKnob());
        EXPECT_FALSE(m_pScreen->GetAttackKnob()->IsChecked());
        EXPECT_EQ(RotaryWrites(), std::vector<std::string>{R"({"mode":6})"});
    }

    // A selected knob follows a change of processor: the encoder then
    // drives the gate's release within the gate's limits.
    quarna_test::TapCentre(Input::Mouse, m_pScreen->GetReleaseKnob());
    RotaryWrites();
    m_pScreen->slotMenuEntryClicked(DynamicsBandState::kGate);
    const std::vector<std::string> release = RotaryWrites();
    ASSERT_EQ(release.size(), 1u);
    EXPECT_EQ(quarna_test::CompactAt(release[0], "control.alternate.values[0]"),
              Compact(R"({"path": ")" + InputDynamics(kInput) + R"(.dynamics_bands[0]", "name": "release",
                          "min": 1, "max": 5000, "step": 1, "default": 10, "off": 10,
                          "default_dead_zone": false, "multiplier": 1.1})"));
}

TEST_F(DynWidget, TheThresholdFaderWritesTheShownProcessorsThreshold)
{
    ASSERT_NE(OpenInput(), nullptr);
    const std::string path = InputDynamics(kInput) + ".dynamics_bands[2]";
    m_pScreen->slotThresholdMoving(0, -150);
    ASSERT_TRUE(WaitForEcho(path));
    bool bFound = false;
    for (const auto& record : m_pLink->Sets())
        bFound |= record.text == R"({"path":")" + path + R"(","value":{"threshold":-150}})";
    EXPECT_TRUE(bFound);
    // The echo moves the fader; the limiter's range now starts there.
    EXPECT_EQ(m_pScreen->GetBand(DynamicsBandState::kCompressor).threshold, -150);
    EXPECT_EQ(m_pScreen->GetThresholdFader()->Gain(), -150);
    m_pScreen->slotMenuEntryClicked(DynamicsBandState::kLimiter);
    EXPECT_EQ(m_pScreen->GetLowerBound(), -150);

    // A drag by touch through the window writes on release.
    m_pScreen->slotMenuEntryClicked(DynamicsBandState::kCompressor);
    m_pLink->ClearRecords();
    UI_Components::CDynFaderWidget* pFader = m_pScreen->GetThresholdFader();
    QWidget* pWindow = pFader->window();
    const QPoint from = pFader->mapTo(pWindow, QPoint(pFader->width() / 2, pFader->GetCapRow()));
    const QPoint to = from + QPoint(0, 60);
    QTest::touchEvent(pWindow, quarna_test::TouchScreen()).press(0, from, pWindow);
    for (int i = 1; i <= 6; ++i)
        QTest::touchEvent(pWindow, quarna_test::TouchScreen()).move(0, from + (to - from) * i / 6, pWindow);
    QTest::touchEvent(pWindow, quarna_test::TouchScreen()).release(0, to, pWindow);
    ASSERT_TRUE(WaitForEcho(path));
    const int iThreshold = m_pScreen->GetBand(DynamicsBandState::kCompressor).threshold;
    EXPECT_LT(iThreshold, -150);
    EXPECT_GE(iThreshold, -400);
}

TEST_F(DynWidget, TheThresholdCapStaysUnderTheFingerThroughEchoesAndRestsAtTheValueWritten)
{
    const std::string path = InputDynamics(kInput) + ".dynamics_bands[2]";
    // The thresholds written at the compressor, in order.
    const auto written = [this, &path] {
        std::vector<int> thresholds;
        for (const std::string& text : quarna_test::SetValuesAt(*m_pLink, path)) {
            const SharedJsonDocument value = quarna_test::CRecordingDeviceLink::ParseDocument(text);
            thresholds.push_back(JsonReadInt32(JsonFindMember(*value, "threshold")));
        }
        return thresholds;
    };
    struct Case {
        const char* pszName;
        // Moved after the echo, before lifting the finger.
        int iMoreRows;
        // The expander's threshold arriving during the drag; 0 for none.
        int iExpander;
    };
    const Case cases[] = {{"rests before lifting", 0, 0},
                          {"moves on after the echo", 10, 0},
                          {"the expander moves above the dragged value", 0, -250}};
    ASSERT_NE(OpenInput(), nullptr);
    UI_Components::CDynFaderWidget* pFader = m_pScreen->GetThresholdFader();
    QWidget* pWindow = pFader->window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Change(InputDynamics(kInput) + ".dynamics_bands[1]", R"({"threshold": -400})");
        Change(path, R"({"threshold": -200})");
        const int iStartRow = pFader->GetCapRow();
        ASSERT_EQ(iStartRow, pFader->GainToPosition(-200));
        const QPoint from = pFader->mapTo(pWindow, QPoint(pFader->width() / 2, iStartRow));
        QPoint at = from;
        const auto moveTo = [&](const QPoint& to) {
            for (int i = 1; i <= 6; ++i)
                QTest::touchEvent(pWindow, quarna_test::TouchScreen()).move(0, at + (to - at) * i / 6, pWindow);
            at = to;
        };
        m_pLink->ClearRecords();
        QTest::touchEvent(pWindow, quarna_test::TouchScreen()).press(0, from, pWindow);
        moveTo(from + QPoint(0, 60));
        const int iDragRow = pFader->GetCapRow();
        const int iDragged = pFader->Gain();
        ASSERT_EQ(iDragRow, iStartRow + 60);
        ASSERT_LT(iDragged, -200);

        // The fader's report (its timer may have sent one on the way), and
        // its echo with the finger still down.
        QMetaObject::invokeMethod(pFader, "slotFaderTimeout");
        ASSERT_FALSE(written().empty());
        ASSERT_EQ(written().back(), iDragged);
        Drain();
        EXPECT_EQ(m_pScreen->GetBand(DynamicsBandState::kCompressor).threshold, iDragged);
        if (c.iExpander != 0) {
            Change(InputDynamics(kInput) + ".dynamics_bands[1]", R"({"threshold": )" + std::to_string(c.iExpander) + "}");
            ASSERT_EQ(pFader->GetMinGain(), c.iExpander);
            // The dragged value is held in the new range; the next report
            // writes the bound.
            EXPECT_EQ(pFader->Gain(), c.iExpander);
            QMetaObject::invokeMethod(pFader, "slotFaderTimeout");
            Drain();
        } else {
            EXPECT_EQ(pFader->Gain(), iDragged);
        }
        EXPECT_EQ(pFader->GetCapRow(), iDragRow);

        moveTo(at + QPoint(0, c.iMoreRows));
        const std::size_t nBefore = written().size();
        QTest::touchEvent(pWindow, quarna_test::TouchScreen()).release(0, at, pWindow);
        Drain();
        const std::vector<int> thresholds = written();
        // With nothing new under the finger, the release sends nothing.
        if (c.iMoreRows == 0) {
            EXPECT_EQ(thresholds.size(), nBefore);
        }
        const int iLast = thresholds.back();
        EXPECT_EQ(iLast, c.iExpander != 0 ? c.iExpander : pFader->PositionToGain(iDragRow + c.iMoreRows));
        EXPECT_EQ(m_pScreen->GetBand(DynamicsBandState::kCompressor).threshold, iLast);
        EXPECT_EQ(pFader->Gain(), iLast);
        EXPECT_EQ(UI_Components::CDynFaderWidget::ValueText(pFader->Gain()),
                  UI_Components::CDynFaderWidget::ValueText(iLast));
        EXPECT_EQ(pFader->GetCapRow(), pFader->GainToPosition(iLast));
        EXPECT_NE(pFader->GetCapRow(), iStartRow);
    }
}

TEST_F(DynWidget, ALongPressResetsTheThresholdWithinItsNeighbours)
{
    ASSERT_NE(OpenInput(), nullptr);
    struct Case {
        int iBand;
        int iReset;
    };
    // The gate runs up to the expander (-400), the compressor up to the
    // limiter (-10); the limiter's own range holds 0.
    const Case cases[] = {{DynamicsBandState::kGate, -400},
                          {DynamicsBandState::kCompressor, -10},
                          {DynamicsBandState::kLimiter, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iBand);
        m_pScreen->slotMenuEntryClicked(c.iBand);
        const std::string path = InputDynamics(kInput) + ".dynamics_bands[" + std::to_string(c.iBand) + "]";
        UI_Components::CDynFaderWidget* pFader = m_pScreen->GetThresholdFader();
        QWidget* pWindow = pFader->window();
        const QPoint at = pFader->mapTo(pWindow, QPoint(pFader->width() / 2, pFader->GetCapRow()));
        m_pLink->ClearRecords();
        QTest::touchEvent(pWindow, quarna_test::TouchScreen()).press(0, at, pWindow);
        QMetaObject::invokeMethod(pFader, "slotLongClickTimeout");
        QTest::touchEvent(pWindow, quarna_test::TouchScreen()).release(0, at, pWindow);
        Drain();
        EXPECT_EQ(quarna_test::SetValuesAt(*m_pLink, path),
                  std::vector<std::string>{R"({"threshold":)" + std::to_string(c.iReset) + "}"});
        EXPECT_EQ(m_pScreen->GetBand(c.iBand).threshold, c.iReset);
        EXPECT_EQ(pFader->GetCapRow(), pFader->GainToPosition(c.iReset));
    }
}

TEST_F(DynWidget, ValueLabels)
{
    struct Case {
        int iValue;
        const char* pszAttack;
        const char* pszRelease;
    };
    const Case cases[] = {
        {2500, "2.5 \u1D50\u02E2", "2.5 \u02E2"},
        {1500000, "1.5 \u02E2", "1500.0 \u02E2"},
        {999, "1.0 \u1D50\u02E2", "999 \u1D50\u02E2"},
        {1000, "1.0 \u1D50\u02E2", "1.0 \u02E2"},
        {999999, "1000.0 \u1D50\u02E2", "1000.0 \u02E2"},
        {1000000, "1.0 \u02E2", "1000.0 \u02E2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iValue);
        EXPECT_EQ(CQuarna_DynWidget::AttackText(c.iValue), QString::fromUtf8(c.pszAttack));
        EXPECT_EQ(CQuarna_DynWidget::ReleaseText(c.iValue), QString::fromUtf8(c.pszRelease));
    }
    EXPECT_EQ(CQuarna_DynWidget::RatioText(4.0f), QStringLiteral("4.0"));
    EXPECT_EQ(CQuarna_DynWidget::RatioText(20.0f), QStringLiteral("20.0"));
}

TEST_F(DynWidget, OnlyThisSectionsBandsChangeIt)
{
    ASSERT_NE(OpenInput(), nullptr);
    const DynamicsBandState before = m_pScreen->GetBand(DynamicsBandState::kCompressor);
    quarna_test::StdoutCapture capture;

    // Another input's and a bus's band, and a path that merely contains
    // this section's path, leave every processor alone.
    Change(InputDynamics(kInput + 1) + ".dynamics_bands[2]", R"({"threshold": -50, "ratio": 9})");
    Change(BusDynamics(2) + ".dynamics_bands[2]", R"({"threshold": -50})");
    Change("$.other" + InputDynamics(kInput) + ".dynamics_bands[2]", R"({"threshold": -50})");
    // A member path deeper than the band is not a band object.
    Change(InputDynamics(kInput) + ".dynamics_bands[2].threshold", R"({"threshold": -50})");
    // An empty list and an index beyond the four change nothing; the index
    // is logged.
    Change(InputDynamics(kInput), R"({"dynamics_bands": []})");
    Change(InputDynamics(kInput) + ".dynamics_bands[4]", R"({"threshold": -50})");
    Change(InputDynamics(kInput) + ".dynamics_bands[99999999999999999999]", R"({"threshold": -50})");
    const DynamicsBandState& after = m_pScreen->GetBand(DynamicsBandState::kCompressor);
    EXPECT_EQ(after.threshold, before.threshold);
    EXPECT_EQ(after.ratio, before.ratio);
    const std::string text = capture.Text();
    std::size_t nLogged = 0;
    for (std::size_t at = text.find("Dyn band id out of range"); at != std::string::npos;
         at = text.find("Dyn band id out of range", at + 1))
        ++nLogged;
    EXPECT_EQ(nLogged, 2u);

    // This section's band, as a band path and as the whole list.
    Change(InputDynamics(kInput) + ".dynamics_bands[2]", R"({"ratio": 6.5})");
    EXPECT_EQ(m_pScreen->GetBand(DynamicsBandState::kCompressor).ratio, 6.5f);
    Change(InputDynamics(kInput), R"({"dynamics_bands": [{"threshold": -700}, {}, {}, {"threshold": -30}, {}]})");
    EXPECT_EQ(m_pScreen->GetBand(DynamicsBandState::kGate).threshold, -700);
    EXPECT_EQ(m_pScreen->GetUpperBound(), -30);
}

TEST_F(DynWidget, KnobsStayOnTheirScaleWhateverTheValues)
{
    ASSERT_NE(OpenInput(), nullptr);
    // Values from outside may lie beyond the limits, on either side.
    Change(InputDynamics(kInput) + ".dynamics_bands[2]",
           R"({"ratio": -3, "attack": 900000000, "release": -70})");
    EXPECT_EQ(m_pScreen->GetRatioKnob()->GetPosition(), 0.0f);
    EXPECT_EQ(m_pScreen->GetAttackKnob()->GetPosition(), 1.0f);
    EXPECT_EQ(m_pScreen->GetReleaseKnob()->GetPosition(), 0.0f);
    // Limits that leave nothing between them.
    Change("$._modules[?(@.id==70)][0].capabilities", R"({"release": {"min": 6000, "max": 9000}})");
    const DynamicsBandState& compressor = m_pScreen->GetBand(DynamicsBandState::kCompressor);
    EXPECT_GT(compressor.releaseMin, compressor.releaseMax);
    const float fRelease = m_pScreen->GetReleaseKnob()->GetPosition();
    EXPECT_FALSE(std::isnan(fRelease));
    EXPECT_GE(fRelease, 0.0f);
    EXPECT_LE(fRelease, 1.0f);
    m_pScreen->grab();
}

// Ratios no float holds, as a device or a stored file may send them and
// JSON text cannot (infinities, NaN): the ratio stays inside its limits
// (module 70 announces 1..20), beyond the float range at the nearer limit,
// NaN read as 0 and so at the lower one.
TEST_F(DynWidget, RatiosBeyondTheFloatRangeOrNaNStayInsideTheLimits)
{
    ASSERT_NE(OpenInput(), nullptr);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        float shown;
    } cases[] = {{1e308, 20.0f}, {-1e308, 1.0f}, {inf, 20.0f}, {-inf, 1.0f},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        quarna_test::EmitNumberChange(*m_pLink, InputDynamics(kInput) + ".dynamics_bands[2]", "ratio", c.value);
        Drain();
        const float fRatio = m_pScreen->GetBand(DynamicsBandState::kCompressor).ratio;
        EXPECT_EQ(fRatio, c.shown);
        EXPECT_EQ(CQuarna_DynWidget::RatioText(fRatio), CQuarna_DynWidget::RatioText(c.shown));
        EXPECT_EQ(m_pScreen->GetRatioKnob()->GetPosition(),
                  UI_Components::UnitPosition(LogCurve(c.shown, 1.0f, 20.0f, 100.0f)));
    }
}

TEST_F(DynWidget, MetersOfAnInputSection)
{
    ASSERT_NE(OpenInput(), nullptr);
    const std::string meters = R"({"path": "$._oem_ui_process_engine.music_meters", "value": {
        "dyn_in": [{"id": 5, "levels": [1], "levels_hold": [1]},
                   {"id": 1002, "levels": [32768], "levels_hold": [65535]}],
        "dyn_out": [{"id": 1002, "levels": [16384], "levels_hold": [20000]}]}})";
    InjectMonitoringMeters(meters);
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[0]->GetLevel(), LevelToDb(32768));
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[0]->GetHoldLevel(), LevelToDb(65535));
    EXPECT_FLOAT_EQ(m_pScreen->GetInputMeters()[0]->GetLevel(), LevelToDb(32768));
    EXPECT_FLOAT_EQ(m_pScreen->GetOutputLevelMeters()[0]->GetLevel(), LevelToDb(16384));
    EXPECT_FLOAT_EQ(m_pScreen->GetOutputLevelMeters()[0]->GetHoldLevel(), LevelToDb(20000));
    EXPECT_FLOAT_EQ(m_pScreen->GetDeltaMeters()[0]->GetLevel(), LevelToDb(32768 - 16384));
    EXPECT_FLOAT_EQ(m_pScreen->GetDeltaMeters()[0]->GetHoldLevel(), LevelToDb(20000));

    // A hold of -1 keeps the hold; a missing one reads 0. An output above
    // the input leaves the difference at its floor.
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters", "value": {
        "dyn_in": [{"id": 1002, "levels": [1000], "levels_hold": [-1]}],
        "dyn_out": [{"id": 1002, "levels": [30000]}]}})");
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[0]->GetHoldLevel(), LevelToDb(65535));
    EXPECT_FLOAT_EQ(m_pScreen->GetOutputLevelMeters()[0]->GetHoldLevel(), UI_Components::kMeterFloorDb);
    EXPECT_FLOAT_EQ(m_pScreen->GetDeltaMeters()[0]->GetLevel(), UI_Components::kMeterFloorDb);

    // Malformed documents change nothing.
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters", "value": {
        "dyn_in": {"id": 1002}, "dyn_out": [7, {"id": "1002", "levels": [1]}, {"id": 1002, "levels": 3}]}})");
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[0]->GetLevel(), LevelToDb(1000));
    EXPECT_FLOAT_EQ(m_pScreen->GetOutputLevelMeters()[0]->GetLevel(), UI_Components::kMeterFloorDb);
}

TEST_F(DynWidget, ABusSectionReadsItsChannelsMeters)
{
    // The dynamics bus, linked: its two channels are entries 16 and 17.
    ASSERT_NE(Open(FxArgs(8, 0, FxScreenJumpArgs::kBusDynamicsTemplate, false), BusDynamics(8),
                   std::string(R"({"linked": true, )") + (kBands + 1)),
              nullptr);
    EXPECT_TRUE(m_pScreen->IsLinked());
    ASSERT_EQ(m_pScreen->GetInputLevelMeters().size(), 2);
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters", "value": {
        "dyn_in": [{"id": 8, "levels": [5]}, {"id": 16, "levels": [1000]}, {"id": 17, "levels": [2000]}],
        "dyn_out": [{"id": 16, "levels": [100]}, {"id": 17, "levels": [200]}]}})");
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[0]->GetLevel(), LevelToDb(1000));
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[1]->GetLevel(), LevelToDb(2000));
    EXPECT_FLOAT_EQ(m_pScreen->GetOutputLevelMeters()[1]->GetLevel(), LevelToDb(200));
    EXPECT_FLOAT_EQ(m_pScreen->GetDeltaMeters()[1]->GetLevel(), LevelToDb(1800));
}

TEST_F(DynWidget, ALinkedSectionDoublesEveryMeter)
{
    ASSERT_NE(Open(FxArgs(kLinkedInput, 0, FxScreenJumpArgs::kInputDynamicsTemplate, false),
                   InputDynamics(kLinkedInput), std::string(R"({"linked": true, )") + (kBands + 1)),
              nullptr);
    struct Kind {
        const char* pszName;
        QVector<QWidget*> meters;
        int x0;
    };
    auto widgets = [](const auto& list) {
        QVector<QWidget*> out;
        for (auto* p : list)
            out << p;
        return out;
    };
    const Kind kinds[] = {{"input", widgets(m_pScreen->GetInputMeters()), 125},
                          {"input level", widgets(m_pScreen->GetInputLevelMeters()), 639},
                          {"difference", widgets(m_pScreen->GetDeltaMeters()), 650},
                          {"output level", widgets(m_pScreen->GetOutputLevelMeters()), 660}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.pszName);
        ASSERT_EQ(kind.meters.size(), 2);
        EXPECT_EQ(kind.meters[0]->geometry(), QRect(kind.x0, 65, 4, 303));
        EXPECT_EQ(kind.meters[1]->geometry(), QRect(kind.x0 + 5, 65, 4, 303));
        EXPECT_TRUE(kind.meters[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // An input's second meter has no entry of its own.
    InjectMonitoringMeters(R"({"path": "$._oem_ui_process_engine.music_meters", "value": {
        "dyn_in": [{"id": 1000, "levels": [1000]}, {"id": 1001, "levels": [2000]}]}})");
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[0]->GetLevel(), LevelToDb(1000));
    EXPECT_FLOAT_EQ(m_pScreen->GetInputLevelMeters()[1]->GetLevel(), UI_Components::kMeterFloorDb);
}

TEST_F(DynWidget, PanelsAndInvertedColours)
{
    ASSERT_NE(OpenInput(true, false), nullptr);
    ExpectInvertedHostWithPanels(m_pScreen);
    EXPECT_EQ(m_pScreen->GetBackgroundColor(), QColor(0xF5, 0xF5, 0xF5));
    Shoot(QStringLiteral("dynamics-inverted"));
}

} // namespace
