#pragma once

// The music engine's test bench: the engine on the recording device link,
// with the front panel's triggers, a stand-in rotary overlay, recording
// settings hardware, the actuator engine and a recording OSC port factory.

#include "CRecordingDeviceLink.h"
#include "CRecordingOSCPortFactory.h"
#include "CTestRotaryOverlay.h"
#include "CTestSettingsHardware.h"
#include "TriggerTestSupport.h"

#include "actuators/CQuarna_ActuatorEngine.h"
#include "engine/CQuarnaMusic_Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

constexpr const char* kRoot = "$._oem_ui_process_engine";

// A parsed document (a test failure when the text does not parse).
SharedJsonDocument ParseJson(const std::string& text);

// The compact text of the value at an absolute path of the tree, or "" when
// the path names nothing.
std::string TextAt(const JsonValue& tree, const std::string& strAbsolutePath);

// The names of an object's members, in order.
std::vector<std::string> MemberNames(const JsonValue& object);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // A new engine; with bOverlay false it has no rotary overlay.
    std::shared_ptr<oem_ui_process::music_engine::CQuarnaMusic_Engine> MakeEngine(bool bOverlay = true);
    // MakeEngine and Init, which must succeed; the link's records start
    // empty afterwards.
    void StartEngine();

    // SetValue at root + "." + rel (or at rel itself when it begins with "$").
    void Change(const std::string& rel, const std::string& json, bool bSend = true);

    // The changes of every publication on "/ravenna/settings" since the last
    // call, as compact texts, one per change; the records are forgotten.
    std::vector<std::string> TakePublished();
    // The compact texts of the documents sent with Set since the last call.
    std::vector<std::string> TakeSets();

    // The engine tree (the value at the root) as a document.
    SharedJsonDocument Tree(bool bStorage = false);
    // The compact text at root + "." + rel in the live tree.
    std::string At(const std::string& rel);

    FrontPanel m_Panel;
    std::shared_ptr<CRecordingDeviceLink> m_ptrLink;
    std::shared_ptr<CTestSettingsHardware> m_ptrHardware;
    CTestRotaryOverlay m_Overlay;
    std::shared_ptr<oem_ui_process::CQuarna_ActuatorEngine> m_ptrActuators;
    std::shared_ptr<CRecordingOSCPortFactory> m_ptrPorts;
    // Declared last: it goes before everything it was given.
    std::shared_ptr<oem_ui_process::music_engine::CQuarnaMusic_Engine> m_ptrEngine;
};

} // namespace quarna_test
