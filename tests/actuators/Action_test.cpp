// Actions: what they send when triggered or set, how they read the device's
// notifications into their cache, and their JSON form.

#include "ActuatorTestSupport.h"
#include "StdoutCapture.h"

#include "actuators/CAction.h"
#include "json/Json.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using oem_ui_process::CAction;
using quarna_test::Json;
using quarna_test::StdoutCapture;
using Texts = std::vector<std::string>;
using ::testing::HasSubstr;

class ActionTest : public quarna_test::ActuatorTest {
protected:
    // An action configured from an action object, as a storage load would
    // (no refresh from the device).
    std::unique_ptr<CAction> Make(const std::string& config)
    {
        auto ptrAction = std::make_unique<CAction>(m_ptrLink);
        ptrAction->UpdateByPath(true, std::string(), *Json(config), SharedJsonDocument());
        return ptrAction;
    }

    static std::string Text(const JsonValue* pValue) { return pValue ? JsonToString(*pValue) : "absent"; }
    static std::string Text(const JsonValue& value) { return JsonToString(value); }
};

struct SendCase {
    const char* name;
    bool enabled;
    int sw;
    const char* valueName;
    const char* state;   // the target's value in the device; nullptr: never seen
    const char* assign;  // the value at "assign_with"; nullptr: no assign_with
    int assigned;        // "assigned_value"
    char op;             // 'T' Trigger, '1' Set(true), '0' Set(false)
    bool result;
    const char* sent;    // nullptr: nothing sent
};

TEST_F(ActionTest, TriggerAndSetFollowTheSwitchAndTheCache)
{
    const char* const vFalse = R"({"path":"$.t","value":{"v":false}})";
    const char* const vTrue = R"({"path":"$.t","value":{"v":true}})";
    const std::vector<SendCase> cases = {
        // Trigger
        {"disabled action", false, 3, "v", "true", nullptr, -1, 'T', false, nullptr},
        {"boolean, inverted", true, 1, "v", "true", nullptr, -1, 'T', true, vFalse},
        {"boolean, direct", true, 2, "v", "false", nullptr, -1, 'T', true, vFalse},
        {"boolean true, toggle", true, 3, "v", "true", nullptr, -1, 'T', true, vFalse},
        {"boolean false, toggle", true, 3, "v", "false", nullptr, -1, 'T', true, vTrue},
        {"boolean, assign mode", true, 4, "v", "true", nullptr, 5, 'T', false, nullptr},
        {"boolean, switch 0", true, 0, "v", "true", nullptr, -1, 'T', false, nullptr},
        {"integer with an assign value", true, 0, "v", "7", "9", -1, 'T', true, R"({"path":"$.t","value":{"v":9}})"},
        {"assign value before assigned_value", true, 1, "v", "7", "9", 3, 'T', true,
         R"({"path":"$.t","value":{"v":9}})"},
        {"integer with assigned_value", true, 0, "v", "7", nullptr, 3, 'T', true,
         R"({"path":"$.t","value":{"v":3}})"},
        {"assign value that is no integer", true, 0, "v", "7", R"("x")", 3, 'T', true,
         R"({"path":"$.t","value":{"v":3}})"},
        {"integer alone, toggle commands", true, 3, "v", "7", nullptr, -1, 'T', true,
         R"({"path":"$.t","value":{"v":null}})"},
        {"string, toggle commands", true, 3, "v", R"("on")", nullptr, -1, 'T', true,
         R"({"path":"$.t","value":{"v":null}})"},
        {"fraction counts as other", true, 3, "v", "1.5", nullptr, -1, 'T', true,
         R"({"path":"$.t","value":{"v":null}})"},
        {"command without member sends assigned_value", true, 3, "", R"("on")", nullptr, 5, 'T', true,
         R"({"path":"$.t","value":5})"},
        {"command without member or value sends -1", true, 3, "", R"("on")", nullptr, -1, 'T', true,
         R"({"path":"$.t","value":-1})"},
        {"assign mode without value asks for the target", true, 4, "v", R"("on")", nullptr, -1, 'T', true,
         R"({"path":"$.t.v"})"},
        {"assign mode", true, 4, "v", nullptr, nullptr, 6, 'T', true, R"({"path":"$.t","value":{"v":6}})"},
        {"unknown state, inverted", true, 1, "v", nullptr, nullptr, -1, 'T', false, vTrue},
        {"unknown state, direct", true, 2, "v", nullptr, nullptr, -1, 'T', false, vFalse},
        {"unknown state, switch 0", true, 0, "v", nullptr, nullptr, -1, 'T', false, nullptr},
        // Set
        {"disabled, set", false, 2, "v", nullptr, nullptr, -1, '1', false, nullptr},
        {"integer with an assign value, set true", true, 2, "v", "7", "9", -1, '1', true,
         R"({"path":"$.t","value":{"v":9}})"},
        {"integer with an assign value, set false", true, 2, "v", "7", "9", -1, '0', true, nullptr},
        {"integer with assigned_value, set true", true, 2, "v", "7", nullptr, 3, '1', true,
         R"({"path":"$.t","value":{"v":3}})"},
        {"integer with assigned_value, set false", true, 2, "v", "7", nullptr, 3, '0', true, nullptr},
        {"inverted, set true", true, 1, "v", "true", nullptr, -1, '1', true, vFalse},
        {"inverted, set false", true, 1, "v", nullptr, nullptr, -1, '0', true, vTrue},
        {"assign mode, set, no value", true, 4, "v", nullptr, nullptr, -1, '0', true, R"({"path":"$.t.v"})"},
        {"assign mode, set", true, 4, "v", nullptr, nullptr, 6, '1', true, R"({"path":"$.t","value":{"v":6}})"},
        {"direct, set true", true, 2, "v", nullptr, nullptr, -1, '1', true, vTrue},
        {"toggle sets the state given", true, 3, "v", "true", nullptr, -1, '0', true, vFalse},
        {"switch 0 sets the state given", true, 0, "v", "false", nullptr, -1, '1', true, vTrue},
        {"integer alone sets a boolean", true, 0, "v", "7", nullptr, -1, '1', true, vTrue},
        {"no member, set", true, 2, "", nullptr, nullptr, -1, '1', true, R"({"path":"$.t","value":true})"},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string valueName = c.valueName;
        std::string config = R"({"enabled":)" + std::string(c.enabled ? "true" : "false") +
                             R"(,"path_name":"$.t","value_name":")" + valueName +
                             R"(","switch":)" + std::to_string(c.sw) +
                             R"(,"options":{"assigned_value":)" + std::to_string(c.assigned);
        if (c.assign)
            config += R"(,"assign_with":"$.a")";
        config += "}}";
        auto ptrAction = Make(config);
        std::string device = "{";
        if (c.state)
            device += valueName.empty() ? R"("t":)" + std::string(c.state) : R"("t":{"v":)" + std::string(c.state) + "}";
        if (c.assign)
            device += std::string(c.state ? "," : "") + R"("a":)" + c.assign;
        device += "}";
        ptrAction->Refresh(Json(R"({"path":"$","value":)" + device + "}"));

        const bool result = c.op == 'T' ? ptrAction->Trigger() : ptrAction->Set(c.op == '1');
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Sent(), c.sent ? Texts{c.sent} : Texts{});
    }
}

TEST_F(ActionTest, ToggleFollowsTheNotifications)
{
    auto ptrAction = Make(R"({"path_name":"$.m","value_name":"cut","switch":3})");
    ptrAction->Refresh(Json(R"({"path":"$.m","value":{"cut":true}})"));
    ptrAction->Trigger();
    ptrAction->Refresh(Json(R"({"path":"$.m.cut","value":false})"));
    ptrAction->Trigger();
    // A notification elsewhere leaves the state alone.
    EXPECT_FALSE(ptrAction->Refresh(Json(R"({"path":"$.other","value":true})")));
    ptrAction->Trigger();
    EXPECT_EQ(Sent(), Texts({R"({"path":"$.m","value":{"cut":false}})", R"({"path":"$.m","value":{"cut":true}})",
                             R"({"path":"$.m","value":{"cut":true}})"}));
}

TEST_F(ActionTest, EvaluateReadsTheTargetWithoutComparison)
{
    auto ptrAction = Make(R"({"path_name":"$.m","value_name":"cut"})");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$.m","value":{"cut":true}})"))), "true");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$.m.cut","value":5})"))), "5");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$.n","value":{"cut":true}})"))), "absent");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$.m","value":{"cut":null}})"))), "absent");
    // A document without "path" stands at the root.
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"value":{"m":{"cut":false}}})"))), "false");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":7,"value":{"m":{"cut":false}}})"))), "absent");
    EXPECT_EQ(Text(ptrAction->Evaluate(SharedConstJsonDocument())), "absent");
    // Without comparison a final ".id" is not taken from the object.
    auto ptrId = Make(R"({"path_name":"$.sel","value_name":"id"})");
    EXPECT_EQ(Text(ptrId->Evaluate(Json(R"({"path":"$","value":{"sel":{"id":4}}})"))), R"({"id":4})");

    ptrAction->UpdateByPath(true, std::string(), *Json(R"({"enabled":false})"), SharedJsonDocument());
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$.m","value":{"cut":true}})"))), "absent");
    EXPECT_FALSE(ptrAction->Refresh(Json(R"({"path":"$.m","value":{"cut":true}})")));
    EXPECT_TRUE(ptrAction->GetState().IsNull());
}

TEST_F(ActionTest, ComparisonAgainstTheValueAtCompareWith)
{
    auto ptrAction = Make(R"({"path_name":"$.t","value_name":"v","options":{"compare_with":"$.c"}})");
    // Only the compare value: nothing to compare with yet, the result stays
    // null and is the state.
    EXPECT_TRUE(ptrAction->Refresh(Json(R"({"path":"$","value":{"c":5}})")));
    EXPECT_EQ(Text(ptrAction->GetState()), "null");
    EXPECT_EQ(Text(ptrAction->GetCompareValue()), "5");

    EXPECT_TRUE(ptrAction->Refresh(Json(R"({"path":"$.t","value":{"v":5}})")));
    EXPECT_EQ(Text(ptrAction->GetState()), "true");
    EXPECT_EQ(Text(ptrAction->GetTargetCopy()), "5");

    // The compare value alone, against the target copy.
    EXPECT_TRUE(ptrAction->Refresh(Json(R"({"path":"$.c","value":6})")));
    EXPECT_EQ(Text(ptrAction->GetState()), "false");

    // A target of another type keeps the last result.
    ptrAction->Refresh(Json(R"({"path":"$.c","value":7})"));
    EXPECT_TRUE(ptrAction->Refresh(Json(R"({"path":"$.t","value":{"v":7}})")));
    EXPECT_EQ(Text(ptrAction->GetState()), "true");
    EXPECT_TRUE(ptrAction->Refresh(Json(R"({"path":"$.t","value":{"v":"7"}})")));
    EXPECT_EQ(Text(ptrAction->GetState()), "true");
    EXPECT_EQ(Text(ptrAction->GetComparisonResult()), "true");

    // Both sides in one document: the target meets the older compare value
    // (7), and the new one (8) is stored afterwards.
    ptrAction->Refresh(Json(R"({"path":"$","value":{"t":{"v":8},"c":8}})"));
    EXPECT_EQ(Text(ptrAction->GetState()), "false");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$","value":{"t":{"v":8},"c":8}})"))), "true");

    // Neither side: absent, and the state stays.
    EXPECT_FALSE(ptrAction->Refresh(Json(R"({"path":"$.x","value":1})")));
    EXPECT_EQ(Text(ptrAction->GetState()), "false");

    // A number that is no 32-bit integer is compared by value.
    ptrAction->Refresh(Json(R"({"path":"$.t.v","value":9})"));
    EXPECT_EQ(Text(ptrAction->GetState()), "false");
    ptrAction->Refresh(Json(R"({"path":"$.c","value":8.0})"));
    EXPECT_EQ(Text(ptrAction->GetComparisonResult()), "false");
    EXPECT_EQ(Text(ptrAction->Evaluate(Json(R"({"path":"$.t.v","value":8})"))), "true");
}

TEST_F(ActionTest, IdRuleForTheComparedTargetAndTheAssignValue)
{
    auto ptrAction = Make(R"({"path_name":"$.sel","value_name":"id","switch":0,)"
                          R"("options":{"compare_with":"$.cur","assign_with":"$.strip.id"}})");
    ptrAction->Refresh(Json(R"({"path":"$","value":{"cur":4,"strip":{"id":12,"name":"VOX"}}})"));
    EXPECT_EQ(Text(ptrAction->GetAssignValue()), "12");
    ptrAction->Refresh(Json(R"({"path":"$.sel","value":{"id":4,"name":"x"}})"));
    EXPECT_EQ(Text(ptrAction->GetTargetCopy()), "4");
    EXPECT_EQ(Text(ptrAction->GetState()), "true");
    ptrAction->Refresh(Json(R"({"path":"$.sel","value":{"id":5}})"));
    EXPECT_EQ(Text(ptrAction->GetState()), "false");

    // A value that is no object has no "id": it is reported and kept.
    StdoutCapture capture;
    ptrAction->Refresh(Json(R"({"path":"$.strip","value":3})"));
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [id]"));
    EXPECT_EQ(Text(ptrAction->GetAssignValue()), "3");
}

TEST_F(ActionTest, UpdatesKeepWhatTheyDoNotName)
{
    auto ptrAction = Make(R"({"enabled":false,"path_name":"$.a","value_name":"b","switch":258,)"
                          R"("options":{"argument_id":"arg","assigned_value":4,"compare_with":"$.c","assign_with":"$.d"}})");
    EXPECT_FALSE(ptrAction->IsEnabled());
    EXPECT_EQ(ptrAction->GetTargetPath(), "$.a.b");
    EXPECT_EQ(ptrAction->GetSwitch(), 2);

    EXPECT_TRUE(ptrAction->UpdateByPath(true, std::string(), *Json(R"({"value_name":""})"), SharedJsonDocument()));
    EXPECT_EQ(ptrAction->GetTargetPath(), "$.a");
    EXPECT_EQ(ptrAction->GetArgumentId(), "arg");
    EXPECT_EQ(ptrAction->GetAssignedValue(), 4);
    EXPECT_EQ(ptrAction->GetCompareWith(), "$.c");
    EXPECT_EQ(ptrAction->GetAssignWith(), "$.d");
    EXPECT_EQ(ptrAction->GetSwitch(), 2);

    EXPECT_TRUE(ptrAction->UpdateByPath(true, std::string(), *Json(R"({"options":{"compare_with":""}})"),
                                        SharedJsonDocument()));
    EXPECT_EQ(ptrAction->GetCompareWith(), "");
    EXPECT_EQ(ptrAction->GetAssignWith(), "$.d");

    // Nothing different, a relative path, or no object: no change.
    EXPECT_FALSE(ptrAction->UpdateByPath(true, std::string(), *Json(R"({"path_name":"$.a","switch":2})"),
                                         SharedJsonDocument()));
    EXPECT_FALSE(ptrAction->UpdateByPath(true, "path_name", *Json(R"("$.z")"), SharedJsonDocument()));
    StdoutCapture capture;
    EXPECT_FALSE(ptrAction->UpdateByPath(true, std::string(), *Json("[1]"), SharedJsonDocument()));
    EXPECT_THAT(capture.Text(), HasSubstr("not an object [enabled]"));
    EXPECT_EQ(ptrAction->GetPathName(), "$.a");
    EXPECT_EQ(Sent(), Texts());
}

TEST_F(ActionTest, ALiveChangeRefillsTheCacheFromTheDevice)
{
    const std::string config = R"({"path_name":"$._modules[?(@.id==158)][0].custom.ins.channels[0]",)"
                               R"("value_name":"cut","switch":3,"options":{"assign_with":"$.limit"}})";
    // A storage load does not ask the device.
    auto ptrAction = Make(config);
    EXPECT_TRUE(ptrAction->GetState().IsNull());

    auto ptrLive = std::make_unique<CAction>(m_ptrLink);
    EXPECT_TRUE(ptrLive->UpdateByPath(false, std::string(), *Json(config), SharedJsonDocument()));
    EXPECT_EQ(Text(ptrLive->GetState()), "false");
    EXPECT_EQ(Text(ptrLive->GetAssignValue()), "3");

    // Values seen since are dropped when only "assign_with" changes: the
    // cache is emptied and refilled from the whole configuration.
    ptrLive->Refresh(Json(R"({"path":"$","value":{"limit":9,"_modules":[{"id":158,"custom":{"ins":{"channels":[{"cut":true}]}}}]}})"));
    EXPECT_EQ(Text(ptrLive->GetState()), "true");
    EXPECT_EQ(Text(ptrLive->GetAssignValue()), "9");
    EXPECT_TRUE(ptrLive->UpdateByPath(false, std::string(), *Json(R"({"options":{"assign_with":"$.selected.id"}})"),
                                      SharedJsonDocument()));
    EXPECT_EQ(Text(ptrLive->GetState()), "false");
    EXPECT_EQ(Text(ptrLive->GetAssignValue()), "12");

    // When the device does not answer, the cache stays empty.
    m_ptrLink->SetConfigFixture(SharedConstJsonDocument());
    EXPECT_TRUE(ptrLive->UpdateByPath(false, std::string(), *Json(R"({"switch":1})"), SharedJsonDocument()));
    EXPECT_TRUE(ptrLive->GetState().IsNull());
    EXPECT_TRUE(ptrLive->GetAssignValue().IsNull());
    EXPECT_EQ(Sent(), Texts());
}

TEST_F(ActionTest, JsonFormWritesOptionsOnlyWhenSet)
{
    auto ptrAction = std::make_unique<CAction>(m_ptrLink);
    JsonDocument document;
    document.SetObject();
    ptrAction->ToJson(true, document, document.GetAllocator());
    EXPECT_EQ(JsonToString(document),
              R"({"enabled":true,"path_name":"","value_name":"","switch":0,"options":{}})");

    ptrAction = Make(R"({"options":{"assign_with":"$.d","compare_with":"$.c","assigned_value":0,"argument_id":"x"},)"
                     R"("switch":4,"value_name":"n","path_name":"$.p","enabled":false})");
    for (bool bStorage : {true, false}) {
        JsonDocument full;
        full.SetObject();
        ptrAction->ToJson(bStorage, full, full.GetAllocator());
        EXPECT_EQ(JsonToString(full),
                  R"({"enabled":false,"path_name":"$.p","value_name":"n","switch":4,)"
                  R"("options":{"argument_id":"x","assigned_value":0,"compare_with":"$.c","assign_with":"$.d"}})");
    }
}

TEST_F(ActionTest, TheCacheDoesNotGrowWithTheNotifications)
{
    auto ptrAction = Make(R"({"path_name":"$.t","options":{"compare_with":"$.c","assign_with":"$.a"}})");
    const std::string big(4000, 'x');
    for (int n = 0; n < 2000; ++n) {
        ptrAction->Refresh(Json(R"({"path":"$","value":{"a":")" + big + std::to_string(n) + R"(","c":1,"t":)" +
                                std::to_string(n % 2) + "}}"));
    }
    EXPECT_LT(ptrAction->GetCacheCapacity(), 2u * 1024 * 1024);
    EXPECT_EQ(JsonReadString(ptrAction->GetAssignValue()), big + "1999");
    EXPECT_EQ(Text(ptrAction->GetState()), "true");
    EXPECT_EQ(Text(ptrAction->GetTargetCopy()), "1");
}

} // namespace
