#pragma once

// The simulated device running the music mission, behind its cometd
// service: the device engine process (LocalEngineHost with the music
// scenario and the echo) on the service's own device tree, and the music
// engine as the device runs it, the headless engine host quarna-engine
// (started as a child process) on that process's local channel. What the
// engine publishes is placed in the tree and delivered to the service's
// subscribers, as the device's cometd service does, so a remote program
// finds the engine's state in its "update" and follows its changes.
//
// The engine stores its state in the user's documents folder (HOME), as in
// local mode: a first start loads the factory state, later starts what was
// saved.
//
// Once the engine has taken the device's tree, the device asks it for its
// whole state (the engine's command "update") before the service is
// announced: what the engine derives from the device's tree (the peered
// strips' channels and names, for one) it does not publish of its own
// accord, and a client would otherwise never see it.

#include "LocalEngineHost.h"
#include "SimCometdService.h"
#include "SimDeviceTree.h"
#include "SimOutput.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

class SimMusicDevice {
public:
    SimMusicDevice(SimDeviceTree& tree, SimCometdService& service, SimOutput& console, SimOutput& capture);
    ~SimMusicDevice();
    SimMusicDevice(const SimMusicDevice&) = delete;
    SimMusicDevice& operator=(const SimMusicDevice&) = delete;

    // Creates the local channel, starts `engineProgram` on it and waits
    // until the engine has published its loaded state, taken the device's
    // tree and published its whole state again; false with `error` set when
    // any of it fails or takes longer than `deadline` (what was started is
    // stopped again).
    bool Start(const std::string& engineProgram, const std::string& factoryFile, std::chrono::milliseconds deadline,
               std::string& error);
    // Ends the engine, then the channel.
    void Stop();

    // A driver line of the device engine process (LocalEngineHost.cpp), such
    // as {"meters": ...}; its answer line, or the empty text when the
    // sending thread writes it.
    std::string Command(const std::string& text) { return m_Host.Command(text); }

private:
    bool EngineStateLoaded() const;
    // Until `done`; false with `error` set (naming `what` the engine did not
    // publish) and everything stopped when the engine ends first or `until`
    // passes.
    bool AwaitEngine(const std::function<bool()>& done, std::chrono::steady_clock::time_point until, const char* what,
                     std::string& error);
    void EndEngine();

    SimDeviceTree& m_tree;
    LocalEngineHost m_Host;
    pid_t m_engine = -1;
    // Whole engine trees the engine has published so far (raised on the
    // channel's worker thread).
    std::atomic<unsigned> m_nWholeStates{0};
};
