#pragma once

// The simulator's local mode: it plays the device engine process that the
// application's local link attaches to. It creates channel 15 as host,
// answers the application's messages 100-109 from its device tree on the
// channel's worker thread, and sends the engine's messages 1-14 (and the
// stop message) from a thread of its own when the driver asks. It never
// sends from inside its answering handler: the application may itself be
// blocked in a send and could not serve ours.
//
// Every message received is written as one JSON line to the capture output:
//   {"received": id, "name": text, ...the payload's fields...}
// Documents of 101 and 104 are answered through the file that the payload
// names; those of 102 and 107 are read from it (102 is applied to the tree).
// The engine's own documents travel through its own exchange file,
// "oem_qven_device_engine.json", in the same private folder as the
// application's.

#include "LocalMusicScenario.h"
#include "SimDeviceTree.h"
#include "SimScreenServices.h"
#include "SimOutput.h"

#include "devicelink/local/CVXAL_FullDuplexController.h"
#include "devicelink/local/oem_qven_exchange_file.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class LocalEngineHost {
public:
    static constexpr const char* kFileName = "oem_qven_device_engine.json";

    // Driver lines are answered on `console`; received messages go to
    // `capture` (which may be the same output).
    LocalEngineHost(SimDeviceTree& tree, SimOutput& console, SimOutput& capture);
    ~LocalEngineHost();
    LocalEngineHost(const LocalEngineHost&) = delete;
    LocalEngineHost& operator=(const LocalEngineHost&) = delete;

    // Plays the music scenario (see LocalMusicScenario) with this factory
    // engine file; before Start.
    void EnableMusic(const std::string& factoryFile);
    // Reports every change carried out on the device tree back on
    // "/ravenna/settings" at its path, as the device does; before Start.
    void EnableEcho() { m_bEcho = true; }
    // Hands on what the engine publishes (107), one change at a time (a
    // document that is no list of changes whole), as the device's own
    // services take it from the engine; before Start. Called on the
    // channel's worker thread.
    using PublicationSink = std::function<void(const std::string& channel, const JsonValue& document)>;
    void SetPublicationSink(PublicationSink sink) { m_PublicationSink = std::move(sink); }
    // The device's commands "restart" and "reboot" end the device's engine
    // process: once such a command has been answered, a byte is written to
    // `wakeFd` and RestartCommand names it; before Start.
    void EndOnRestart(int wakeFd) { m_nRestartWakeFd = wakeFd; }
    std::string RestartCommand() const;

    bool Start(std::string& error);
    // Ends a held answer, finishes the send in progress, closes the channel
    // (removing its objects) and removes the engine's exchange file.
    void Stop();

    // One driver line. Answers with the reply line, or with the empty text
    // for a send, whose reply the sending thread writes when it is done.
    std::string Command(const std::string& text);

    // Sends the engine a device command, as {"send": "command"} does, after
    // everything queued so far; its report is captured as the scenario's
    // sends are.
    void SendEngineCommand(const std::string& command);
    // A device write that a remote client made, handed to the engine as the
    // device does: the engine's configure, after everything queued so far.
    void SendEngineConfigure(const JsonValue& change);
    // A remote client's write on a device path, offered to the music
    // scenario as a set_config would be: true when the scenario carries it
    // out itself (a snapshot action, connections, paths); what it publishes
    // back on "/ravenna/settings" then goes to `published` as well as to the
    // engine. False leaves the change to the caller.
    bool TakeDeviceChange(const JsonValue& change, std::vector<SharedJsonDocument>& published);
    // A remote client's device command ("save", "load_from_factory"),
    // carried out as the application's command is.
    void TakeDeviceCommand(const std::string& command);
    // Hands a change of the device tree to the engine, as the device
    // reports it.
    void PublishToEngine(const JsonValue& change);
    // Until every send queued so far, the scenario's follow-ups too, has
    // been made; false when that takes longer than `timeout`.
    bool AwaitSends(std::chrono::milliseconds timeout);
    // The sends the engine has answered so far: what a wait for the queue
    // looks at to tell a slow engine from one that takes nothing.
    unsigned long SendsAnswered() const;

    // The queue of sends is bounded: a remote client's write or command is
    // taken only while HasRoom, and its acknowledgement waits until then.
    // Sends of our own (the scenario's follow-ups, at most a few for each
    // write taken) are always queued.
    static constexpr std::size_t kMaxQueuedSends = 256;
    static constexpr std::size_t kMaxQueuedBytes = 32 * 1024 * 1024;
    bool HasRoom() const;
    // Called on the sending thread each time a send has left the queue
    // while there is room; before Start.
    void SetRoomListener(std::function<void()> listener) { m_RoomListener = std::move(listener); }
    // With the music scenario: whether the device's whole tree is on its way
    // to the engine (sent once its first load is done).
    bool DeviceTreeQueued() const { return m_ptrMusic && m_ptrMusic->TreePublished(); }

private:
    struct Fault {
        std::string kind;
        uint32_t type = 0; // only messages of this id; 0: any
        int count = 1;     // negative: every message
        int delay = 0;     // milliseconds, for "slow"
    };

    static int32_t Serve(void* pUserData, uint32_t msgId, const uint8_t* pPayload, uint32_t size, uint8_t* pReply,
                         uint32_t* pReplySize);
    int32_t Handle(uint32_t msgId, const uint8_t* pPayload, uint32_t size);
    // The first fault for this message: with bDelay one that delays the
    // answer, otherwise one that spoils the answer file.
    bool TakeFault(uint32_t msgId, bool bDelay, Fault& fault);
    void Hold(const Fault& fault);
    // Carries out the change document of a 102 record and notes the
    // outcome in the record; with the echo, queues the reports.
    void ApplyChange(JsonValue& record, MemoryPoolAllocator& allocator, std::vector<SharedJsonDocument>& followUps);
    bool WriteAnswer(uint32_t msgId, const std::string& path, uint32_t jsonId, const JsonValue& answer, JsonValue& record,
                     MemoryPoolAllocator& allocator);

    // Hands commands to the sending thread; with bAuto their reports are
    // captured as {"auto": "send", ...} instead of answering the driver.
    void Enqueue(const std::vector<SharedJsonDocument>& commands, bool bAuto);
    // A remote client's set_config document or command offered to the
    // music scenario as the application's would be; its follow-ups are
    // enqueued (and left in `followUps`) and a record {"remote": name, ...}
    // is captured. Whether the scenario carried it out itself.
    bool OfferToScenario(uint32_t msgId, const JsonValue& document, const std::string& command,
                         std::vector<SharedJsonDocument>& followUps);
    // {key: word, "doc": a copy of doc}, enqueued as the scenario's sends are.
    void EnqueueDocument(const char* key, const char* word, const JsonValue& doc);
    void SendLoop();
    // What came of one send: the channel's result and the application's
    // (both 0 when the send never reached the channel).
    struct SendOutcome {
        int rc = 0;
        int32_t result = 0;
    };
    // The report line of one send.
    std::string Send(const JsonValue& command, SendOutcome& outcome);
    // Whether sends wait in the queue: their records may be held back.
    bool MoreToSend();
    // Under m_lock.
    bool HasRoomLocked() const;
    // {"meters": count, "rate": per second (0: one after the other),
    // "status": true for a status document after each}; its report line.
    std::string SendMeters(const JsonValue& command);

    SimDeviceTree& m_tree;
    SimOutput& m_console;
    SimOutput& m_capture;
    oem_ui_process::oem_qven_exchange_file m_File;
    CVXAL_FullDuplexController* m_pController = nullptr;
    // Only the sending thread uses them after Start.
    uint32_t m_nJsonId = 0;
    uint64_t m_nMeterSequence = 0;
    std::unique_ptr<LocalMusicScenario> m_ptrMusic;
    SimScreenServices m_Services;
    bool m_bEcho = false;
    PublicationSink m_PublicationSink;
    std::function<void()> m_RoomListener;
    int m_nRestartWakeFd = -1;

    // Guards everything below.
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bStopping = false;
    // A send taken from the queue and not yet made.
    bool m_bSending = false;
    unsigned m_nReleases = 0;
    std::deque<Fault> m_faults;
    std::deque<SharedJsonDocument> m_sends;
    // What the queued documents' pools hold.
    std::size_t m_nQueuedBytes = 0;
    unsigned long m_nAnswered = 0;
    std::thread m_sender;
    std::string m_strRestart;
};

// The exit code of a simulator that a "restart" or "reboot" has ended.
constexpr int kRestartExitCode = 3;

// Runs local mode until the end of standard input or until `stopFd` becomes
// readable: {"ready": "local"} is written once the channel exists. Answers
// the process's exit code.
// With a factory file, plays the music scenario; with bEcho, reports the
// changes back. With a `restartWakeFd` (the write end of `stopFd`'s pipe),
// a "restart" or "reboot" ends it as well: {"ended": COMMAND} is written and
// kRestartExitCode answered.
int RunLocalEngineHost(SimDeviceTree& tree, SimOutput& console, SimOutput& capture, int stopFd,
                       const std::string& musicFactoryFile = std::string(), bool bEcho = false,
                       int restartWakeFd = -1);
