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
// A client's writes go where the device takes them: those below the engine
// root to the engine (its configure, as the local program's own writes
// reach it), the snapshot, connection and path actions to the engine
// process's scenario, and the rest are carried out on the device tree and
// echoed, the engine told of them too. The commands "save" and
// "load_from_factory" are the engine process's, as locally.
//
// "restart" and "reboot" restart the device as a device does, on a thread
// of its own: the service goes down (its clients lose their connections)
// and its announcement is withdrawn, everything the device acknowledged
// before reaches the engine in order (the device takes a write only while
// its queue to the engine has room, so a client's acknowledgement waits
// until then), the engine (SIGKILL when SIGTERM has not ended it within a
// few seconds) and its process end, the device tree is as it was at the
// first start again (the device keeps none of its own settings), and the
// engine starts on the same storage; once it has published its state the
// service listens on the same port again and the device is announced
// again. {"restarting": COMMAND} and then {"restarted": COMMAND} (or
// {"error": ...} when the engine did not come up, the device then staying
// down) go to the console. Restarts asked for while one waits to begin are
// that one restart; one asked for once it has begun (the device still
// serving, or serving again) is carried out after it.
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
#include "SimAnnouncement.h"
#include "SimCometdService.h"
#include "SimDeviceTree.h"
#include "SimOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

class SimMusicDevice {
public:
    // Routes the service's client writes and commands here: before the
    // service starts. With `pAnnouncement`, the device is withdrawn and
    // announced again around its restarts (the first announcement is the
    // caller's).
    SimMusicDevice(SimDeviceTree& tree, SimCometdService& service, SimOutput& console, SimOutput& capture,
                   SimAnnouncement* pAnnouncement = nullptr);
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
    // Ends a restart under way, the engine, then the channel.
    void Stop();

    // A driver line of the device engine process (LocalEngineHost.cpp), such
    // as {"meters": ...}; its answer line, or the empty text when the
    // sending thread writes it.
    std::string Command(const std::string& text);

    // Test hook: runs on the restart thread after each restart has written
    // its last line, before the thread looks for the next restart; a test
    // holds the thread there as a busy machine would. Set before Start.
    void SetAfterRestartHook(std::function<void()> hook);

private:
    std::shared_ptr<LocalEngineHost> Host() const;
    // The engine process and the engine, as Start describes.
    bool StartEngine(std::chrono::steady_clock::time_point until, std::string& error);
    void StopEngine();
    void OnCommand(const std::string& command);
    void RestartLoop();
    void Restart(const std::string& command);
    // Until the engine has been sent everything queued for it, however long
    // that takes while it answers; gives up once it has answered nothing for
    // a while, or when the device stops.
    void DrainSends(LocalEngineHost& host);
    bool EngineStateLoaded() const;
    // Until `done`; false with `error` set (naming `what` the engine did not
    // publish) and everything stopped when the engine ends first, the
    // device is stopped or `until` passes.
    bool AwaitEngine(const std::function<bool()>& done, std::chrono::steady_clock::time_point until, const char* what,
                     std::string& error);
    void EndEngine();

    SimDeviceTree& m_tree;
    SimCometdService& m_service;
    SimOutput& m_console;
    SimOutput& m_capture;
    SimAnnouncement* const m_pAnnouncement;
    std::string m_strEngineProgram;
    std::string m_strFactoryFile;
    std::chrono::milliseconds m_startDeadline{0};
    // The device tree as the device starts, without an engine's state.
    std::string m_strFreshTree;
    // The engine process of the current start (replaced by a restart);
    // guarded by m_hostLock, used outside it through a copy.
    mutable std::mutex m_hostLock;
    std::shared_ptr<LocalEngineHost> m_ptrHost;
    pid_t m_engine = -1;
    // Whole engine trees the engine has published so far (raised on the
    // channel's worker thread).
    std::atomic<unsigned> m_nWholeStates{0};

    // The restarts asked for, carried out on the restart thread.
    std::mutex m_restartLock;
    std::condition_variable m_restartChanged;
    // The restart waiting to begin; empty while none waits (one may be
    // under way).
    std::string m_strRestart;
    std::function<void()> m_afterRestart;
    std::atomic<bool> m_bStopping{false};
    std::thread m_restarter;
};
