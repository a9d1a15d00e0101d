// The device parameters against the device simulator in local mode: each
// kind's write reaches the device as the change it should be, and the
// device's own notification brings the parameter to the device's value.

#include "SettingsPageTest.h"
#include "LocalSimulatorProcess.h"
#include "TestEnvironment.h"

#include "settings/CParamMultiChoice.h"
#include "settings/CParamValue.h"
#include "settings/CParam_ST2022Mode.h"
#include "settings/CParamMultiChoice_GPIO_MIDI_ConnectorMode.h"
#include "settings/CRow_Params.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "settings/DeviceSettingsPages.h"

#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "json/Json.h"

#include <QPushButton>
#include <QtTest/QTest>

namespace {

using namespace Navigator::SettingsRows;
using oem_ui_process::qt_oem_qven_device_ipc;
using quarna_test::AnswerBoxLater;
using quarna_test::LocalSimulatorProcess;
using quarna_test::SettingsPageTest;

class DevicePagesDeviceSim : public SettingsPageTest {
protected:
    void SetUp() override
    {
        SettingsPageTest::SetUp();
        ASSERT_TRUE(LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/device_pages_sim"));
        ASSERT_TRUE(m_sim.Start()) << m_sim.Transcript();
        m_simLink = std::make_shared<qt_oem_qven_device_ipc>();
        ASSERT_TRUE(m_simLink->Start());
    }

    void TearDown() override
    {
        m_page.reset();
        if (m_simLink)
            m_simLink->Stop();
        m_simLink.reset();
        m_sim.Quit();
    }

    CSettingsRowsWidget_Impl* Open(QWidget* pPage)
    {
        m_page.reset(qobject_cast<CSettingsRowsWidget_Impl*>(pPage));
        m_page->resize(800, 480);
        m_page->show();
        EXPECT_TRUE(m_page->Init());
        return m_page.get();
    }

    template <typename Widget>
    Widget* ParamAs(int iRow, int iParam = 0) const
    {
        auto* pRow = dynamic_cast<CRow_Params*>(m_page->GetRows().value(iRow));
        return pRow ? qobject_cast<Widget*>(pRow->GetParams().value(iParam)->GetOwner()) : nullptr;
    }

    // The change the device received at that path, as compact text.
    std::string Received(const std::string& path)
    {
        const SharedJsonDocument line = m_sim.Next(LocalSimulatorProcess::ReceivedSet(path));
        return line ? JsonToString(JsonFindMember(*line, "document")) : "nothing received";
    }

    // The device publishes a document as it does for its own changes.
    void Publish(const std::string& channel, const std::string& document)
    {
        const SharedJsonDocument reply = m_sim.Do(R"({"publish":")" + channel + R"(","doc":)" + document + "}");
        ASSERT_TRUE(reply && JsonHasMember(*reply, "ok")) << m_sim.Transcript();
    }

    LocalSimulatorProcess m_sim;
    std::shared_ptr<qt_oem_qven_device_ipc> m_simLink;
};

TEST_F(DevicePagesDeviceSim, RateChoiceAndPTPMasterGoToTheDeviceAndFollowItsEcho)
{
    Open(CreateSettingsGeneralPage(m_simLink, {}, nullptr));
    auto* pRate = ParamAs<CParamMultiChoice>(1);
    ASSERT_TRUE(pRate);
    EXPECT_EQ(pRate->text(), QStringLiteral("48k"));
    EXPECT_EQ(pRate->GetItems().size(), 7);

    pRate->slotItemSelected(96000);
    EXPECT_EQ(Received("$.ios[0].configuration"), R"({"path":"$.ios[0].configuration","value":{"sampleRate":96000}})");
    ASSERT_TRUE(m_sim.Do(R"({"publish_tree":"$.ios[0].configuration"})"));
    QTRY_COMPARE_WITH_TIMEOUT(pRate->text(), QStringLiteral("96k"), 10000);

    const std::string source = "$._modules[?(@.id==2)][0].sync_source";
    auto* pMaster = ParamAs<QPushButton>(7);
    ASSERT_TRUE(pMaster);
    EXPECT_FALSE(pMaster->isChecked());
    pMaster->click();
    EXPECT_EQ(Received(source), R"({"path":")" + source + R"(","value":{"module_id":2,"input_id":0}})");
    // The device answers that another input now leads.
    Publish("/ravenna/settings", R"({"path":")" + source + R"(","value":{"module_id":2,"input_id":1}})");
    QTRY_VERIFY_WITH_TIMEOUT(!pMaster->isChecked(), 10000);
}

TEST_F(DevicePagesDeviceSim, ReadOutsFollowTheDevicesStatus)
{
    Open(CreateSettingsInfoPage(m_simLink, {}, nullptr));
    auto* pTemperature = ParamAs<CParamValue>(7);
    ASSERT_TRUE(pTemperature);
    EXPECT_EQ(pTemperature->Text(), QStringLiteral("45 \u00B0C"));
    EXPECT_EQ(ParamAs<QPushButton>(0)->text(), QStringLiteral("QUARNA-SIM"));
    Publish("/ravenna/status", R"({"path":"$._modules[?(@.id==0)][0].state","value":{"temperature":52.6}})");
    QTRY_COMPARE_WITH_TIMEOUT(pTemperature->Text(), QStringLiteral("52 \u00B0C"), 10000);
}

TEST_F(DevicePagesDeviceSim, SwitchesWriteTheirFlagsAndTheST2022ModeReboots)
{
    m_page.reset(CreateSettingsRowsPage(m_simLink, {}, nullptr));
    auto* pRow = static_cast<CRow*>(m_page->addRowParams(QStringLiteral("Connector"), QImage(), false, QImage()));
    auto* pConnector = new CParamMultiChoice_GPIO_MIDI_ConnectorMode(QStringLiteral("$._modules[?(@.id==201)][0]"),
                                                                     QStringLiteral("enabled"), QString(), QString());
    pRow->addParam(pConnector);
    pRow = static_cast<CRow*>(m_page->addRowParams(QStringLiteral("ST2022-7"), QImage(), false, QImage()));
    auto* pMode = new CParam_ST2022Mode(QString());
    pRow->addParam(pMode);
    Open(m_page.release());
    EXPECT_EQ(pConnector->text(), QStringLiteral("GPIO"));

    pConnector->slotItemSelected(0);
    const std::string module = "$._modules[?(@.id==201)][0]";
    EXPECT_EQ(Received(module), R"({"path":")" + module + R"(","value":{"enabled":true}})");
    ASSERT_TRUE(m_sim.Do(R"({"publish_tree":")" + module + R"("})"));
    QTRY_COMPARE_WITH_TIMEOUT(pConnector->text(), QStringLiteral("MIDI"), 10000);

    int nAsked = 0;
    AnswerBoxLater(QMessageBox::Yes, &nAsked);
    static_cast<QPushButton*>(pMode)->click();
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(Received("$.network"), R"({"path":"$.network","value":{"ST2022_7_mode":true}})");
    const SharedJsonDocument command = m_sim.Next(LocalSimulatorProcess::Received(103));
    ASSERT_TRUE(command) << m_sim.Transcript();
    EXPECT_EQ(JsonReadString(JsonFindMember(*command, "command")), "reboot");
    // The mode is written before the reboot that makes it take effect.
    const auto order = m_sim.Seen([](const JsonValue& line) {
        return LocalSimulatorProcess::ReceivedSet("$.network")(line) || LocalSimulatorProcess::Received(103)(line);
    });
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(JsonReadInt32(JsonFindMember(*order.front(), "received")), 102);
}

} // namespace
