// The rotary overlay end to end: the music engine binds the encoder to a
// front-panel control's output, a wheel step through the real overlay
// reaches the device simulator (local mode) as a write, and of the device's
// echoes the one inside the move window is ignored and the one after it
// taken. The window's clock is the test's, so no test waits for it.

#include "RotaryDeviceSimRig.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Navigator::CRotaryButtonWidget;
using oem_ui_process::qt_oem_qven_device_ipc_interface;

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
        ASSERT_TRUE(m_Rig.Start("qrot"));
        m_pOverlay = m_Rig.m_pOverlay;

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

    void TearDown() override { m_Rig.Stop(); }

    // The device publishes the output's attenuation; answers once the
    // overlay has had it.
    bool Echo(int attenuation)
    {
        const int expected = m_nEchoes + 1;
        if (!m_Rig.Publish(kOutputs, R"({"attenuation":)" + std::to_string(attenuation) + "}"))
            return false;
        return QTest::qWaitFor([&] { return m_nEchoes >= expected; }, 10000);
    }

    std::string NextWrite() { return m_Rig.NextWrite(kOutputs); }

    double Current() const
    {
        const Navigator::CRotaryState state = m_pOverlay->GetState();
        const Navigator::CControlSet* pSet = state.SetInUse();
        return pSet && !pSet->m_values.empty() ? pSet->m_values[0].m_current : -1;
    }

    quarna_test::RotaryDeviceSimRig m_Rig;
    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc>& m_ptrLink = m_Rig.m_ptrLink;
    std::shared_ptr<oem_ui_process::music_engine::CQuarnaMusic_Engine>& m_ptrEngine = m_Rig.m_ptrEngine;
    CRotaryButtonWidget* m_pOverlay = nullptr;
    QObject m_Marker;
    int m_nEchoes = 0;
    std::chrono::steady_clock::time_point& m_Now = m_Rig.m_Now;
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
    EXPECT_EQ(NextWrite(), R"({"path":")" + kOutputs + R"(","value":{"attenuation":-5}})")
        << m_Rig.m_sim.Transcript();

    m_Now += std::chrono::milliseconds(CRotaryButtonWidget::kMoveWindowMs - 1);
    ASSERT_TRUE(Echo(-300)) << m_Rig.m_sim.Transcript();
    EXPECT_EQ(Current(), -5);

    m_Now += std::chrono::milliseconds(1);
    ASSERT_TRUE(Echo(-400)) << m_Rig.m_sim.Transcript();
    EXPECT_EQ(Current(), -400);

    // The next step goes on from the device's value.
    m_pOverlay->RotaryStep(-1);
    EXPECT_EQ(NextWrite(), R"({"path":")" + kOutputs + R"(","value":{"attenuation":-405}})")
        << m_Rig.m_sim.Transcript();
}

} // namespace
