#pragma once

// The device simulator (local mode, music scenario) and the headless
// engine host on it, for the routing page's tests and benchmarks: the
// engine's whole configuration as a screen reads it, and the change
// documents that the engine publishes in answer to what the device sends
// it. Free of GoogleTest, so that the benchmarks can use it.
//
// Ordering tells when the engine is done: the engine handles the device's
// messages one after the other, so once the publication of a probe that
// was sent last has come, everything sent before it has had its effect.

#include "EngineHostProcess.h"
#include "LocalSimulatorProcess.h"

#include "json/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

class RoutingEngineSession {
public:
    // Starts both in `folder` (created when missing), waits until the
    // engine has loaded its factory state and hands it the device's tree,
    // whose peer output groups give the engine's peered outputs their
    // channels. False, with the reason in Error(), when anything fails.
    bool Start(const std::string& folder);
    // Ends the host and the simulator; the exit codes are 0 when both
    // ended cleanly.
    bool Stop();

    // The whole configuration as a screen reads it: {"path": "$", "value":
    // {"_oem_ui_process_engine": the engine's tree}}. Empty on failure.
    SharedJsonDocument ReadConfiguration();

    // The device asks the engine to set `valueJson` at `path`; answers the
    // change documents the engine published for it.
    std::vector<SharedJsonDocument> Configure(const std::string& path, const std::string& valueJson);
    // The device reports the peering state code of one peer module; answers
    // the change documents the engine published for it.
    std::vector<SharedJsonDocument> ReportPeeringState(int iModuleId, int iCode);

    const std::string& Error() const { return m_strError; }
    const std::string& Transcript() const { return m_Simulator.Transcript(); }

private:
    bool Fail(const std::string& what);
    // Sends a driver line and waits for its answer.
    bool Drive(const std::string& line);
    // The publications on "/ravenna/settings" that came after the last
    // probe, each change as a document of its own.
    std::vector<SharedJsonDocument> PublishedUntilProbe();

    LocalSimulatorProcess m_Simulator;
    std::unique_ptr<EngineHostProcess> m_ptrHost;
    std::string m_strFolder;
    std::string m_strError;
    int m_nProbe = 0;
};

} // namespace quarna_test
