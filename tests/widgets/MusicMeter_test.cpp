// The music meter and the meter base: its law, bands, thresholds, decay,
// peak hold, clip latch, settings and level documents, and the click that a
// clickable meter takes through the application.

#include "MeterTestSupport.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include "json/JsonParse.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CMusic_MeterWidget.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

using namespace meter_test;
using UI_Components::CMeterSegmentWidget;
using UI_Components::CMeterWidgetBase;
using UI_Components::CMusic_MeterWidget;

namespace {

// The music meter's colours in the standard sheet.
const std::string kNoSignal = "#000000";
const std::string kNoSignalDisabled = "#0a0a0a";
const std::string kLow = "#005abf";
const std::string kHigh = "#2b96ff";
const std::string kHot = "#ff8000";
const std::string kClip = "#ff0000";
const std::string kBorder = "#555555";

JsonDocument Parse(const char* pszText)
{
    JsonDocument doc;
    EXPECT_TRUE(JsonParse(doc, pszText).ok) << pszText;
    return doc;
}

class MusicMeterTest : public MeterTest {
protected:
    // A strip meter as the monitor screen makes it, with the fall-back off
    // so that each repaint shows the last level.
    CMusic_MeterWidget* MakeMeter(int iZoneMode = 0, bool bBorder = false)
    {
        auto* pMeter = new CMusic_MeterWidget(0, false, bBorder, iZoneMode, &m_window);
        pMeter->setGeometry(10, 10, 9, 404);
        pMeter->SetDecay(100, 0);
        pMeter->show();
        return pMeter;
    }
};

TEST(MeterLevels, LevelToDbAndDbToGain)
{
    using UI_Components::DbToGain;
    using UI_Components::LevelToDb;
    EXPECT_EQ(LevelToDb(0), -144.5f);
    EXPECT_EQ(LevelToDb(65535), 0.0f);
    EXPECT_NEAR(LevelToDb(32768), -6.0205f, 1e-4);
    EXPECT_NEAR(LevelToDb(1), -96.329f, 1e-3);
    // Above full scale reads above 0 dB.
    EXPECT_GT(LevelToDb(70000), 0.0f);

    EXPECT_EQ(DbToGain(-144.5f, 1.0f), 0.0f);
    EXPECT_EQ(DbToGain(-1445.0f, 10.0f), 0.0f);
    EXPECT_EQ(DbToGain(-200.0f, 1.0f), 0.0f);
    EXPECT_EQ(DbToGain(0.0f, 1.0f), 1.0f);
    EXPECT_NEAR(DbToGain(-200.0f, 10.0f), 0.1f, 1e-7);
    EXPECT_NEAR(DbToGain(60.0f, 10.0f), 1.99526f, 1e-5);
}

TEST(MusicMeterLaw, RowsFromPlusTenToTheFloor)
{
    const struct {
        float fDb;
        int nRow;
    } rows[] = {
        {10.0f, 31},  {6.0f, 31},   {5.99f, 31},   {0.0f, 103},   {-0.2f, 105},   {-6.0f, 175}, {-12.0f, 211},
        {-17.99f, 246}, {-18.0f, 248}, {-30.0f, 284}, {-60.0f, 367}, {-72.6f, 402}, {-144.5f, 603},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CMusic_MeterWidget::LevelToRow(row.fDb), row.nRow) << row.fDb << " dB";
    // Thresholds from outside far beyond any row stay in range.
    EXPECT_EQ(CMusic_MeterWidget::LevelToRow(-HUGE_VALF), 1000000);
    EXPECT_EQ(CMusic_MeterWidget::LevelToRow(HUGE_VALF), 31);
}

TEST_F(MusicMeterTest, PaintsTheBandsOfTheShownLevel)
{
    const struct {
        const char* pszCase;
        float fDb;
        int iZoneMode;
        Runs runs; // column 0, below the clip indicator
    } cases[] = {
        {"-10 dB: no hot band", -10.0f, 0, {{17, kNoSignal}, {199, kHigh}, {248, kLow}}},
        {"+3 dB, zone in the hot colour", 3.0f, 0, {{17, kNoSignal}, {67, kHot}, {105, kHigh}, {248, kLow}}},
        {"+3 dB, zone in the clip colour", 3.0f, 1, {{17, kNoSignal}, {67, kClip}, {105, kHigh}, {248, kLow}}},
        {"+3 dB, zone left unpainted", 3.0f, 2,
         {{17, kNoSignal}, {67, kUnpainted.name().toStdString()}, {105, kHigh}, {248, kLow}}},
        {"+10 dB starts at row 31", 10.0f, 0, {{17, kNoSignal}, {31, kHot}, {105, kHigh}, {248, kLow}}},
        {"-144.5 dB: empty", -144.5f, 0, {{17, kNoSignal}}},
        {"below the floor: empty", -150.0f, 0, {{17, kNoSignal}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CMusic_MeterWidget* pMeter = MakeMeter(c.iZoneMode);
        pMeter->SetLevel(c.fDb);
        const QImage image = Paint(*pMeter);
        EXPECT_EQ(ColumnRuns(image, 0, 17), c.runs);
        EXPECT_EQ(ColumnRuns(image, 8, 17), c.runs);
        delete pMeter;
    }
}

TEST_F(MusicMeterTest, BorderLineShowsAboveTheBar)
{
    CMusic_MeterWidget* pMeter = MakeMeter(0, true);
    pMeter->SetLevel(-10.0f);
    const QImage image = Paint(*pMeter);
    EXPECT_EQ(ColumnRuns(image, 8), (Runs{{0, kBorder}, {199, kHigh}, {248, kLow}}));
    EXPECT_EQ(ColumnRuns(image, 7), (Runs{{0, kNoSignal}, {199, kHigh}, {248, kLow}}));
    quarna_test::SaveShot(pMeter, QStringLiteral("music-meter-minus-10-border"));
}

TEST_F(MusicMeterTest, ColoursFollowMutedAndDisabled)
{
    const struct {
        bool bMuted;
        bool bEnabled;
        std::string noSignal, hot, high, low;
    } cases[] = {
        {false, true, kNoSignal, kHot, kHigh, kLow},
        {false, false, kNoSignalDisabled, "#000020", "#006ad5", "#004795"},
        // Muted wins over disabled; there is no muted no-signal colour.
        {true, true, kNoSignal, "#683c0d", "#24486c", "#112944"},
        {true, false, kNoSignalDisabled, "#683c0d", "#24486c", "#112944"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bMuted ? "muted " : "") + (c.bEnabled ? "enabled" : "disabled"));
        CMusic_MeterWidget* pMeter = MakeMeter();
        pMeter->SetMuted(c.bMuted);
        pMeter->setEnabled(c.bEnabled);
        pMeter->SetLevel(3.0f);
        pMeter->SetHoldLevel(-3.0f); // row 139, in the high band
        const QImage image = Paint(*pMeter);
        EXPECT_EQ(ColumnRuns(image, 0, 17), (Runs{{17, c.noSignal}, {67, c.hot}, {105, c.high}, {248, c.low}}));
        if (c.bMuted && c.bEnabled)
            quarna_test::SaveShot(pMeter, QStringLiteral("music-meter-plus-3-muted"));
        delete pMeter;
    }
}

TEST_F(MusicMeterTest, ShownLevelFallsByTheDecayStepPerRepaint)
{
    CMusic_MeterWidget* pMeter = MakeMeter();
    pMeter->SetDecay(100, 25);
    EXPECT_EQ(pMeter->GetDecayStep(), 4.0f);
    EXPECT_EQ(pMeter->GetDecayTime(), 25u);

    pMeter->SetLevel(-10.0f);
    Paint(*pMeter);
    EXPECT_EQ(pMeter->GetShownLevel(), -10.0f);
    pMeter->SetLevel(-30.0f);
    Paint(*pMeter);
    EXPECT_EQ(pMeter->GetShownLevel(), -14.0f);
    const QImage image = Paint(*pMeter);
    EXPECT_EQ(pMeter->GetShownLevel(), -18.0f);
    EXPECT_EQ(ColumnRuns(image, 0, 17), (Runs{{17, kNoSignal}, {248, kLow}}));
    // A rising level shows at once.
    pMeter->SetLevel(-5.0f);
    Paint(*pMeter);
    EXPECT_EQ(pMeter->GetShownLevel(), -5.0f);

    // Time 0: the shown level follows the level on every repaint.
    pMeter->SetDecay(100, 0);
    EXPECT_EQ(pMeter->GetDecayStep(), 144.5f);
    for (float fDb : {-60.0f, -144.5f, 2.0f, -100.0f}) {
        pMeter->SetLevel(fDb);
        Paint(*pMeter);
        EXPECT_EQ(pMeter->GetShownLevel(), fDb);
    }
}

TEST_F(MusicMeterTest, HoldMarkerRows)
{
    // (peak hold, levels shown one repaint each, hold level) → marker rows
    // in column 0; the marker takes the band colour of its row whatever the
    // zone mode.
    const struct {
        const char* pszCase;
        bool bPeakHold;
        std::vector<float> shown;
        float fHold;
        Runs runs;
    } cases[] = {
        {"peak hold, nothing shown yet: below the meter", true, {}, 5.0f, {{17, kNoSignal}}},
        {"no peak hold, no hold level: row 603", false, {-144.5f}, -144.5f, {{17, kNoSignal}}},
        {"peak of -6 dB kept while the level falls", true, {-6.0f, -30.0f}, -144.5f,
         {{17, kNoSignal}, {175, kHigh}, {177, kNoSignal}, {284, kLow}}},
        {"hold level -3 dB", false, {-30.0f}, -3.0f, {{17, kNoSignal}, {139, kHigh}, {141, kNoSignal}, {284, kLow}}},
        {"hold level +3 dB in the hot colour", false, {-30.0f}, 3.0f,
         {{17, kNoSignal}, {67, kHot}, {69, kNoSignal}, {284, kLow}}},
        {"hold level inside its own band", false, {-10.0f}, -20.0f, {{17, kNoSignal}, {199, kHigh}, {248, kLow}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CMusic_MeterWidget* pMeter = MakeMeter(2);
        CMusic_MeterWidget::ApplyVuMeterSettings({pMeter}, Parse(c.bPeakHold ? R"({"peak_hold": true})"
                                                                               : R"({"peak_hold": false})"));
        pMeter->SetHoldLevel(c.fHold);
        QImage image = Paint(*pMeter);
        for (float fDb : c.shown) {
            pMeter->SetLevel(fDb);
            image = Paint(*pMeter);
        }
        EXPECT_EQ(ColumnRuns(image, 0, 17), c.runs);
        delete pMeter;
    }
}

TEST_F(MusicMeterTest, ClipLatchesUntilResetPeaks)
{
    CMusic_MeterWidget* pMeter = MakeMeter();
    CMusic_MeterWidget* pOther = MakeMeter();
    CMusic_MeterWidget::ApplyVuMeterSettings({pMeter}, Parse(R"({"peak_hold": 1})"));

    pMeter->SetLevel(0.0f);
    EXPECT_EQ(ColumnRuns(Paint(*pMeter), 0, 5).front(), (std::pair<int, std::string>{5, kNoSignal}));
    EXPECT_FALSE(pMeter->IsClipLatched());

    pMeter->SetLevel(0.1f);
    Paint(*pMeter);
    EXPECT_TRUE(pMeter->IsClipLatched());
    pMeter->SetLevel(-40.0f);
    QImage image = Paint(*pMeter);
    EXPECT_EQ(ColumnRuns(image, 0, 5).front(), (std::pair<int, std::string>{5, kClip}));
    EXPECT_EQ(ColumnRuns(image, 0, 5).at(1).first, 17);
    EXPECT_FLOAT_EQ(pMeter->GetPeakLevel(), 0.1f);
    quarna_test::SaveShot(pMeter, QStringLiteral("music-meter-clip-latched"));

    // Peak hold off keeps the peak; only ResetPeaks clears it.
    CMusic_MeterWidget::ApplyVuMeterSettings({pMeter}, Parse(R"({"peak_hold": 0})"));
    EXPECT_FLOAT_EQ(pMeter->GetPeakLevel(), 0.1f);

    CMusic_MeterWidget::ResetPeaks({pMeter, nullptr, pOther});
    EXPECT_FALSE(pMeter->IsClipLatched());
    EXPECT_EQ(pMeter->GetPeakLevel(), -144.5f);
    image = Paint(*pMeter);
    EXPECT_EQ(ColumnRuns(image, 0, 5).front(), (std::pair<int, std::string>{5, kNoSignal}));
}

TEST_F(MusicMeterTest, VuMeterSettingsApplyWhatTheyHold)
{
    // Every meter starts with a decay of 1 ms per 25 ms/dB and peak hold on.
    const float kStep = 1.0f / 25.0f;
    const struct {
        const char* pszSettings;
        float fHot;
        int nHotRow;
        float fAlignment;
        int nAlignmentRow;
        float fStep;
        unsigned uTime;
        bool bPeakHold;
    } cases[] = {
        {"{}", -0.2f, 105, -18.0f, 248, kStep, 25, true},
        // The decay needs both keys.
        {R"({"level_hot": -2, "update_period": 50})", -2.0f, 127, -18.0f, 248, kStep, 25, true},
        {R"({"decay_integration_time": 10})", -0.2f, 105, -18.0f, 248, kStep, 25, true},
        {R"({"level_alignment": -20.0, "update_period": 100, "decay_integration_time": 25})", -0.2f, 105, -20.0f,
         254, 4.0f, 25, true},
        {R"({"update_period": 50, "decay_integration_time": 0})", -0.2f, 105, -18.0f, 248, 144.5f, 0, true},
        {R"({"level_hot": null, "peak_hold": true})", 0.0f, 103, -18.0f, 248, kStep, 25, true},
        {R"({"peak_hold": 2})", -0.2f, 105, -18.0f, 248, kStep, 25, true},
        {R"({"peak_hold": false})", -0.2f, 105, -18.0f, 248, kStep, 25, false},
        {R"({"peak_hold": 0})", -0.2f, 105, -18.0f, 248, kStep, 25, false},
        {R"({"peak_hold": "yes"})", -0.2f, 105, -18.0f, 248, kStep, 25, false},
        // A threshold beyond any float stays a float, far below the meter.
        {R"({"level_hot": -1e300})", -FLT_MAX, 1000000, -18.0f, 248, kStep, 25, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSettings);
        CMusic_MeterWidget* pA = MakeMeter();
        CMusic_MeterWidget* pB = MakeMeter();
        pA->SetDecay(1, 25);
        pB->SetDecay(1, 25);
        CMusic_MeterWidget::ApplyVuMeterSettings({pA, pB}, Parse(R"({"peak_hold": true})"));
        CMusic_MeterWidget::ApplyVuMeterSettings({pA, nullptr, pB}, Parse(c.pszSettings));
        for (CMusic_MeterWidget* pMeter : {pA, pB}) {
            EXPECT_EQ(pMeter->GetHotLevel(), c.fHot);
            EXPECT_EQ(pMeter->GetHotRow(), c.nHotRow);
            EXPECT_EQ(pMeter->GetAlignmentLevel(), c.fAlignment);
            EXPECT_EQ(pMeter->GetAlignmentRow(), c.nAlignmentRow);
            EXPECT_EQ(pMeter->GetDecayStep(), c.fStep);
            EXPECT_EQ(pMeter->GetDecayTime(), c.uTime);
            EXPECT_EQ(pMeter->IsPeakHold(), c.bPeakHold);
        }
        delete pA;
        delete pB;
    }
}

TEST_F(MusicMeterTest, SettingsThatAreNotAnObjectChangeNothing)
{
    CMusic_MeterWidget* pMeter = MakeMeter();
    for (const char* pszSettings : {"[1, 2]", "5", "null", R"("level_hot")"}) {
        SCOPED_TRACE(pszSettings);
        quarna_test::StdoutCapture capture;
        CMusic_MeterWidget::ApplyVuMeterSettings({pMeter}, Parse(pszSettings));
        EXPECT_EQ(capture.Text(), "not an object [level_hot]\nnot an object [level_alignment]\n"
                                  "not an object [update_period]\nnot an object [peak_hold]\n");
        EXPECT_EQ(pMeter->GetHotLevel(), -0.2f);
        EXPECT_EQ(pMeter->GetAlignmentLevel(), -18.0f);
        EXPECT_EQ(pMeter->GetDecayStep(), 144.5f);
        EXPECT_FALSE(pMeter->IsPeakHold());
    }
}

TEST_F(MusicMeterTest, UpdateLevelsAddsEachMetersOffset)
{
    const float kHalf = UI_Components::LevelToDb(32767);
    const struct {
        const char* pszCase;
        QVector<int> offsets;
        const char* pszObject;
        std::vector<float> levels; // of four meters, which start at +1 dB
    } cases[] = {
        {"one offset per meter", {0, -60, 15, 0}, R"({"levels": [65535, 65535, 32767, 0], "levels_hold": []})",
         {0.0f, -6.0f, kHalf + 1.5f, -144.5f}},
        // The strips pass one offset for all their meters.
        {"fewer offsets: the last one", {-60}, R"({"levels": [65535, 65535, null, 32767]})",
         {-6.0f, -6.0f, -150.5f, kHalf - 6.0f}},
        {"no offsets: 0", {}, R"({"levels": [65535, 0, 65535, 65535]})", {0.0f, -144.5f, 0.0f, 0.0f}},
        {"a short array updates the first meters", {0}, R"({"levels": [0, 65535]})", {-144.5f, 0.0f, 1.0f, 1.0f}},
        {"entries that are not levels read 0", {0}, R"({"levels": ["x", -5, 65535.9, true]})",
         {-144.5f, -144.5f, 0.0f, -144.5f}},
        {"levels not an array", {0}, R"({"levels": 65535})", {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        QVector<CMusic_MeterWidget*> meters;
        for (int i = 0; i < 4; ++i) {
            meters.append(MakeMeter());
            meters.back()->SetLevel(1.0f);
        }
        CMusic_MeterWidget::UpdateLevels(meters, c.offsets, Parse(c.pszObject));
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(meters[i]->GetLevel(), c.levels[static_cast<size_t>(i)]) << "meter " << i;
        qDeleteAll(meters);
    }
}

TEST_F(MusicMeterTest, UpdateLevelsWithoutLevelsReportsAndKeepsTheMeters)
{
    CMusic_MeterWidget* pMeter = MakeMeter();
    pMeter->SetLevel(-3.0f);
    quarna_test::StdoutCapture capture;
    CMusic_MeterWidget::UpdateLevels({pMeter, nullptr}, {0}, Parse(R"({"levels_hold": [65535]})"));
    EXPECT_EQ(capture.Text(), "rapidJson: member levels not found; please fix it!\n");
    EXPECT_EQ(pMeter->GetLevel(), -3.0f);

    // Silence shows as an empty bar; a null meter in the list is passed over.
    CMusic_MeterWidget::UpdateLevels({nullptr, pMeter}, {0}, Parse(R"({"levels": [65535, 0], "levels_hold": []})"));
    EXPECT_EQ(pMeter->GetLevel(), -144.5f);
    EXPECT_EQ(ColumnRuns(Paint(*pMeter), 0), (Runs{{0, kNoSignal}}));
}

// The meters that owners make clickable: a music meter and the analog
// inputs' segment meter, each with a 20-pixel click margin, beside a button
// that the margin overlaps.
TEST_F(MeterTest, ClickableMeterTakesReleasesBesideItThroughTheApplication)
{
    const struct {
        const char* pszCase;
        int nX;          // in the window; the meter spans 100 to 108
        bool bPress;     // a press before the release
        Qt::MouseButton button;
        bool bEnabled;
        bool bVisible;
        bool bClicked;       // signalClicked once
        int nButtonPresses;  // what the button under the margin sees
    } cases[] = {
        {"20 px right of it", 128, true, Qt::LeftButton, true, true, true, 0},
        {"20 px left of it", 80, true, Qt::LeftButton, true, true, true, 0},
        {"release alone decides", 128, false, Qt::LeftButton, true, true, true, 0},
        {"21 px right of it", 129, true, Qt::LeftButton, true, true, false, 1},
        {"21 px left of it", 79, true, Qt::LeftButton, true, true, false, 1},
        {"disabled", 128, true, Qt::LeftButton, false, true, false, 1},
        {"hidden", 128, true, Qt::LeftButton, true, false, false, 1},
        {"right button", 128, true, Qt::RightButton, true, true, false, 0},
    };
    for (bool bSegment : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(bSegment ? "segment meter, " : "music meter, ") + c.pszCase);
            QPushButton button(&m_window);
            button.setGeometry(0, 0, 300, 500);
            button.show();
            CMeterWidgetBase* pMeter = bSegment ? static_cast<CMeterWidgetBase*>(
                                                      new CMeterSegmentWidget(0, 7, true, &m_window))
                                                : new CMusic_MeterWidget(7, true, false, 0, &m_window);
            pMeter->setGeometry(100, 50, 9, 404);
            pMeter->SetClickMargin(20);
            pMeter->setEnabled(c.bEnabled);
            pMeter->setVisible(c.bVisible);
            QSignalSpy clicks(pMeter, &CMeterWidgetBase::signalClicked);
            QSignalSpy buttonPresses(&button, &QPushButton::pressed);

            const QPoint at(c.nX, 200);
            if (c.bPress)
                QTest::mousePress(&button, c.button, Qt::NoModifier, at);
            QTest::mouseRelease(&button, c.button, Qt::NoModifier, at);

            ASSERT_EQ(clicks.count(), c.bClicked ? 1 : 0);
            if (c.bClicked) {
                EXPECT_EQ(clicks.at(0).at(0).toInt(), 7);
            }
            // What the meter takes never reaches the button under it.
            EXPECT_EQ(buttonPresses.count(), c.nButtonPresses);
            delete pMeter;
        }
    }
}

TEST_F(MeterTest, UnclickableMeterLeavesTheApplicationAlone)
{
    QPushButton button(&m_window);
    button.setGeometry(0, 0, 300, 500);
    button.show();
    CMusic_MeterWidget meter(3, false, false, 0, &m_window);
    meter.setGeometry(100, 50, 9, 404);
    meter.SetClickMargin(20);
    meter.show();
    QSignalSpy clicks(&meter, &CMeterWidgetBase::signalClicked);
    QSignalSpy buttonClicks(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(104, 200));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(buttonClicks.count(), 1);
}

} // namespace
