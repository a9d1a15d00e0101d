// The page of one trigger: the menu built from the action catalogue, the
// action rows restored to their place in it, what a choice, a new action
// and the create and delete buttons write, the bad catalogues and trees it
// must survive, and the reload when the actuator is republished.

#include "settings/CParamAction.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamMultiChoice_Actions.h"
#include "settings/CParamOnOff.h"
#include "settings/CQuarna_TriggerWidget.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Title.h"

#include "CRecordingDeviceLink.h"
#include "LongDeviceData.h"
#include "SettingsPageTest.h"
#include "Shots.h"
#include "StdoutCapture.h"
#include "TestEnvironment.h"

#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::SettingsRows::CActionDescriptor;
using Navigator::SettingsRows::CParamAction;
using Navigator::SettingsRows::CParamMultiChoice;
using Navigator::SettingsRows::CParamMultiChoice_Actions;
using Navigator::SettingsRows::CQuarna_TriggerWidget;
using Navigator::SettingsRows::CRow_Params;
using Navigator::SettingsRows::CRow_Title;
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;
using Strings = std::vector<std::string>;
using Codes = std::vector<std::uint8_t>;

// Groups named by the elements of an engine array (ids 4, 7, 9), a group
// with paths at every level or some, functions told apart only by the value
// they assign, and functions named by an array with their own "[]" paths.
const char* const kCatalogue = R"({
  "in": {"child": [
    {"name_path": "things[].label", "path": "$.x[].y", "child": [
      {"name": "Comp", "path": "c", "child": [
        {"name": "F", "path": "f", "value_name": "v", "action_available": [1, 2]}]}]},
    {"name": "Plain", "path": "a", "child": [
      {"name": "NoPath", "child": [{"name": "B", "path": "b", "value_name": "on"}]},
      {"name": "Levels", "path": "k", "child": [
        {"name": "One", "value_name": "level", "assigned_value": 1, "action_available": [4]},
        {"name": "Two", "value_name": "level", "assigned_value": 2, "action_available": [4, 5]}]}]},
    {"name": "Bare", "child": [
      {"name": "Empty", "child": [
        {"name": "OnlyF", "path": "b", "value_name": "w", "assign_path": "$.src[]", "compare_path": "$.cmp[]"}]},
      {"name": "Each", "child": [
        {"name_path": "things[].label", "path": "t[]", "value_name": "on",
         "assign_path": "$.src[].v", "compare_path": "$.cmp[]"}]}]}]},
  "out": {"child": [
    {"name": "Out", "path": "o", "child": [{"name": "State", "child": [{"name": "Lit", "value_name": "lit"}]}]}]}
})";

// Trigger 3 (input) on actuator 5 with three actions: one restored by its
// assigned value, one by its target, one new. Trigger 4 (output) on
// actuator 6 without actions; trigger 8 of no known type on actuator 5.
const char* const kEngine =
    R"({"things":[{"id":4,"label":"Four"},{"id":7,"label":"Seven"},{"id":9,"label":"Nine"}],)"
    R"("actuatoring":{"triggers":[)"
    R"({"id":3,"name":"Pedal","type":1,"actuator_id":5,"gpi":{"switch":1}},)"
    R"({"id":4,"name":"Lamp","type":2,"actuator_id":6,"gpo":{"gate":3}},)"
    R"({"id":8,"name":"Odd","type":0,"actuator_id":5}],)"
    R"("actuators":[{"id":5,"enabled":true,"name":"","actions_list":[)"
    R"({"enabled":true,"path_name":"a.k","value_name":"level","switch":5,"options":{"assigned_value":2}},)"
    R"({"enabled":false,"path_name":"$.x[?(@.id==7)][0].y.c.f","value_name":"v","switch":2,"options":{}},)"
    R"({"enabled":true,"path_name":"","value_name":"","switch":0,"options":{}}]},)"
    R"({"id":6,"enabled":true,"name":"","actions_list":[]}]}})";

const std::string kActionsPath = "$._oem_ui_process_engine.actuatoring.actions";

// Every page of these tests reads "music/Actuators.json" below a working
// folder of the test's own.
class TriggerPage : public quarna_test::SettingsPageTest {
protected:
    void SetUp() override
    {
        SettingsPageTest::SetUp();
        m_qsFormerFolder = QDir::currentPath();
        const QString qsFolder = QString::fromStdString(quarna_test::TestHome()) + QStringLiteral("/trigger-page");
        ASSERT_TRUE(QDir().mkpath(qsFolder + QStringLiteral("/music")));
        ASSERT_TRUE(QDir::setCurrent(qsFolder));
        WriteCatalogue(kCatalogue);
        Tree(kEngine);
    }

    void TearDown() override
    {
        m_trigger.reset();
        QDir::setCurrent(m_qsFormerFolder);
    }

    static void WriteCatalogue(const char* pszText)
    {
        QFile::remove(QStringLiteral("music/Actuators.json"));
        if (!pszText)
            return;
        QFile file(QStringLiteral("music/Actuators.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pszText);
    }

    void Tree(const std::string& engine)
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({"_oem_ui_process_engine":)" + engine + "}"));
    }

    CQuarna_TriggerWidget& Make(int iTrigger = 3)
    {
        m_trigger = std::make_unique<CQuarna_TriggerWidget>(
            m_link, QList<QVariant>{QStringLiteral("music"), QVariant(iTrigger)}, nullptr);
        m_trigger->resize(800, 448);
        m_trigger->show();
        EXPECT_TRUE(m_trigger->Init());
        return *m_trigger;
    }

    Strings Titles() const
    {
        Strings titles;
        for (auto* pRow : m_trigger->GetRows()) {
            if (auto* pParams = qobject_cast<CRow_Params*>(pRow))
                titles.push_back(pParams->GetTitle().toStdString());
            else if (auto* pTitle = qobject_cast<CRow_Title*>(pRow))
                titles.push_back("title " + pTitle->GetText().toStdString());
        }
        return titles;
    }

    // The row of action n: after the two titles and the type row.
    CRow_Params* ActionRow(int n, int iFirst = 3) const
    {
        return qobject_cast<CRow_Params*>(m_trigger->GetRows().value(iFirst + n));
    }

    template <typename T>
    static T* Param(CRow_Params* pRow, int i)
    {
        return pRow ? dynamic_cast<T*>(pRow->GetParams().value(i)) : nullptr;
    }

    // What the group, component, function and option choosers of a row show.
    static Strings Shown(CRow_Params* pRow)
    {
        Strings shown;
        for (int i = 1; i <= 4; ++i) {
            auto* pChooser = Param<CParamMultiChoice>(pRow, i);
            shown.push_back(pChooser ? pChooser->text().toStdString() : "?");
        }
        return shown;
    }

    static Strings Labels(const UI_Components::CMultiChoiceWidget* pChooser)
    {
        Strings labels;
        if (pChooser) {
            for (const auto& item : pChooser->GetItems())
                labels.push_back(item.qsLabel.toStdString() + "=" + std::to_string(item.iValue));
        }
        return labels;
    }

    void Notify(const std::string& change)
    {
        m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(change));
        QCoreApplication::sendPostedEvents();
    }

    QString m_qsFormerFolder;
    std::unique_ptr<CQuarna_TriggerWidget> m_trigger;
};

TEST_F(TriggerPage, MenuBuiltFromTheCatalogueAndTheEngineArrays)
{
    Make();
    ASSERT_TRUE(m_trigger->HasCatalogue());
    EXPECT_EQ(JsonToString(*m_trigger->GetMenuDocument()),
              R"({"Four":{"Comp":{"F":{}}},"Seven":{"Comp":{"F":{}}},"Nine":{"Comp":{"F":{}}},)"
              R"("Plain":{"NoPath":{"B":{}},"Levels":{"One":{},"Two":{}}},)"
              R"("Bare":{"Empty":{"OnlyF":{}},"Each":{"Four":{},"Seven":{},"Nine":{}}}})");

    const struct {
        const char* pszKey;
        const char* pszPath;
        const char* pszValueName; // null: no entry
        const char* pszAssign;
        const char* pszCompare;
        int iAssigned;            // -1: no entry
        Codes options;
    } cases[] = {
        {"Seven.Comp.F", "$.x[?(@.id==7)][0].y.c.f", "v", nullptr, nullptr, -1, {1, 2}},
        {"Nine.Comp.F", "$.x[?(@.id==9)][0].y.c.f", "v", nullptr, nullptr, -1, {1, 2}},
        // Group a, no component path, function b.
        {"Plain.NoPath.B", "a.b", "on", nullptr, nullptr, -1, {}},
        // No function path: the group and component paths.
        {"Plain.Levels.One", "a.k", "level", nullptr, nullptr, 1, {4}},
        {"Plain.Levels.Two", "a.k", "level", nullptr, nullptr, 2, {4, 5}},
        // Only the function has a path; "[]" stays where no id filter is.
        {"Bare.Empty.OnlyF", "b", "w", "$.src[]", "$.cmp[]", -1, {}},
        // The function's own id fills its path and assign path, never the
        // compare path.
        {"Bare.Each.Seven", "t[?(@.id==7)][0]", "on", "$.src[?(@.id==7)][0].v", "$.cmp[]", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszKey);
        const std::string key = c.pszKey;
        ASSERT_EQ(m_trigger->GetMenuPaths().count(key), 1U);
        EXPECT_EQ(m_trigger->GetMenuPaths().at(key), c.pszPath);
        EXPECT_EQ(m_trigger->GetMenuValueNames().count(key) ? m_trigger->GetMenuValueNames().at(key) : "-",
                  c.pszValueName ? c.pszValueName : "-");
        EXPECT_EQ(m_trigger->GetMenuAssignPaths().count(key) ? m_trigger->GetMenuAssignPaths().at(key) : "-",
                  c.pszAssign ? c.pszAssign : "-");
        EXPECT_EQ(m_trigger->GetMenuComparePaths().count(key) ? m_trigger->GetMenuComparePaths().at(key) : "-",
                  c.pszCompare ? c.pszCompare : "-");
        EXPECT_EQ(m_trigger->GetMenuAssignedValues().count(key) ? m_trigger->GetMenuAssignedValues().at(key) : -1,
                  c.iAssigned);
        EXPECT_EQ(m_trigger->GetMenuOptions().count(key) ? m_trigger->GetMenuOptions().at(key) : Codes{}, c.options);
    }

    // The targets lead back to the entries; assigned values only end the
    // keys of functions without a path of their own.
    const auto& targets = m_trigger->GetTargetMenu();
    EXPECT_EQ(targets.at("$.x[?(@.id==4)][0].y.c.f.v"), (Strings{"Four", "Comp", "F"}));
    EXPECT_EQ(targets.at("a.k.level1"), (Strings{"Plain", "Levels", "One"}));
    EXPECT_EQ(targets.at("a.k.level2"), (Strings{"Plain", "Levels", "Two"}));
    EXPECT_EQ(targets.count("a.k.level"), 0U);
}

TEST_F(TriggerPage, RowsRestoreTheirActionsAndANewActionTakesTheFirstFunction)
{
    Make();
    EXPECT_EQ(Titles(), (Strings{"title TRIGGER SETTINGS", "Input Signal Type", "title ACTIONS", "1", "2", "3",
                                 "Create new action"}));
    EXPECT_EQ(m_trigger->GetActuatorId(), 5);
    EXPECT_EQ(m_trigger->GetTriggerType(), 1);

    // Action 1 by its assigned value (the second of two functions on the
    // same target), action 2 by its target; each shows its switch.
    EXPECT_EQ(Shown(ActionRow(0)), (Strings{"Plain", "Levels", "Two", "Range"}));
    EXPECT_EQ(Labels(Param<CParamMultiChoice>(ActionRow(0), 4)), (Strings{"Do=4", "Range=5"}));
    EXPECT_EQ(Shown(ActionRow(1)), (Strings{"Seven", "Comp", "F", "Off"}));
    EXPECT_EQ(Labels(Param<CParamMultiChoice>(ActionRow(1), 4)), (Strings{"On=1", "Off=2"}));
    auto* pEnabled = Param<Navigator::SettingsRows::CParamOnOff>(ActionRow(1), 0);
    ASSERT_NE(pEnabled, nullptr);
    EXPECT_FALSE(pEnabled->isChecked());

    // Restoring wrote nothing; the new action took the menu's first
    // function and, before it, that function's first option.
    const std::string action2 = "$._oem_ui_process_engine.actuatoring.actuators[?(@.id==5)][0].actions_list[2]";
    EXPECT_EQ(SetTexts(),
              (Strings{R"({"path":")" + action2 + R"(","value":{"switch":1}})",
                       R"({"path":")" + action2 + R"(","value":{"path_name":"$.x[?(@.id==4)][0].y.c.f",)"
                                                  R"("value_name":"v","options":{"assign_with":"","compare_with":"",)"
                                                  R"("assigned_value":-1}}})"}));
    EXPECT_EQ(Shown(ActionRow(2)), (Strings{"Four", "Comp", "F", "On"}));
    quarna_test::SaveShot(m_trigger.get(), QStringLiteral("settings-trigger-input"));
}

TEST_F(TriggerPage, ChoosingAGroupWritesItsFirstFunctionAndThatFunctionsFirstOption)
{
    Make();
    m_link->ClearRecords();
    auto* pGroup = Param<CParamMultiChoice_Actions>(ActionRow(1), 1);
    ASSERT_NE(pGroup, nullptr);
    emit pGroup->signalItemSelected(0, pGroup->FindItem(QStringLiteral("Plain")));

    const std::string action1 = "$._oem_ui_process_engine.actuatoring.actuators[?(@.id==5)][0].actions_list[1]";
    const Strings sets = SetTexts();
    ASSERT_GE(sets.size(), 2U);
    // The chain of levels may pass the first entry on more than once; what
    // stays is the last pair.
    EXPECT_EQ(sets[sets.size() - 2], R"({"path":")" + action1 + R"(","value":{"switch":0}})");
    EXPECT_EQ(sets.back(), R"({"path":")" + action1 + R"(","value":{"path_name":"a.b","value_name":"on",)"
                                                      R"("options":{"assign_with":"","compare_with":"",)"
                                                      R"("assigned_value":-1}}})");
    EXPECT_EQ(Shown(ActionRow(1)), (Strings{"Plain", "NoPath", "B", ""}));
    EXPECT_EQ(Labels(Param<CParamMultiChoice>(ActionRow(1), 4)).size(), 6U);

    // A function with an assign path and an assigned value.
    m_link->ClearRecords();
    auto* pComponent = Param<CParamMultiChoice_Actions>(ActionRow(1), 2);
    emit pComponent->signalItemSelected(0, pComponent->FindItem(QStringLiteral("Levels")));
    auto* pFunction = Param<CParamMultiChoice_Actions>(ActionRow(1), 3);
    m_link->ClearRecords();
    emit pFunction->signalItemSelected(0, pFunction->FindItem(QStringLiteral("Two")));
    EXPECT_EQ(SetTexts(), (Strings{R"({"path":")" + action1 + R"(","value":{"switch":4}})",
                                   R"({"path":")" + action1 + R"(","value":{"path_name":"a.k","value_name":"level",)"
                                                              R"("options":{"assign_with":"","compare_with":"",)"
                                                              R"("assigned_value":2}}})"}));
}

TEST_F(TriggerPage, CreateCarriesOneMoreEmptyActionAndDeleteTheIndex)
{
    Make();
    auto* pCreate = Param<CParamAction>(ActionRow(3), 0);
    auto* pDelete = Param<CParamAction>(ActionRow(1), 5);
    ASSERT_NE(pCreate, nullptr);
    ASSERT_NE(pDelete, nullptr);
    QSignalSpy reloads(m_trigger.get(), &CWidgetBase::signalReload);
    m_link->ClearRecords();

    pCreate->click();
    pDelete->click();
    EXPECT_EQ(SetTexts(),
              (Strings{R"({"path":")" + kActionsPath + R"(.create_action","value":[{"id":5,"enabled":true,)"
                                                       R"("actions_list":[{},{},{},{}]}]})",
                       R"({"path":")" + kActionsPath + R"(.delete_action","value":[{"id":5,"delete_action":1}]})"}));
    EXPECT_EQ(reloads.size(), 2);
}

TEST_F(TriggerPage, TheTypeRowFollowsTheTriggerType)
{
    const struct {
        int iTrigger;
        Strings titles;
        const char* pszPath;
        Strings items;
        const char* pszShown;
    } cases[] = {
        {3, {"title TRIGGER SETTINGS", "Input Signal Type"}, "$._oem_ui_process_engine.actuatoring.triggers[?(@.id==3)][0].gpi",
         {"Pulse=0", "State=1", "State Inverted=2"}, "State"},
        {4, {"title TRIGGER SETTINGS", "Output"}, "$._oem_ui_process_engine.actuatoring.triggers[?(@.id==4)][0].gpo",
         {"Off=0", "On=1", "Momentary=2", "Alternate=3"}, "Alternate"},
        {8, {"title TRIGGER SETTINGS", "title ACTIONS"}, nullptr, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iTrigger);
        Make(c.iTrigger);
        const Strings titles = Titles();
        ASSERT_GE(titles.size(), 2U);
        EXPECT_EQ(Strings(titles.begin(), titles.begin() + 2), c.titles);
        if (!c.pszPath)
            continue;
        auto* pRow = qobject_cast<CRow_Params*>(m_trigger->GetRows().value(1));
        auto* pChooser = Param<CParamMultiChoice>(pRow, 0);
        ASSERT_NE(pChooser, nullptr);
        EXPECT_EQ(pChooser->GetPath(), QString::fromLatin1(c.pszPath));
        EXPECT_EQ(Labels(pChooser), c.items);
        EXPECT_EQ(pChooser->text(), QString::fromLatin1(c.pszShown));
    }
    // The output trigger's menu comes from the other tree.
    Make(4);
    EXPECT_EQ(JsonToString(*m_trigger->GetMenuDocument()), R"({"Out":{"State":{"Lit":{}}}})");
    // No type, no menu: its actions keep empty choosers.
    Make(8);
    EXPECT_EQ(JsonToString(*m_trigger->GetMenuDocument()), "{}");
    EXPECT_TRUE(Param<CParamMultiChoice_Actions>(ActionRow(0, 2), 1)->GetItems().isEmpty());
    EXPECT_EQ(Labels(Param<CParamMultiChoice>(ActionRow(0, 2), 4)).size(), 6U);
}

TEST_F(TriggerPage, AnAbsentTriggerShowsTheTitlesAndTheCreateRowForActuatorMinusOne)
{
    Make(99);
    EXPECT_EQ(m_trigger->GetActuatorId(), -1);
    EXPECT_EQ(m_trigger->GetTriggerType(), 0);
    EXPECT_EQ(Titles(), (Strings{"title TRIGGER SETTINGS", "title ACTIONS", "Create new action"}));
    m_link->ClearRecords();
    Param<CParamAction>(ActionRow(0, 2), 0)->click();
    EXPECT_EQ(SetTexts(), (Strings{R"({"path":")" + kActionsPath + R"(.create_action","value":[{"id":-1,)"
                                                                   R"("enabled":true,"actions_list":[{}]}]})"}));
}

TEST_F(TriggerPage, BadCataloguesLeaveTheMenusEmptyAndThePageWorking)
{
    const struct {
        const char* pszName;
        const char* pszCatalogue; // null: no file
        bool bLoaded;
        const char* pszTrace;
        const char* pszMenu;
    } cases[] = {
        {"missing", nullptr, false, "Actuators config from storage: music/Actuators.json fails to open", "{}"},
        {"unparsable", R"({"in": {"child": [}})", false, "corrupted (", "{}"},
        {"not an object", "[1, 2]", true, "", "{}"},
        {"child not an array", R"({"in": {"child": "x"}})", true, "child must be an array", "{}"},
        {"nodes of the wrong types",
         R"({"in": {"child": [7, {"name": 3}, {"name_path": "nothing"}, {"name_path": "[]x"},)"
         R"( {"name_path": "absent[].l"}, {"name": "G", "child": [{"name": "C", "child": [7, {"name": "F"}]}]}]}})",
         true, "names no array", R"({"G":{"C":{"F":{}}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteCatalogue(c.pszCatalogue);
        quarna_test::StdoutCapture capture;
        Make();
        const std::string trace = capture.Text();
        EXPECT_EQ(m_trigger->HasCatalogue(), c.bLoaded);
        EXPECT_NE(trace.find(c.pszTrace), std::string::npos) << trace;
        EXPECT_EQ(JsonToString(*m_trigger->GetMenuDocument()), c.pszMenu);
        // The rest of the page stands: three action rows, the Action
        // choosers with all six options, and the create row.
        ASSERT_EQ(Titles().size(), 7U);
        EXPECT_EQ(Labels(Param<CParamMultiChoice>(ActionRow(0), 4)).size(), 6U);
    }
}

TEST_F(TriggerPage, AParseErrorIsReportedWithTheParsersTextAndOffset)
{
    WriteCatalogue(R"({"in": {"child": [}})");
    quarna_test::StdoutCapture capture;
    Make();
    const std::string trace = capture.Text();
    JsonDocument document;
    const JsonParseResult expected = JsonParse(document, R"({"in": {"child": [}})");
    ASSERT_FALSE(expected.ok);
    EXPECT_NE(trace.find("Unable to parse Json document: music/Actuators.json -> corrupted (" + expected.message +
                         " at offset " + std::to_string(expected.offset) + ")"),
              std::string::npos)
        << trace;
}

TEST_F(TriggerPage, OptionCodesAreReadFromArraysAndKeptWithinTheSixOptions)
{
    Make();
    const struct {
        const char* pszNode;
        Codes codes;
        const char* pszTrace;
    } cases[] = {
        {R"({"action_available":[1,2]})", {1, 2}, ""},
        {R"({})", {}, ""},
        {R"({"action_available":[null,3]})", {0, 3}, ""},
        {R"({"action_available":[9,-1,2,256]})", {2}, "is no action option"},
        {R"({"action_available":"1,2"})", {}, "action_available must be an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszNode);
        CActionDescriptor descriptor;
        quarna_test::StdoutCapture capture;
        m_trigger->ReadDescriptorDetails(descriptor, *CRecordingDeviceLink::ParseDocument(c.pszNode));
        EXPECT_EQ(descriptor.options, c.codes);
        EXPECT_NE(capture.Text().find(c.pszTrace), std::string::npos);
    }
}

TEST_F(TriggerPage, RepublishingTheActuatorReloadsAndChangesBelowItUpdateTheRows)
{
    Make();
    QSignalSpy reloads(m_trigger.get(), &CWidgetBase::signalReload);
    const int nRows = m_trigger->GetRows().size();
    m_link->ClearRecords();

    // Below the trigger and below an action: the rows show it.
    Notify(R"({"path":"$._oem_ui_process_engine.actuatoring.triggers[?(@.id==3)][0].gpi","value":{"switch":2}})");
    EXPECT_EQ(Param<CParamMultiChoice>(qobject_cast<CRow_Params*>(m_trigger->GetRows().value(1)), 0)->GetItemValue(),
              2);
    Notify(R"({"path":"$._oem_ui_process_engine.actuatoring.actuators[?(@.id==5)][0].actions_list[0]",)"
           R"("value":{"switch":4}})");
    EXPECT_EQ(Shown(ActionRow(0)).back(), "Do");
    EXPECT_EQ(reloads.size(), 0);

    // The whole actuator, the whole tree, the trigger on another actuator.
    const char* const republished[] = {
        R"({"path":"$._oem_ui_process_engine.actuatoring.actuators[?(@.id==5)][0]","value":{"id":5,"actions_list":[]}})",
        R"({"path":"$._oem_ui_process_engine.actuatoring","value":{"triggers":[],"actuators":[{"id":5,"actions_list":[{}]}]}})",
        R"({"path":"$._oem_ui_process_engine.actuatoring.triggers[?(@.id==3)][0]","value":{"type":1,"actuator_id":6}})",
    };
    for (const char* pszChange : republished) {
        SCOPED_TRACE(pszChange);
        const int nBefore = reloads.size();
        Notify(pszChange);
        EXPECT_EQ(reloads.size(), nBefore + 1);
        EXPECT_EQ(m_trigger->GetRows().size(), nRows);
    }
    // Nothing was written meanwhile, and the rows still act on actuator 5.
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_EQ(m_trigger->GetActuatorId(), 5);
}

TEST_F(TriggerPage, ActionsThatCannotBePlacedInTheMenuAreLeftAsTheyAre)
{
    // A target the catalogue no longer offers, and one that two functions
    // reach: showing the page writes neither; the choosers wait for the
    // user on their first group.
    WriteCatalogue(R"({"in": {"child": [{"name": "G", "path": "a", "child": [{"name": "C", "child": [)"
                   R"({"name": "F1", "path": "b", "value_name": "on"}, {"name": "F2", "path": "b", "value_name": "on"}]}]}]}})");
    Tree(R"({"actuatoring":{"triggers":[{"id":3,"name":"Pedal","type":1,"actuator_id":5}],)"
         R"("actuators":[{"id":5,"actions_list":[)"
         R"({"enabled":true,"path_name":"$.gone","value_name":"x","switch":3,"options":{}},)"
         R"({"enabled":true,"path_name":"a.b","value_name":"on","switch":1,"options":{}}]}]}})");
    quarna_test::StdoutCapture capture;
    Make();
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find("Action 1: $.gone.x is not in the actuators catalogue"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Menu path: G.C.F1.G.C.F2 is invalid"), std::string::npos) << trace;
    EXPECT_TRUE(m_link->Sets().empty());
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Shown(ActionRow(n)), (Strings{"G", "", "", n == 0 ? "Toggle" : "On"}));
    }

    // The user's choice still reaches the action.
    auto* pGroup = Param<CParamMultiChoice_Actions>(ActionRow(0), 1);
    emit pGroup->signalItemSelected(0, 0);
    ASSERT_FALSE(m_link->Sets().empty());
    EXPECT_NE(SetTexts().back().find(R"("path_name":"a.b","value_name":"on")"), std::string::npos);
}

} // namespace

namespace {

// Trigger 3 on actuator 5 with n new actions; the catalogue's first group
// names one entry per element of "things".
std::string EngineWith(const std::string& things, int nActions)
{
    std::string actions;
    for (int i = 0; i < nActions; ++i)
        actions += std::string(i ? "," : "") + R"({"enabled":true,"path_name":"","value_name":"","switch":0})";
    return R"({"things":)" + things + R"(,"actuatoring":{"triggers":[{"id":3,"name":"Pedal","type":1,)"
           R"("actuator_id":5}],"actuators":[{"id":5,"enabled":true,"name":"","actions_list":[)" + actions + "]}]}}";
}

} // namespace

TEST_F(TriggerPage, LongNamesOfAnEngineArrayAreCutBeforeTheMenuShowsThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        Tree(EngineWith(R"([{"id":4,"label":")" + name.text + R"("}])", 1));
        Make();
        const JsonDocument& menu = *m_trigger->GetMenuDocument();
        ASSERT_TRUE(menu.IsObject() && menu.MemberCount() > 0);
        EXPECT_EQ(QString::fromUtf8(menu.MemberBegin()->name.GetString()), name.qsShown);
        auto* pGroup = Param<CParamMultiChoice>(ActionRow(0), 1);
        ASSERT_NE(pGroup, nullptr);
        ASSERT_FALSE(pGroup->GetItems().isEmpty());
        EXPECT_EQ(pGroup->GetItems().at(0).qsLabel, name.qsShown);
        m_trigger->grab();
    }
}

TEST_F(TriggerPage, EngineArraysAndActionsAreTakenUpToTheirBounds)
{
    const struct {
        int nThings;
        int nListedActions;
        int nGroups;
        int nActions;
    } cases[] = {
        {3, 3, 3, 3},
        {300, 1, ScreenBounds::kMaxStrips, 1},
        {3, 300, 3, ScreenBounds::kMaxActions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nThings) + " " + std::to_string(c.nListedActions));
        const std::string things = quarna_test::JsonList(c.nThings, [](int i) {
            return R"({"id":)" + std::to_string(i) + R"(,"label":"T)" + std::to_string(i) + "\"}";
        });
        Tree(EngineWith(things, c.nListedActions));
        Make();
        // The array's entries, then "Plain" and "Bare".
        EXPECT_EQ(static_cast<int>(m_trigger->GetMenuDocument()->MemberCount()), c.nGroups + 2);
        // Two titles, the type row, the actions and the create row.
        EXPECT_EQ(m_trigger->GetRows().size(), 3 + c.nActions + 1);
    }
}
