// The pages of the music settings tree, walked row by row against their
// tables: titles, go-to targets with their records, and every parameter's
// path, value name, kind and, for values, the limits the encoder receives.
// Then what a person does on them: the inverted loopback switch, the global
// mute buttons, a level read-out, a mode choice and a port typed on the
// keyboard.

#include "settings/CParamAction.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamOnOff.h"
#include "settings/CParamString.h"
#include "settings/CParamValue.h"
#include "settings/CRow_Goto.h"
#include "settings/CRow_Note.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Title.h"
#include "settings/MusicSettingsPages.h"

#include "CRecordingDeviceLink.h"
#include "SettingsPageTest.h"
#include "Shots.h"
#include "TestEnvironment.h"

#include "json/Json.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Navigator::SettingsRows;
using quarna_test::CRecordingDeviceLink;
using Lines = std::vector<std::string>;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

std::string Std(const QString& qsText)
{
    return qsText.toStdString();
}

std::string Member(const JsonValue& object, const char* pszName)
{
    const JsonMember* pMember = JsonLocateMember(object, pszName);
    if (!pMember)
        return "?";
    return pMember->value.IsString() ? JsonReadStdString(pMember->value) : JsonToString(pMember->value);
}

// One function of the shipped action catalogue's input menu, with the
// target it reaches as the trigger page composes it.
struct CatalogueFunction {
    std::string name;
    std::string path;
    std::string valueName;
    int assignedValue = -1;
    std::vector<int> options; // empty: every option
};

void CollectFunctions(const JsonValue& node, const std::string& path, std::vector<CatalogueFunction>& functions)
{
    const std::string here = path + (JsonHasMember(node, "path") ? JsonReadStdString(JsonFindMember(node, "path")) : "");
    if (JsonHasMember(node, "value_name")) {
        CatalogueFunction function;
        function.name = JsonReadStdString(JsonFindMember(node, "name"));
        function.path = here;
        function.valueName = JsonReadStdString(JsonFindMember(node, "value_name"));
        if (JsonHasMember(node, "assigned_value"))
            function.assignedValue = JsonReadInt32(JsonFindMember(node, "assigned_value"));
        const JsonValue& options = JsonFindMember(node, "action_available");
        if (options.IsArray()) {
            for (const JsonValue& option : options.GetArray())
                function.options.push_back(option.GetInt());
        }
        functions.push_back(function);
    }
    const JsonValue& children = JsonFindMember(node, "child");
    if (children.IsArray()) {
        for (const JsonValue& child : children.GetArray())
            CollectFunctions(child, here, functions);
    }
}

std::vector<CatalogueFunction> ShippedInputFunctions()
{
    std::ifstream file(quarna_test::SourceDir() + "/resources/music/Actuators.json");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    JsonDocument catalogue;
    EXPECT_TRUE(JsonParse(catalogue, text));
    std::vector<CatalogueFunction> functions;
    CollectFunctions(JsonFindMember(catalogue, "in"), std::string(), functions);
    return functions;
}

bool Offers(const CatalogueFunction& function, std::initializer_list<int> options)
{
    return function.options.empty() ||
           std::all_of(options.begin(), options.end(), [&function](int option) {
               return std::find(function.options.begin(), function.options.end(), option) !=
                      function.options.end();
           });
}

class MusicSettingsPages : public quarna_test::SettingsPageTest {
protected:
    void SetUp() override
    {
        quarna_test::SettingsPageTest::SetUp();
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(R"({
            "actions": {"mute": false},
            "_modules": [{"id": 10, "io_hidden": true}, {"id": 11}],
            "_oem_ui_process_engine": {"music": {
                "inputs_settings": {"ravenna_inputs": 8},
                "mixer": {"busses": [{"id": 2, "pan_linked": true}, {"id": 7, "pan_linked": false}],
                          "settings": {"ref_level": -200, "dim_level": -60, "solo_exclusive": true,
                                       "solo_pfl": false, "talk_latch": false, "mix_alt_mode": 1,
                                       "mix_alt_crossfeed": 40, "mix_alt_trim": -3, "mix_alt_crossover": true,
                                       "mix_alt_crossover_freq": 80}},
                "remote_control": {"osc": {"input1": {"enabled": true, "port": "8000"},
                                           "output1": {"enabled": false, "address": "192.168.1.20",
                                                       "port": "9000"}}}}}})"));
    }

    CSettingsRowsWidget_Impl& Build(QWidget* (*builder)(const CWidgetBase::DeviceIPC&, const QList<QVariant>&,
                                                        QWidget*))
    {
        m_tree.reset(static_cast<CSettingsRowsWidget_Impl*>(builder(m_link, {}, nullptr)));
        m_tree->resize(800, 448);
        EXPECT_TRUE(m_tree->Init());
        m_tree->show();
        m_link->ClearRecords();
        return *m_tree;
    }

    static void TapCentre(QWidget* pWidget)
    {
        const QPoint centre = pWidget->rect().center();
        quarna_test::Tap(pWidget, centre, centre);
    }

    // The page as its table reads: one line per row and per parameter.
    // Go-to rows and actions are touched to learn where they lead and what
    // they write; values are touched to learn what they hand the encoder.
    Lines Describe()
    {
        Lines lines;
        for (CRowBase* pRow : m_tree->GetRows()) {
            if (auto* pTitle = qobject_cast<CRow_Title*>(pRow)) {
                lines.push_back("title " + Std(pTitle->GetText()) + (pTitle->IsCollapsible() ? "" : " fixed"));
            } else if (auto* pGoto = qobject_cast<CRow_Goto*>(pRow)) {
                QSignalSpy gotos(m_tree.get(), &CWidgetBase::signalGoto);
                TapCentre(pGoto);
                std::string line = "goto " + Std(pGoto->GetTitle());
                if (gotos.size() == 1) {
                    const auto info = gotos.at(0).at(0).value<CWidgetInfo>();
                    line += " -> " + Std(info.m_qsClassName) + " '" + Std(info.m_qsName) + "'";
                    for (const QVariant& argument : info.m_listArguments)
                        line += " [" + Std(argument.toString()) + "]";
                }
                lines.push_back(line);
            } else if (qobject_cast<CRow_Note*>(pRow)) {
                lines.push_back("note");
            } else if (auto* pParams = qobject_cast<CRow_Params*>(pRow)) {
                lines.push_back("params " + Std(pParams->GetTitle()) + (pParams->GetIcon().isNull() ? " no icon" : ""));
                for (CParamBase* pParam : pParams->GetParams())
                    lines.push_back("  " + DescribeParam(pParam));
            } else {
                lines.push_back(pRow->metaObject()->className());
            }
        }
        return lines;
    }

    std::string DescribeParam(CParamBase* pParam)
    {
        const std::string where = Std(pParam->GetPath()) + " " + Std(pParam->GetValueName());
        if (auto* pOnOff = dynamic_cast<CParamOnOff*>(pParam))
            return "onoff " + where + (pOnOff->IsInverted() ? " inverted" : "");
        if (auto* pString = dynamic_cast<CParamString*>(pParam))
            return "string " + where + " '" + Std(pString->GetLabel()) + "'" +
                   (pString->GetRowParamWidth() ? " width " + std::to_string(pString->GetRowParamWidth()) : "");
        if (auto* pChoice = dynamic_cast<CParamMultiChoice*>(pParam)) {
            std::string line = "choice " + where;
            for (const auto& item : pChoice->GetItems())
                line += " " + Std(item.qsLabel) + "/" + Std(item.qsShortLabel) + "=" + std::to_string(item.iValue);
            return line;
        }
        if (auto* pValue = dynamic_cast<CParamValue*>(pParam))
            return "value " + where + " " + Descriptor(pValue);
        if (auto* pAction = dynamic_cast<CParamAction*>(pParam)) {
            m_link->ClearRecords();
            TapCentre(pAction);
            const Lines written = SetTexts();
            return "action " + (written.size() == 1 ? written.front() : "writes " + std::to_string(written.size()));
        }
        return "unknown";
    }

    // What a touch on the value hands the encoder.
    std::string Descriptor(CParamValue* pValue)
    {
        m_link->ClearRecords();
        TapCentre(pValue);
        const auto sets = m_link->Sets();
        if (sets.empty())
            return "no configuration";
        const JsonValue& change = *sets.back().document;
        const JsonValue& set = JsonFindMember(JsonFindMember(JsonFindMember(change, "value"), "control"), "alternate");
        const JsonValue& display = JsonFindMember(set, "display");
        const JsonValue& values = JsonFindMember(set, "values");
        if (!values.IsArray() || values.Empty())
            return "no values";
        const JsonValue& first = values[0];
        // Let the encoder go again before the next touch.
        TapCentre(pValue);
        return "type " + Member(JsonFindMember(set, "value_settings"), "type") + " min " + Member(first, "min") +
               " max " + Member(first, "max") + " step " + Member(first, "step") + " default " +
               Member(first, "default") + " off " + Member(first, "off") + " divider " + Member(display, "divider") +
               " format '" + Member(display, "formater") + "' title '" + Member(display, "title") + "'";
    }

    template <typename T>
    T* FindParam(const char* pszValueName, int nNth = 0)
    {
        for (CRowBase* pRow : m_tree->GetRows()) {
            if (auto* pParams = qobject_cast<CRow_Params*>(pRow)) {
                for (CParamBase* pParam : pParams->GetParams()) {
                    auto* pTyped = dynamic_cast<T*>(pParam);
                    if (pTyped && pParam->GetValueName() == QLatin1String(pszValueName) && nNth-- == 0)
                        return pTyped;
                }
            }
        }
        return nullptr;
    }

    void Notify(const std::string& text)
    {
        m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(text));
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<CSettingsRowsWidget_Impl> m_tree;
};

TEST_F(MusicSettingsPages, RootMenu)
{
    Build(&CreateSettingsRootPage);
    EXPECT_EQ(Describe(), (Lines{
                              "goto General -> _SettingsGeneral 'General'",
                              "goto Meters -> _SettingsMeters 'Meters'",
                              "title I/O",
                              "goto Audio Inputs -> _SettingsInputs 'Audio Inputs'",
                              "goto Audio Outputs -> _SettingsOutputs 'Audio Outputs'",
                              "goto Triggers -> _SettingsTriggers 'Triggers' [music]",
                              "title MUSIC",
                              "goto Mixing -> _SettingsMixing 'Mixing'",
                              "goto Monitoring -> _SettingsMonitoring 'Monitoring'",
                              "title REMOTE CONTROL",
                              "goto OSC -> _SettingsRemoteControl 'OSC'",
                              "note",
                              "goto Info -> _SettingsInfo 'Info'",
                              "goto Debug -> _SettingsDebug 'Debug'",
                              "goto Exit -> _SettingsExit 'Exit'",
                          }));
    quarna_test::SaveShot(m_tree.get(), QStringLiteral("settings-tree-root"));
}

TEST_F(MusicSettingsPages, DebugPage)
{
    Build(&CreateSettingsDebugPage);
    EXPECT_EQ(Describe(), (Lines{
                              "params Loopback",
                              "  onoff $._modules[?(@.id==10)][0].io_hidden  inverted",
                              "params Global mute no icon",
                              R"(  action {"path":"$.actions.mute","value":true})",
                              R"(  action {"path":"$.actions.mute","value":false})",
                              "title MIXER",
                              "goto Mixer -> _SettingsMixer 'Mixer'",
                              "title DELAYS [SAMPLES]",
                              "Navigator::SettingsRows::CRow_Delay",
                              "title COLORS",
                              "Navigator::SettingsRows::CQuarna_Row_DebugColor",
                          }));
}

TEST_F(MusicSettingsPages, AudioInputsPage)
{
    Build(&CreateSettingsInputsPage);
    EXPECT_EQ(Describe(),
              (Lines{
                  "title AUDIO INPUTS",
                  "params Generic AES67 Streams",
                  "  value $._oem_ui_process_engine.music.inputs_settings ravenna_inputs type 0 min 0 max 48 step 2 "
                  "default 0 off 0 divider 1 format '%.0f' title 'Generic AES67 Streams'",
                  "params (Changes will apply at next Quarna reboot) no icon",
              }));
    EXPECT_EQ(FindParam<CParamValue>("ravenna_inputs")->Text(), QStringLiteral("8"));
}

TEST_F(MusicSettingsPages, MixingPage)
{
    Build(&CreateSettingsMixingPage);
    Lines expected{"title MIXER PANS LINKING"};
    const std::pair<const char*, int> busses[] = {{"CUE 1", 2},  {"CUE 2", 3},    {"CUE 3", 4},  {"CUE 4", 5},
                                                  {"CUE 5", 6},  {"REVERB", 7},   {"DYNAMICS", 8},
                                                  {"SEND 1", 9}, {"SEND 2", 10},  {"SEND 3", 11}};
    for (const auto& [pszLabel, nId] : busses) {
        expected.push_back(std::string("params ") + pszLabel);
        expected.push_back("  onoff $._oem_ui_process_engine.music.mixer.busses[?(@.id==" + std::to_string(nId) +
                           ")][0] pan_linked");
    }
    EXPECT_EQ(Describe(), expected);
    EXPECT_TRUE(FindParam<CParamOnOff>("pan_linked", 0)->isChecked());
    EXPECT_FALSE(FindParam<CParamOnOff>("pan_linked", 5)->isChecked());
}

TEST_F(MusicSettingsPages, MonitoringPage)
{
    Build(&CreateSettingsMonitoringPage);
    const std::string settings = "$._oem_ui_process_engine.music.mixer.settings ";
    EXPECT_EQ(Describe(),
              (Lines{
                  "title MONITORING",
                  "params REF Level",
                  "  value " + settings +
                      "ref_level type 0 min -600 max 0 step 5 default -200 off 0 divider 10 format '%-2.1f dB' "
                      "title 'REF Level'",
                  "params DIM Level",
                  "  value " + settings +
                      "dim_level type 0 min -600 max -60 step 5 default -200 off 0 divider 10 format '%-2.1f dB' "
                      "title 'DIM Level'",
                  "params SOLO Exclusive",
                  "  onoff " + settings + "solo_exclusive",
                  "params SOLO PFL",
                  "  onoff " + settings + "solo_pfl",
                  "params TALK Latch",
                  "  onoff " + settings + "talk_latch",
                  "title MIX-ALT",
                  "params MIX-ALT Mode",
                  "  choice " + settings +
                      "mix_alt_mode MIX ALT/MIX ALT=0 MIX A/B/MIX A/B=1 SUB.1/SUB.1=2 SUB.2/SUB.2=3",
                  "params MIX ALT Crossfeed",
                  "  value " + settings +
                      "mix_alt_crossfeed type 0 min 0 max 100 step 1 default 0 off 0 divider 1 format '%.0f %%' "
                      "title 'Crossfeed Level'",
                  "params A/B or SUB Trim",
                  "  value " + settings +
                      "mix_alt_trim type 0 min -12 max 12 step 1 default 0 off 0 divider 1 format '%.0f dB' "
                      "title 'A/B or SUB Trim'",
                  "params SUB Crossover",
                  "  onoff " + settings + "mix_alt_crossover",
                  // The default lies below the minimum: a reset gives 0.
                  "  value " + settings +
                      "mix_alt_crossover_freq type 0 min 20 max 1000 step 1 default 0 off 0 divider 1 "
                      "format '%.0f Hz' title 'Crossover Frequency'",
              }));
}

// A trigger reaches every switch and every choice of the monitoring page:
// each switch with "On", "Off" and "Toggle", each choice as a "Do" function
// named as the page names it.
TEST_F(MusicSettingsPages, ActionCatalogueReachesEveryMonitoringSwitchAndChoice)
{
    Build(&CreateSettingsMonitoringPage);
    const std::vector<CatalogueFunction> functions = ShippedInputFunctions();
    const auto reaches = [&functions](const CParamBase* pParam, const std::function<bool(const CatalogueFunction&)>& fits) {
        return std::any_of(functions.begin(), functions.end(), [&](const CatalogueFunction& function) {
            return function.path == Std(pParam->GetPath()) && function.valueName == Std(pParam->GetValueName()) &&
                   fits(function);
        });
    };
    Lines missing;
    int nChecked = 0;
    for (CRowBase* pRow : m_tree->GetRows()) {
        auto* pParams = qobject_cast<CRow_Params*>(pRow);
        if (!pParams)
            continue;
        for (CParamBase* pParam : pParams->GetParams()) {
            if (dynamic_cast<CParamOnOff*>(pParam)) {
                ++nChecked;
                if (!reaches(pParam, [](const CatalogueFunction& f) { return f.assignedValue < 0 && Offers(f, {1, 2, 3}); }))
                    missing.push_back(Std(pParam->GetValueName()));
            } else if (auto* pChoice = dynamic_cast<CParamMultiChoice*>(pParam)) {
                for (const auto& item : pChoice->GetItems()) {
                    ++nChecked;
                    if (!reaches(pParam, [&item](const CatalogueFunction& f) {
                            return f.assignedValue == item.iValue && f.name == Std(item.qsLabel) && Offers(f, {4});
                        }))
                        missing.push_back(Std(pParam->GetValueName()) + " " + Std(item.qsLabel) + "=" +
                                          std::to_string(item.iValue));
                }
            }
        }
    }
    EXPECT_EQ(nChecked, 8);
    EXPECT_EQ(missing, Lines());
}

TEST_F(MusicSettingsPages, RemoteControlPage)
{
    Build(&CreateSettingsRemoteControlPage);
    const std::string input = "$._oem_ui_process_engine.music.remote_control.osc.input1 ";
    const std::string output = "$._oem_ui_process_engine.music.remote_control.osc.output1 ";
    EXPECT_EQ(Describe(), (Lines{
                              "title INPUT",
                              "params Enabled",
                              "  onoff " + input + "enabled",
                              "params Port",
                              "  string " + input + "port 'Port'",
                              "title OUTPUT",
                              "params Enabled",
                              "  onoff " + output + "enabled",
                              "params IP Address",
                              "  string " + output + "address 'Address' width 270",
                              "params Port",
                              "  string " + output + "port 'Port'",
                          }));
    EXPECT_EQ(FindParam<CParamString>("address")->GetValueText(), QStringLiteral("192.168.1.20"));
}

TEST_F(MusicSettingsPages, LoopbackSwitchIsInverted)
{
    Build(&CreateSettingsDebugPage);
    auto* pLoopback = FindParam<CParamOnOff>("");
    ASSERT_NE(pLoopback, nullptr);
    // io_hidden true: the loopback is off.
    EXPECT_FALSE(pLoopback->isChecked());
    TapCentre(pLoopback);
    EXPECT_EQ(SetTexts(), Lines{R"({"path":"$._modules[?(@.id==10)][0].io_hidden","value":false})"});

    Notify(R"({"path":"$._modules[?(@.id==10)][0].io_hidden","value":false})");
    EXPECT_TRUE(pLoopback->isChecked());
    m_link->ClearRecords();
    TapCentre(pLoopback);
    EXPECT_EQ(SetTexts(), Lines{R"({"path":"$._modules[?(@.id==10)][0].io_hidden","value":true})"});
}

TEST_F(MusicSettingsPages, LevelsReadInDecibels)
{
    Build(&CreateSettingsMonitoringPage);
    EXPECT_EQ(FindParam<CParamValue>("ref_level")->Text(), QStringLiteral("-20.0 dB"));
    EXPECT_EQ(FindParam<CParamValue>("dim_level")->Text(), QStringLiteral("-6.0 dB"));
    EXPECT_EQ(FindParam<CParamValue>("mix_alt_crossfeed")->Text(), QStringLiteral("40 %"));
    EXPECT_EQ(FindParam<CParamValue>("mix_alt_trim")->Text(), QStringLiteral("-3 dB"));
    EXPECT_EQ(FindParam<CParamValue>("mix_alt_crossover_freq")->Text(), QStringLiteral("80 Hz"));
    quarna_test::SaveShot(m_tree.get(), QStringLiteral("settings-tree-monitoring"));

    auto* pMode = FindParam<CParamMultiChoice>("mix_alt_mode");
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->GetItemValue(), 1);
    pMode->slotChoiceChanged(0, 3);
    EXPECT_EQ(SetTexts(),
              Lines{R"({"path":"$._oem_ui_process_engine.music.mixer.settings","value":{"mix_alt_mode":3}})"});
}

TEST_F(MusicSettingsPages, PortsAreWrittenAsTypedText)
{
    Build(&CreateSettingsRemoteControlPage);
    for (int nPort = 0; nPort < 2; ++nPort) {
        SCOPED_TRACE(nPort);
        m_link->ClearRecords();
        auto* pPort = FindParam<CParamString>("port", nPort);
        ASSERT_NE(pPort, nullptr);
        bool bTyped = false;
        QTimer::singleShot(0, m_tree.get(), [this, &bTyped] {
            auto* pKeyboard = m_tree->findChild<UI_Components::CVirtualKeyboardWidget*>();
            ASSERT_NE(pKeyboard, nullptr);
            pKeyboard->GetTextField()->setText(QStringLiteral("07001"));
            bTyped = true;
            pKeyboard->slotOK();
        });
        TapCentre(pPort);
        EXPECT_TRUE(bTyped);
        const std::string path = nPort ? "output1" : "input1";
        EXPECT_EQ(SetTexts(), Lines{R"({"path":"$._oem_ui_process_engine.music.remote_control.osc.)" + path +
                                    R"(","value":{"port":"07001"}})"});
    }
}

} // namespace
