// Action lists, actuators and the actuator map, and the GPIO trigger as an
// input (the front panel's GPIO key) and as an output (its look).

#include "ActuatorTestSupport.h"
#include "StdoutCapture.h"

#include "actuators/CAction.h"
#include "actuators/CActions.h"
#include "actuators/CActuator.h"
#include "actuators/CActuators.h"
#include "actuators/CGPIO_Trigger.h"
#include "actuators/CTriggerColor.h"
#include "json/Json.h"

#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process;
using quarna_test::Json;
using quarna_test::StdoutCapture;
using Texts = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kRoot = "$._oem_ui_process_engine.actuatoring";

std::string ActionsJson(const CActions& actions)
{
    JsonDocument document;
    document.SetObject();
    actions.ToJson(true, document, document.GetAllocator());
    return JsonToString(document);
}

std::string MapJson(const CActuators& map)
{
    JsonDocument document;
    document.SetObject();
    map.ToJson(true, document, document.GetAllocator());
    return JsonToString(document);
}

std::string TriggerJson(const CTrigger& trigger)
{
    JsonDocument document;
    document.SetObject();
    trigger.ToJson(false, document, document.GetAllocator());
    return JsonToString(document);
}

std::string PathsOf(const SharedJsonDocument& ptrjsList)
{
    return ptrjsList && !ptrjsList->IsNull() ? JsonToString(*ptrjsList) : "[]";
}

class ActuatorModelTest : public quarna_test::ActuatorTest {
protected:
    void SetUp() override
    {
        ActuatorTest::SetUp();
        m_ptrMap = std::make_unique<CActuators>(kRoot, m_ptrLink);
    }

    void Update(CActions& actions, const std::string& path, const std::string& value)
    {
        actions.UpdateByPath(true, path, *Json(value), SharedJsonDocument());
    }

    // Actuator `id` with one action that writes "cut" of "$.m": triggered it
    // commands {"cut": null}, set it sends the state given.
    void AddCutActuator(int iId)
    {
        m_ptrMap->GetOrCreate(iId)->UpdateByPath(
            true, std::string(), *Json(R"({"actions_list":[{"path_name":"$.m","value_name":"cut","switch":3}]})"),
            SharedJsonDocument());
    }

    std::unique_ptr<CGPIO_Trigger> MakeTrigger(int iId, const std::string& config)
    {
        auto ptrTrigger = std::make_unique<CGPIO_Trigger>(std::string(kRoot) + ".triggers[?(@.id==" +
                                                              std::to_string(iId) + ")][0]",
                                                          m_ptrMap.get(), m_Panel.Gpio(), iId, "T");
        ptrTrigger->ConnectSet();
        ptrTrigger->UpdateByPath(true, std::string(), *Json(config), SharedJsonDocument());
        return ptrTrigger;
    }

    std::unique_ptr<CActuators> m_ptrMap;
};

TEST_F(ActuatorModelTest, ActionListPositions)
{
    CActions actions(m_ptrLink);
    EXPECT_FALSE(actions.GetAction(0));
    EXPECT_FALSE(actions.NewActionAt(1));
    auto first = actions.NewActionAt(0);
    auto second = actions.NewActionAt(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(actions.GetAction(1), second);
    EXPECT_FALSE(actions.GetAction(-1));
    EXPECT_FALSE(actions.GetAction(2));
    EXPECT_FALSE(actions.NewActionAt(-1));

    auto replaced = actions.NewActionAt(0);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(actions.GetAction(0), replaced);
    EXPECT_EQ(actions.GetCount(), 2u);

    EXPECT_FALSE(actions.DeleteAction(2));
    EXPECT_FALSE(actions.DeleteAction(-1));
    EXPECT_TRUE(actions.DeleteAction(0));
    EXPECT_EQ(actions.GetAction(0), second);
    EXPECT_EQ(actions.GetCount(), 1u);
}

TEST_F(ActuatorModelTest, ActionListUpdates)
{
    CActions actions(m_ptrLink);
    Update(actions, "", R"({"actions_list":[{"path_name":"a"},{"path_name":"b"},{"path_name":"c"}]})");
    // Two elements over three actions: the third stays.
    EXPECT_TRUE(actions.UpdateByPath(true, "", *Json(R"({"actions_list":[{"path_name":"A"},{}]})"),
                                     SharedJsonDocument()));
    EXPECT_EQ(actions.GetAction(0)->GetPathName(), "A");
    EXPECT_EQ(actions.GetAction(1)->GetPathName(), "b");
    EXPECT_EQ(actions.GetAction(2)->GetPathName(), "c");

    // By position: an existing action, then the one just past the end.
    EXPECT_TRUE(actions.UpdateByPath(true, "actions_list[1]", *Json(R"({"path_name":"B"})"), SharedJsonDocument()));
    EXPECT_TRUE(actions.UpdateByPath(true, "actions_list[3]", *Json(R"({"path_name":"d"})"), SharedJsonDocument()));
    EXPECT_EQ(actions.GetCount(), 4u);
    EXPECT_EQ(actions.GetAction(3)->GetPathName(), "d");

    EXPECT_FALSE(actions.UpdateByPath(true, "actions_list[1].path_name", *Json(R"("x")"), SharedJsonDocument()));
    EXPECT_FALSE(actions.UpdateByPath(true, "other", *Json(R"({"path_name":"x"})"), SharedJsonDocument()));

    struct Refused {
        const char* path;
        const char* trace;
    };
    const Refused refused[] = {
        {"actions_list[6]", "Action index 6 beyond the list of 4"},
        {"actions_list[4294967296]", "Action index out of range in actions_list[4294967296]"},
        {"actions_list[4].path_name", nullptr},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path);
        StdoutCapture capture;
        EXPECT_FALSE(actions.UpdateByPath(true, r.path, *Json(R"({"path_name":"z"})"), SharedJsonDocument()));
        const std::string text = capture.Text();
        if (r.trace) {
            EXPECT_THAT(text, HasSubstr(r.trace));
        }
        EXPECT_EQ(actions.GetCount(), 4u);
    }
    EXPECT_EQ(ActionsJson(actions),
              R"({"actions_list":[)"
              R"({"enabled":true,"path_name":"A","value_name":"","switch":0,"options":{}},)"
              R"({"enabled":true,"path_name":"B","value_name":"","switch":0,"options":{}},)"
              R"({"enabled":true,"path_name":"c","value_name":"","switch":0,"options":{}},)"
              R"({"enabled":true,"path_name":"d","value_name":"","switch":0,"options":{}}]})");
}

TEST_F(ActuatorModelTest, DeleteActionByIndex)
{
    struct Case {
        const char* value;
        const char* remaining;  // path names left
        bool traced;
    };
    const Case cases[] = {
        {R"({"delete_action":1})", "a c", false},
        {R"({"delete_action":7})", "a b c", true},
        {R"({"delete_action":-1})", "a b c", true},
        {R"({"delete_action":"1"})", "a b c", true},
        {R"({"delete_action":4294967296})", "a b c", true},
        // The list is applied before the deletion, and a deletion is no
        // change of its own.
        {R"({"actions_list":[{"path_name":"A"}],"delete_action":0})", "b c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CActions actions(m_ptrLink);
        Update(actions, "", R"({"actions_list":[{"path_name":"a"},{"path_name":"b"},{"path_name":"c"}]})");
        StdoutCapture capture;
        const bool changed = actions.UpdateByPath(true, "", *Json(c.value), SharedJsonDocument());
        const std::string text = capture.Text();
        EXPECT_EQ(changed, std::string(c.value).find("actions_list") != std::string::npos);
        std::string names;
        for (int i = 0; actions.GetAction(i); ++i)
            names += (i ? " " : "") + actions.GetAction(i)->GetPathName();
        EXPECT_EQ(names, c.remaining);
        if (c.traced) {
            EXPECT_THAT(text, HasSubstr("Try to delete an unexistant action"));
        } else {
            EXPECT_THAT(text, Not(HasSubstr("Try to delete")));
        }
    }
}

TEST_F(ActuatorModelTest, AutomaticIds)
{
    for (int n = 0; n < 5; ++n)
        m_ptrMap->GetOrCreate(n);
    EXPECT_EQ(m_ptrMap->AllocateId(), 5);
    EXPECT_EQ(m_ptrMap->GetCursor(), 5);
    EXPECT_EQ(m_ptrMap->AllocateId(), 5);
    EXPECT_EQ(m_ptrMap->GetOrCreate(-1)->GetId(), 5);
    EXPECT_EQ(m_ptrMap->GetOrCreate(-1)->GetId(), 6);
    EXPECT_EQ(m_ptrMap->GetOrCreate(-1)->GetPath(), std::string(kRoot) + ".actuators[?(@.id==7)][0]");

    // Explicit ids lie in the automatic range too; the cursor wraps from
    // 100 to 0.
    EXPECT_EQ(m_ptrMap->GetOrCreate(500), nullptr);
    EXPECT_EQ(m_ptrMap->GetOrCreate(101), nullptr);
    EXPECT_EQ(m_ptrMap->GetOrCreate(-2), nullptr);
    for (int n = 8; n <= 100; ++n)
        m_ptrMap->GetOrCreate(n);
    m_ptrMap->Clear();
    m_ptrMap->GetOrCreate(100);
    EXPECT_EQ(m_ptrMap->GetCursor(), 7);
    for (int n = 7; n < 100; ++n)
        m_ptrMap->GetOrCreate(-1);
    EXPECT_EQ(m_ptrMap->GetCursor(), 99);
    EXPECT_EQ(m_ptrMap->GetOrCreate(-1)->GetId(), 0);

    // All 101 ids taken: nothing is created.
    for (int n = 0; n <= 100; ++n)
        m_ptrMap->GetOrCreate(n);
    const std::size_t count = m_ptrMap->GetActuators().size();
    StdoutCapture capture;
    EXPECT_FALSE(m_ptrMap->AllocateId());
    EXPECT_FALSE(m_ptrMap->GetOrCreate(-1));
    EXPECT_THAT(capture.Text(), HasSubstr("No more Actuator ID available"));
    EXPECT_EQ(m_ptrMap->GetActuators().size(), count);

    EXPECT_TRUE(m_ptrMap->Clear());
    EXPECT_FALSE(m_ptrMap->Clear());
}

TEST_F(ActuatorModelTest, TriggerAndSetRunEveryActionOfTheActuator)
{
    // A toggle with no known state commands (true), an inverted action with
    // no state sends true but answers false, and the third still runs.
    m_ptrMap->GetOrCreate(2)->UpdateByPath(
        true, std::string(),
        *Json(R"({"actions_list":[{"path_name":"$.a","switch":3,"options":{"assigned_value":1}},)"
              R"({"path_name":"$.b","switch":1},{"path_name":"$.c","switch":2}]})"),
        SharedJsonDocument());
    EXPECT_FALSE(m_ptrMap->Trigger(2));
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.a","value":1})", R"({"path":"$.b","value":true})",
                             R"({"path":"$.c","value":false})"}));
    EXPECT_TRUE(m_ptrMap->Set(2, true));
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.a","value":true})", R"({"path":"$.b","value":false})",
                             R"({"path":"$.c","value":true})"}));
    EXPECT_FALSE(m_ptrMap->Trigger(9));
    EXPECT_FALSE(m_ptrMap->Set(9, true));
    m_ptrMap->GetOrCreate(9);
    EXPECT_TRUE(m_ptrMap->Trigger(9));
    EXPECT_EQ(Sent(), Texts());
}

TEST_F(ActuatorModelTest, ActuatorUpdatesArePublishedAtTheActuator)
{
    m_ptrMap->GetOrCreate(3);
    SharedJsonDocument ptrjsList = NewJsonDocument();
    m_ptrMap->UpdateByPath(false, "[?(@.id==3)][0]", *Json(R"({"name":"Talk","enabled":false})"), ptrjsList);
    m_ptrMap->UpdateByPath(false, "[?(@.id==3)][0].actions_list[0]", *Json(R"({"path_name":"$.m"})"), ptrjsList);
    // Unchanged, unknown or unreadable ids publish nothing.
    m_ptrMap->UpdateByPath(false, "[?(@.id==3)][0]", *Json(R"({"name":"Talk"})"), ptrjsList);
    m_ptrMap->UpdateByPath(false, "[?(@.id==4)][0]", *Json(R"({"name":"X"})"), ptrjsList);
    m_ptrMap->UpdateByPath(false, "[?(@.id==4294967299)][0]", *Json(R"({"name":"X"})"), ptrjsList);
    m_ptrMap->UpdateByPath(false, "[?(@.id==-3)][0]", *Json(R"({"name":"X"})"), ptrjsList);
    EXPECT_EQ(PathsOf(ptrjsList),
              R"([{"path":"$._oem_ui_process_engine.actuatoring.actuators[?(@.id==3)][0]",)"
              R"("value":{"name":"Talk","enabled":false}},)"
              R"({"path":"$._oem_ui_process_engine.actuatoring.actuators[?(@.id==3)][0].actions_list[0]",)"
              R"("value":{"path_name":"$.m"}}])");
    EXPECT_EQ(m_ptrMap->GetActuators().size(), 1u);
    EXPECT_EQ(m_ptrMap->Find(3)->GetName(), "Talk");
}

TEST_F(ActuatorModelTest, WholeBranchUpdatesExistingActuatorsOnly)
{
    m_ptrMap->GetOrCreate(0);
    m_ptrMap->GetOrCreate(2);
    {
        StdoutCapture capture;
        m_ptrMap->UpdateByPath(true, "", *Json(R"({"actuators":{}})"), SharedJsonDocument());
        m_ptrMap->UpdateByPath(true, "", *Json(R"({"triggers":[]})"), SharedJsonDocument());
        const std::string text = capture.Text();
        EXPECT_THAT(text, HasSubstr("jsActuators must be an array"));
    }
    StdoutCapture capture;
    m_ptrMap->UpdateByPath(true, "",
                           *Json(R"({"actuators":[{"id":9,"name":"nine"},{"name":"zero"},{"id":2,"name":"two",)"
                                 R"("actions_list":[{"path_name":"$.p"}]}]})"),
                           SharedJsonDocument());
    EXPECT_THAT(capture.Text(), HasSubstr("Source(id=9) doesn't exist"));
    EXPECT_EQ(MapJson(*m_ptrMap),
              R"({"actuators":[{"id":0,"enabled":true,"name":"zero","actions_list":[]},)"
              R"({"id":2,"enabled":true,"name":"two","actions_list":[)"
              R"({"enabled":true,"path_name":"$.p","value_name":"","switch":0,"options":{}}]}]})");
}

struct GpiCase {
    int iSwitch;
    Texts press;
    Texts release;
};

TEST_F(ActuatorModelTest, GpiSwitchModes)
{
    AddCutActuator(0);
    const std::string on = R"({"path":"$.m","value":{"cut":true}})";
    const std::string off = R"({"path":"$.m","value":{"cut":false}})";
    const std::string command = R"({"path":"$.m","value":{"cut":null}})";
    const GpiCase cases[] = {
        {0, {command}, {}},
        {1, {off}, {on}},
        {2, {on}, {off}},
        {3, {}, {}},
    };
    for (const GpiCase& c : cases) {
        SCOPED_TRACE(c.iSwitch);
        auto ptrTrigger = MakeTrigger(0, R"({"type":1,"gpi":{"switch":)" + std::to_string(c.iSwitch) + "}}");
        m_Panel.Gpio()->slotKeyPressed();
        EXPECT_EQ(Sent(), c.press);
        m_Panel.Gpio()->slotLongPress();
        EXPECT_EQ(Sent(), Texts());
        m_Panel.Gpio()->slotKeyReleased();
        EXPECT_EQ(Sent(), c.release);
    }
}

TEST_F(ActuatorModelTest, GpiTriggersShareThePressAndFollowTheirType)
{
    AddCutActuator(0);
    AddCutActuator(1);
    m_ptrMap->Find(1)->UpdateByPath(true, "actions_list[0]", *Json(R"({"path_name":"$.n"})"), SharedJsonDocument());
    // Disabled triggers react all the same.
    auto ptrFirst = MakeTrigger(0, R"({"type":1,"enabled":false,"gpi":{"switch":1}})");
    auto ptrSecond = MakeTrigger(1, R"({"type":1,"gpi":{"switch":1}})");
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.m","value":{"cut":false}})", R"({"path":"$.n","value":{"cut":false}})"}));

    // To an output and back, through "none": still one reaction per press.
    ptrSecond->SetType(TriggerType_GPO);
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent().size(), 1u);
    ptrSecond->SetType(TriggerType_GPI);
    ptrSecond->SetType(TriggerType_GPI);
    ptrFirst->SetType(TriggerType_None);
    ptrFirst->SetType(TriggerType_GPI);
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent().size(), 2u);

    ptrFirst.reset();
    ptrSecond->UpdateByPath(true, "", *Json(R"({"type":3})"), SharedJsonDocument());
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent(), Texts());
}

TEST_F(ActuatorModelTest, GpiNotificationsKeepTheActionsCurrent)
{
    AddCutActuator(0);
    auto ptrTrigger = MakeTrigger(0, R"({"type":1,"gpi":{"switch":0}})");
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    m_Panel.Gpio()->slotKeyPressed();
    Notify(R"({"path":"$.m.cut","value":false})");
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.m","value":{"cut":false}})", R"({"path":"$.m","value":{"cut":true}})"}));
    // The link's notifications are queued: nothing happens before delivery.
    m_ptrLink->Emit(&qt_oem_qven_device_ipc_interface::signalSet,
                    SharedConstJsonDocument(Json(R"({"path":"$.m","value":{"cut":true}})")));
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.m","value":{"cut":true}})"}));
    quarna_test::DeliverQueued();
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.m","value":{"cut":false}})"}));
}

struct GateCase {
    int iGate;
    const char* state;
    bool blinking;
    CTriggerColor colour;
};

TEST_F(ActuatorModelTest, GpoGatesShowTheStateOnTheGpioTrigger)
{
    AddCutActuator(1);
    const GateCase cases[] = {
        {0, "true", false, Qt::green}, {0, "false", true, Qt::green}, {1, "true", true, Qt::green},
        {1, "false", false, Qt::green}, {3, "true", true, Qt::blue},  {3, "false", false, Qt::blue},
        {2, "false", true, Qt::red},
    };
    CQuarna_Trigger* pGpio = m_Panel.Gpio();
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.iGate) + " " + c.state);
        auto ptrTrigger = MakeTrigger(1, R"({"type":2,"gpo":{"gate":)" + std::to_string(c.iGate) + "}}");
        pGpio->SetEnabled(false);
        pGpio->slotSetState(!c.blinking, Qt::black, Qt::black);
        QSignalSpy changed(pGpio, &CQuarna_Trigger::signalStateChanged);
        Notify(std::string(R"({"path":"$.m","value":{"cut":)") + c.state + "}}");
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(pGpio->IsEnabled());
        EXPECT_EQ(pGpio->IsBlinking(), c.blinking);
        EXPECT_EQ(pGpio->GetBackgroundColor(), c.colour);
        // The blink-off colour is left as it was.
        EXPECT_EQ(pGpio->GetBackgroundColorBlinkOff(), CTriggerColor(Qt::black));
    }
    EXPECT_EQ(Sent(), Texts());
}

TEST_F(ActuatorModelTest, GpoNotificationsWithoutABooleanChangeNothing)
{
    AddCutActuator(1);
    auto ptrTrigger = MakeTrigger(1, R"({"type":2,"gpo":{"gate":1}})");
    CQuarna_Trigger* pGpio = m_Panel.Gpio();
    pGpio->SetEnabled(false);
    QSignalSpy changed(pGpio, &CQuarna_Trigger::signalStateChanged);
    Notify(R"({"path":"$.other","value":{"cut":true}})");
    {
        StdoutCapture capture;
        Notify(R"({"path":"$.m","value":{"cut":1}})");
        EXPECT_THAT(capture.Text(), HasSubstr("GPO state of trigger 1 is not a boolean"));
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(pGpio->IsEnabled());

    // Bound to a missing actuator, or of no output type: nothing either.
    ptrTrigger->UpdateByPath(true, "", *Json(R"({"actuator_id":8})"), SharedJsonDocument());
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    ptrTrigger->UpdateByPath(true, "", *Json(R"({"actuator_id":1,"type":0})"), SharedJsonDocument());
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    EXPECT_EQ(changed.count(), 0);
    ptrTrigger->UpdateByPath(true, "", *Json(R"({"type":2})"), SharedJsonDocument());
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ActuatorModelTest, MomentaryGatePulses)
{
    AddCutActuator(1);
    auto ptrTrigger = MakeTrigger(1, R"({"type":2,"gpo":{"gate":2}})");
    CQuarna_Trigger* pGpio = m_Panel.Gpio();
    QSignalSpy changed(pGpio, &CQuarna_Trigger::signalStateChanged);
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    EXPECT_TRUE(pGpio->IsBlinking());
    EXPECT_EQ(pGpio->GetBackgroundColor(), CTriggerColor(Qt::red));
    EXPECT_TRUE(ptrTrigger->GetPulseTimer().isActive());
    EXPECT_TRUE(ptrTrigger->GetPulseTimer().isSingleShot());
    EXPECT_EQ(ptrTrigger->GetPulseTimer().interval(), CGPIO_Trigger::kPulseMs);

    ASSERT_TRUE(changed.wait(10000));
    EXPECT_FALSE(pGpio->IsBlinking());
    EXPECT_EQ(pGpio->GetBackgroundColor(), CTriggerColor(Qt::red));
    EXPECT_FALSE(ptrTrigger->GetPulseTimer().isActive());

    // Every boolean starts the pulse again; a type changed away and back
    // ends it once, not twice.
    ptrTrigger->SetType(TriggerType_GPI);
    ptrTrigger->SetType(TriggerType_GPO);
    changed.clear();
    Notify(R"({"path":"$.m","value":{"cut":false}})");
    EXPECT_TRUE(pGpio->IsBlinking());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(pGpio->IsBlinking());

    // A gate changed while the pulse runs leaves the face as it is at the
    // end of the pulse.
    Notify(R"({"path":"$.m","value":{"cut":false}})");
    ptrTrigger->UpdateByPath(true, "gpo", *Json(R"({"gate":1})"), SharedJsonDocument());
    changed.clear();
    ptrTrigger->slotTimeout();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(pGpio->IsBlinking());
}

TEST_F(ActuatorModelTest, TriggerUpdatesAndTheirJson)
{
    auto ptrTrigger = MakeTrigger(4, R"({})");
    EXPECT_EQ(TriggerJson(*ptrTrigger), R"({"id":4,"enabled":true,"name":"T","type":0,"actuator_id":4})");

    SharedJsonDocument ptrjsList = NewJsonDocument();
    // "gpi" hides "gpo".
    EXPECT_TRUE(ptrTrigger->UpdateByPath(false, "", *Json(R"({"type":1,"gpi":{"switch":2},"gpo":{"gate":1}})"),
                                         ptrjsList));
    EXPECT_EQ(ptrTrigger->GetSwitch(), 2);
    EXPECT_EQ(ptrTrigger->GetGate(), 0);
    EXPECT_EQ(TriggerJson(*ptrTrigger),
              R"({"id":4,"enabled":true,"name":"T","type":1,"actuator_id":4,"gpi":{"switch":2}})");
    EXPECT_TRUE(ptrTrigger->UpdateByPath(false, "gpo", *Json(R"({"gate":3})"), ptrjsList));
    EXPECT_TRUE(ptrTrigger->UpdateByPath(false, "", *Json(R"({"type":2,"name":"Out","id":5,"actuator_id":7})"),
                                         ptrjsList));
    EXPECT_EQ(TriggerJson(*ptrTrigger),
              R"({"id":5,"enabled":true,"name":"Out","type":2,"actuator_id":7,"gpo":{"gate":3}})");

    // Unchanged values, unknown paths and values that are no object change
    // nothing and publish nothing.
    EXPECT_FALSE(ptrTrigger->UpdateByPath(false, "gpo", *Json(R"({"gate":3})"), ptrjsList));
    EXPECT_FALSE(ptrTrigger->UpdateByPath(false, "name", *Json(R"("x")"), ptrjsList));
    {
        StdoutCapture capture;
        EXPECT_FALSE(ptrTrigger->UpdateByPath(false, "", *Json("5"), ptrjsList));
        EXPECT_FALSE(ptrTrigger->UpdateByPath(false, "", *Json(R"({"gpi":3})"), ptrjsList));
        const std::string text = capture.Text();
        EXPECT_THAT(text, HasSubstr("not an object [gpi]"));
        EXPECT_THAT(text, HasSubstr("not an object [gpo]"));
        EXPECT_THAT(text, HasSubstr("not an object [switch]"));
    }
    const std::string path = std::string(kRoot) + ".triggers[?(@.id==4)][0]";
    EXPECT_EQ(PathsOf(ptrjsList),
              R"([{"path":")" + path + R"(","value":{"type":1,"gpi":{"switch":2},"gpo":{"gate":1}}},)"
              R"({"path":")" + path + R"(.gpo","value":{"gate":3}},)"
              R"({"path":")" + path + R"(","value":{"type":2,"name":"Out","id":5,"actuator_id":7}}])");

    // A trigger without a path publishes the relative path alone.
    CGPIO_Trigger bare(std::string(), m_ptrMap.get(), m_Panel.Gpio());
    SharedJsonDocument ptrjsBare = NewJsonDocument();
    bare.UpdateByPath(false, "gpi", *Json(R"({"switch":1})"), ptrjsBare);
    EXPECT_EQ(PathsOf(ptrjsBare), R"([{"path":"gpi","value":{"switch":1}}])");
    EXPECT_EQ(TriggerJson(bare), R"({"id":-1,"enabled":true,"name":"","type":0,"actuator_id":-1})");
}

TEST_F(ActuatorModelTest, SetNotificationsConnectOnceAndGoWithTheTrigger)
{
    AddCutActuator(1);
    CQuarna_Trigger* pGpio = m_Panel.Gpio();
    QSignalSpy changed(pGpio, &CQuarna_Trigger::signalStateChanged);
    auto ptrTrigger = MakeTrigger(1, R"({"type":2,"gpo":{"gate":1}})");
    EXPECT_TRUE(ptrTrigger->ConnectSet());
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    EXPECT_EQ(changed.count(), 1);

    ptrTrigger->DisconnectSet();
    EXPECT_FALSE(ptrTrigger->IsSetConnected());
    Notify(R"({"path":"$.m","value":{"cut":true}})");
    EXPECT_EQ(changed.count(), 1);

    // A notification still queued when the trigger goes is dropped with it.
    ptrTrigger->ConnectSet();
    m_ptrLink->Emit(&qt_oem_qven_device_ipc_interface::signalSet,
                    SharedConstJsonDocument(Json(R"({"path":"$.m","value":{"cut":true}})")));
    ptrTrigger.reset();
    quarna_test::DeliverQueued();
    EXPECT_EQ(changed.count(), 1);

    // Bound to an actuator that the map lacks.
    EXPECT_FALSE(MakeTrigger(2, "{}")->RefreshActuator(Json(R"({"path":"$","value":{}})")));
}

} // namespace
