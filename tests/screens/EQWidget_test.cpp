// The EQ screen on the program's music navigator with the recording link,
// which echoes every write: what it builds and selects from the engine's
// band list, how touches, swipes, knobs and the bypass button write, which
// notifications it takes (only its own block's bands), the bad input it
// survives, and pictures of its looks.

#include "screens/CQuarna_EQWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "shell/ScreenBounds.h"
#include "stripsetup/CRightMusicWidget.h"

#include "widgets/CGainWidget.h"
#include "widgets/CPushButton_int.h"

#include "json/JsonPath.h"
#include "json/JsonWriter.h"

#include "FxScreenTestSupport.h"
#include "RecordedSets.h"
#include "ScreenTestKit.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Navigator::CQuarna_EQWidget;
using Navigator::EQBandState;
using Navigator::FxScreenJumpArgs;
using UI_Components::CGainWidget;

const std::string kBase = "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==3)][0].eq";
const std::string kRotary = "$._oem_ui_process_engine.rotary_button";
const std::string kFourBands = R"([{"gain": 6, "freq": 63, "Q": 10, "type": 2, "bypass": false},
                                   {"gain": -3, "freq": 250, "Q": 4, "type": 1, "bypass": false},
                                   {"gain": 9, "freq": 1000, "Q": 2, "type": 2, "bypass": false},
                                   {"gain": 0, "freq": 8000, "Q": 10, "type": 4, "bypass": false}])";

QTouchDevice* TouchScreen()
{
    static QTouchDevice* s_pDevice = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return s_pDevice;
}

enum class Input { Mouse, Touch };

class EQWidget : public quarna_test::ScreenTestKit {
protected:
    void TearDown() override
    {
        CQuarna_EQWidget::ResetBandClipboard();
        ScreenTestKit::TearDown();
    }

    // The strip-EQ jump of input 3 with these bands, as the monitor makes it.
    CQuarna_EQWidget* Open(const std::string& bands = kFourBands, bool bDark = true)
    {
        quarna_test::DeviceTreeBuilder builder;
        builder.Engine(*quarna_test::MusicEngineTree());
        builder.Set(kBase, R"({"enabled": true, "eq_bands": )" + bands + "}");
        m_pLink = &UseRecordingLink(builder.Build());
        OpenMusic();
        CWidgetInfo info = FxScreenJumpArgs::StripEq(3);
        info.m_listArguments[FxScreenJumpArgs::kDarkColours] = bDark;
        m_pScreen = JumpTo<CQuarna_EQWidget>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
        EXPECT_NE(m_pScreen, nullptr);
        Drain();
        return m_pScreen;
    }

    // The values of the Sets at exactly this path, in order.
    std::vector<std::string> SetsAt(const std::string& path) const { return quarna_test::SetValuesAt(*m_pLink, path); }

    // A notification as the link delivers it.
    void Notify(const std::string& path, const std::string& valueJson)
    {
        quarna_test::EmitSet(*m_pLink, path, valueJson);
        Drain();
    }

    QPoint HandleOnScreen(int iBand)
    {
        m_pScreen->UpdateCurves();
        return m_pScreen->GetCurves().Handles()[iBand].center() + QPoint(m_pScreen->GetCurveRect().left(), 0);
    }

    void Tap(Input input, QWidget* pTarget, const QPoint& pos)
    {
        QWidget* pWindow = pTarget->window();
        if (input == Input::Mouse) {
            QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pTarget->mapTo(pWindow, pos));
        } else {
            QTest::touchEvent(pWindow, TouchScreen()).press(0, pos, pTarget);
            QTest::touchEvent(pWindow, TouchScreen()).release(0, pos, pTarget);
        }
        Drain();
    }

    // A one-finger swipe by touch through the window from a point of the
    // screen, dx pixels across.
    void Swipe(QPoint pos, int dx)
    {
        QWidget* pWindow = m_pScreen->window();
        QTest::touchEvent(pWindow, TouchScreen()).press(0, pos, m_pScreen);
        for (int i = 0; i < 6; ++i) {
            pos += QPoint(dx / 6, 0);
            QTest::touchEvent(pWindow, TouchScreen()).move(0, pos, m_pScreen);
        }
        QTest::touchEvent(pWindow, TouchScreen()).release(0, pos, m_pScreen);
        Drain();
    }

    CGainWidget* Knob(CQuarna_EQWidget::EKnob eKnob) const { return m_pScreen->GetKnob(eKnob); }

    quarna_test::CRecordingDeviceLink* m_pLink = nullptr;
    CQuarna_EQWidget* m_pScreen = nullptr;
};

TEST_F(EQWidget, OpensOnTheFirstBandWithItsFrequencyOnTheEncoder)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(m_pScreen->IsBuilt());
    ASSERT_EQ(m_pScreen->GetBands().size(), 4u);
    EXPECT_EQ(m_pScreen->GetBands()[2].gain, 9.0f);
    EXPECT_EQ(m_pScreen->GetSelectedBand(), 0);
    EXPECT_TRUE(Knob(CQuarna_EQWidget::kKnobFreq)->IsChecked());

    const auto rotary = SetsAt(kRotary);
    ASSERT_FALSE(rotary.empty());
    // The freq knob's alternate set, then the overlay setting of Init.
    auto it = std::find_if(rotary.begin(), rotary.end(), [](const std::string& t) { return t.find("\"mode\":5") != std::string::npos; });
    ASSERT_NE(it, rotary.end());
    const SharedJsonDocument config = quarna_test::CRecordingDeviceLink::ParseDocument(*it);
    const JsonValue& value = (*config)["control"]["alternate"]["values"][0];
    EXPECT_EQ(std::string(value["path"].GetString()), kBase + ".eq_bands[0]");
    EXPECT_EQ(std::string(value["name"].GetString()), "freq");
    EXPECT_NEAR(value["multiplier"].GetDouble(), std::pow(2.0, 1.0 / 24.0), 1e-9);
    EXPECT_EQ((*config)["control"]["alternate"]["values"].Size(), 8u);
    EXPECT_EQ(rotary.back(), R"({"control":{"main":{"display":{"overlay":false}}}})");

    // Both panels from the monitor's creators; the right one takes a full
    // column, so the curve narrows.
    ASSERT_NE(m_pScreen->GetLeftPanel(), nullptr);
    ASSERT_NE(m_pScreen->GetRightPanel(), nullptr);
    EXPECT_EQ(m_pScreen->GetLeftPanel()->geometry(), QRect(0, 0, 90, 448));
    EXPECT_EQ(m_pScreen->GetRightPanel()->geometry(), QRect(704, 0, 96, 448));
    EXPECT_EQ(m_pScreen->GetCurveRect(), QRect(91, 21, 613, 290));
    EXPECT_EQ(m_pScreen->GetZeroLine(), 166);
    EXPECT_EQ(m_pScreen->GetBypassButton()->geometry(), QRect(96, 354, 89, 89));
    EXPECT_EQ(Knob(CQuarna_EQWidget::kKnobType)->geometry(), QRect(228, 353, 95, 95));
    EXPECT_EQ(Knob(CQuarna_EQWidget::kKnobQ)->geometry(), QRect(567, 353, 95, 95));
    EXPECT_FALSE(m_pScreen->IsShowTrim());
    EXPECT_FALSE(m_pScreen->IsShowVolumeOverlay());

    // Leaving writes the overlay setting once more.
    const std::size_t before = SetsAt(kRotary).size();
    Jump(QStringLiteral("CMusic_MockupWidget"));
    const auto after = SetsAt(kRotary);
    ASSERT_GT(after.size(), before);
    EXPECT_NE(std::find(after.begin() + static_cast<long>(before), after.end(),
                        R"({"control":{"main":{"display":{"overlay":false}}}})"),
              after.end());
}

TEST_F(EQWidget, TouchesStepThroughOverlappingHandlesAndClearTheSelectionAbove)
{
    for (Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(input == Input::Mouse ? "mouse" : "touch");
        // Bands 0 and 1 at the same place.
        ASSERT_NE(Open(R"([{"gain": 6, "freq": 1000, "Q": 10, "type": 2}, {"gain": 6, "freq": 1000, "Q": 10, "type": 2},
                           {"gain": -6, "freq": 60, "Q": 10, "type": 2}, {"gain": 0, "freq": 9000, "type": 0}])"),
                  nullptr);
        const QPoint handle = HandleOnScreen(0);
        ASSERT_EQ(handle, HandleOnScreen(1));
        Tap(input, m_pScreen, handle);
        EXPECT_EQ(m_pScreen->GetSelectedBand(), 1);
        Tap(input, m_pScreen, handle + QPoint(25, 0));
        EXPECT_EQ(m_pScreen->GetSelectedBand(), 0);
        Tap(input, m_pScreen, HandleOnScreen(2));
        EXPECT_EQ(m_pScreen->GetSelectedBand(), 2);
        // Far from every handle: none above the label row, unchanged below.
        Tap(input, m_pScreen, QPoint(650, 330));
        EXPECT_EQ(m_pScreen->GetSelectedBand(), 2);
        Tap(input, m_pScreen, QPoint(250, 30));
        EXPECT_EQ(m_pScreen->GetSelectedBand(), -1);
        EXPECT_EQ(m_pScreen->GetBypassButton()->text(), QStringLiteral("All"));
        EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobFreq), QStringLiteral("---"));
        TearDown();
    }
}

TEST_F(EQWidget, SwipesSelectTheNextAndPreviousBand)
{
    ASSERT_NE(Open(), nullptr);
    QWidget* pWindow = m_pScreen->window();
    // In the label row, where a press keeps the selection.
    const auto swipe = [&](int dx) { Swipe(QPoint(450, 330), dx); };
    swipe(-180);
    EXPECT_EQ(m_pScreen->GetSelectedBand(), 1);
    swipe(180);
    swipe(180);
    EXPECT_EQ(m_pScreen->GetSelectedBand(), 3);
    // Up and down change nothing.
    QPoint pos(450, 330);
    QTest::touchEvent(pWindow, TouchScreen()).press(0, pos, m_pScreen);
    for (int i = 0; i < 4; ++i)
        QTest::touchEvent(pWindow, TouchScreen()).move(0, pos -= QPoint(0, 30), m_pScreen);
    QTest::touchEvent(pWindow, TouchScreen()).release(0, pos, m_pScreen);
    Drain();
    EXPECT_EQ(m_pScreen->GetSelectedBand(), 3);
}

TEST_F(EQWidget, SwipesStepFromTheBandSelectedBeforeTheTouchWhereverTheyStart)
{
    ASSERT_NE(Open(), nullptr);
    // On the curve, far from every handle, a press would clear the
    // selection; in the label row it keeps it.
    const QPoint curve(300, 280);
    const QPoint labels(450, 330);
    struct Case {
        const char* pszWhere;
        QPoint start;
        int iFrom;
        int dx;
        int iSelected;
    } const cases[] = {
        {"curve, left", curve, 1, -180, 2},  {"curve, right", curve, 2, 180, 1},
        {"labels, left", labels, 1, -180, 2}, {"labels, right", labels, 2, 180, 1},
        {"curve, left past the last", curve, 3, -180, 0}, {"curve, right past the first", curve, 0, 180, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        Tap(Input::Mouse, m_pScreen, HandleOnScreen(c.iFrom));
        ASSERT_EQ(m_pScreen->GetSelectedBand(), c.iFrom);
        Swipe(c.start, c.dx);
        EXPECT_EQ(m_pScreen->GetSelectedBand(), c.iSelected);
    }
    // A touch that does not swipe is still a press.
    Tap(Input::Touch, m_pScreen, curve);
    EXPECT_EQ(m_pScreen->GetSelectedBand(), -1);
}

TEST_F(EQWidget, AKnobThatTheNewBandDisablesGivesTheEncoderBack)
{
    // Two reserved bands, a cut and a peak, then a peak and a shelf.
    ASSERT_NE(Open(R"([{"reserved": true, "type": 0, "freq": 40}, {"reserved": true, "type": 2, "freq": 12000, "gain": 6},
                       {"type": 2, "freq": 1000, "gain": 6, "Q": 3}, {"type": 1, "freq": 200, "gain": -6}])"),
              nullptr);
    struct Case {
        CQuarna_EQWidget::EKnob eKnob;
        const char* pszName;
        int iTarget;
        bool bFollows;
    } const cases[] = {
        {CQuarna_EQWidget::kKnobType, "type", 0, false}, {CQuarna_EQWidget::kKnobType, "type", 1, false},
        // Every selected band has a frequency on the F knob, reserved ones
        // too.
        {CQuarna_EQWidget::kKnobFreq, "freq", 0, true},  {CQuarna_EQWidget::kKnobGain, "gain", 0, false},
        {CQuarna_EQWidget::kKnobQ, "Q", 0, false},       {CQuarna_EQWidget::kKnobQ, "Q", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " onto band " + std::to_string(c.iTarget));
        Tap(Input::Mouse, m_pScreen, HandleOnScreen(2));
        ASSERT_EQ(m_pScreen->GetSelectedBand(), 2);
        if (!Knob(c.eKnob)->IsChecked())
            Tap(Input::Mouse, Knob(c.eKnob), QPoint(47, 47));
        ASSERT_TRUE(Knob(c.eKnob)->IsChecked());
        m_pLink->ClearRecords();
        Tap(Input::Mouse, m_pScreen, HandleOnScreen(c.iTarget));
        ASSERT_EQ(m_pScreen->GetSelectedBand(), c.iTarget);
        EXPECT_EQ(Knob(c.eKnob)->IsChecked(), c.bFollows);
        const std::vector<std::string> rotary = SetsAt(kRotary);
        if (c.bFollows) {
            ASSERT_EQ(rotary.size(), 1u);
            EXPECT_NE(rotary[0].find(R"("path":")" + kBase + ".eq_bands[" + std::to_string(c.iTarget) +
                                     R"(]","name":")" + c.pszName + "\""),
                      std::string::npos)
                << rotary[0];
        } else {
            EXPECT_EQ(rotary, std::vector<std::string>{R"({"mode":6})"});
        }
    }
}

TEST_F(EQWidget, KnobLongPressesResetTheSelectedBand)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Input::Mouse, m_pScreen, HandleOnScreen(2));
    ASSERT_EQ(m_pScreen->GetSelectedBand(), 2);
    const std::string band2 = kBase + ".eq_bands[2]";
    struct Case {
        CQuarna_EQWidget::EKnob eKnob;
        const char* pszWritten;
    } const cases[] = {
        {CQuarna_EQWidget::kKnobGain, R"({"gain":0})"},
        {CQuarna_EQWidget::kKnobQ, R"({"Q":10})"},
        {CQuarna_EQWidget::kKnobType, R"({"type":2})"},
    };
    for (const Case& c : cases) {
        m_pLink->ClearRecords();
        Knob(c.eKnob)->slotLongClickTimeout();
        Drain();
        EXPECT_EQ(SetsAt(band2), std::vector<std::string>{c.pszWritten});
        // The echo redraws.
        QTest::mouseRelease(Knob(c.eKnob), Qt::LeftButton);
    }
    EXPECT_EQ(m_pScreen->GetBands()[2].gain, 0.0f);
    EXPECT_EQ(m_pScreen->GetBands()[2].Q, 10.0f);
    // The frequency has no reset.
    m_pLink->ClearRecords();
    Knob(CQuarna_EQWidget::kKnobFreq)->slotLongClickTimeout();
    Drain();
    EXPECT_TRUE(SetsAt(band2).empty());
}

TEST_F(EQWidget, KnobTapsHandTheirValueToTheEncoderAndTheGainKnobTheTrimWithoutABand)
{
    ASSERT_NE(Open(), nullptr);
    m_pScreen->slotShowTrimControl(true);
    m_pLink->ClearRecords();
    Tap(Input::Touch, Knob(CQuarna_EQWidget::kKnobQ), QPoint(47, 47));
    EXPECT_TRUE(Knob(CQuarna_EQWidget::kKnobQ)->IsChecked());
    EXPECT_FALSE(Knob(CQuarna_EQWidget::kKnobFreq)->IsChecked());
    auto rotary = SetsAt(kRotary);
    ASSERT_FALSE(rotary.empty());
    EXPECT_NE(rotary.back().find(R"("path":")" + kBase + R"(.eq_bands[0]","name":"Q")"), std::string::npos)
        << rotary.back();
    EXPECT_NE(rotary.back().find(R"("title":"Q Factor")"), std::string::npos);

    // No band selected: Q gives the encoder back, G drives the trim.
    Tap(Input::Mouse, m_pScreen, QPoint(250, 30));
    ASSERT_EQ(m_pScreen->GetSelectedBand(), -1);
    EXPECT_FALSE(Knob(CQuarna_EQWidget::kKnobQ)->IsChecked());
    EXPECT_EQ(SetsAt(kRotary).back(), R"({"mode":6})");
    Tap(Input::Mouse, Knob(CQuarna_EQWidget::kKnobGain), QPoint(47, 47));
    rotary = SetsAt(kRotary);
    EXPECT_NE(rotary.back().find(R"("path":")" + kBase + R"(","name":"trim")"), std::string::npos) << rotary.back();
    m_pScreen->slotTrimChange(-35);
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobGain),
              QStringLiteral("-3.5 ") + QChar(0x1D48) + QChar(0x1D2E));
}

TEST_F(EQWidget, BypassOneBandOrAllAndTheButtonFollowsTheEcho)
{
    ASSERT_NE(Open(), nullptr);
    auto* pBypass = m_pScreen->GetBypassButton();
    EXPECT_EQ(pBypass->text(), QStringLiteral("1"));
    Tap(Input::Touch, pBypass, QPoint(40, 40));
    EXPECT_EQ(SetsAt(kBase + ".eq_bands[0]"), std::vector<std::string>{R"({"bypass":true})"});
    EXPECT_TRUE(m_pScreen->GetBands()[0].bypass);
    EXPECT_TRUE(pBypass->isChecked());

    Tap(Input::Mouse, m_pScreen, QPoint(250, 30));
    EXPECT_EQ(pBypass->text(), QStringLiteral("All"));
    EXPECT_FALSE(pBypass->isChecked());
    m_pLink->ClearRecords();
    Tap(Input::Mouse, pBypass, QPoint(40, 40));
    EXPECT_EQ(SetsAt(kBase), std::vector<std::string>{
                                 R"({"eq_bands":[{"bypass":true},{"bypass":true},{"bypass":true},{"bypass":true}]})"});
    EXPECT_TRUE(pBypass->isChecked());

    // Reserved bands read "BM" and the others count from 1 after them.
    Notify(kBase, R"({"eq_bands": [{"reserved": true}, {"reserved": true}, {"freq": 100}]})");
    EXPECT_EQ(m_pScreen->GetSelectedBand(), 2);
    EXPECT_EQ(pBypass->text(), QStringLiteral("1"));
    EXPECT_EQ(m_pScreen->GetBandColours()[2], QColor(243, 147, 8));
    EXPECT_EQ(m_pScreen->GetBandColours()[0], QColor(128, 128, 128));
    Tap(Input::Mouse, m_pScreen, HandleOnScreen(0));
    EXPECT_EQ(pBypass->text(), QStringLiteral("BM"));
}

TEST_F(EQWidget, ValueLabelsShowTheSelectedBandWithRaisedUnits)
{
    ASSERT_NE(Open(), nullptr);
    const QString hz = QString(QChar(0x1D34)) + QChar(0x1DBB);
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobType), QStringLiteral("Peak"));
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobFreq), QStringLiteral("63 ") + hz);
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobGain),
              QStringLiteral("6.0 ") + QChar(0x1D48) + QChar(0x1D2E));
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobQ), QStringLiteral("10.0"));
    Tap(Input::Mouse, m_pScreen, HandleOnScreen(3));
    ASSERT_EQ(m_pScreen->GetSelectedBand(), 3);
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobType), QStringLiteral("Hi Cut"));
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobFreq), QStringLiteral("8.0 ") + QChar(0x1D4F) + hz);
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobGain), QStringLiteral("---"));
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobQ), QStringLiteral("---"));
    Notify(kBase + ".eq_bands[3]", R"({"type": 7})");
    EXPECT_EQ(m_pScreen->ValueLabelText(CQuarna_EQWidget::kKnobType), QStringLiteral("???"));
    EXPECT_EQ(Knob(CQuarna_EQWidget::kKnobType)->GetPosition(), 1.0f);
}

TEST_F(EQWidget, AnEqSwitchedOffAsksTheRightPanelToSwitchItOn)
{
    ASSERT_NE(Open(), nullptr);
    QSignalSpy initRequests(m_pScreen, &CQuarna_EQWidget::signalInitRequest);
    QSignalSpy counts(m_pScreen, &CQuarna_EQWidget::signalBandCountUpdate);
    Notify(kBase, R"({"enabled": false, "eq_bands": []})");
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0][0].toUInt(), 0u);
    EXPECT_EQ(m_pScreen->GetSelectedBand(), -1);
    EXPECT_FALSE(Knob(CQuarna_EQWidget::kKnobType)->isEnabled());
    EXPECT_FALSE(Knob(CQuarna_EQWidget::kKnobFreq)->isEnabled());
    EXPECT_FALSE(Knob(CQuarna_EQWidget::kKnobQ)->isEnabled());
    EXPECT_EQ(m_pScreen->GetBypassButton()->text(), QStringLiteral("All"));
    EXPECT_TRUE(m_pScreen->GetBypassButton()->isChecked());
    Tap(Input::Touch, m_pScreen, QPoint(400, 150));
    EXPECT_EQ(initRequests.size(), 1);
}

TEST_F(EQWidget, TakesOnlyItsOwnBandsAndSurvivesBadInput)
{
    ASSERT_NE(Open(), nullptr);
    const EQBandState before = m_pScreen->GetBands()[0];
    // Another input's and a bus's band of the same number.
    Notify("$._oem_ui_process_engine.music.mixer.inputs[?(@.id==4)][0].eq.eq_bands[0]", R"({"gain": 12})");
    Notify("$._oem_ui_process_engine.music.mixer.busses[?(@.id==3)][0].eq.eq_bands[0]", R"({"gain": 12})");
    EXPECT_EQ(m_pScreen->GetBands()[0].gain, before.gain);
    // Its own, whole band and single member.
    Notify(kBase + ".eq_bands[0]", R"({"gain": -2.5})");
    EXPECT_EQ(m_pScreen->GetBands()[0].gain, -2.5f);
    Notify(kBase + ".eq_bands[0].freq", "440");
    EXPECT_EQ(m_pScreen->GetBands()[0].freq, 440.0f);
    // Beyond the count, not an object, a number no band can have.
    Notify(kBase + ".eq_bands[7]", R"({"gain": 1})");
    Notify(kBase + ".eq_bands[1]", "5");
    Notify(kBase + ".eq_bands[99999999999999]", R"({"gain": 1})");
    EXPECT_EQ(m_pScreen->GetBands().size(), 4u);
    EXPECT_EQ(m_pScreen->GetBands()[1].gain, -3.0f);
    // Frequencies and Q that no filter has draw inside the area and stay
    // as the engine holds them.
    Notify(kBase + ".eq_bands[2]", R"({"freq": 0, "Q": 0})");
    Notify(kBase + ".eq_bands[1]", R"({"freq": -40, "Q": -1})");
    m_pScreen->UpdateCurves();
    EXPECT_EQ(m_pScreen->GetBands()[2].freq, 0.0f);
    for (const QRect& handle : m_pScreen->GetCurves().Handles())
        EXPECT_TRUE(QRect(0, 21, 613, 290).adjusted(-14, -14, 14, 14).contains(handle.center())) << handle.x();
    for (const QPointF& point : m_pScreen->GetCurves().Summed())
        ASSERT_TRUE(std::isfinite(point.y()));
    EXPECT_GE(Knob(CQuarna_EQWidget::kKnobFreq)->GetPosition(), 0.0f);
    // A number beyond the float range is the largest frequency a band can
    // hold: the top of the axis.
    Notify(kBase + ".eq_bands[3]", R"({"freq": 1e39})");
    m_pScreen->UpdateCurves();
    EXPECT_EQ(m_pScreen->GetCurves().Handles()[3].center().x(), 613);

    // Twenty bands: all drawn, twelve summed, colours cycling.
    std::string twenty = "[";
    for (int i = 0; i < 20; ++i)
        twenty += std::string(i ? "," : "") + R"({"type": 2, "gain": 3, "freq": )" + std::to_string(30 + 900 * i) + "}";
    Notify(kBase, R"({"eq_bands": )" + twenty + "]}");
    ASSERT_EQ(m_pScreen->GetBands().size(), 20u);
    m_pScreen->UpdateCurves();
    EXPECT_EQ(m_pScreen->GetCurves().Curves().size(), 20);
    EXPECT_EQ(m_pScreen->GetBandColours()[12], m_pScreen->GetBandColours()[0]);
    EXPECT_EQ(m_pScreen->GetBandColours()[19], m_pScreen->GetBandColours()[7]);
    Shoot(QStringLiteral("eq_twenty_bands"));
}

// Numbers no float holds, as a device or a stored file may send them and
// JSON text cannot (infinities, NaN): a band takes them as its curves draw
// them, the float range's ends for values beyond it and 0 for NaN, and the
// screen draws and labels what it holds.
TEST_F(EQWidget, BandValuesBeyondTheFloatRangeSaturateAndNaNReadsAsZero)
{
    ASSERT_NE(Open(), nullptr);
    const float fMax = std::numeric_limits<float>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        float held;
    } cases[] = {{1e308, fMax}, {-1e308, -fMax}, {inf, fMax}, {-inf, -fMax},
                 {std::numeric_limits<double>::quiet_NaN(), 0.0f}};
    // The first band is a peak, whose curve takes all three.
    const struct {
        const char* pszMember;
        float EQBandState::*field;
        CQuarna_EQWidget::EKnob eKnob;
    } members[] = {{"gain", &EQBandState::gain, CQuarna_EQWidget::kKnobGain},
                   {"freq", &EQBandState::freq, CQuarna_EQWidget::kKnobFreq},
                   {"Q", &EQBandState::Q, CQuarna_EQWidget::kKnobQ}};
    for (const auto& member : members) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(member.pszMember) + " " + testing::PrintToString(c.value));
            quarna_test::EmitNumberChange(*m_pLink, kBase + ".eq_bands[0]", member.pszMember, c.value);
            Drain();
            ASSERT_EQ(m_pScreen->GetSelectedBand(), 0);
            EXPECT_EQ(m_pScreen->GetBands()[0].*member.field, c.held);
            const QString label = m_pScreen->ValueLabelText(member.eKnob);
            EXPECT_FALSE(label.contains(QLatin1String("inf")) || label.contains(QLatin1String("nan")))
                << label.toStdString();
            m_pScreen->UpdateCurves();
            const QRect area = QRect(0, 21, 613, 290).adjusted(-14, -14, 14, 14);
            EXPECT_TRUE(area.contains(m_pScreen->GetCurves().Handles()[0].center()));
            for (const QPointF& point : m_pScreen->GetCurves().Summed())
                ASSERT_TRUE(std::isfinite(point.y()));
        }
    }
    m_pScreen->grab();
}

TEST_F(EQWidget, AListLongerThanTheScreenTakesIsCutToItsFirstBands)
{
    ASSERT_NE(Open(), nullptr);
    const unsigned nMax = ScreenBounds::kMaxBands;
    const unsigned nSent = nMax + 100;
    std::string bands = "[";
    for (unsigned i = 0; i < nSent; ++i)
        bands += std::string(i ? "," : "") + R"({"type": 2, "gain": )" + std::to_string(i % 7) + R"(, "freq": 1000})";
    QSignalSpy counts(m_pScreen, &CQuarna_EQWidget::signalBandCountUpdate);
    Notify(kBase, R"({"eq_bands": )" + bands + "]}");
    ASSERT_EQ(m_pScreen->GetBands().size(), nMax);
    EXPECT_EQ(m_pScreen->GetBands().back().gain, static_cast<float>((nMax - 1) % 7));
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.at(0).at(0).toUInt(), nMax);
    m_pScreen->UpdateCurves();
    EXPECT_EQ(m_pScreen->GetCurves().Curves().size(), static_cast<int>(nMax));
    // A change to a band past the cut is one the screen does not have.
    Notify(kBase + ".eq_bands[" + std::to_string(nMax) + "]", R"({"gain": 1})");
    EXPECT_EQ(m_pScreen->GetBands().size(), nMax);
}

TEST_F(EQWidget, RemovingFourBandsKeepsTheFirstOnesAndNeverGoesNegative)
{
    ASSERT_NE(Open(), nullptr);
    std::string six = "[";
    for (int i = 0; i < 6; ++i)
        six += std::string(i ? "," : "") + R"({"type": 2, "gain": 1, "Q": 10, "freq": )" + std::to_string(100 * (i + 1)) + "}";
    Notify(kBase, R"({"eq_bands": )" + six + "]}");
    m_pLink->ClearRecords();
    {
        quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::MessageBox(), quarna_test::ModalAnswer::PressYes(true));
        m_pScreen->slotRemoveBands(4);
        EXPECT_TRUE(answer.Answered());
    }
    auto written = SetsAt(kBase);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], R"({"eq_bands":[{"gain":1,"freq":100,"Q":10,"type":2,"bypass":false},)"
                          R"({"gain":1,"freq":200,"Q":10,"type":2,"bypass":false}]})");
    // Two bands left: nothing is kept, nothing else happens.
    m_pLink->ClearRecords();
    {
        quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::MessageBox(), quarna_test::ModalAnswer::PressYes(true));
        m_pScreen->slotRemoveBands(4);
    }
    EXPECT_EQ(SetsAt(kBase), std::vector<std::string>{R"({"eq_bands":[]})"});
    // No changes on No.
    Notify(kBase, R"({"eq_bands": )" + six + "]}");
    m_pLink->ClearRecords();
    {
        quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::MessageBox(), quarna_test::ModalAnswer::PressYes(false));
        m_pScreen->slotRemoveBands(4);
    }
    EXPECT_TRUE(SetsAt(kBase).empty());
}

TEST_F(EQWidget, AddFlattenCopyAndPasteWriteTheWholeList)
{
    ASSERT_NE(Open(R"([{"reserved": true, "type": 0, "freq": 30}, {"gain": 6, "freq": 500, "Q": 3, "type": 2}])"), nullptr);
    m_pLink->ClearRecords();
    m_pScreen->slotAddBands(4);
    auto written = SetsAt(kBase);
    ASSERT_EQ(written.size(), 1u);
    const SharedJsonDocument added = quarna_test::CRecordingDeviceLink::ParseDocument(written[0]);
    const JsonValue& bands = (*added)["eq_bands"];
    ASSERT_EQ(bands.Size(), 6u);
    // Two bands (2 mod 3): the new ones start at 93.75 Hz.
    const double expected[] = {93.75, 487.14, 2531.25, 13152.76};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(bands[static_cast<unsigned>(2 + i)]["freq"].GetDouble(), expected[i], 0.01);

    m_pLink->ClearRecords();
    m_pScreen->slotFlatAllBands();
    EXPECT_EQ(SetsAt(kBase), std::vector<std::string>{R"({"eq_bands":[{},{"gain":0,"type":2}]})"});

    m_pLink->ClearRecords();
    m_pScreen->slotPasteBands();
    EXPECT_TRUE(SetsAt(kBase).empty());
    m_pScreen->slotCopyBands();
    m_pScreen->slotPasteBands();
    EXPECT_EQ(SetsAt(kBase),
              std::vector<std::string>{R"({"eq_bands":[{"gain":0,"freq":30,"Q":10,"type":0,"bypass":false,"reserved":true},)"
                                       R"({"gain":6,"freq":500,"Q":3,"type":2,"bypass":false}]})"});
}

TEST_F(EQWidget, Pictures)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Input::Mouse, m_pScreen, HandleOnScreen(2));
    Shoot(QStringLiteral("eq_four_bands_selected"));
    Notify(kBase + ".eq_bands[1]", R"({"bypass": true})");
    Shoot(QStringLiteral("eq_bypassed_band"));
    Notify(kBase, R"({"eq_bands": [{"reserved": true, "type": 0, "freq": 40}, {"reserved": true, "type": 4, "freq": 16000},
                                   {"gain": 9, "freq": 120, "Q": 3, "type": 1}, {"gain": -12, "freq": 900, "Q": 6, "type": 2},
                                   {"gain": 6, "freq": 3000, "Q": 1, "type": 2}, {"gain": -6, "freq": 9000, "type": 3}]})");
    Shoot(QStringLiteral("eq_reserved_boost_cut"));
    TearDown();
    ASSERT_NE(Open(kFourBands, false), nullptr);
    Shoot(QStringLiteral("eq_inverted_colours"));
}

} // namespace

namespace {

// The music engine on the device simulator: the input's EQ switched on by
// the right panel, its four default bands published back, and a band write
// at the encoder's path echoed into the screen.
TEST_F(EQWidget, FollowsTheMusicEngine)
{
    ASSERT_TRUE(UseSimulator());
    OpenMusic();
    const std::string base = "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==1)][0].eq";
    const CWidgetInfo info = FxScreenJumpArgs::StripEq(1);
    m_pScreen = JumpTo<CQuarna_EQWidget>(info.m_qsClassName, info.m_qsName, info.m_listArguments);
    ASSERT_NE(m_pScreen, nullptr);

    const auto write = [this](const std::string& path, const std::string& json) {
        const SharedJsonDocument change = quarna_test::CRecordingDeviceLink::ParseDocument(
            R"({"path": ")" + path + R"(", "value": )" + json + "}");
        Link()->Set(change);
    };
    // Off, the engine publishes no bands; the right panel's ON (as a touch
    // on the empty curve asks it to) switches the EQ on.
    write(base, R"({"enabled": false})");
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(m_pScreen->GetBands().size()), 0, 10000);
    auto* pRight = qobject_cast<Navigator::CRightMusicWidget*>(m_pScreen->GetRightPanel());
    ASSERT_NE(pRight, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(pRight->GetOnButton()->isEnabled(), 10000);
    emit m_pScreen->signalInitRequest();
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(m_pScreen->GetBands().size()), 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(pRight->GetOnButton()->isChecked(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_pScreen->GetSelectedBand(), 0, 10000);

    // What the encoder writes for the F knob of band 2.
    write(base + ".eq_bands[2]", R"({"freq": 2500.0})");
    QTRY_COMPARE_WITH_TIMEOUT(m_pScreen->GetBands()[2].freq, 2500.0f, 10000);
    Shoot(QStringLiteral("eq_engine"));
}

} // namespace
