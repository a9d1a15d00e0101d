// The scalable, delta and segment meters: their laws and LED geometry, what
// each paints, and their scale painters.

#include "MeterTestSupport.h"
#include "Shots.h"

#include "widgets/CMeterDeltaWidget.h"
#include "widgets/CMeterScalableWidget.h"
#include "widgets/CMeterSegmentWidget.h"

#include <QPaintEvent>

#include <functional>
#include <memory>
#include <string>

using namespace meter_test;
using UI_Components::CMeterDeltaWidget;
using UI_Components::CMeterScalableWidget;
using UI_Components::CMeterSegmentWidget;

namespace {

// The music-look colours of the standard sheet's segment and scalable
// blocks, and the segment meter's LED colours.
const std::string kSegmentNoSignal = "#000000";
const std::string kSegmentLow = "#005abf";
const std::string kSegmentHigh = "#2b96ff";
const std::string kSegmentHot = "#ff8000";
const std::string kRed = "#ff0000";
const std::string kBackground = "#3a3a3a";
const std::string kScale = "#8b8b8b";
const std::string kLedHot = "#ad4006";
const std::string kLedHigh = "#aaaaaa";
const std::string kLedLow = "#808080";
const std::string kLedHold = "#ffffff";
const std::string kLedClip = "#800000";

// A widget whose paint event runs a scale painter over its whole area.
class ScaleHost : public QWidget {
public:
    ScaleHost(QWidget* parent, std::function<void(QWidget*)> fnPaint)
        : QWidget(parent)
        , m_fnPaint(std::move(fnPaint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { m_fnPaint(this); }

private:
    std::function<void(QWidget*)> m_fnPaint;
};

bool RowHas(const QImage& image, int y, const std::string& color)
{
    for (int x = 0; x < image.width(); ++x)
        if (ColorAt(image, x, y) == color)
            return true;
    return false;
}

// A 2-pixel line drawn at row y covers y and one neighbour.
bool NearRow(const QImage& image, int x, int y, const std::string& color)
{
    for (int dy : {-1, 0, 1})
        if (y + dy >= 0 && y + dy < image.height() && ColorAt(image, x, y + dy) == color)
            return true;
    return false;
}

std::vector<std::string> g_Debug;

void RecordDebug(QtMsgType type, const QMessageLogContext&, const QString& qsMessage)
{
    if (type == QtDebugMsg)
        g_Debug.push_back(qsMessage.toStdString());
}

TEST(SegmentLaw, DeltaAndBarRowsAtSegment18)
{
    CMeterDeltaWidget delta(0, 303, 0, QStringLiteral("#FF0000"), nullptr);
    ASSERT_EQ(delta.GetSegment(), 18);
    const struct {
        float fDb;
        int nRow;
    } rows[] = {{3.0f, 18},    {0.0f, 18},     {-9.0f, 99},    {-18.0f, 180},    {-27.0f, 207},
                {-36.0f, 234}, {-54.0f, 261}, {-72.0f, 288}, {-100.0f, 288}, {-144.5f, 288}};
    for (const auto& row : rows) {
        EXPECT_EQ(delta.LevelToRow(row.fDb), row.nRow) << row.fDb << " dB";
        EXPECT_EQ(UI_Components::SegmentLawRow(row.fDb, 18), row.nRow) << row.fDb << " dB";
    }
}

TEST_F(MeterTest, SegmentBarRowsFollowScaleMode)
{
    CMeterSegmentWidget meter(0, 0, false, &m_window);
    meter.setGeometry(0, 0, 9, 303);
    EXPECT_EQ(meter.GetSegment(), 6); // laid out on the first height
    meter.SetScaleMode(true);
    EXPECT_EQ(meter.GetSegment(), 18);
    EXPECT_EQ(meter.GetHotRow(), 19);        // -0.2 dB
    EXPECT_EQ(meter.GetAlignmentRow(), 180); // -18 dB
    meter.SetHotLevel(-9.0f);
    EXPECT_EQ(meter.GetHotRow(), 99);
}

TEST(ScalableLaw, MinusTwentyFourToZeroAt303Pixels)
{
    CMeterScalableWidget meter(0, -24, 0, 303, false, nullptr);
    EXPECT_EQ(meter.GetTopRow(), 17);
    EXPECT_EQ(meter.GetBottomRow(), 289);
    const struct {
        float fDb;
        int nRow;
    } rows[] = {{5.0f, 17}, {0.0f, 17}, {-3.0f, 51}, {-12.0f, 153}, {-24.0f, 289}, {-30.0f, 289}};
    for (const auto& row : rows)
        EXPECT_EQ(meter.LevelToRow(row.fDb), row.nRow) << row.fDb << " dB";
    meter.SetHotLevel(-3.0f);
    EXPECT_EQ(meter.GetHotRow(), 51);

    // An empty range cannot divide; its rows stay on the meter.
    CMeterScalableWidget empty(0, -10, -10, 170, false, nullptr);
    for (float fDb : {-20.0f, -10.0f, 0.0f})
        EXPECT_TRUE(empty.LevelToRow(fDb) == 10 || empty.LevelToRow(fDb) == 170) << fDb;
}

TEST_F(MeterTest, SegmentLedGeometryByTypeAndHeight)
{
    const struct {
        int iType;
        int nHeight;
        int nLeds, nPitch, nGap, nRow0, nRow18, nRow36, nRow72;
    } cases[] = {
        {2, 223, 36, 6, 2, 42, 150, 186, 222},
        {0, 223, 31, 7, 2, 13, 139, 181, 223},
        {1, 223, 33, 6, 2, 24, 132, 168, 204},
        {0, 100, 31, 3, 1, 9, 63, 81, 99},
        // Types outside 0-2: 30 LEDs, none above 0 dB.
        {7, 223, 30, 7, 2, 6, 132, 174, 216},
        {-1, 223, 30, 7, 2, 6, 132, 174, 216},
        // Too short for its LEDs: no pitch.
        {2, 30, 36, 0, 1, 6, 6, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.iType) + ", height " + std::to_string(c.nHeight));
        CMeterSegmentWidget meter(c.iType, 0, false, &m_window);
        meter.setGeometry(0, 0, 12, c.nHeight);
        const CMeterSegmentWidget::LedLayout layout = meter.GetLedLayout();
        EXPECT_EQ(meter.GetLedCount(), c.nLeds);
        EXPECT_EQ(layout.nPitch, c.nPitch);
        EXPECT_EQ(layout.nGap, c.nGap);
        EXPECT_EQ(layout.nRow0, c.nRow0);
        EXPECT_EQ(layout.nRow18, c.nRow18);
        EXPECT_EQ(layout.nRow36, c.nRow36);
        EXPECT_EQ(layout.nRow72, c.nRow72);
        // Painting terminates and stays inside the meter whatever its size.
        meter.SetLevel(6.0f);
        meter.SetHoldLevel(-10.0f);
        Paint(meter);
    }
}

TEST_F(MeterTest, SegmentLedRowsOfType2)
{
    CMeterSegmentWidget meter(2, 0, false, &m_window);
    meter.setGeometry(0, 0, 12, 223);
    const struct {
        float fDb;
        int nRow;
    } rows[] = {
        {20.0f, 12}, {12.0f, 12}, {11.9f, 12}, {10.0f, 12}, {2.0f, 36},    {1.0f, 42},    {0.0f, 42},
        {-0.5f, 48}, {-1.0f, 48}, {-1.5f, 54}, {-17.0f, 144}, {-18.0f, 150}, {-20.0f, 156}, {-36.0f, 186},
        {-40.0f, 192}, {-42.0f, 192}, {-43.0f, 198}, {-72.0f, 222}, {-73.0f, 223}, {-144.5f, 223},
    };
    for (const auto& row : rows)
        EXPECT_EQ(meter.LedRow(row.fDb), row.nRow) << row.fDb << " dB";
}

TEST_F(MeterTest, SegmentLedsLightFromTheLevelDown)
{
    CMeterSegmentWidget meter(2, 0, false, &m_window);
    meter.setGeometry(0, 0, 12, 223);
    meter.show();
    meter.SetLevel(-1.0f);
    meter.SetHoldLevel(-144.5f);
    QImage image = Paint(meter);
    // Dotted scale lines across the top row and the 0 dB row; the clip area
    // above is left alone.
    EXPECT_TRUE(RowHas(image, 6, kScale));
    EXPECT_TRUE(RowHas(image, 42, kScale));
    EXPECT_EQ(ColumnRuns(image, 1, 0).front(), (std::pair<int, std::string>{0, kBackground}));
    // The LED of row r covers rows r-3 to r; the -1 dB LED is hot because the
    // hot level (-0.2 dB) lights the same LED.
    Runs expected{{43, kBackground}};
    for (int nRow = 48; nRow <= 222; nRow += 6) {
        const std::string& color = nRow <= 48 ? kLedHot : nRow <= 150 ? kLedHigh : kLedLow;
        expected.emplace_back(nRow - 3, color);
        if (nRow < 222)
            expected.emplace_back(nRow + 1, kBackground);
    }
    EXPECT_EQ(ColumnRuns(image, 1, 43), expected);
    quarna_test::SaveShot(&meter, QStringLiteral("segment-meter-type2-minus-1"));

    // A hold LED; the LEDs that went out are cleared on the same picture.
    meter.SetLevel(-144.5f);
    meter.SetHoldLevel(-30.0f); // row 174
    PaintOver(meter, image);
    EXPECT_EQ(ColumnRuns(image, 1, 43), (Runs{{43, kBackground}, {171, kLedHold}, {175, kBackground}}));
    meter.SetHoldLevel(0.0f); // at or above the hot level
    image = Paint(meter);
    EXPECT_EQ(ColorAt(image, 1, 42), kLedHot);
}

// The hold display off takes the hold LED away, and in bar mode the hold
// marker; nothing else of the picture changes.
TEST_F(MeterTest, SegmentHoldDisplayOffHidesTheHold)
{
    for (const bool bBar : {false, true}) {
        SCOPED_TRACE(bBar ? "bar" : "LEDs");
        CMeterSegmentWidget meter(2, 0, false, &m_window);
        meter.setGeometry(0, 0, 12, 223);
        meter.SetScaleMode(bBar);
        meter.SetLevel(-144.5f);
        const Runs empty = ColumnRuns(Paint(meter), 1, 43);
        meter.SetHoldLevel(-30.0f);
        ASSERT_TRUE(meter.IsHoldShown());
        EXPECT_NE(ColumnRuns(Paint(meter), 1, 43), empty);
        meter.SetHoldShown(false);
        EXPECT_EQ(ColumnRuns(Paint(meter), 1, 43), empty);
        meter.SetHoldShown(true);
        EXPECT_NE(ColumnRuns(Paint(meter), 1, 43), empty);
    }
}

TEST_F(MeterTest, SegmentClipArea)
{
    const struct {
        bool bClip, bOverload;
        std::string color;
    } cases[] = {
        {false, false, kBackground}, {true, false, kLedClip}, {false, true, kRed}, {true, true, kRed}};
    for (const auto& c : cases) {
        CMeterSegmentWidget meter(2, 0, false, &m_window);
        meter.setGeometry(0, 0, 12, 223);
        meter.SetClip(c.bClip);
        meter.SetOverload(c.bOverload);
        const QImage image = Paint(meter);
        EXPECT_EQ(ColorAt(image, 1, 0), c.color);
        EXPECT_EQ(ColorAt(image, 11, 5), c.color);
        if (c.bClip || c.bOverload) {
            EXPECT_EQ(ColorAt(image, 1, 6), c.color);
        }
        EXPECT_EQ(ColorAt(image, 1, 7), kBackground);
    }
}

TEST_F(MeterTest, SegmentBarDrawing)
{
    const struct {
        const char* pszCase;
        float fDb;
        float fHold;
        bool bOverload;
        Runs runs;
    } cases[] = {
        {"-9 dB", -9.0f, -144.5f, false, {{0, kSegmentNoSignal}, {99, kSegmentHigh}, {180, kSegmentLow}}},
        {"below -72 dB: empty", -80.0f, -144.5f, false, {{0, kSegmentNoSignal}}},
        {"hold -36 dB", -80.0f, -36.0f, false, {{0, kSegmentNoSignal}, {234, kSegmentLow}, {236, kSegmentNoSignal}}},
        {"+3 dB with overload", 3.0f, -144.5f, true, {{0, kRed}, {12, kSegmentNoSignal}, {18, kSegmentHot}, {19, kSegmentHigh}, {180, kSegmentLow}}},
        {"+3 dB without flags", 3.0f, -144.5f, false, {{0, kSegmentNoSignal}, {18, kSegmentHot}, {19, kSegmentHigh}, {180, kSegmentLow}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CMeterSegmentWidget meter(0, 0, false, &m_window);
        meter.setGeometry(0, 0, 9, 303);
        meter.SetScaleMode(true);
        meter.SetOverload(c.bOverload);
        meter.SetLevel(c.fDb);
        meter.SetHoldLevel(c.fHold);
        EXPECT_EQ(ColumnRuns(Paint(meter), 0), c.runs);
    }
}

TEST_F(MeterTest, ScalableDrawing)
{
    const struct {
        const char* pszCase;
        float fDb;
        float fHold;
        bool bClip;
        Runs runs;
    } cases[] = {
        {"-12 dB", -12.0f, -144.5f, false, {{0, kSegmentNoSignal}, {153, kSegmentHigh}, {221, kSegmentLow}}},
        {"below the minimum: empty", -30.0f, -144.5f, false, {{0, kSegmentNoSignal}}},
        {"hold -1 dB above the hot row", -30.0f, -1.0f, false, {{0, kSegmentNoSignal}, {28, kSegmentHot}, {30, kSegmentNoSignal}}},
        {"0 dB with clip", 0.0f, -144.5f, true, {{0, kRed}, {12, kSegmentNoSignal}, {17, kSegmentHot}, {51, kSegmentHigh}, {221, kSegmentLow}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CMeterScalableWidget meter(0, -24, 0, 303, false, &m_window);
        meter.setGeometry(0, 0, 9, 303);
        meter.SetHotLevel(-3.0f);
        meter.SetClip(c.bClip);
        meter.SetLevel(c.fDb);
        meter.SetHoldLevel(c.fHold);
        EXPECT_EQ(ColumnRuns(Paint(meter), 0), c.runs);
    }
}

TEST_F(MeterTest, DeltaDrawingHangsOrStands)
{
    const std::string kBlack = "#000000";
    const struct {
        const char* pszCase;
        int iMode;
        float fDb;
        float fHold;
        Runs runs;
    } cases[] = {
        {"mode 0, -9 dB", 0, -9.0f, -144.5f, {{0, kBlack}, {18, kRed}, {99, kBlack}}},
        {"mode 0, hold -36 dB", 0, -9.0f, -36.0f, {{0, kBlack}, {18, kRed}, {99, kBlack}, {234, kRed}, {236, kBlack}}},
        {"mode 1, -9 dB", 1, -9.0f, -144.5f, {{0, kBlack}, {99, kRed}}},
        {"mode 1, +3 dB", 1, 3.0f, -144.5f, {{0, kBlack}, {18, kRed}}},
        {"below -72 dB", 0, -80.0f, -144.5f, {{0, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CMeterDeltaWidget meter(0, 303, c.iMode, QStringLiteral("#FF0000"), &m_window);
        meter.setGeometry(0, 0, 9, 303);
        meter.SetLevel(c.fDb);
        meter.SetHoldLevel(c.fHold);
        EXPECT_EQ(ColumnRuns(Paint(meter), 0), c.runs);
    }
}

TEST_F(MeterTest, ScalesPutTheirTicksOnTheRows)
{
    CMeterSegmentWidget segment(2, 0, false, &m_window);
    segment.setGeometry(0, 0, 12, 223);
    const QColor background(0x10, 0x20, 0x30);

    // Ticks of 3 pixels on the chosen edges at the top and every 6 LEDs.
    for (bool bLeft : {false, true}) {
        ScaleHost host(&m_window, [&](QWidget* pTarget) {
            segment.PaintScale(pTarget, QRect(0, 0, 60, 223), background, bLeft, !bLeft);
        });
        host.setGeometry(0, 0, 60, 223);
        const QImage image = Paint(host);
        const int nEdge = bLeft ? 0 : 59;
        const int nInside = bLeft ? 3 : 56;
        for (int y : {6, 42, 78, 114, 150, 186, 222}) {
            EXPECT_EQ(ColorAt(image, nEdge, y), kScale) << y;
            EXPECT_EQ(ColorAt(image, bLeft ? 2 : 57, y), kScale) << y;
            EXPECT_EQ(ColorAt(image, nInside, y), background.name().toStdString()) << y;
        }
        EXPECT_EQ(ColorAt(image, nEdge, 43), background.name().toStdString());
        EXPECT_EQ(ColorAt(image, bLeft ? 59 : 0, 42), background.name().toStdString());
        if (bLeft)
            quarna_test::SaveShot(&host, QStringLiteral("segment-scale-type2"));
    }

    // The 17-step and 16-step scales: 2-pixel ticks 14 pixels long around
    // the middle on the rows that carry one; labels centred below a row.
    const std::string kMusicScale = "#5d5d5d";
    auto tickAt = [&](const QImage& image, int y) { return NearRow(image, 13, y, kMusicScale); };
    ScaleHost scalable(&m_window, [](QWidget* pTarget) {
        CMeterScalableWidget::PaintScale(-24, 0, QRect(0, 0, 40, 306), pTarget);
    });
    scalable.setGeometry(0, 0, 40, 306);
    QImage image = Paint(scalable);
    for (int i : {2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16})
        EXPECT_TRUE(tickAt(image, 18 * i)) << i;
    for (int i : {0, 1, 5})
        EXPECT_FALSE(tickAt(image, 18 * i)) << i;
    quarna_test::SaveShot(&scalable, QStringLiteral("scalable-scale"));

    ScaleHost delta(&m_window, [](QWidget* pTarget) {
        CMeterSegmentWidget::PaintDeltaScale(QRect(0, 0, 40, 304), pTarget);
    });
    delta.setGeometry(0, 0, 40, 304);
    image = Paint(delta);
    for (int i : {2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        EXPECT_TRUE(tickAt(image, 19 * i)) << i;
    for (int i : {0, 1, 4})
        EXPECT_FALSE(tickAt(image, 19 * i)) << i;
}

TEST_F(MeterTest, ScalePaintersWithoutATargetDrawNothing)
{
    CMeterSegmentWidget segment(2, 0, false, &m_window);
    g_Debug.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&RecordDebug);
    segment.PaintScale(nullptr, QRect(0, 0, 30, 223), Qt::black, true, true);
    CMeterSegmentWidget::PaintDeltaScale(QRect(0, 0, 30, 303), nullptr);
    CMeterScalableWidget::PaintScale(-24, 0, QRect(0, 0, 30, 303), nullptr);
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_Debug, std::vector<std::string>(3, "pWidget is null"));
}

} // namespace
