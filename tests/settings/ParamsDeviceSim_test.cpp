// A value read-out of a settings page end to end: touched, it hands its
// value to the rotary encoder through the music engine; a wheel step
// through the real overlay reaches the device simulator (local mode) as a
// write, and the device's echo updates the read-out. The overlay's move
// window runs on the test's clock, so no test waits for it.

#include "RotaryDeviceSimRig.h"

#include "settings/CParamValue.h"
#include "settings/CRow_Params.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Navigator::CRotaryButtonWidget;
using Navigator::SettingsRows::CParamValue;
using Navigator::SettingsRows::CRow_Params;

// The output of front-panel control 1 in the simulator's tree.
const std::string kOutputs = "$._modules[?(@.id==150)][0].custom.outs";

class ParamsDeviceSim : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Rig.Start("qpar"));
        qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
        m_pOverlay = m_Rig.m_pOverlay;

        m_pPage = Navigator::SettingsRows::CreateSettingsRowsPage(m_Rig.m_ptrLink, {}, &m_Rig.m_Window);
        m_pPage->setGeometry(0, 0, 800, 480);
        auto* pRow = static_cast<CRow_Params*>(
            m_pPage->addRowParams(QStringLiteral("Output"), QImage(), false, QImage()));
        ASSERT_TRUE(pRow->addParamValue(QString::fromStdString(kOutputs), QStringLiteral("attenuation"),
                                        QStringLiteral("Attenuation"), -960, 0, 5, 0, -960, 10,
                                        QStringLiteral("%-2.1f dB"), QString(), false, false));
        m_pValue = dynamic_cast<CParamValue*>(pRow->GetParams().back());
        ASSERT_NE(m_pValue, nullptr);
        m_Rig.m_Window.show();
        // The overlay stays above the page, as in the program.
        m_pOverlay->raise();
        ASSERT_TRUE(m_pPage->Init());
    }

    void TearDown() override
    {
        // The page hands the encoder back through the engine as it goes.
        delete m_pPage;
        m_Rig.Stop();
    }

    bool Publish(int attenuation)
    {
        return m_Rig.Publish(kOutputs, R"({"attenuation":)" + std::to_string(attenuation) + "}");
    }

    std::string NextWrite() { return m_Rig.NextWrite(kOutputs); }

    static void Touch(QWidget* pWidget)
    {
        const QPoint centre = pWidget->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &release);
    }

    quarna_test::RotaryDeviceSimRig m_Rig;
    CRotaryButtonWidget* m_pOverlay = nullptr;
    Navigator::SettingsRows::CSettingsRowsWidget_Impl* m_pPage = nullptr;
    CParamValue* m_pValue = nullptr;
};

TEST_F(ParamsDeviceSim, ReadOutDrivenByTheWheelShowsTheDevicesEcho)
{
    // The simulator's tree holds the output at 0 dB.
    EXPECT_EQ(m_pValue->Text(), QStringLiteral("0.0 dB"));
    ASSERT_FALSE(m_pValue->IsControlled());

    Touch(m_pValue);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pOverlay->GetState().m_mode == 2; }, 10000));
    EXPECT_TRUE(m_pOverlay->isVisible()) << "the overlay shows the value";
    // The engine publishes the encoder's new configuration: the frame.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pValue->IsControlled(); }, 10000));

    m_pOverlay->RotaryStep(-3);
    EXPECT_EQ(NextWrite(), R"({"path":")" + kOutputs + R"(","value":{"attenuation":-15}})") << m_Rig.m_sim.Transcript();

    // The device's echo after the move window shows on the page.
    m_Rig.m_Now += std::chrono::milliseconds(CRotaryButtonWidget::kMoveWindowMs);
    ASSERT_TRUE(Publish(-15)) << m_Rig.m_sim.Transcript();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pValue->GetCurrent() == -15; }, 10000));
    EXPECT_EQ(m_pValue->Text(), QStringLiteral("-1.5 dB"));

    // A value set elsewhere shows too, and the next step goes on from it.
    ASSERT_TRUE(Publish(-400)) << m_Rig.m_sim.Transcript();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pValue->GetCurrent() == -400; }, 10000));
    EXPECT_EQ(m_pValue->Text(), QStringLiteral("-40.0 dB"));
    m_pOverlay->RotaryStep(1);
    EXPECT_EQ(NextWrite(), R"({"path":")" + kOutputs + R"(","value":{"attenuation":-395}})") << m_Rig.m_sim.Transcript();
}

} // namespace
