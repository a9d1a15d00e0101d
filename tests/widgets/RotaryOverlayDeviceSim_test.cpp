// The rotary overlay end to end: the music engine binds the encoder to a
// front-panel control's output, a wheel step through the real overlay
// reaches the device simulator (local mode) as a write, and of the device's
// echoes the one inside the move window is ignored and the one after it
// taken. The window's clock is the test's, so no test waits for it.

#include "CTestSettingsHardware.h"
#include "PeerProcess.h"
#include "TestEnvironment.h"
#include "TriggerTestSupport.h"

#include "widgets/CRotaryButtonWidget.h"

#include "actuators/CQuarna_ActuatorEngine.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "engine/RavennaInputs.h"
#include "json/Json.h"

#include <QtTest/QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Navigator::CRotaryButtonWidget;
using oem_ui_process::qt_oem_qven_device_ipc;
using oem_ui_process::qt_oem_qven_device_ipc_interface;
using oem_ui_process::music_engine::CQuarnaMusic_Engine;
using quarna_test::PeerProcess;

// The output of front-panel control 1.
const std::string kOutputs = "$._modules[?(@.id==150)][0].custom.outs";

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text).ok) << text;
    return document;
}

class RotaryOverlayDeviceSim : public testing::Test {
protected:
    void SetUp() override
    {
        quarna_test::InstallDefs(new quarna_test::CTestDefs(quarna_test::kNeverLongPress));
        oem_ui_process::music_engine::g_nRavennaInputs = 0;
        oem_ui_process::music_engine::g_nActiveRavennaInputs = 0;
        // Channel names and exchange folder of this test process alone.
        const std::string tmp = quarna_test::TestHome() + "/rotary_sim";
        mkdir(tmp.c_str(), 0700);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("QUARNA_SHM_PREFIX", ("qrot" + std::to_string(getpid()) + "_").c_str(), 1);

        ASSERT_TRUE(m_sim.Start({QUARNA_DEVICESIM_PATH, "--local"}));
        ASSERT_TRUE(m_sim.Expect(R"({"ready")")) << m_sim.Transcript();
        m_ptrLink = std::make_shared<qt_oem_qven_device_ipc>();
        ASSERT_TRUE(m_ptrLink->Start());

        m_Window.resize(800, 480);
        m_pOverlay = new CRotaryButtonWidget(m_ptrLink, {}, &m_Window);
        m_pOverlay->setGeometry(0, 0, 800, 480);
        m_pOverlay->SetOverlayRect(QRect(30, 90, 740, 300));
        m_pOverlay->SetMoveClock([this] { return m_Now; });

        m_ptrActuators = std::make_shared<oem_ui_process::CQuarna_ActuatorEngine>(m_ptrLink, m_Panel.Gpio());
        ASSERT_TRUE(m_ptrActuators->Init());
        m_ptrEngine = std::make_shared<CQuarnaMusic_Engine>(m_ptrLink, std::make_shared<quarna_test::CTestSettingsHardware>(),
                                                            &m_Panel.m_Triggers, m_pOverlay, m_ptrActuators);
        ASSERT_TRUE(m_ptrEngine->Init("quarna_desk"));
        ASSERT_TRUE(m_pOverlay->Init());

        // Queued after the overlay's own connection: once it has seen a
        // change of the output, so has the overlay.
        QObject::connect(
            m_ptrLink.get(), &qt_oem_qven_device_ipc_interface::signalSet, &m_Marker,
            [this](const SharedConstJsonDocument& ptrjsChange) {
                const JsonMember* path = ptrjsChange ? JsonLocateMember(*ptrjsChange, "path") : nullptr;
                if (path && JsonReadString(path->value) == kOutputs)
                    ++m_nEchoes;
            },
            Qt::QueuedConnection);
    }

    void TearDown() override
    {
        if (m_ptrEngine)
            m_ptrEngine->Stop();
        m_ptrEngine.reset();
        m_ptrActuators.reset();
        if (m_ptrLink)
            m_ptrLink->Stop();
        m_sim.Quit();
    }

    // The device publishes the output's attenuation; answers once the
    // overlay has had it.
    bool Echo(int attenuation)
    {
        const int expected = m_nEchoes + 1;
        if (!m_sim.Send(R"({"publish":"/ravenna/settings","doc":{"path":")" + kOutputs +
                        R"(","value":{"attenuation":)" + std::to_string(attenuation) + "}}}"))
            return false;
        if (!m_sim.Expect(R"({"ok")"))
            return false;
        return QTest::qWaitFor([&] { return m_nEchoes >= expected; }, 10000);
    }

    // The next change of the output that the device received, as compact
    // text; the engine's own writes at start-up are passed over.
    std::string NextWrite()
    {
        for (;;) {
            const std::optional<std::string> line = m_sim.Expect(R"({"received":102)");
            if (!line)
                return "none";
            const SharedJsonDocument received = Parse(*line);
            const JsonValue* path = JsonPathFind("$", received.get(), "$.document.path");
            if (path && JsonReadString(*path) == kOutputs)
                return JsonToString(JsonFindMember(*received, "document"));
        }
    }

    double Current() const
    {
        const Navigator::CRotaryState state = m_pOverlay->GetState();
        const Navigator::CControlSet* pSet = state.SetInUse();
        return pSet && !pSet->m_values.empty() ? pSet->m_values[0].m_current : -1;
    }

    quarna_test::FrontPanel m_Panel;
    PeerProcess m_sim;
    std::shared_ptr<qt_oem_qven_device_ipc> m_ptrLink;
    QWidget m_Window;
    CRotaryButtonWidget* m_pOverlay = nullptr;
    std::shared_ptr<oem_ui_process::CQuarna_ActuatorEngine> m_ptrActuators;
    std::shared_ptr<CQuarnaMusic_Engine> m_ptrEngine;
    QObject m_Marker;
    int m_nEchoes = 0;
    std::chrono::steady_clock::time_point m_Now{};
};

TEST_F(RotaryOverlayDeviceSim, WheelStepReachesTheDeviceAndOnlyLateEchoesCount)
{
    // Selecting the control binds the encoder through the engine.
    m_ptrEngine->SetValue(false, m_ptrLink->GetEngineRootPath() + ".music.controls", *Parse(R"({"button_id":1})"),
                          true);
    ASSERT_EQ(m_pOverlay->GetState().m_mode, 1);
    // The simulator's tree holds the output at 0 dB.
    EXPECT_EQ(Current(), 0);

    m_pOverlay->RotaryStep(-1);
    EXPECT_EQ(NextWrite(), R"({"path":")" + kOutputs + R"(","value":{"attenuation":-5}})") << m_sim.Transcript();

    m_Now += std::chrono::milliseconds(CRotaryButtonWidget::kMoveWindowMs - 1);
    ASSERT_TRUE(Echo(-300)) << m_sim.Transcript();
    EXPECT_EQ(Current(), -5);

    m_Now += std::chrono::milliseconds(1);
    ASSERT_TRUE(Echo(-400)) << m_sim.Transcript();
    EXPECT_EQ(Current(), -400);

    // The next step goes on from the device's value.
    m_pOverlay->RotaryStep(-1);
    EXPECT_EQ(NextWrite(), R"({"path":")" + kOutputs + R"(","value":{"attenuation":-405}})") << m_sim.Transcript();
}

} // namespace
