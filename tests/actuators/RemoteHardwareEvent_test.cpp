#include "TriggerTestSupport.h"

#include "StdoutCapture.h"
#include "actuators/CQuarna_remote_hardware_event.h"
#include "json/Json.h"
#include "shell/CFocusInputTarget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using oem_ui_process::CQuarna_remote_hardware_event;
using quarna_test::CTestDefs;
using quarna_test::FrontPanel;
using quarna_test::InstallDefs;
using quarna_test::KeySignalRecorder;
using quarna_test::StdoutCapture;
using Lines = std::vector<std::string>;

namespace {

const std::string kPath = "$._oem_ui_process_engine.remote_hw_event";

// A widget that writes down the wheel and key events it receives.
class CInputRecorder : public QWidget {
public:
    CInputRecorder() { setFocusPolicy(Qt::StrongFocus); }

    std::vector<std::string> m_Events;

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Wheel) {
            const auto* pWheel = static_cast<QWheelEvent*>(pEvent);
            m_Events.push_back("wheel angle " + Point(pWheel->angleDelta()) + " pixel " +
                               Point(pWheel->pixelDelta()) + " at " + Point(pWheel->position().toPoint()) +
                               Extras(pWheel->buttons(), pWheel->modifiers()));
            return true;
        }
        if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease) {
            const auto* pKey = static_cast<QKeyEvent*>(pEvent);
            m_Events.push_back(std::string(pEvent->type() == QEvent::KeyPress ? "press " : "release ") +
                               std::to_string(pKey->key()) + (pKey->isAutoRepeat() ? " repeat" : "") + " count " +
                               std::to_string(pKey->count()) + " text '" + pKey->text().toStdString() + "'" +
                               Extras(Qt::NoButton, pKey->modifiers()));
            return true;
        }
        return QWidget::event(pEvent);
    }

private:
    static std::string Point(const QPoint& qp) { return std::to_string(qp.x()) + "," + std::to_string(qp.y()); }
    static std::string Extras(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
    {
        return (buttons != Qt::NoButton ? " buttons" : "") + std::string(modifiers != Qt::NoModifier ? " mods" : "");
    }
};

class RemoteHardwareEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDefs(new CTestDefs(quarna_test::kNeverLongPress));
        m_Remote.SetInputTarget(std::make_shared<CFocusInputTarget>());
        ASSERT_TRUE(m_Remote.Init());
    }

    void Update(const std::string& strPath, const char* pszValue)
    {
        JsonDocument value;
        ASSERT_TRUE(JsonParse(value, pszValue)) << pszValue;
        m_Remote.UpdateByPath(false, strPath, value, SharedJsonDocument());
    }

    void Focus(QWidget& widget)
    {
        widget.show();
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
        widget.setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &widget, 10000);
    }

    // The list that one tick would publish.
    SharedJsonDocument Tick()
    {
        SharedJsonDocument list = NewJsonDocument();
        list->SetArray();
        m_Remote.AppendPeriodicChanges(list);
        return list;
    }

    FrontPanel m_Panel;
    CQuarna_remote_hardware_event m_Remote{kPath, &m_Panel.m_Triggers, nullptr};
};

TEST_F(RemoteHardwareEventTest, WheelAndKeyStrokesArePostedToTheFocusedWidget)
{
    CInputRecorder recorder;
    Focus(recorder);

    Update("", R"({"type":31,"delta":240})");
    Update("", R"({"type":7,"key":16777266})"); // F3
    // Posted, not sent: nothing arrives before the event loop delivers it.
    EXPECT_TRUE(recorder.m_Events.empty());

    QTRY_COMPARE_WITH_TIMEOUT(recorder.m_Events.size(), std::size_t(3), 10000);
    EXPECT_EQ(recorder.m_Events, Lines({"wheel angle 0,240 pixel 0,0 at 0,0",
                                        "press " + std::to_string(Qt::Key_F3) + " count 1 text ''",
                                        "release " + std::to_string(Qt::Key_F3) + " count 1 text ''"}));
}

TEST_F(RemoteHardwareEventTest, DocumentsThatPostNothing)
{
    CInputRecorder recorder;
    Focus(recorder);

    const struct {
        const char* pszPath;
        const char* pszValue;
    } cases[] = {
        {"", R"({"type":6,"key":16777266})"},
        {"", R"({"type":31})"},
        {"", R"({"type":7,"delta":120})"},
        {"", R"({"delta":120,"key":16777266})"},
        {"trigger_event", R"({"type":31,"delta":240})"},
        {"trigger_event", R"({"type":7,"key":16777266})"},
        {"other", R"({"type":31,"delta":240})"},
    };
    for (const auto& c : cases)
        Update(c.pszPath, c.pszValue);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.m_Events.empty());
}

TEST_F(RemoteHardwareEventTest, WithoutAFocusedWidgetNothingIsPosted)
{
    CInputRecorder hidden;
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    Update("", R"({"type":31,"delta":240})");
    Update("", R"({"type":7,"key":16777266})");
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(hidden.m_Events.empty());
}

TEST_F(RemoteHardwareEventTest, TriggerEventsBecomeOneCompletePress)
{
    const struct {
        const char* pszValue;
        int iTrigger;
        Lines expected;
    } cases[] = {
        {R"({"id":3,"long_pressed":true})", 3, {"pressed 3", "long 3", "released 3 true"}},
        {R"({"id":3,"long_pressed":false})", 3, {"pressed 3", "released 3 false"}},
        {R"({"id":200,"type":7,"long_pressed":1})", 200, {"pressed 200", "long 200", "released 200 true"}},
        {R"({"id":0,"long_pressed":null})", 0, {"pressed 0", "released 0 false"}},
        {R"({"id":3})", 3, {}},
        {R"({"long_pressed":true})", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszValue);
        KeySignalRecorder recorder(m_Panel.m_Triggers.value(c.iTrigger));
        Update("trigger_event", c.pszValue);
        EXPECT_EQ(recorder.m_Lines, c.expected);
    }
    // The trigger's own state is not involved.
    EXPECT_FALSE(m_Panel.Key(3)->IsPressed());
    EXPECT_FALSE(m_Panel.Key(3)->IsLongPressed());

    // A trigger event at the object's own path does nothing.
    KeySignalRecorder recorder(m_Panel.Key(3));
    Update("", R"({"id":3,"long_pressed":true})");
    EXPECT_TRUE(recorder.m_Lines.empty());
}

TEST_F(RemoteHardwareEventTest, UnknownTriggersAndMalformedValuesAreReported)
{
    std::vector<std::unique_ptr<KeySignalRecorder>> recorders;
    for (CQuarna_Trigger* pTrigger : m_Panel.m_Triggers)
        recorders.push_back(std::make_unique<KeySignalRecorder>(pTrigger));

    StdoutCapture capture;
    Update("trigger_event", R"({"id":99,"long_pressed":true})");
    Update("trigger_event", "[1,2]");
    Update("", "5");
    const std::string text = capture.Text();

    EXPECT_NE(text.find("Quarna_remote_hardware_event"), std::string::npos) << text;
    EXPECT_NE(text.find("Trigger(99) not found"), std::string::npos) << text;
    EXPECT_NE(text.find("not an object [id]"), std::string::npos) << text;
    EXPECT_NE(text.find("not an object [type]"), std::string::npos) << text;
    for (const auto& ptrRecorder : recorders)
        EXPECT_TRUE(ptrRecorder->m_Lines.empty());
}

std::vector<int> PublishedIds(const JsonValue& change)
{
    std::vector<int> ids;
    const JsonValue& triggers = JsonFindMember(JsonFindMember(change, "value"), "triggers");
    if (triggers.IsArray())
        for (const JsonValue& state : triggers.GetArray())
            ids.push_back(JsonReadInt32(JsonFindMember(state, "id")));
    return ids;
}

std::string TriggerState(const CQuarna_Trigger& trigger)
{
    JsonDocument document;
    document.SetObject();
    trigger.ToJson(document, document.GetAllocator());
    return JsonToString(document);
}

TEST_F(RemoteHardwareEventTest, TriggerStatesArePublishedAtMostOncePerTick)
{
    const std::vector<int> allIds = {0, 1, 2, 3, 4, 5, 6, 200};

    // The flag starts set: the first tick publishes once without a change.
    SharedJsonDocument first = Tick();
    ASSERT_EQ(first->Size(), 1u);
    EXPECT_EQ(PublishedIds((*first)[0]), allIds);
    EXPECT_EQ(Tick()->Size(), 0u);

    // Two look changes of different triggers within one tick: one publication.
    m_Panel.Key(1)->slotSetState(false, Qt::red, Qt::black, Qt::white, QString(), QStringLiteral("SPK A"),
                                 QPoint(-2, 3));
    m_Panel.Gpio()->slotSetState(true, Qt::green);
    SharedJsonDocument list = Tick();
    ASSERT_EQ(list->Size(), 1u);
    const JsonValue& change = (*list)[0];
    EXPECT_EQ(JsonReadString(JsonFindMember(change, "path")), kPath);
    EXPECT_EQ(PublishedIds(change), allIds);
    const JsonValue& triggers = JsonFindMember(JsonFindMember(change, "value"), "triggers");
    EXPECT_EQ(JsonToString(triggers[1]), TriggerState(*m_Panel.Key(1)));
    EXPECT_EQ(JsonToString(triggers[7]), TriggerState(*m_Panel.Gpio()));
    EXPECT_EQ(CQuarna_Trigger::UnpackTextTranslate(JsonReadUint32(JsonFindMember(triggers[1], "text_translate"))),
              QPoint(-2, 3));

    // No change within a tick publishes nothing.
    EXPECT_EQ(Tick()->Size(), 0u);

    // A change with no list to take it waits for the next tick.
    m_Panel.Key(6)->slotSetState(false, Qt::blue);
    m_Remote.AppendPeriodicChanges(SharedJsonDocument());
    EXPECT_EQ(Tick()->Size(), 1u);
}

TEST_F(RemoteHardwareEventTest, EngineStateHoldsAllTriggers)
{
    m_Panel.Key(2)->slotSetState(false, Qt::red);
    std::string forms[2];
    for (int bStorage = 0; bStorage < 2; ++bStorage) {
        JsonDocument document;
        document.SetObject();
        m_Remote.ToJson(bStorage != 0, document, document.GetAllocator());
        forms[bStorage] = JsonToString(document);
    }
    EXPECT_EQ(forms[0], forms[1]);

    std::string expected = R"({"triggers":[)";
    for (CQuarna_Trigger* pTrigger : m_Panel.m_Triggers)
        expected += TriggerState(*pTrigger) + (pTrigger == m_Panel.Gpio() ? "" : ",");
    EXPECT_EQ(forms[0], expected + "]}");
}

} // namespace
