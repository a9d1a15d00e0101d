// The triggers list: the connector row, the trigger rows by type and
// context, the arguments a trigger row opens its page with, and the reloads
// that keep the rows matching the tree.

#include "settings/CParamMultiChoice_GPIO_MIDI_ConnectorMode.h"
#include "settings/CQuarna_TriggersWidget.h"
#include "settings/CRow_Goto.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Title.h"

#include "CRecordingDeviceLink.h"
#include "LongDeviceData.h"
#include "SettingsPageTest.h"
#include "Shots.h"

#include "shell/ScreenBounds.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::SettingsRows::CParamMultiChoice_GPIO_MIDI_ConnectorMode;
using Navigator::SettingsRows::CQuarna_TriggersWidget;
using Navigator::SettingsRows::CRow_Goto;
using Navigator::SettingsRows::CRow_Params;
using Navigator::SettingsRows::CRow_Title;
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

const char* const kThreeTriggers = R"([{"id":0,"name":"Pedal","type":1,"actuator_id":0},)"
                                   R"({"id":1,"name":"Lamp","type":2,"actuator_id":1},)"
                                   R"({"id":2,"name":"Spare","type":0,"actuator_id":2}])";

// What a row shows: its title and whether it draws an icon.
struct Shown {
    std::string title;
    bool bIcon;
    bool operator==(const Shown& other) const { return title == other.title && bIcon == other.bIcon; }
};

void PrintTo(const Shown& shown, std::ostream* os)
{
    *os << shown.title << (shown.bIcon ? "+icon" : "");
}

class TriggersPage : public quarna_test::SettingsPageTest {
protected:
    // enabled: the connector module's flag as JSON text, empty for no
    // module at all.
    void Fixture(const std::string& enabled, const std::string& triggers)
    {
        const std::string modules = enabled.empty() ? "[]" : R"([{"id":201,"enabled":)" + enabled + "}]";
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
            R"({"_modules":)" + modules + R"(,"_oem_ui_process_engine":{"actuatoring":{"triggers":)" + triggers +
            R"(,"actuators":[]}}})"));
    }

    CQuarna_TriggersWidget& Make(const char* pszContext = "music")
    {
        m_triggers = std::make_unique<CQuarna_TriggersWidget>(m_link, QList<QVariant>{QString::fromLatin1(pszContext)},
                                                              nullptr);
        m_triggers->resize(800, 448);
        m_triggers->show();
        EXPECT_TRUE(m_triggers->Init());
        return *m_triggers;
    }

    std::vector<Shown> Rows() const
    {
        std::vector<Shown> rows;
        for (auto* pRow : m_triggers->GetRows()) {
            if (auto* pGoto = qobject_cast<CRow_Goto*>(pRow))
                rows.push_back({pGoto->GetTitle().toStdString(), !pGoto->GetIcon().isNull()});
            else if (auto* pParams = qobject_cast<CRow_Params*>(pRow))
                rows.push_back({pParams->GetTitle().toStdString(), !pParams->GetIcon().isNull()});
            else if (auto* pTitle = qobject_cast<CRow_Title*>(pRow))
                rows.push_back({"title " + pTitle->GetText().toStdString(), false});
        }
        return rows;
    }

    CParamMultiChoice_GPIO_MIDI_ConnectorMode* Connector() const
    {
        auto* pRow = qobject_cast<CRow_Params*>(m_triggers->GetRows().value(0));
        return pRow ? dynamic_cast<CParamMultiChoice_GPIO_MIDI_ConnectorMode*>(pRow->GetParams().value(0)) : nullptr;
    }

    void Notify(const std::string& change)
    {
        m_link->Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(change));
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<CQuarna_TriggersWidget> m_triggers;
};

TEST_F(TriggersPage, TriggersListedByTypeAndContextWhileTheConnectorServesGpio)
{
    const Shown connector{"GPIO/MIDI connector mode", true};
    const Shown io{"title I/O", false};
    // A GPO trigger is left out in the music context; a trigger of no known
    // type is listed with a picture that does not exist, so no icon.
    const struct {
        const char* pszContext;
        std::vector<Shown> rows;
    } cases[] = {
        {"music", {connector, io, {"Pedal", true}, {"Spare", false}}},
        {"desk", {connector, io, {"Pedal", true}, {"Lamp", true}, {"Spare", false}}},
        {"Music", {connector, io, {"Pedal", true}, {"Lamp", true}, {"Spare", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszContext);
        Fixture("false", kThreeTriggers);
        Make(c.pszContext);
        EXPECT_TRUE(m_triggers->IsGpioMode());
        EXPECT_EQ(Rows(), c.rows);
        ASSERT_NE(Connector(), nullptr);
        // The rows show the values of the change that built them.
        EXPECT_EQ(Connector()->text(), QStringLiteral("GPIO"));
    }
    quarna_test::SaveShot(m_triggers.get(), QStringLiteral("settings-triggers-gpio"));
}

TEST_F(TriggersPage, NoTriggerRowsUnlessTheConnectorServesGpio)
{
    const struct {
        const char* pszName;
        std::string enabled;
        const char* pszTriggers;
        bool bGpio;
        std::size_t nRows;
        const char* pszShown;
    } cases[] = {
        {"midi", "true", kThreeTriggers, false, 2, "MIDI"},
        {"gpio, no triggers", "false", "[]", true, 2, "GPIO"},
        {"no connector module", "", kThreeTriggers, true, 4, ""},
        {"flag null", "null", kThreeTriggers, true, 4, "GPIO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Fixture(c.enabled, c.pszTriggers);
        Make();
        EXPECT_EQ(m_triggers->IsGpioMode(), c.bGpio);
        EXPECT_EQ(Rows().size(), c.nRows);
        ASSERT_NE(Connector(), nullptr);
        EXPECT_EQ(Connector()->text(), QString::fromLatin1(c.pszShown));
    }
    Fixture("true", kThreeTriggers);
    Make();
    quarna_test::SaveShot(m_triggers.get(), QStringLiteral("settings-triggers-midi"));
}

TEST_F(TriggersPage, ATriggerRowOpensItsPageWithTheContextAndTheId)
{
    Fixture("false", kThreeTriggers);
    Make();
    auto* pRow = qobject_cast<CRow_Goto*>(m_triggers->GetRows().value(2));
    ASSERT_NE(pRow, nullptr);
    QSignalSpy gotos(m_triggers.get(), &CWidgetBase::signalGoto);
    quarna_test::Tap(pRow, QPoint(10, 10), QPoint(10, 10));
    ASSERT_EQ(gotos.size(), 1);
    const auto target = gotos.first().at(0).value<CWidgetInfo>();
    EXPECT_EQ(target.m_qsClassName, QStringLiteral("_SettingsTrigger"));
    EXPECT_EQ(target.m_qsName, QStringLiteral("Pedal"));
    EXPECT_EQ(target.m_nScrollPosition, 0);
    ASSERT_EQ(target.m_listArguments.size(), 2);
    EXPECT_EQ(target.m_listArguments.at(0).toString(), QStringLiteral("music"));
    EXPECT_EQ(target.m_listArguments.at(1).type(), QVariant::Int);
    EXPECT_EQ(target.m_listArguments.at(1).toInt(), 0);
}

TEST_F(TriggersPage, ReloadsOnAConnectorFlipOrAWholeArrayAndOtherwisePassesChangesOn)
{
    Fixture("true", kThreeTriggers);
    Make();
    QSignalSpy reloads(m_triggers.get(), &CWidgetBase::signalReload);
    const int nRows = m_triggers->GetRows().size();

    // The flag as it was: the rows take it, nothing reloads.
    Notify(R"({"path":"$._modules[?(@.id==201)][0]","value":{"enabled":true}})");
    EXPECT_EQ(reloads.size(), 0);
    EXPECT_EQ(Connector()->text(), QStringLiteral("MIDI"));

    // A change elsewhere in the module is not a flip.
    Notify(R"({"path":"$._modules[?(@.id==201)][0]","value":{"name":"x"}})");
    EXPECT_EQ(reloads.size(), 0);

    Notify(R"({"path":"$._modules[?(@.id==201)][0].enabled","value":false})");
    EXPECT_EQ(reloads.size(), 1);

    // Another client republishes the triggers: no second set of rows.
    Notify(std::string(R"({"path":"$._oem_ui_process_engine.actuatoring.triggers","value":)") + kThreeTriggers +
           "}");
    EXPECT_EQ(reloads.size(), 2);
    EXPECT_EQ(m_triggers->GetRows().size(), nRows);
    EXPECT_TRUE(m_link->Sets().empty());
}

TEST_F(TriggersPage, TheMonitoringContextAddsTheTalkbackRows)
{
    Fixture("false", "[]");
    Make("monitoring");
    ASSERT_EQ(Rows().size(), 4U);
    EXPECT_EQ(Rows()[1].title, "Talkback button type");
    auto* pTrigs = qobject_cast<CRow_Params*>(m_triggers->GetRows().value(2));
    ASSERT_NE(pTrigs, nullptr);
    EXPECT_EQ(pTrigs->GetTitle(), QStringLiteral("Talkback button trigs"));
    ASSERT_EQ(pTrigs->GetParams().size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* pParam = dynamic_cast<UI_Components::CMultiChoiceWidget*>(pTrigs->GetParams().at(i));
        ASSERT_NE(pParam, nullptr);
        EXPECT_EQ(pTrigs->GetParams().at(i)->GetPath(),
                  QStringLiteral("$._oem_ui_process_engine.monitoring.talks[?(@.id==%1)][0].triggers[0]").arg(1490 + i));
        EXPECT_EQ(pParam->ItemLabel(1).value_or(QString()), QStringLiteral("Talk %1").arg(i + 1));
    }
}

} // namespace

TEST_F(TriggersPage, LongTriggerNamesAreCutBeforeTheRowAndItsPageTitleShowThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        Fixture("false", R"([{"id":0,"name":")" + name.text + R"(","type":1,"actuator_id":0}])");
        Make();
        auto* pRow = qobject_cast<CRow_Goto*>(m_triggers->GetRows().value(2));
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->GetTitle(), name.qsShown);
        m_triggers->grab();

        QSignalSpy gotos(m_triggers.get(), &CWidgetBase::signalGoto);
        quarna_test::Tap(pRow, QPoint(10, 10), QPoint(10, 10));
        ASSERT_EQ(gotos.size(), 1);
        EXPECT_EQ(gotos.first().at(0).value<CWidgetInfo>().m_qsName, name.qsShown);
    }
}

TEST_F(TriggersPage, TriggersAreTakenUpToTheirBound)
{
    const struct {
        int nListed;
        std::size_t nTriggerRows;
    } cases[] = {{100, 100}, {100000, ScreenBounds::kMaxTriggers}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nListed);
        Fixture("false", quarna_test::JsonList(c.nListed, [](int i) {
                    return R"({"id":)" + std::to_string(i) + R"(,"name":"T","type":1})";
                }));
        Make();
        EXPECT_EQ(Rows().size(), c.nTriggerRows + 2);
    }
}
