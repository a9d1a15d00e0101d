#pragma once

// The simulated device's control service: cometd (Bayeux) over HTTP/RTSP on
// 127.0.0.1. Serves handshakes, subscriptions, long-poll connects held until
// something is queued or the hold time passes, disconnects, the "update"
// command (the whole state in the same reply), settings (applied to the tree
// and queued for the subscribers' next poll), other commands and queries.
// Every message received is written as one JSON line to the capture output.
// Faults set from outside change the next replies.

#include "SimDeviceTree.h"
#include "SimOutput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct SimFault {
    std::string kind;    // see SimCometdService.cpp for the list
    std::string channel; // only requests whose message is on this channel; empty: any
    int count = 1;       // how many requests it applies to; negative: all
    int interval = 0;    // advice interval in milliseconds
    int delay = 0;       // milliseconds before a late reply
    std::string error;   // the "error" text of a refusal
};

class SimCometdService {
public:
    static constexpr int kMaxHoldMs = 15000;
    // Deliveries kept for a client that does not poll (a command client is
    // subscribed but never polls); the oldest go first.
    static constexpr std::size_t kMaxQueued = 1000;

    SimCometdService(SimDeviceTree& tree, SimOutput& capture);
    ~SimCometdService();
    SimCometdService(const SimCometdService&) = delete;
    SimCometdService& operator=(const SimCometdService&) = delete;

    // Listens on 127.0.0.1:port (0: a free port, see Port()).
    bool Start(std::uint16_t port, std::string& error);
    std::uint16_t Port() const { return m_port; }
    // Ends every connection (a held poll or late reply included) and joins
    // the threads.
    void Stop();

    void SetHold(int milliseconds);
    // Queues {"channel", "data"} for every client subscribed to the channel;
    // a change on "/ravenna/settings" is applied to the tree first.
    void Push(const std::string& channel, const JsonValue& data);
    // Applies the fault kind or returns false for an unknown one.
    bool AddFault(const SimFault& fault);

private:
    struct Client {
        std::set<std::string> subscriptions;
        std::deque<SharedJsonDocument> queue;
    };

    void AcceptLoop();
    void Serve(int fd, unsigned number);
    bool TakeFault(const std::string& channel, SimFault& fault);
    void Handle(const JsonValue& message, JsonDocument& reply, const SimFault& fault);
    void HandleConnect(const JsonValue& message, const std::string& clientId, JsonDocument& reply);
    void Deliver(const std::string& channel, const JsonValue& data);
    bool WaitFor(int milliseconds);
    void ForgetConnection(int fd);

    SimDeviceTree& m_tree;
    SimOutput& m_capture;
    std::uint16_t m_port = 0;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;

    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_holdMs = 10000;
    unsigned m_nextClient = 1;
    std::map<std::string, Client> m_clients;
    std::deque<SimFault> m_faults;
    std::set<int> m_connections;
    std::vector<std::thread> m_threads;
};
