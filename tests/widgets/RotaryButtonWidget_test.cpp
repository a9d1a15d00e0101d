// The rotary encoder's overlay on the recording device link: stepping and
// writing the values, the move window against echoes, the modes with their
// presses and timers, key navigation, and what it paints.

#include "CRecordingDeviceLink.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include "widgets/CRotaryButtonWidget.h"

#include "engine/CRotaryConfig.h"
#include "shell/CQuarna_Defs.h"

#include "json/Json.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CControlSet;
using Navigator::CControlValueInfo;
using Navigator::CRotaryButtonWidget;
using Navigator::CRotaryConfig;
using quarna_test::CRecordingDeviceLink;
using testing::ElementsAre;
using testing::IsEmpty;

struct SWrite {
    std::string target; // path "|" name
    double value;
};

bool operator==(const SWrite& a, const SWrite& b)
{
    return a.target == b.target && std::abs(a.value - b.value) <= 1e-9 * std::max(1.0, std::abs(b.value));
}

std::ostream& operator<<(std::ostream& out, const SWrite& write)
{
    return out << write.target << "=" << write.value;
}

CControlValueInfo Value(const std::string& path, const std::string& name, double min, double max, double step,
                        double off = 0, double multiplier = 1, bool bDeadZone = false, double defaultValue = 0)
{
    return CControlValueInfo(path, name, min, max, step, defaultValue, off, bDeadZone, multiplier);
}

// Counts the presses that reach it past the overlay.
class CPressTarget : public QWidget {
public:
    int m_nPresses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++m_nPresses; }
};

class RotaryOverlayTest : public testing::Test {
protected:
    RotaryOverlayTest()
        : m_ptrLink(std::make_shared<CRecordingDeviceLink>())
    {
        qApp->setStyleSheet(Quarna_Defs::GetOverlayStyleSheet());
        m_Window.resize(800, 480);
        m_Window.setStyleSheet(QStringLiteral("background-color: #303840;"));
        m_pOverlay = new CRotaryButtonWidget(m_ptrLink, {}, &m_Window);
        m_pOverlay->setGeometry(0, 0, 800, 480);
        m_pOverlay->SetOverlayRect(QRect(30, 90, 740, 300));
        m_pOverlay->SetMoveClock([this] { return m_Now; });
        SetTree("{}");
        EXPECT_TRUE(m_pOverlay->Init());
    }

    ~RotaryOverlayTest() override { qApp->setStyleSheet(QString()); }

    void SetTree(const std::string& json) { m_ptrLink->SetConfigFixture(CRecordingDeviceLink::ParseDocument(json)); }

    bool Configure(int mode, std::vector<CControlValueInfo> values, int type = 0, int overlay = 0,
                   const std::string& title = "", int divider = 1, const std::string& format = "%i")
    {
        const SharedJsonDocument config = CRotaryConfig::MakeConfig(mode, type, values, overlay, title, divider, format);
        return config && m_pOverlay->Configure(false, "", *config);
    }
    bool ConfigureMode(int mode) { return m_pOverlay->Configure(false, "", *CRotaryConfig::MakeModeConfig(mode)); }

    // The values written since the last call.
    std::vector<SWrite> TakeWrites()
    {
        std::vector<SWrite> writes;
        for (const auto& record : m_ptrLink->Sets()) {
            const JsonValue& value = JsonFindMember(*record.document, "value");
            std::string target = JsonReadStdString(JsonFindMember(*record.document, "path")) + "|";
            if (!value.IsObject()) {
                writes.push_back({target, JsonToDouble(value)});
                continue;
            }
            for (const auto& member : value.GetObject())
                writes.push_back({target + JsonReadStdString(member.name), JsonToDouble(member.value)});
        }
        m_ptrLink->ClearRecords();
        return writes;
    }

    std::vector<double> Currents() const
    {
        std::vector<double> currents;
        Navigator::CRotaryState state = m_pOverlay->GetState();
        if (const CControlSet* pSet = state.SetInUse()) {
            for (const auto& value : pSet->m_values)
                currents.push_back(value.m_current);
        }
        return currents;
    }

    // A change notification from the device, delivered as the program
    // receives it: queued on the link's signal.
    void Notify(const std::string& change)
    {
        m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                        SharedConstJsonDocument(CRecordingDeviceLink::ParseDocument(change)));
        QCoreApplication::sendPostedEvents();
    }

    // Pixels that differ from a transparent background after a paint.
    int PaintedPixels()
    {
        QImage image(m_pOverlay->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_pOverlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int count = 0;
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4)
                count += qAlpha(image.pixel(x, y)) != 0;
        }
        return count;
    }

    std::shared_ptr<CRecordingDeviceLink> m_ptrLink;
    QWidget m_Window;
    CRotaryButtonWidget* m_pOverlay = nullptr;
    std::chrono::steady_clock::time_point m_Now{};
};

TEST_F(RotaryOverlayTest, StepsWriteWithinTheLimits)
{
    const double m = std::pow(2.0, 1.0 / 24);
    struct SStep {
        int n;
        std::vector<SWrite> writes;
        std::vector<double> currents;
    };
    struct Row {
        const char* label;
        std::vector<CControlValueInfo> values;
        int type;
        std::string tree;
        std::vector<SStep> steps;
    };
    const Row rows[] = {
        {"linear at the top", {Value("$.a", "gain", -1445, 60, 5)}, 0, R"({"a":{"gain":55}})",
         {{1, {{"$.a|gain", 60}}, {60}}, {1, {{"$.a|gain", 60}}, {60}}}},
        {"a bounded write keeps the current value", {Value("$.a", "gain", -1445, 60, 5)}, 0, R"({"a":{"gain":50}})",
         {{3, {{"$.a|gain", 60}}, {50}}}},
        {"integers truncate toward zero", {Value("$.a", "gain", -10, 10, 0.6)}, 0, R"({"a":{"gain":0}})",
         {{-1, {{"$.a|gain", 0}}, {-0.6}}, {-1, {{"$.a|gain", -1}}, {-1.2}}}},
        {"geometric up", {Value("$.f", "freq", 20, 20000, 1, 100, m)}, 1, R"({"f":{"freq":1000}})",
         {{1, {{"$.f|freq", 1000 * m}}, {1000 * m}}}},
        {"geometric down", {Value("$.f", "freq", 20, 20000, 1, 100, m)}, 1, R"({"f":{"freq":1000}})",
         {{-2, {{"$.f|freq", 1000 / std::pow(2.0, 1.0 / 12)}}, {1000 / std::pow(2.0, 1.0 / 12)}}}},
        {"geometric below its step, up", {Value("$.g", "q", 10, 1000, 100, 500, 2)}, 1, R"({"g":{"q":50}})",
         {{1, {{"$.g|q", 100}}, {100}}}},
        {"geometric below its step, down", {Value("$.g", "q", 10, 1000, 100, 500, 2)}, 1, R"({"g":{"q":50}})",
         {{-1, {{"$.g|q", 10}}, {10}}}},
        {"off below the range", {Value("$.o", "level", -900, 0, 5, -1445)}, 0, R"({"o":{"level":-1445}})",
         {{1, {{"$.o|level", -900}}, {-900}}, {-1, {{"$.o|level", -1445}}, {-1445}}, {-1, {}, {-1445}}}},
        {"a value going on holds the others",
         {Value("$.o", "level", -900, 0, 5, -1445), Value("$.l", "x", 0, 10, 1)}, 0,
         R"({"o":{"level":-1445},"l":{"x":5}})", {{1, {{"$.o|level", -900}}, {-900, 5}}}},
        {"linked values move together or not at all", {Value("$.l", "left", 0, 10, 1), Value("$.r", "right", 0, 10, 1)},
         0, R"({"l":{"left":9},"r":{"right":5}})",
         {{1, {{"$.l|left", 10}, {"$.r|right", 6}}, {10, 6}}, {1, {}, {10, 6}}}},
        {"an others object writes at its own path", {Value("$.m.nodes!", "N0_1", -1445, 60, 5)}, 0,
         R"({"m":{"nodes!":{"!others":-100}}})", {{1, {{"$.m.nodes!|N0_1", -95}}, {-95}}}},
        {"no others fallback without the mark", {Value("$.m.nodes", "N0_1", -1445, 60, 5)}, 0,
         R"({"m":{"nodes":{"!others":-100}}})", {{1, {{"$.m.nodes|N0_1", 5}}, {5}}}},
        {"a value without a name is written bare", {Value("$.a", "gain", 0, 100, 1), Value("$.b", "", 0, 100, 1)}, 1,
         R"({"a":{"gain":10}})", {{1, {{"$.a|gain", 11}, {"$.b|", 1}}, {11, 1}}}},
        {"a step of 0 does nothing", {Value("$.g", "q", 10, 1000, 100, 500, 2)}, 1, R"({"g":{"q":50}})",
         {{0, {}, {50}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        SetTree(row.tree);
        // Values new to the set start from what the tree holds, or 0.
        Configure(1, {});
        ASSERT_TRUE(Configure(1, row.values, row.type));
        TakeWrites();
        for (const SStep& step : row.steps) {
            SCOPED_TRACE(step.n);
            m_pOverlay->RotaryStep(step.n);
            EXPECT_EQ(TakeWrites(), step.writes);
            EXPECT_EQ(Currents(), step.currents);
        }
    }
}

TEST_F(RotaryOverlayTest, DeadZoneHoldsLinkedValuesForTenSteps)
{
    SetTree(R"({"d":{"a":-1,"b":0}})");
    ASSERT_TRUE(Configure(1, {Value("$.d", "a", -20, 20, 1, 0, 1, true, 0), Value("$.d", "b", -20, 20, 1)}));
    m_pOverlay->RotaryStep(1);
    EXPECT_THAT(TakeWrites(), ElementsAre(SWrite{"$.d|a", 0}, SWrite{"$.d|b", 1}));
    for (int i = 0; i < 10; ++i) {
        m_pOverlay->RotaryStep(i % 2 ? 1 : -1);
        EXPECT_THAT(TakeWrites(), IsEmpty()) << i;
    }
    m_pOverlay->RotaryStep(1);
    EXPECT_THAT(TakeWrites(), ElementsAre(SWrite{"$.d|a", 1}, SWrite{"$.d|b", 2}));

    // A single value has no dead zone.
    SetTree(R"({"d":{"a":-1}})");
    ASSERT_TRUE(Configure(1, {Value("$.d", "a", -20, 20, 1, 0, 1, true, 0)}));
    for (const double expected : {0, 1}) {
        m_pOverlay->RotaryStep(1);
        EXPECT_THAT(TakeWrites(), ElementsAre(SWrite{"$.d|a", expected}));
    }
}

TEST_F(RotaryOverlayTest, EchoesWithinTheMoveWindowAreIgnored)
{
    SetTree(R"({"a":{"gain":10}})");
    ASSERT_TRUE(Configure(1, {Value("$.a", "gain", 0, 100, 1)}));
    EXPECT_EQ(Currents(), std::vector<double>{10});

    // A step of 0 opens no window.
    m_pOverlay->RotaryStep(0);
    Notify(R"({"path":"$.a","value":{"gain":20}})");
    EXPECT_EQ(Currents(), std::vector<double>{20});

    m_pOverlay->RotaryStep(1);
    EXPECT_THAT(TakeWrites(), ElementsAre(SWrite{"$.a|gain", 21}));
    m_Now += std::chrono::milliseconds(499);
    Notify(R"({"path":"$","value":{"a":{"gain":30}}})");
    EXPECT_EQ(Currents(), std::vector<double>{21});

    // The timer may fire early: the window lasts until the clock says so.
    EXPECT_TRUE(QMetaObject::invokeMethod(m_pOverlay, "slotRotaryMoveTimeout"));
    EXPECT_TRUE(m_pOverlay->IsMoving());
    m_Now += std::chrono::milliseconds(1);
    EXPECT_TRUE(QMetaObject::invokeMethod(m_pOverlay, "slotRotaryMoveTimeout"));
    EXPECT_FALSE(m_pOverlay->IsMoving());
    Notify(R"({"path":"$.a","value":{"gain":31}})");
    EXPECT_EQ(Currents(), std::vector<double>{31});

    // A new configuration ends the window at once and reads the values.
    m_pOverlay->RotaryStep(1);
    TakeWrites();
    SetTree(R"({"a":{"gain":40}})");
    ASSERT_TRUE(Configure(1, {Value("$.a", "gain", 0, 100, 2)}));
    EXPECT_FALSE(m_pOverlay->IsMoving());
    EXPECT_EQ(Currents(), std::vector<double>{40});
}

TEST_F(RotaryOverlayTest, ConfigurationsThatDriveNothing)
{
    SetTree(R"({"a":{"gain":10}})");
    QSignalSpy changed(&m_pOverlay->GetRotaryNotifier(),
                       &oem_ui_process::music_engine::CRotaryOverlayNotifier::signalRotaryChanged);

    // Only the whole node is a configuration.
    const SharedJsonDocument config = CRotaryConfig::MakeConfig(1, 0, {Value("$.a", "gain", 0, 100, 1)}, 0, "", 1, "%i");
    EXPECT_FALSE(m_pOverlay->Configure(false, "control", *config));
    EXPECT_EQ(m_pOverlay->GetState().m_mode, 0);
    EXPECT_EQ(changed.count(), 0);

    struct Row {
        const char* label;
        int mode;
        std::vector<CControlValueInfo> values;
    };
    const Row rows[] = {
        {"unknown mode", 7, {Value("$.a", "gain", 0, 100, 1)}},
        {"no name", 1, {Value("$.a", "", 0, 100, 1)}},
        {"no values", 3, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ConfigureMode(0);
        changed.clear();
        EXPECT_TRUE(Configure(row.mode, row.values, 0, CRotaryConfig::kOverlayOn));
        EXPECT_EQ(changed.count(), 1);
        m_pOverlay->RotaryStep(1);
        EXPECT_THAT(TakeWrites(), IsEmpty());
        m_pOverlay->show();
        EXPECT_EQ(PaintedPixels(), 0);
        m_pOverlay->hide();
    }

    // Against them a valid set paints its panel.
    ASSERT_TRUE(Configure(1, {Value("$.a", "gain", 0, 100, 1)}));
    m_pOverlay->show();
    EXPECT_GT(PaintedPixels(), 1000);
}

TEST_F(RotaryOverlayTest, PressesAndTimeOutsLeaveTheModes)
{
    CPressTarget window;
    window.resize(800, 480);
    auto* pOverlay = new CRotaryButtonWidget(m_ptrLink, {}, &window);
    pOverlay->setGeometry(0, 0, 800, 480);
    pOverlay->SetOverlayRect(QRect(30, 90, 740, 300));
    window.show();
    SetTree(R"({"a":{"gain":10},"b":{"x":1}})");
    const std::vector<CControlValueInfo> main{Value("$.a", "gain", 0, 100, 1)};
    const std::vector<CControlValueInfo> alternate{Value("$.b", "x", 0, 10, 1)};
    QSignalSpy changed(pOverlay, &CRotaryButtonWidget::signalRotaryChanged);

    enum EEvent { PressInside, PressOutside, DoubleClick, TimeOut };
    struct Row {
        int mode;
        bool bMainValid;
        EEvent event;
        int modeAfter;
        int changes;        // signalRotaryChanged(false) after the event
        int passedPresses;  // presses that reach the window beneath
    };
    const Row rows[] = {
        {2, true, PressInside, 1, 1, 0},  {2, false, PressInside, 0, 1, 0}, {3, true, DoubleClick, 1, 1, 0},
        {3, true, TimeOut, 1, 1, 0},      {3, false, TimeOut, 0, 1, 0},     {2, true, TimeOut, 2, 0, 0},
        {5, true, TimeOut, 5, 0, 0},      {5, true, PressInside, 5, 0, 0},  {1, true, PressOutside, 1, 0, 1},
        {4, true, TimeOut, 4, 0, 0},      {2, true, PressOutside, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " event " << row.event);
        const auto apply = [pOverlay](const SharedJsonDocument& config) { pOverlay->Configure(false, "", *config); };
        apply(CRotaryConfig::MakeModeConfig(0));
        apply(CRotaryConfig::MakeConfig(1, 0, row.bMainValid ? main : std::vector<CControlValueInfo>{}, 0, "", 1, "%i"));
        apply(CRotaryConfig::MakeConfig(3, 0, alternate, CRotaryConfig::kOverlayOn, "", 1, "%i"));
        apply(CRotaryConfig::MakeModeConfig(row.mode));
        ASSERT_EQ(pOverlay->GetState().m_mode, row.mode);
        pOverlay->ShowOverlay();
        ASSERT_TRUE(pOverlay->isVisible());
        changed.clear();
        window.m_nPresses = 0;
        switch (row.event) {
        case PressInside:
            QTest::mousePress(pOverlay, Qt::LeftButton, Qt::NoModifier, QPoint(400, 240));
            break;
        case PressOutside:
            QTest::mousePress(pOverlay, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            break;
        case DoubleClick:
            QTest::mouseDClick(pOverlay, Qt::LeftButton, Qt::NoModifier, QPoint(400, 240));
            break;
        case TimeOut:
            QMetaObject::invokeMethod(pOverlay, "slotInactivityTimeout");
            break;
        }
        EXPECT_FALSE(pOverlay->isVisible());
        EXPECT_EQ(pOverlay->GetState().m_mode, row.modeAfter);
        EXPECT_EQ(changed.count(), row.changes);
        if (!changed.isEmpty()) {
            EXPECT_EQ(changed.last().at(0).toBool(), false);
        }
        EXPECT_EQ(window.m_nPresses, row.passedPresses);
    }
}

TEST_F(RotaryOverlayTest, InactivityTimerRunsExceptInModeTwo)
{
    SetTree(R"({"a":{"gain":10}})");
    QTimer* pTimer = m_pOverlay->findChild<QTimer*>(QStringLiteral("InactivityTimer"));
    ASSERT_NE(pTimer, nullptr);
    struct Row {
        int mode;
        bool bShownByConfiguration;
    };
    for (const Row row : {Row{1, false}, Row{2, true}, Row{3, true}, Row{5, true}}) {
        SCOPED_TRACE(row.mode);
        ConfigureMode(0);
        m_pOverlay->hide();
        pTimer->stop();
        ASSERT_TRUE(Configure(row.mode, {Value("$.a", "gain", 0, 100, 1)}, 0, CRotaryConfig::kOverlayOn));
        EXPECT_EQ(m_pOverlay->isVisibleTo(&m_Window), row.bShownByConfiguration);
        EXPECT_EQ(pTimer->isActive(), row.mode != 2);
        pTimer->stop();
        // A step shows the overlay of a set that asks for it, in any mode.
        m_pOverlay->RotaryStep(1);
        EXPECT_TRUE(m_pOverlay->isVisibleTo(&m_Window));
        EXPECT_EQ(pTimer->isActive(), row.mode != 2);
    }
    // Without a set in use nothing starts it.
    pTimer->stop();
    ASSERT_TRUE(ConfigureMode(4));
    EXPECT_FALSE(pTimer->isActive());
}

class CKeyRecorder : public QWidget {
public:
    std::vector<std::string> m_Keys;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override { Record("press", pEvent); }
    void keyReleaseEvent(QKeyEvent* pEvent) override { Record("release", pEvent); }

private:
    void Record(const char* what, QKeyEvent* pEvent)
    {
        m_Keys.push_back(std::string(what) + (pEvent->key() == Qt::Key_Up ? " up" : pEvent->key() == Qt::Key_Down ? " down" : " other") +
                         (pEvent->modifiers() == Qt::NoModifier && pEvent->count() == 1 && !pEvent->isAutoRepeat() ? "" : " odd"));
    }
};

TEST_F(RotaryOverlayTest, KeyNavigationPostsOneArrowPairPerStep)
{
    auto* pFocus = new CKeyRecorder();
    pFocus->setParent(&m_Window);
    pFocus->setFocusPolicy(Qt::StrongFocus);
    m_Window.show();
    m_Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Window));
    pFocus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pFocus);

    ASSERT_TRUE(ConfigureMode(4));
    for (const int n : {3, -1, 0, 1}) {
        const std::size_t before = pFocus->m_Keys.size();
        m_pOverlay->RotaryStep(n);
        // Posted: nothing arrives before the event loop runs.
        EXPECT_EQ(pFocus->m_Keys.size(), before);
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_THAT(pFocus->m_Keys, ElementsAre("press up", "release up", "press down", "release down", "press up",
                                            "release up"));
    EXPECT_THAT(TakeWrites(), IsEmpty());
    EXPECT_FALSE(m_pOverlay->isVisibleTo(&m_Window));
}

TEST_F(RotaryOverlayTest, ShownTexts)
{
    struct Row {
        const char* label;
        std::vector<double> currents;
        const char* name;
        int divider;
        const char* format;
        std::vector<QString> texts;
    };
    const Row rows[] = {
        {"volume at its minimum", {-1445}, "volume", 10, "%-2.1f", {QStringLiteral("\u2212\u221E dB")}},
        {"a negative value", {-12.5}, "gain", 1, "%-2.1f", {QStringLiteral("\u221212.5")}},
        {"divided, as an integer", {-955}, "attenuation", 10, "%i dB", {QStringLiteral("\u221295 dB")}},
        {"several values keep their sign", {-5, 5, -1445}, "volume", 1, "%i", {"-5", "5", "-1445"}},
        {"a divider of 0 shows the value", {42}, "gain", 0, "%i", {"42"}},
        {"the default format with a fraction", {12.5}, "gain", 1, "%i", {"12"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        CControlSet set;
        set.m_divider = row.divider;
        set.m_strFormater = row.format;
        for (const double current : row.currents) {
            Navigator::CControlValue value(Value("$.v", row.name, -1445, 60, 5));
            value.m_current = current;
            set.m_values.push_back(value);
        }
        std::vector<QString> texts;
        for (std::size_t i = 0; i < set.m_values.size(); ++i)
            texts.push_back(CRotaryButtonWidget::ValueText(set, i));
        EXPECT_EQ(texts, row.texts);
    }
}

TEST_F(RotaryOverlayTest, StyleSheetFillsTheLookAndTheOverlayStaysAChild)
{
    m_pOverlay->ensurePolished();
    EXPECT_EQ(m_pOverlay->property("InactivityTimeout").toInt(), 3000);
    EXPECT_EQ(m_pOverlay->property("BackgroundColor").value<QColor>(), QColor(0, 0, 50, 200));
    EXPECT_EQ(m_pOverlay->property("ValueFont").value<QFont>().pixelSize(), 140);
    EXPECT_EQ(m_pOverlay->objectName(), QStringLiteral("RotaryButton"));
    EXPECT_FALSE(m_pOverlay->isWindow());
    EXPECT_EQ(m_pOverlay->GetRootPath(), "$._oem_ui_process_engine.rotary_button");
    EXPECT_THROW(CRotaryButtonWidget(nullptr, {}, nullptr), std::runtime_error);
}

TEST_F(RotaryOverlayTest, Pictures)
{
    m_Window.show();
    struct Shot {
        const char* name;
        std::string tree;
        std::vector<CControlValueInfo> values;
        int divider;
        const char* format;
        const char* title;
    };
    const Shot shots[] = {
        {"rotary-overlay-one-value", R"({"a":{"attenuation":-125}})", {Value("$.a", "attenuation", -960, 0, 5)}, 10,
         "%-2.1f dB", "Speaker A"},
        {"rotary-overlay-volume-minimum", R"({"a":{"volume":-1445}})", {Value("$.a", "volume", -1445, 60, 5)}, 10,
         "%-2.1f", "Volume"},
        {"rotary-overlay-three-values", R"({"eq":{"freq":1000,"gain":-35,"q":7}})",
         {Value("$.eq", "freq", 20, 20000, 1), Value("$.eq", "gain", -150, 150, 5), Value("$.eq", "q", 1, 100, 1)}, 1,
         "%i", "EQ band 2"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        SetTree(shot.tree);
        ConfigureMode(0);
        ASSERT_TRUE(Configure(2, shot.values, 1, CRotaryConfig::kOverlayOn, shot.title, shot.divider, shot.format));
        ASSERT_TRUE(m_pOverlay->isVisible());
        EXPECT_FALSE(quarna_test::SaveShot(&m_Window, QString::fromLatin1(shot.name)).isEmpty());
    }
}

} // namespace
