#pragma once

// The actuator model's test bench: the front panel (for the GPIO trigger),
// the recording device link with a small device tree, and helpers to read
// what the model sent, published and traced.

#include "CRecordingDeviceLink.h"
#include "TriggerTestSupport.h"

#include "json/MemoryPoolAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarna_test {

// The device tree that the recording link answers GetConfig with: the talk
// microphone's channel (module 158) with "cut" false and "micGain" 3, a
// "selected" strip object {"id": 12}, and an engine branch.
extern const char* const kActuatorDeviceTree;

// A document parsed from JSON text (a test failure when it does not parse).
SharedJsonDocument Json(std::string_view text);

// The compact texts of the change documents recorded by the link since the
// last call, which forgets them.
std::vector<std::string> TakeSets(CRecordingDeviceLink& link);

// Delivers the queued calls posted so far (set notifications reach the
// triggers queued).
void DeliverQueued();

class ActuatorTest : public ::testing::Test {
protected:
    ActuatorTest();
    void SetUp() override;

    // Emits a set notification on the link, as the device would, and
    // delivers it.
    void Notify(std::string_view document);
    std::vector<std::string> Sent() { return TakeSets(*m_ptrLink); }

    FrontPanel m_Panel;
    std::shared_ptr<CRecordingDeviceLink> m_ptrLink;
};

} // namespace quarna_test
