// The actuator engine: its trigger slots, its verbs, updates by path and of
// the whole branch, its JSON form and its refresh from the device.

#include "ActuatorTestSupport.h"
#include "StdoutCapture.h"

#include "actuators/CAction.h"
#include "actuators/CActions.h"
#include "actuators/CActuator.h"
#include "actuators/CActuators.h"
#include "actuators/CGPIO_Trigger.h"
#include "actuators/CQuarna_ActuatorEngine.h"
#include "json/Json.h"

#include <QSignalSpy>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process;
using quarna_test::Json;
using quarna_test::StdoutCapture;
using Texts = std::vector<std::string>;
using ::testing::HasSubstr;

const std::string kTriggers = "$._oem_ui_process_engine.actuatoring.triggers";
const char* const kCutPath = "$._modules[?(@.id==158)][0].custom.ins.channels[0]";

class ActuatorEngineTest : public quarna_test::ActuatorTest {
protected:
    void SetUp() override
    {
        ActuatorTest::SetUp();
        m_ptrEngine = std::make_unique<CQuarna_ActuatorEngine>(m_ptrLink, m_Panel.Gpio());
        ASSERT_TRUE(m_ptrEngine->Init());
    }

    void Do(const std::string& verb, const std::string& value, bool bStorage = true)
    {
        m_ptrEngine->DoAction(bStorage, verb, *Json(value), SharedJsonDocument());
    }

    std::string EngineJson(bool bStorage = true)
    {
        JsonDocument document;
        document.SetObject();
        m_ptrEngine->ToJson(bStorage, document, document.GetAllocator());
        return JsonToString(document);
    }

    // The ids of the slots that hold a trigger, and the actuator ids.
    std::string Slots()
    {
        std::string text;
        for (int i = 0; i < CQuarna_ActuatorEngine::kTriggerSlots; ++i) {
            if (m_ptrEngine->FindTrigger(i))
                text += (text.empty() ? "" : " ") + std::to_string(i);
        }
        return text;
    }
    std::string ActuatorIds()
    {
        std::string text;
        for (const auto& entry : m_ptrEngine->GetActuators()->GetActuators())
            text += (text.empty() ? "" : " ") + std::to_string(entry.first);
        return text;
    }

    CGPIO_Trigger* Gpio(int iId) { return static_cast<CGPIO_Trigger*>(m_ptrEngine->FindTrigger(iId).get()); }

    std::unique_ptr<CQuarna_ActuatorEngine> m_ptrEngine;
};

TEST_F(ActuatorEngineTest, AFreshEngineHoldsActuatorZero)
{
    EXPECT_EQ(EngineJson(),
              R"({"actuatoring":{"triggers":[],"actuators":[{"id":0,"enabled":true,"name":"","actions_list":[]}]}})");
    // The member is rewritten, not added again.
    JsonDocument document;
    ASSERT_TRUE(JsonParse(document, R"({"music":1,"actuatoring":{"old":true}})"));
    m_ptrEngine->ToJson(false, document, document.GetAllocator());
    EXPECT_EQ(JsonToString(document), R"({"music":1,"actuatoring":{"triggers":[],"actuators":[)"
                                      R"({"id":0,"enabled":true,"name":"","actions_list":[]}]}})");
}

TEST_F(ActuatorEngineTest, CreateDefault)
{
    Do("create_trigger", R"([{"id":0,"type":2},{"id":1}])");
    Do("create_default", "null");
    EXPECT_EQ(EngineJson(false),
              R"({"actuatoring":{"triggers":[)"
              R"({"id":0,"enabled":true,"name":"GPI","type":1,"actuator_id":0,"gpi":{"switch":0}},)"
              R"({"id":1,"enabled":true,"name":"GPO","type":2,"actuator_id":1,"gpo":{"gate":0}}],)"
              R"("actuators":[{"id":0,"enabled":true,"name":"","actions_list":[]},)"
              R"({"id":1,"enabled":true,"name":"","actions_list":[]}]}})");
    EXPECT_EQ(Gpio(0)->GetPath(), kTriggers + "[?(@.id==0)][0]");
    EXPECT_TRUE(Gpio(0)->IsSetConnected());
    EXPECT_TRUE(Gpio(1)->IsSetConnected());
}

TEST_F(ActuatorEngineTest, CreateTriggerFillsAndReplacesSlots)
{
    Do("create_trigger", R"([{"id":5,"type":2,"name":"Out","actuator_id":0,"gpo":{"gate":3}}])");
    CGPIO_Trigger* pFirst = Gpio(5);
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pFirst->GetPath(), kTriggers + "[?(@.id==5)][0]");
    EXPECT_TRUE(pFirst->IsSetConnected());
    EXPECT_TRUE(pFirst->GetPulseTimer().isSingleShot());
    EXPECT_EQ(pFirst->GetGate(), 3);
    EXPECT_EQ(pFirst->GetName(), "Out");

    QSignalSpy destroyed(pFirst, &QObject::destroyed);
    Do("create_trigger", R"([{"id":5,"type":1}])");
    EXPECT_EQ(destroyed.count(), 1);
    ASSERT_TRUE(Gpio(5));
    EXPECT_EQ(Gpio(5)->GetType(), TriggerType_GPI);
    EXPECT_EQ(Gpio(5)->GetGate(), 0);
    EXPECT_EQ(Slots(), "5");

    // Elements that name no slot are skipped, the others applied.
    Do("create_trigger", R"([{"type":1},{"id":100},{"id":-1},{"id":4294967296},{"id":"6"},7,)"
                         R"({"id":99,"name":"last"}])");
    EXPECT_EQ(Slots(), "5 99");
    EXPECT_EQ(Gpio(99)->GetName(), "last");

    Do("create_trigger_from_scratch", R"([{"id":3}])");
    EXPECT_EQ(Slots(), "3");
    Do("create_trigger_from_scratch", "[]");
    EXPECT_EQ(Slots(), "");
}

TEST_F(ActuatorEngineTest, ActionVerbs)
{
    Do("create_action", R"([{"id":1},{"id":2,"name":"two"}])");
    Do("create_action", R"([{"name":"auto","actions_list":[{"path_name":"$.p"}]}])");
    EXPECT_EQ(ActuatorIds(), "0 1 2 3");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(3)->GetName(), "auto");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(3)->GetActions().GetCount(), 1u);

    // An existing actuator is updated, not replaced.
    Do("create_action", R"([{"id":3,"actions_list":[{},{"path_name":"$.q"}]}])");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(3)->GetActions().GetAction(0)->GetPathName(), "$.p");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(3)->GetActions().GetCount(), 2u);

    // Ids that are no 32-bit integer, and elements that are no object, make
    // no actuator.
    Do("create_action", R"([{"id":"x"},{"id":4294967296},5,null])");
    EXPECT_EQ(ActuatorIds(), "0 1 2 3");

    Do("delete_action", R"([{"id":3,"delete_action":0}])");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(3)->GetActions().GetAction(0)->GetPathName(), "$.q");
    {
        StdoutCapture capture;
        Do("delete_action", R"([{"id":3,"delete_action":5},{"id":42,"delete_action":0},{"delete_action":0}])");
        const std::string text = capture.Text();
        const std::string trace = "Try to delete an unexistant action";
        int traces = 0;
        for (auto at = text.find(trace); at != std::string::npos; at = text.find(trace, at + 1))
            ++traces;
        EXPECT_EQ(traces, 3);
    }
    // A deletion never creates an actuator.
    EXPECT_EQ(ActuatorIds(), "0 1 2 3");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(3)->GetActions().GetCount(), 1u);

    Do("create_action_from_scratch", R"([{"id":4}])");
    EXPECT_EQ(ActuatorIds(), "4");
    // The cursor keeps its place across the clearing.
    Do("create_action", "[{}]");
    EXPECT_EQ(ActuatorIds(), "3 4");
}

TEST_F(ActuatorEngineTest, AllIdsTakenCreatesNothing)
{
    std::string all = "[";
    for (int n = 0; n <= 100; ++n)
        all += (n ? ",{\"id\":" : "{\"id\":") + std::to_string(n) + "}";
    Do("create_action", all + "]");
    StdoutCapture capture;
    Do("create_action", R"([{"name":"one more"}])");
    EXPECT_THAT(capture.Text(), HasSubstr("No more Actuator ID available"));
    EXPECT_EQ(m_ptrEngine->GetActuators()->GetActuators().size(), 101u);
}

TEST_F(ActuatorEngineTest, RefusedVerbsChangeNothing)
{
    Do("create_default", "[]");
    Do("create_action", R"([{"id":0,"actions_list":[{"path_name":"$.a"}]}])");
    const std::string before = EngineJson();
    struct Case {
        const char* verb;
        const char* value;
        const char* trace;
    };
    const Case cases[] = {
        {"create_trigger", R"({"id":3})", "create_trigger needs an array"},
        {"create_trigger_from_scratch", "{}", "create_trigger_from_scratch needs an array"},
        {"create_action", "5", "create_action needs an array"},
        {"create_action_from_scratch", R"("x")", "create_action_from_scratch needs an array"},
        {"delete_action", R"({"id":0,"delete_action":0})", "delete_action needs an array"},
        {"delete", "[]", "Unknown actuatoring action delete"},
        {"create_defaults", "[]", "Unknown actuatoring action create_defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        StdoutCapture capture;
        SharedJsonDocument ptrjsList = NewJsonDocument();
        m_ptrEngine->DoAction(false, c.verb, *Json(c.value), ptrjsList);
        EXPECT_THAT(capture.Text(), HasSubstr(c.trace));
        EXPECT_EQ(EngineJson(), before);
        EXPECT_TRUE(ptrjsList->IsNull());
    }
    // Verbs publish nothing, even when they change something.
    SharedJsonDocument ptrjsList = NewJsonDocument();
    m_ptrEngine->DoAction(false, "create_action", *Json(R"([{"id":0,"name":"x"}])"), ptrjsList);
    EXPECT_TRUE(ptrjsList->IsNull());
}

TEST_F(ActuatorEngineTest, TriggerLookups)
{
    for (int iId : {-1, 100}) {
        StdoutCapture capture;
        EXPECT_FALSE(m_ptrEngine->GetTrigger(iId));
        EXPECT_THAT(capture.Text(), HasSubstr("Given trigger ID out of range"));
    }
    EXPECT_FALSE(m_ptrEngine->FindTrigger(8));
    const std::shared_ptr<CTrigger> ptrTrigger = m_ptrEngine->GetTrigger(8);
    ASSERT_TRUE(ptrTrigger);
    EXPECT_EQ(m_ptrEngine->FindTrigger(8), ptrTrigger);
    EXPECT_EQ(m_ptrEngine->GetTrigger(8), ptrTrigger);
    EXPECT_EQ(ptrTrigger->GetType(), TriggerType_None);
    EXPECT_EQ(ptrTrigger->GetActuatorId(), -1);
}

TEST_F(ActuatorEngineTest, PathUpdates)
{
    Do("create_default", "[]");
    SharedJsonDocument ptrjsList = NewJsonDocument();
    m_ptrEngine->UpdateByPath(false, "triggers[?(@.id==0)][0]", *Json(R"({"name":"Foot","gpi":{"switch":1}})"),
                              ptrjsList);
    m_ptrEngine->UpdateByPath(false, "triggers[?(@.id==1)][0].gpo", *Json(R"({"gate":3})"), ptrjsList);
    m_ptrEngine->UpdateByPath(false, "actuators[?(@.id==1)][0]", *Json(R"({"name":"Lamp"})"), ptrjsList);
    m_ptrEngine->UpdateByPath(false, "actuators[?(@.id==1)][0].actions_list[0]", *Json(R"({"path_name":"$.l"})"),
                              ptrjsList);
    // Changes that change nothing, or name nothing, publish nothing.
    m_ptrEngine->UpdateByPath(false, "triggers[?(@.id==1)][0].gpo", *Json(R"({"gate":3})"), ptrjsList);
    m_ptrEngine->UpdateByPath(false, "actuators[?(@.id==7)][0]", *Json(R"({"name":"x"})"), ptrjsList);
    m_ptrEngine->UpdateByPath(false, "music.x", *Json(R"({"name":"x"})"), ptrjsList);
    const std::string root = "$._oem_ui_process_engine.actuatoring";
    EXPECT_EQ(JsonToString(*ptrjsList),
              R"([{"path":")" + kTriggers + R"([?(@.id==0)][0]","value":{"name":"Foot","gpi":{"switch":1}}},)"
              R"({"path":")" + kTriggers + R"([?(@.id==1)][0].gpo","value":{"gate":3}},)"
              R"({"path":")" + root + R"(.actuators[?(@.id==1)][0]","value":{"name":"Lamp"}},)"
              R"({"path":")" + root + R"(.actuators[?(@.id==1)][0].actions_list[0]","value":{"path_name":"$.l"}}])");
    EXPECT_EQ(Gpio(0)->GetName(), "Foot");
    EXPECT_EQ(Gpio(0)->GetSwitch(), 1);
    EXPECT_EQ(Gpio(1)->GetGate(), 3);
}

TEST_F(ActuatorEngineTest, PathUpdateOfAnEmptySlotCreatesItsTrigger)
{
    SharedJsonDocument ptrjsList = NewJsonDocument();
    m_ptrEngine->UpdateByPath(false, "triggers[?(@.id==7)][0].gpo", *Json(R"({"gate":2})"), ptrjsList);
    CGPIO_Trigger* pTrigger = Gpio(7);
    ASSERT_TRUE(pTrigger);
    EXPECT_EQ(pTrigger->GetGate(), 2);
    EXPECT_EQ(pTrigger->GetType(), TriggerType_None);
    // Made as "create_trigger" makes it: its own path and id, and set
    // notifications, so that it publishes where it is watched, survives a
    // save and works once typed as an output.
    EXPECT_EQ(pTrigger->GetId(), 7);
    EXPECT_TRUE(pTrigger->IsSetConnected());
    EXPECT_EQ(JsonToString(*ptrjsList),
              R"([{"path":")" + kTriggers + R"([?(@.id==7)][0].gpo","value":{"gate":2}}])");
    EXPECT_THAT(EngineJson(), HasSubstr(R"("triggers":[{"id":7,"enabled":true,"name":"","type":0,"actuator_id":-1}])"));
}

TEST_F(ActuatorEngineTest, PathsNamingNoTriggerAreRefused)
{
    struct Case {
        const char* path;
        const char* trace;
    };
    const Case cases[] = {
        {"triggers[?(@.id==-1)][0].gpo", "No trigger id in triggers[?(@.id==-1)][0].gpo"},
        {"triggers[?(@.id==100)][0].gpo", "Given trigger ID out of range"},
        {"triggers[?(@.id==4294967296)][0].gpo", "Given trigger ID out of range"},
        {"triggers[?(@.id==99999999999999999999)][0].gpo", "Given trigger ID out of range"},
        {"triggers.gpo", "No trigger id in triggers.gpo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        StdoutCapture capture;
        SharedJsonDocument ptrjsList = NewJsonDocument();
        m_ptrEngine->UpdateByPath(false, c.path, *Json(R"({"gate":2})"), ptrjsList);
        EXPECT_THAT(capture.Text(), HasSubstr(c.trace));
        EXPECT_EQ(Slots(), "");
        EXPECT_TRUE(ptrjsList->IsNull());
    }
}

TEST_F(ActuatorEngineTest, WholeBranchUpdates)
{
    Do("create_default", "[]");
    Do("create_action", R"([{"id":1,"actions_list":[{"path_name":"$.a"}]}])");
    const std::string before = EngineJson();
    struct Case {
        const char* value;
        const char* trace;
    };
    const Case refused[] = {
        {"[]", "jsConfig must be an objet"},
        {R"({"triggers":{},"actuators":[{"id":1,"name":"changed"}]})", "jsTriggers must be an array"},
        {R"({"actuators":[{"id":1,"name":"changed"}]})", "jsTriggers must be an array"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.value);
        StdoutCapture capture;
        m_ptrEngine->UpdateByPath(false, "", *Json(c.value), SharedJsonDocument());
        EXPECT_THAT(capture.Text(), HasSubstr(c.trace));
        EXPECT_EQ(EngineJson(), before);
    }

    SharedJsonDocument ptrjsList = NewJsonDocument();
    StdoutCapture capture;
    m_ptrEngine->UpdateByPath(false, "",
                              *Json(R"({"triggers":[{"id":1,"gpo":{"gate":1}},{"id":100,"name":"x"},)"
                                    R"({"id":"1","name":"y"},{"name":"zero"}],)"
                                    R"("actuators":[{"id":1,"name":"Lamp"},{"id":6,"name":"x"}]})"),
                              ptrjsList);
    const std::string text = capture.Text();
    EXPECT_THAT(text, HasSubstr("Trigger(id=100) doesn't exist"));
    EXPECT_THAT(text, HasSubstr("Source(id=6) doesn't exist"));
    EXPECT_EQ(Gpio(1)->GetGate(), 1);
    EXPECT_EQ(Gpio(0)->GetName(), "zero");
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(1)->GetName(), "Lamp");
    EXPECT_EQ(ActuatorIds(), "0 1");
    EXPECT_EQ(Slots(), "0 1");
    EXPECT_EQ(JsonToString(*ptrjsList),
              R"([{"path":")" + kTriggers + R"([?(@.id==1)][0]","value":{"id":1,"gpo":{"gate":1}}},)"
              R"({"path":")" + kTriggers + R"([?(@.id==0)][0]","value":{"name":"zero"}},)"
              R"({"path":"$._oem_ui_process_engine.actuatoring.actuators[?(@.id==1)][0]","value":{"id":1,"name":"Lamp"}}])");
}

// An array longer than the slots or the actuator ids can be no valid write:
// it is cut to that many entries, walked quietly, and what it lost is told
// in one line, so that a hostile array costs no more than a full one.
TEST_F(ActuatorEngineTest, ArraysLongerThanTheSlotsAreCutWithOneLine)
{
    constexpr int kEntries = 100000;
    const auto repeat = [](const std::string& first, const std::string& entry) {
        std::string text = "[" + first;
        for (int i = 1; i < kEntries; ++i)
            text += "," + entry;
        return text + "]";
    };
    const std::string root = "$._oem_ui_process_engine.actuatoring";
    struct Case {
        const char* verb; // empty: the whole branch
        std::string value;
        std::string line;
    };
    const Case cases[] = {
        {"", R"({"triggers":)" + repeat("7", "7") + R"(,"actuators":[]})",
         kTriggers + ": an array of 100000 entries cut to the 100 it can hold; 99900 beyond and 100 of those "
                     "taken refused\n"},
        {"", R"({"triggers":[],"actuators":)" + repeat(R"({"id":55})", R"({"id":55})") + "}",
         root + ".actuators: an array of 100000 entries cut to the 101 it can hold; 99899 beyond and 101 of "
                "those taken refused\n"},
        {"create_trigger", repeat(R"({"id":500})", "5"),
         "create_trigger: an array of 100000 entries cut to the 100 it can hold; 99900 beyond and 100 of those "
         "taken refused\n"},
        {"create_action", repeat(R"({"id":7})", R"({"id":1000})"),
         "create_action: an array of 100000 entries cut to the 101 it can hold; 99899 beyond and 100 of those "
         "taken refused\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        StdoutCapture capture;
        if (*c.verb)
            Do(c.verb, c.value);
        else
            m_ptrEngine->UpdateByPath(false, "", *Json(c.value), SharedJsonDocument());
        const std::string text = capture.Text();
        EXPECT_THAT(text, HasSubstr(c.line));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    EXPECT_EQ(Slots(), "");
    EXPECT_EQ(ActuatorIds(), "0 7");
}

TEST_F(ActuatorEngineTest, StoredStateRoundTrip)
{
    const std::string stored =
        R"({"actuatoring":{"triggers":[)"
        R"({"id":0,"enabled":true,"name":"Foot","type":1,"actuator_id":2,"gpi":{"switch":2}},)"
        R"({"id":4,"enabled":false,"name":"Lamp","type":2,"actuator_id":3,"gpo":{"gate":3}}],)"
        R"("actuators":[{"id":2,"enabled":true,"name":"Talk","actions_list":[)"
        R"({"enabled":true,"path_name":"$.a","value_name":"cut","switch":3,"options":{"assigned_value":2}}]},)"
        R"({"id":3,"enabled":false,"name":"","actions_list":[)"
        R"({"enabled":false,"path_name":"$.b","value_name":"","switch":4,)"
        R"("options":{"argument_id":"arg","compare_with":"$.c","assign_with":"$.d.id"}}]}]}})";
    const SharedJsonDocument state = Json(stored);
    const JsonValue& actuatoring = JsonFindMember(*state, "actuatoring");
    // The load's sequence: both verbs, then the whole branch.
    m_ptrEngine->DoAction(true, "create_trigger_from_scratch", JsonFindMember(actuatoring, "triggers"),
                          SharedJsonDocument());
    m_ptrEngine->DoAction(true, "create_action_from_scratch", JsonFindMember(actuatoring, "actuators"),
                          SharedJsonDocument());
    m_ptrEngine->UpdateByPath(true, "", actuatoring, SharedJsonDocument());
    EXPECT_EQ(EngineJson(true), stored);
    EXPECT_EQ(EngineJson(false), stored);
    // A storage load asks nothing of the device.
    EXPECT_EQ(Sent(), Texts());
}

TEST_F(ActuatorEngineTest, AnOverFullStoredStateKeepsWhatFits)
{
    // 10,000 actuators of ten actions each; actuator 7 holds more actions
    // than an actuator may.
    const auto actions = [](int count) {
        std::string list;
        for (int n = 0; n < count; ++n)
            list += std::string(n ? "," : "") + R"({"path_name":"$.p)" + std::to_string(n) + R"("})";
        return "[" + list + "]";
    };
    std::string actuators;
    for (int id = 0; id < 10000; ++id) {
        const int count = id == 7 ? static_cast<int>(CActions::kMaxActions) + 8 : 10;
        actuators += std::string(id ? "," : "") + R"({"id":)" + std::to_string(id) +
                     R"(,"actions_list":)" + actions(count) + "}";
    }
    const SharedJsonDocument stored = Json(R"({"triggers":[],"actuators":[)" + actuators + "]}");
    StdoutCapture capture;
    // The load's sequence.
    m_ptrEngine->DoAction(true, "create_action_from_scratch", JsonFindMember(*stored, "actuators"),
                          SharedJsonDocument());
    m_ptrEngine->UpdateByPath(true, "", *stored, SharedJsonDocument());
    const std::string text = capture.Text();

    const auto& kept = m_ptrEngine->GetActuators()->GetActuators();
    ASSERT_EQ(kept.size(), 101u);
    EXPECT_EQ(kept.begin()->first, 0);
    EXPECT_EQ(kept.rbegin()->first, 100);
    EXPECT_EQ(m_ptrEngine->GetActuators()->Find(100)->GetActions().GetCount(), 10u);
    const CActions& full = m_ptrEngine->GetActuators()->Find(7)->GetActions();
    ASSERT_EQ(full.GetCount(), CActions::kMaxActions);
    EXPECT_EQ(full.GetAction(static_cast<int>(CActions::kMaxActions) - 1)->GetPathName(),
              "$.p" + std::to_string(CActions::kMaxActions - 1));
    EXPECT_THAT(text, HasSubstr("create_action_from_scratch: an array of 10000 entries cut to the 101 it can hold; "
                                "9899 beyond"));
    EXPECT_THAT(text, HasSubstr("8 actions beyond"));
    // The refused ones are traced once, not once each.
    EXPECT_EQ(text.find("doesn't exist"), std::string::npos);
    // A fresh action's cache costs what it holds, not a pool's reserve.
    EXPECT_LT(full.GetAction(0)->GetCacheCapacity(), 2048u);

    // One more actions path beyond the bound is refused too.
    StdoutCapture more;
    m_ptrEngine->UpdateByPath(false,
                              "actuators[?(@.id==7)][0].actions_list[" + std::to_string(CActions::kMaxActions) + "]",
                              *Json(R"({"path_name":"$.x"})"), SharedJsonDocument());
    EXPECT_EQ(full.GetCount(), CActions::kMaxActions);
    EXPECT_THAT(more.Text(), HasSubstr("actions beyond"));
}

TEST_F(ActuatorEngineTest, RefreshFromDeviceFeedsEveryTriggersActions)
{
    Do("create_default", "[]");
    Do("create_action",
       std::string(R"([{"id":0,"actions_list":[{"path_name":")") + kCutPath +
           R"(","value_name":"cut","switch":3}]},{"id":1,"actions_list":[{"path_name":")" + kCutPath +
           R"(","value_name":"micGain","switch":3,"options":{"assign_with":"$.limit"}}]}])");
    const auto& actuators = *m_ptrEngine->GetActuators();
    EXPECT_TRUE(actuators.Find(0)->GetActions().GetAction(0)->GetState().IsNull());

    m_ptrEngine->RefreshFromDevice();
    EXPECT_EQ(JsonToString(actuators.Find(0)->GetActions().GetAction(0)->GetState()), "false");
    EXPECT_EQ(JsonToString(actuators.Find(1)->GetActions().GetAction(0)->GetState()), "3");
    EXPECT_EQ(JsonToString(actuators.Find(1)->GetActions().GetAction(0)->GetAssignValue()), "3");

    // A press of the GPI now toggles from the device's state.
    m_Panel.Gpio()->slotKeyPressed();
    EXPECT_EQ(Sent(), Texts({std::string(R"({"path":")") + kCutPath + R"(","value":{"cut":true}})"}));

    // Without an answer from the device nothing is refreshed.
    m_ptrLink->SetConfigFixture(SharedConstJsonDocument());
    actuators.Find(0)->GetActions().GetAction(0)->Refresh(
        Json(std::string(R"({"path":")") + kCutPath + R"(","value":{"cut":true}})"));
    m_ptrEngine->RefreshFromDevice();
    EXPECT_EQ(JsonToString(actuators.Find(0)->GetActions().GetAction(0)->GetState()), "true");
}

TEST_F(ActuatorEngineTest, AnEngineWithoutLinkDoesNotStart)
{
    CQuarna_ActuatorEngine engine(nullptr, m_Panel.Gpio());
    StdoutCapture capture;
    EXPECT_FALSE(engine.Init());
    engine.DoAction(true, "create_default", JsonSharedNull(), SharedJsonDocument());
    engine.UpdateByPath(true, "", JsonSharedNull(), SharedJsonDocument());
    engine.RefreshFromDevice();
    EXPECT_FALSE(engine.FindTrigger(0));
    EXPECT_THAT(capture.Text(), HasSubstr("Actuator engine not initialised"));
}

} // namespace
