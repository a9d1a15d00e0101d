// The trigger pages on the device simulator with the music engine in this
// process: from the triggers list to a trigger's page, an action created
// there, the page reloaded with it, a function chosen from the shipped
// catalogue, and the action found in the engine's tree as chosen.

#include "settings/CParamAction.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamMultiChoice_Actions.h"
#include "settings/CQuarna_TriggerWidget.h"
#include "settings/CQuarna_TriggersWidget.h"
#include "settings/CRow_Goto.h"
#include "settings/CRow_Params.h"

#include "CTestRotaryOverlay.h"
#include "LocalSimulatorProcess.h"
#include "SettingsPageTest.h"
#include "Shots.h"
#include "TestEnvironment.h"

#include "engine/CQuarnaMusic_EngineStartup.h"
#include "json/Json.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_hardware.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using Navigator::SettingsRows::CParamAction;
using Navigator::SettingsRows::CParamMultiChoice;
using Navigator::SettingsRows::CParamMultiChoice_Actions;
using Navigator::SettingsRows::CQuarna_TriggerWidget;
using Navigator::SettingsRows::CQuarna_TriggersWidget;
using Navigator::SettingsRows::CRow_Goto;
using Navigator::SettingsRows::CRow_Params;
using oem_ui_process::music_engine::CQuarnaMusic_EngineStartup;
using quarna_test::LocalSimulatorProcess;

class CEngineStartup : public CQuarnaMusic_EngineStartup {
public:
    ~CEngineStartup() override { Stop(); }

protected:
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>& ptrSettingsHardware) override
    {
        auto ptrLeds = std::make_shared<CQuarna_hardware>();
        if (!ptrLeds->Init())
            return false;
        ptrTriggerHardware = ptrLeds;
        ptrSettingsHardware = ptrLeds;
        return true;
    }
    oem_ui_process::music_engine::IRotaryOverlay* CreateRotaryOverlay() override { return &m_Overlay; }

private:
    quarna_test::CTestRotaryOverlay m_Overlay;
};

// The two trigger pages under their registry names, the list first.
class CTriggersNavigator : public Navigator::CNavigatorWidgetBase {
public:
    using CNavigatorWidgetBase::CNavigatorWidgetBase;

protected:
    void RegisterWidgets() override
    {
        RegisterWidget(QStringLiteral("_SettingsTriggers"), &Navigator::CreateWidget<CQuarna_TriggersWidget>);
        RegisterWidget(QStringLiteral("_SettingsTrigger"), &Navigator::CreateWidget<CQuarna_TriggerWidget>);
    }
    CWidgetInfo GetHomeWidgetInfo() override
    {
        return CWidgetInfo(QStringLiteral("_SettingsTriggers"), QStringLiteral("Triggers"),
                           {QVariant(QStringLiteral("music"))});
    }
    bool IsHistoryEnabled() override { return true; }
};

class TriggerPagesDeviceSim : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        static CDefsTriggerStyle s_TriggerStyle;
        SetTriggerStyle(&s_TriggerStyle);
    }

    void SetUp() override
    {
        qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
        // The catalogue as shipped, in the working folder the page reads it
        // from.
        m_qsFormerFolder = QDir::currentPath();
        const QString qsFolder = QString::fromStdString(quarna_test::TestHome()) + QStringLiteral("/trigger-sim");
        ASSERT_TRUE(QDir().mkpath(qsFolder + QStringLiteral("/music")));
        QFile::remove(qsFolder + QStringLiteral("/music/Actuators.json"));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(quarna_test::SourceDir()) +
                                    QStringLiteral("/resources/music/Actuators.json"),
                                qsFolder + QStringLiteral("/music/Actuators.json")));
        ASSERT_TRUE(QDir::setCurrent(qsFolder));

        ASSERT_TRUE(LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
        // Nobody reads the simulator's output while the pages run: what it
        // receives goes to a file, so that a full pipe cannot stall it.
        ASSERT_TRUE(m_sim.Start({"--music", "--capture", m_strCapture}))
            << m_sim.Transcript();
        ASSERT_TRUE(m_startup.Start());
        ASSERT_TRUE(m_startup.GetEngine());
        // Without a stored state the engine loads twice, the second time
        // the factory state: what is set up before that would be lost.
        ASSERT_TRUE(QTest::qWaitFor([this] { return CountReceived(109) >= 2; }, 30000)) << m_sim.Transcript();
    }

    void TearDown() override
    {
        m_pNavigator.reset();
        m_startup.Stop();
        EXPECT_EQ(m_sim.Quit(), 0);
        QDir::setCurrent(m_qsFormerFolder);
        qApp->setStyleSheet(QString());
    }

    // How many messages of that id the simulator has received so far.
    int CountReceived(int id) const
    {
        std::ifstream capture(m_strCapture);
        int nCount = 0;
        for (std::string line; std::getline(capture, line);) {
            JsonDocument document;
            if (JsonParse(document, line) && JsonReadInt32(JsonFindMember(document, "received")) == id)
                ++nCount;
        }
        return nCount;
    }

    // The value at that path of the configuration, engine included, as
    // the link answers it now (a copy kept until the next call).
    const JsonValue* Find(const char* pszPath)
    {
        m_ptrjsConfig = NewJsonDocument();
        if (!m_ptrjsConfig || !m_startup.GetDeviceLink()->GetConfig(m_ptrjsConfig, true))
            return nullptr;
        return CWidgetBase::FindInDocument(*m_ptrjsConfig, pszPath);
    }

    template <typename Page>
    Page* Current() const
    {
        return m_pNavigator ? qobject_cast<Page*>(m_pNavigator->GetCurrentWidget()) : nullptr;
    }

    LocalSimulatorProcess m_sim;
    CEngineStartup m_startup;
    std::unique_ptr<CTriggersNavigator> m_pNavigator;
    SharedJsonDocument m_ptrjsConfig;
    QString m_qsFormerFolder;
    const std::string m_strCapture = quarna_test::TestHome() + "/trigger-sim-capture.jsonl";
};

TEST_F(TriggerPagesDeviceSim, AnActionCreatedOnThePageTakesTheChosenFunctionInTheEngine)
{
    const char* const kActuator = "$._oem_ui_process_engine.actuatoring.actuators[?(@.id==0)][0]";
    // The engine's default triggers: 0 an input, 1 an output, on actuators
    // 0 and 1.
    m_startup.GetDeviceLink()->Set(quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"path":"$._oem_ui_process_engine.actuatoring.actions.create_default","value":[]})"));
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const JsonValue* pTriggers = Find(CQuarna_TriggersWidget::kTriggersPath);
        return pTriggers && pTriggers->IsArray() && pTriggers->Size() == 2;
    }, 10000));

    m_pNavigator = std::make_unique<CTriggersNavigator>(m_startup.GetDeviceLink(), nullptr, nullptr);
    m_pNavigator->setGeometry(0, 0, 800, 480);
    ASSERT_TRUE(m_pNavigator->Init());
    m_pNavigator->show();
    auto* pList = Current<CQuarna_TriggersWidget>();
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(pList->IsGpioMode());
    quarna_test::SaveShot(m_pNavigator.get(), QStringLiteral("sim-settings-triggers"));

    // The input trigger's row (the output one is not listed for music).
    ASSERT_EQ(pList->GetRows().size(), 3);
    auto* pRow = qobject_cast<CRow_Goto*>(pList->GetRows().at(2));
    ASSERT_NE(pRow, nullptr);
    quarna_test::Tap(pRow, QPoint(10, 10), QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Current<CQuarna_TriggerWidget>() != nullptr; }, 5000));
    CQuarna_TriggerWidget* pPage = Current<CQuarna_TriggerWidget>();
    ASSERT_TRUE(pPage->HasCatalogue());
    EXPECT_EQ(pPage->GetActuatorId(), 0);
    const int nEmptyRows = pPage->GetRows().size();

    // Create: the page reloads and shows the new action, which takes the
    // menu's first function.
    auto* pCreate = dynamic_cast<CParamAction*>(
        qobject_cast<CRow_Params*>(pPage->GetRows().last())->GetParams().value(0));
    ASSERT_NE(pCreate, nullptr);
    pCreate->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        CQuarna_TriggerWidget* pNew = Current<CQuarna_TriggerWidget>();
        return pNew && pNew->GetRows().size() == nEmptyRows + 1;
    }, 10000));
    pPage = Current<CQuarna_TriggerWidget>();
    auto* pAction = qobject_cast<CRow_Params*>(pPage->GetRows().at(nEmptyRows - 1));
    ASSERT_NE(pAction, nullptr);
    ASSERT_EQ(pAction->GetParams().size(), 6);

    // Choose "Mixer", "Alt mix", "SUB.1".
    const auto choose = [pAction](int iLevel, const char* pszLabel) {
        auto* pChooser = dynamic_cast<CParamMultiChoice_Actions*>(pAction->GetParams().at(iLevel));
        ASSERT_NE(pChooser, nullptr);
        const int iIndex = pChooser->FindItem(QString::fromUtf8(pszLabel));
        ASSERT_GE(iIndex, 0) << pszLabel;
        emit pChooser->signalItemSelected(0, iIndex);
    };
    choose(1, "Mixer");
    choose(2, "Alt mix");
    choose(3, "SUB.1");

    const std::string settings = "$._oem_ui_process_engine.music.mixer.settings";
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const JsonValue* pActuator = Find(kActuator);
        if (!pActuator)
            return false;
        const JsonValue& jsActions = JsonFindMember(*pActuator, "actions_list");
        return jsActions.IsArray() && jsActions.Size() == 1 &&
               JsonReadStdString(JsonFindMember(jsActions[0], "value_name")) == "mix_alt_mode";
    }, 10000));
    const JsonValue& jsAction = JsonFindMember(*Find(kActuator), "actions_list")[0];
    EXPECT_EQ(JsonReadStdString(JsonFindMember(jsAction, "path_name")), settings);
    EXPECT_EQ(JsonReadInt32(JsonFindMember(jsAction, "switch")), 4);
    EXPECT_EQ(JsonReadInt32(JsonFindMember(JsonFindMember(jsAction, "options"), "assigned_value")), 2);

    // Shown again, the action stands where it was put.
    m_pNavigator->slotReload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Current<CQuarna_TriggerWidget>() && Current<CQuarna_TriggerWidget>() != pPage; },
                                5000));
    auto* pShown = qobject_cast<CRow_Params*>(Current<CQuarna_TriggerWidget>()->GetRows().at(nEmptyRows - 1));
    ASSERT_NE(pShown, nullptr);
    QStringList shown;
    for (int i = 1; i <= 4; ++i)
        shown << dynamic_cast<CParamMultiChoice*>(pShown->GetParams().at(i))->text();
    EXPECT_EQ(shown, (QStringList{"Mixer", "Alt mix", "SUB.1", "Do"}));
    quarna_test::SaveShot(m_pNavigator.get(), QStringLiteral("sim-settings-trigger"));
}

} // namespace
