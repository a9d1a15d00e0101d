// The engine's local start-up: the parts in the order the device engine
// process relies on (the engine's first documents before Ready), the front
// panel's triggers, the stop at the first part that cannot be made, and the
// way down.

#include "CRecordingDeviceLink.h"
#include "CTestRotaryOverlay.h"
#include "TriggerTestSupport.h"

#include "actuators/CQuarna_Trigger.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "engine/CQuarnaMusic_EngineStartup.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using oem_ui_process::music_engine::CQuarnaMusic_EngineStartup;
using oem_ui_process::music_engine::IRotaryOverlay;
using quarna_test::CRecordingDeviceLink;

// Records Set paths and Ready in the order they come.
class OrderedLink : public CRecordingDeviceLink {
public:
    explicit OrderedLink(bool bStarts) : m_bStarts(bStarts) {}
    bool Start() override { return CRecordingDeviceLink::Start() && m_bStarts; }
    void Set(const SharedConstJsonDocument& ptrjsChange) override
    {
        m_Events.push_back(JsonReadStdString(JsonFindMember(*ptrjsChange, "path")));
        CRecordingDeviceLink::Set(ptrjsChange);
    }
    void Ready() override
    {
        m_Events.push_back("ready");
        CRecordingDeviceLink::Ready();
    }

    std::vector<std::string> m_Events;

private:
    const bool m_bStarts;
};

struct Failure {
    const char* name;
    bool bLinkStarts;
    bool bLedObject;
    bool bOverlay;
    // What was reached: the LED hook, the triggers, the overlay hook, Ready.
    bool bLedAsked;
    bool bTriggers;
    bool bOverlayAsked;
};

class Startup : public CQuarnaMusic_EngineStartup {
public:
    explicit Startup(const Failure& setup) : m_Setup(setup) {}
    ~Startup() override { Stop(); }

    std::shared_ptr<OrderedLink> m_ptrLink;
    quarna_test::CTestRotaryOverlay m_Overlay;
    bool m_bLedAsked = false;
    bool m_bOverlayAsked = false;
    int m_nOverlayInits = 0;

protected:
    std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> CreateDeviceLink() override
    {
        m_ptrLink = std::make_shared<OrderedLink>(m_Setup.bLinkStarts);
        return m_ptrLink;
    }
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>& ptrTriggerHardware,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>&) override
    {
        m_bLedAsked = true;
        ptrTriggerHardware = std::make_shared<CQuarna_hardware>();
        return m_Setup.bLedObject;
    }
    IRotaryOverlay* CreateRotaryOverlay() override
    {
        m_bOverlayAsked = true;
        return m_Setup.bOverlay ? &m_Overlay : nullptr;
    }
    void InitRotaryOverlay() override { ++m_nOverlayInits; }

private:
    const Failure m_Setup;
};

class EngineStartup : public ::testing::Test {
protected:
    void SetUp() override { quarna_test::InstallDefs(new quarna_test::CTestDefs(quarna_test::kNeverLongPress)); }
};

const Failure kAllWell = {"AllWell", true, true, true, true, true, true};

TEST_F(EngineStartup, TheEngineSpeaksBeforeReadyAndTheMapHoldsKeysAndGpio)
{
    Startup startup(kAllWell);
    ASSERT_TRUE(startup.Start());
    ASSERT_TRUE(startup.GetEngine());

    // The engine process waits for Ready; the engine's IO groups and reverb
    // module must be with it by then.
    const std::vector<std::string>& events = startup.m_ptrLink->m_Events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "ready");
    EXPECT_EQ(std::count(events.begin(), events.end(), "$.actions.set_engine_ios_info"), 1);
    EXPECT_EQ(startup.m_nOverlayInits, 1);

    std::vector<int> ids;
    for (auto it = startup.GetTriggers().begin(); it != startup.GetTriggers().end(); ++it)
        ids.push_back(it.key());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, CQuarnaMusic_EngineStartup::kGPIOTriggerId}));
    EXPECT_EQ(startup.GetTriggers().value(CQuarnaMusic_EngineStartup::kGPIOTriggerId)->type(), 2);
    ASSERT_TRUE(startup.GetHomeTrigger());
    EXPECT_EQ(startup.GetHomeTrigger()->GetId(), 0);

    // The pulse reaches the map's triggers, never the home key.
    const bool bHomeBlink = startup.GetHomeTrigger()->GetBlinkState();
    startup.slotPulseTimer();
    startup.slotPulseTimer();
    startup.slotPulseTimer();
    EXPECT_TRUE(startup.GetBlinkState());
    for (CQuarna_Trigger* pTrigger : startup.GetTriggers())
        EXPECT_TRUE(pTrigger->GetBlinkState()) << pTrigger->GetId();
    startup.slotPulseTimer();
    EXPECT_EQ(startup.GetHomeTrigger()->GetBlinkState(), bHomeBlink);
    for (CQuarna_Trigger* pTrigger : startup.GetTriggers())
        EXPECT_FALSE(pTrigger->GetBlinkState()) << pTrigger->GetId();

    startup.Stop();
    EXPECT_FALSE(startup.GetEngine());
    EXPECT_TRUE(startup.GetTriggers().isEmpty());
    EXPECT_FALSE(startup.GetHomeTrigger());
    EXPECT_EQ(startup.m_ptrLink->StopCount(), 1);
}

const Failure kFailures[] = {
    {"NoLink", false, true, true, false, false, false},
    {"NoLedObject", true, false, true, true, false, false},
    {"NoOverlay", true, true, false, true, true, true},
};

class EngineStartupFailure : public EngineStartup, public ::testing::WithParamInterface<Failure> {
};

TEST_P(EngineStartupFailure, StopsAtThePartThatCannotBeMade)
{
    const Failure& f = GetParam();
    Startup startup(f);
    EXPECT_FALSE(startup.Start());
    EXPECT_EQ(startup.m_bLedAsked, f.bLedAsked);
    EXPECT_EQ(!startup.GetTriggers().isEmpty(), f.bTriggers);
    EXPECT_EQ(startup.m_bOverlayAsked, f.bOverlayAsked);
    EXPECT_FALSE(startup.GetEngine());
    EXPECT_EQ(startup.m_ptrLink->ReadyCount(), 0);
    EXPECT_TRUE(startup.m_ptrLink->Sets().empty());
}

INSTANTIATE_TEST_SUITE_P(Parts, EngineStartupFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

} // namespace
