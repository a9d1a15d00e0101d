// The actuator engine end to end on the local device link: the device
// simulator in local mode receives what a GPI press sends, and a change that
// it publishes reaches the GPIO trigger's face through a GPO trigger. Each
// test process runs its own simulator with its own channel names and
// temporary folder, so it can run beside the other tests.

#include "PeerProcess.h"
#include "TestEnvironment.h"
#include "TriggerTestSupport.h"

#include "actuators/CQuarna_ActuatorEngine.h"
#include "actuators/CTriggerColor.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "json/Json.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using oem_ui_process::CQuarna_ActuatorEngine;
using oem_ui_process::qt_oem_qven_device_ipc;
using quarna_test::PeerProcess;

const std::string kCutPath = "$._modules[?(@.id==158)][0].custom.ins.channels[0]";

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    const JsonParseResult parsed = JsonParse(*document, text);
    EXPECT_TRUE(parsed.ok) << text << ": " << parsed.message;
    return document;
}

class ActuatorEngineDeviceSim : public testing::Test {
protected:
    void SetUp() override
    {
        quarna_test::InstallDefs(new quarna_test::CTestDefs(quarna_test::kNeverLongPress));
        const std::string tmp = quarna_test::TestHome() + "/actuator_sim";
        mkdir(tmp.c_str(), 0700);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("QUARNA_SHM_PREFIX", ("qact" + std::to_string(getpid()) + "_").c_str(), 1);

        ASSERT_TRUE(m_sim.Start({QUARNA_DEVICESIM_PATH, "--local"}));
        ASSERT_TRUE(m_sim.Expect(R"({"ready")")) << m_sim.Transcript();
        m_ptrLink = std::make_shared<qt_oem_qven_device_ipc>();
        ASSERT_TRUE(m_ptrLink->Start());

        m_ptrEngine = std::make_unique<CQuarna_ActuatorEngine>(m_ptrLink, m_Panel.Gpio());
        ASSERT_TRUE(m_ptrEngine->Init());
        Do("create_default", "[]");
        // Live changes: each action fills its cache from the simulator's
        // device tree, where the talk microphone is not cut.
        Do("create_action", R"([{"id":0,"actions_list":[{"path_name":")" + kCutPath +
                                R"(","value_name":"cut","switch":3}]},)"
                                R"({"id":1,"actions_list":[{"path_name":")" + kCutPath +
                                R"(","value_name":"cut"}]}])",
           false);
        m_ptrEngine->UpdateByPath(false, "triggers[?(@.id==1)][0].gpo", *Parse(R"({"gate":1})"),
                                  SharedJsonDocument());
    }

    void TearDown() override
    {
        m_ptrEngine.reset();
        if (m_ptrLink)
            m_ptrLink->Stop();
        m_ptrLink.reset();
        m_sim.Quit();
    }

    void Do(const std::string& verb, const std::string& value, bool bStorage = true)
    {
        m_ptrEngine->DoAction(bStorage, verb, *Parse(value), SharedJsonDocument());
    }

    quarna_test::FrontPanel m_Panel;
    PeerProcess m_sim;
    std::shared_ptr<qt_oem_qven_device_ipc> m_ptrLink;
    std::unique_ptr<CQuarna_ActuatorEngine> m_ptrEngine;
};

TEST_F(ActuatorEngineDeviceSim, GpiPressReachesTheDevice)
{
    m_Panel.Gpio()->slotKeyPressed();
    m_Panel.Gpio()->slotKeyReleased();

    const std::optional<std::string> line = m_sim.Expect(R"({"received":102)");
    ASSERT_TRUE(line) << m_sim.Transcript();
    const SharedJsonDocument received = Parse(*line);
    EXPECT_EQ(JsonToString(JsonFindMember(*received, "document")),
              R"({"path":")" + kCutPath + R"(","value":{"cut":true}})");
    EXPECT_EQ(JsonReadInt32(JsonFindMember(*received, "result")), 0);
}

TEST_F(ActuatorEngineDeviceSim, DevicePublicationSetsTheGpioFace)
{
    CQuarna_Trigger* pGpio = m_Panel.Gpio();
    EXPECT_FALSE(pGpio->IsBlinking());
    QSignalSpy changed(pGpio, &CQuarna_Trigger::signalStateChanged);

    ASSERT_TRUE(m_sim.Send(R"({"publish":"/ravenna/settings","doc":{"path":")" + kCutPath +
                           R"(","value":{"cut":true}}})"));
    const std::optional<std::string> reply = m_sim.Expect(R"({"ok")");
    ASSERT_TRUE(reply) << m_sim.Transcript();
    EXPECT_EQ(JsonReadInt32(JsonFindMember(*Parse(*reply), "rc")), 0) << *reply;

    ASSERT_TRUE(changed.wait(10000));
    EXPECT_TRUE(pGpio->IsBlinking());
    EXPECT_EQ(pGpio->GetBackgroundColor(), CTriggerColor(Qt::green));
}

} // namespace
