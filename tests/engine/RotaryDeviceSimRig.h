#pragma once

// The music engine on the device simulator in local mode, with the real
// rotary overlay over an 800 x 480 window: what a test needs to follow an
// encoder configuration from a screen through the engine to the overlay,
// and the overlay's writes to the device. The overlay's move window runs on
// the rig's clock (m_Now), so no test waits for it. Header only: the test
// that uses it links the widgets.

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

#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quarna_test {

class RotaryDeviceSimRig {
public:
    // Installs test style definitions, then starts the simulator, the link,
    // the overlay, the actuators and the engine. The tag names this test's
    // channel and exchange folder. False, with a test failure, when a part
    // does not start.
    bool Start(const std::string& tag)
    {
        InstallDefs(new CTestDefs(kNeverLongPress));
        oem_ui_process::music_engine::g_nRavennaInputs = 0;
        oem_ui_process::music_engine::g_nActiveRavennaInputs = 0;
        const std::string tmp = TestHome() + "/" + tag;
        mkdir(tmp.c_str(), 0700);
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("QUARNA_SHM_PREFIX", (tag + std::to_string(getpid()) + "_").c_str(), 1);

        if (!m_sim.Start({QUARNA_DEVICESIM_PATH, "--local"}) || !m_sim.Expect(R"({"ready")"))
            return Fail("the simulator did not start");
        m_ptrLink = std::make_shared<oem_ui_process::qt_oem_qven_device_ipc>();
        if (!m_ptrLink->Start())
            return Fail("the link did not start");

        m_Window.resize(800, 480);
        m_pOverlay = new Navigator::CRotaryButtonWidget(m_ptrLink, {}, &m_Window);
        m_pOverlay->setGeometry(0, 0, 800, 480);
        m_pOverlay->SetOverlayRect(QRect(30, 90, 740, 300));
        m_pOverlay->SetMoveClock([this] { return m_Now; });

        m_ptrActuators = std::make_shared<oem_ui_process::CQuarna_ActuatorEngine>(m_ptrLink, m_Panel.Gpio());
        if (!m_ptrActuators->Init())
            return Fail("the actuators did not start");
        m_ptrEngine = std::make_shared<oem_ui_process::music_engine::CQuarnaMusic_Engine>(
            m_ptrLink, std::make_shared<CTestSettingsHardware>(), &m_Panel.m_Triggers, m_pOverlay, m_ptrActuators);
        if (!m_ptrEngine->Init("quarna_desk"))
            return Fail("the engine did not start");
        if (!m_pOverlay->Init())
            return Fail("the overlay did not start");
        return true;
    }

    void Stop()
    {
        if (m_ptrEngine)
            m_ptrEngine->Stop();
        m_ptrEngine.reset();
        m_ptrActuators.reset();
        if (m_ptrLink)
            m_ptrLink->Stop();
        m_sim.Quit();
    }

    // The next change at that path that the device received, as compact
    // text; the other changes (the engine's own writes at start-up among
    // them) are passed over. "none" when none came.
    std::string NextWrite(const std::string& path)
    {
        for (;;) {
            const std::optional<std::string> line = m_sim.Expect(R"({"received":102)");
            if (!line)
                return "none";
            SharedJsonDocument received = NewJsonDocument();
            if (!JsonParse(*received, *line).ok)
                return "unparsed";
            const JsonValue* found = JsonPathFind("$", received.get(), "$.document.path");
            if (found && JsonReadString(*found) == path)
                return JsonToString(JsonFindMember(*received, "document"));
        }
    }

    // The device publishes a change {"path", "value"} (value as JSON text)
    // on its settings channel.
    bool Publish(const std::string& path, const std::string& value)
    {
        return m_sim.Send(R"({"publish":"/ravenna/settings","doc":{"path":")" + path + R"(","value":)" + value +
                          "}}") &&
               m_sim.Expect(R"({"ok")").has_value();
    }

    FrontPanel m_Panel;
    PeerProcess m_sim;
    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc> m_ptrLink;
    QWidget m_Window;
    Navigator::CRotaryButtonWidget* m_pOverlay = nullptr;
    std::shared_ptr<oem_ui_process::CQuarna_ActuatorEngine> m_ptrActuators;
    std::shared_ptr<oem_ui_process::music_engine::CQuarnaMusic_Engine> m_ptrEngine;
    std::chrono::steady_clock::time_point m_Now{};

private:
    bool Fail(const char* pszWhat)
    {
        ADD_FAILURE() << pszWhat << "\n" << m_sim.Transcript();
        return false;
    }
};

} // namespace quarna_test
