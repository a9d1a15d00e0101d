#pragma once

// The simulated device's control service: cometd (Bayeux) over HTTP/RTSP on
// 127.0.0.1. Serves handshakes, subscriptions, long-poll connects held until
// something is queued or the hold time passes, disconnects, the "update"
// command (the whole state in the same reply), settings (applied to the tree
// and queued for the subscribers' next poll), other commands and queries. A
// device that runs an engine takes over the writes and commands it handles
// itself (SetDeviceRoutes) and can be taken down and brought up again on
// the same port (GoDown, ComeUp).
// Every message received is written as one JSON line to the capture output.
// Faults set from outside change the next replies. All connections are served
// on one I/O thread, so a held poll waits as a timer, not as a thread. A
// client holds one poll at a time: a newer connect of the same client
// answers the one held before with 408 and ends its connection, and a poll
// whose peer has gone ends at once.

#include "SimDeviceTree.h"
#include "SimHttpConnection.h"
#include "SimOutput.h"
#include "SimScreenServices.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct SimFault {
    std::string kind;    // see SimCometdService.cpp for the list
    std::string channel; // only requests whose message is on this channel; empty: any
    int count = 1;       // how many requests it applies to; negative: all
    int skip = 0;        // matching requests let through before it applies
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
    // A client silent for longer than this (the "maxInterval" advised in
    // the replies to its handshake and polls) is forgotten with its queue;
    // its next message is answered "402::Unknown client" with the advice
    // to handshake again. Any message of the client counts, so a command
    // client that never polls stays known while it is used. A client whose
    // poll is held is never silent, and one whose held poll ended (closed,
    // or replaced by its next) counts as heard from at that end. A write
    // acknowledged before it waited for the device's room is carried out
    // even when its client is forgotten meanwhile.
    static constexpr int kMaxIntervalMs = 60000;
    // Bytes of all queues together: each event once, however many queues
    // share it, and each queue's entry for it. Beyond it the clients that
    // polled least recently are forgotten first (one whose poll is held
    // stays).
    static constexpr std::size_t kMaxQueuedBytes = 64 * 1024 * 1024;
    // Silence allowed inside a request, from its latest byte.
    static constexpr int kDefaultRequestTimeoutMs = 5000;
    // Silence allowed on a connection before its next request: a client
    // that waited out a held poll, or a failed poll and its back-off, comes
    // back well within it.
    static constexpr int kDefaultIdleTimeoutMs = 60000;
    static_assert(kDefaultIdleTimeoutMs >= 4 * kMaxHoldMs, "an idle connection is one whose client went away");
    // Time a reply may wait for its peer to take any of it: a peer that
    // reads, however slowly, gets all of it.
    static constexpr int kDefaultWriteTimeoutMs = 10000;
    // Connections open at once. Beyond it, a new connection takes the place
    // of one that waits on its peer alone: the one that has waited longest
    // for its next request, else the one whose reply the peer has left
    // longest untaken, else the poll held longest. A request the service
    // itself is busy with keeps its connection; when every connection has
    // one, the new connection is closed. A connection whose last reply is
    // still on its way to the peer is not waiting on its peer alone: it
    // gives way after the idle ones, and then leaves (it counts no more)
    // while the system delivers the rest; as many again may be leaving at
    // once, beyond which the one whose peer has taken nothing for longest
    // is closed.
    static constexpr std::size_t kMaxConnections = 512;
    // Bytes of replies waiting to be written, all connections together.
    // Beyond it the connection whose reply has waited longest is closed.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024 * 1024;
    // The system's send buffer of each connection: what a peer leaves
    // unread is held in the budget above, not by the system for each
    // connection (where it would grow to megabytes).
    static constexpr int kSendBufferBytes = 256 * 1024;
    // Bodies above this are read (parsed and captured) on a thread of their
    // own: a body of megabytes takes the I/O thread's time for every other
    // client otherwise.
    static constexpr std::size_t kInlineBodyBytes = 256 * 1024;

    SimCometdService(SimDeviceTree& tree, SimOutput& capture);
    ~SimCometdService();
    SimCometdService(const SimCometdService&) = delete;
    SimCometdService& operator=(const SimCometdService&) = delete;

    // Where a device that runs an engine takes a client's writes and
    // commands (before Start; all are called on the I/O thread and must not
    // block):
    //   engineChange: a change on a path below the engine root, which is then
    //     neither applied nor echoed: the engine publishes what comes of it;
    //   deviceChange: a change of the device's own; true when it was carried
    //     out there, its reports in `published` (delivered to every client),
    //     false to apply and echo it here;
    //   applied: each report of a change applied here, as it is echoed;
    //   command: every command but "update";
    //   hasRoom: whether the device takes another write or command now.
    //     While it does not, a request that carries one waits (its
    //     acknowledgement with it) until RoomMade, the requests after it too,
    //     and in the meantime the service serves everything else.
    struct DeviceRoutes {
        std::function<void(const JsonValue& change)> engineChange;
        std::function<bool(const JsonValue& change, std::vector<SharedJsonDocument>& published)> deviceChange;
        std::function<void(const JsonValue& report)> applied;
        std::function<void(const std::string& command)> command;
        std::function<bool()> hasRoom;
    };
    void SetDeviceRoutes(DeviceRoutes routes) { m_routes = std::move(routes); }
    // The device may have room again: the requests that wait for it go on
    // (from any thread).
    void RoomMade();

    // Listens on 127.0.0.1:port (0: a free port, see Port()).
    bool Start(std::uint16_t port, std::string& error);
    std::uint16_t Port() const { return m_port; }
    // Ends every connection (a held poll or late reply included) and the I/O
    // thread.
    void Stop();
    // The device goes down as it restarts: every connection ends, every
    // client is forgotten and no connection is accepted until ComeUp, which
    // listens on the same port again. Not from the I/O thread.
    void GoDown();
    bool ComeUp(std::string& error);

    void SetHold(int milliseconds);
    // The silence after which a client is forgotten (kMaxIntervalMs by
    // default, never more), and the bytes all queues may hold together
    // (kMaxQueuedBytes by default).
    void SetMaxInterval(std::chrono::milliseconds interval);
    void SetQueueBudget(std::size_t bytes);
    // What the clients' sessions hold now (from any thread).
    struct Sessions {
        std::size_t clients = 0;
        // Entries of all queues, and the bytes of queues and events.
        std::size_t deliveries = 0;
        std::size_t bytes = 0;
    };
    Sessions CurrentSessions();
    // For connections accepted from now on: how long a begun request may
    // go without a byte, and a connection without a request.
    void SetRequestTimeout(std::chrono::milliseconds timeout);
    void SetIdleTimeout(std::chrono::milliseconds timeout);
    // For connections accepted from now on: how long a reply may wait for
    // its peer to take any of it.
    void SetWriteTimeout(std::chrono::milliseconds timeout);
    // The bytes of replies waiting to be written (kMaxReplyBytes by
    // default).
    void SetReplyBudget(std::size_t bytes);
    // Connections open at once (kMaxConnections by default), for new
    // connections from now on.
    void SetConnectionLimit(std::size_t limit);
    // What the connections hold now (from any thread but the I/O thread).
    struct Load {
        std::size_t connections = 0;
        std::size_t heldPolls = 0;
        // Bytes of replies waiting to be written.
        long long replyBytes = 0;
        // Connections that gave way and deliver the rest of what they sent.
        std::size_t leaving = 0;
        // Of those, the ones that read and dropped a request sent since.
        std::size_t leavingDropped = 0;
        // Requests whose writes wait for the device's room.
        std::size_t roomWaiters = 0;
    };
    Load CurrentLoad();
    // Queues {"channel", "data"} for every client subscribed to the channel;
    // a change on "/ravenna/settings" is applied to the tree first.
    void Push(const std::string& channel, const JsonValue& data);
    // Applies the fault kind or returns false for an unknown one.
    bool AddFault(const SimFault& fault);
    // The answer to the query "devices"; false when it is not a list.
    bool SetDevices(const JsonValue& devices) { return m_Services.SetDevices(devices); }

private:
    // A delivery {"channel", "data"} as the queues hold it: made once for
    // all the clients it goes to, in a pool of its own size (a document's
    // default pool is 64 KiB, mostly untouched but still a few pages).
    struct QueuedEvent {
        explicit QueuedEvent(std::size_t capacity) : allocator(capacity), delivery(&allocator) {}
        MemoryPoolAllocator allocator;
        JsonDocument delivery;
        std::size_t bytes = 0;
    };
    using EventPointer = std::shared_ptr<const QueuedEvent>;
    using Clock = std::chrono::steady_clock;

    struct Client {
        std::set<std::string> subscriptions;
        std::deque<EventPointer> queue;
        // Its latest poll (its handshake before the first), and its latest
        // message of any kind.
        Clock::time_point polled;
        Clock::time_point heard;
    };
    using ClientMap = std::map<std::string, Client>;

    // One request on its way through: its messages are handled in order; a
    // connect with nothing to deliver waits (held) before the rest, and the
    // reply goes out once all are handled (or later, for a late reply).
    struct Exchange {
        SimHttpConnection::Pointer connection;
        // The connections' generation it came in (see m_nGeneration).
        unsigned generation = 0;
        std::string version;
        JsonDocument body;
        // Why the body was refused, as the client is told.
        std::string refusal;
        std::vector<const JsonValue*> messages;
        std::size_t next = 0;
        std::string channel;
        SimFault fault;
        JsonDocument reply;
        std::unique_ptr<boost::asio::steady_timer> timer;
        bool held = false;
        std::chrono::steady_clock::time_point heldSince;
        unsigned holds = 0;
        // A write of several changes goes on where the device had no room.
        std::size_t nextChange = 0;
        bool acknowledged = false;
        // Waiting for the device to have room (and in m_roomWaiters).
        bool waitsForRoom = false;
        bool inRoomQueue = false;
    };
    using ExchangePointer = std::shared_ptr<Exchange>;

    // All below run on the I/O thread.
    void Accept();
    // Room for one more connection: false when every connection is busy
    // with a request of the service's own.
    bool MakeRoomForConnection();
    // The held poll that has been held longest, or none.
    ExchangePointer LongestHeldPoll() const;
    // Closes the connections whose replies have waited longest until the
    // replies waiting fit the budget (the newest one stays, whatever its
    // size).
    void KeepReplyBudget();
    // Gives the connection's place up without losing what it has sent.
    void GiveWay(const SimHttpConnection::Pointer& connection);
    // A connection has closed: the poll it held ends unanswered.
    void DropHeldPoll(unsigned connection);
    // A connection has closed: its request that waits for the device's room
    // is not carried out.
    void DropRoomWaiter(unsigned connection);
    // Answers an earlier held poll of the same client: its client polls
    // again elsewhere.
    void Supersede(const ExchangePointer& exchange);
    void OnRequest(const SimHttpConnection::Pointer& connection, SimHttpRequest& request);
    // Parses the body into the exchange and captures its messages; false
    // (captured as malformed, the reason in the exchange's refusal) when it
    // is no JSON array or object, or holds text that is not UTF-8. On any
    // thread: it touches the exchange and the capture alone.
    bool Read(Exchange& exchange, const SimHttpRequest& request);
    // The rest of a request once it is read, on the I/O thread.
    void Proceed(const ExchangePointer& exchange, bool bRead);
    void OnMalformed(const SimHttpConnection::Pointer& connection, const SimHttpRequest& request,
                     const std::string& error, int status);
    void Continue(const ExchangePointer& exchange);
    void Resume(const ExchangePointer& exchange);
    void WakeHeldPolls();
    void Finish(const ExchangePointer& exchange);
    void Send(const ExchangePointer& exchange, const std::string& text);
    void ShutDown();
    // Closes the acceptor and every connection; the I/O thread's part of
    // ShutDown and GoDown.
    void CloseAll();
    bool Listen(std::uint16_t port, std::string& error);
    // Runs `work` on the I/O thread and waits for it.
    void OnIoThread(const std::function<void()>& work);

    // A write or command of a known client: what waits for the device's
    // room. HandleWrite carries it out as far as there is room; false when
    // it has to wait for more.
    bool IsWrite(const JsonValue& message);
    bool HandleWrite(const ExchangePointer& exchange, const JsonValue& message);
    bool HasRoom(const ExchangePointer& exchange);
    void WaitForRoom(const ExchangePointer& exchange);
    void ResumeRoomWaiters();
    void ApplyChange(const JsonValue& change);

    bool TakeFault(const std::string& channel, SimFault& fault);
    void Handle(const JsonValue& message, JsonDocument& reply, const SimFault& fault);
    // True for a connect of a known client with nothing queued for it.
    bool MustHold(const JsonValue& message);
    void HandleConnect(const JsonValue& message, const std::string& clientId, JsonDocument& reply);
    void Deliver(const std::string& channel, const JsonValue& data);
    // {"reconnect": "retry", "interval": 0, "maxInterval"} on an
    // acknowledgement of a handshake or a poll.
    void AddSessionAdvice(JsonValue& ack, MemoryPoolAllocator& allocator);

    // Sessions (the I/O thread's, m_lock held by the caller where named).
    // A client's message has come: a known client silent past the interval
    // is forgotten first, one that is not is heard from now.
    void Hear(const JsonValue& message);
    // Whether a poll of the client is held now, and the clients whose polls
    // are held: one pass over the held polls for a whole sweep (I/O thread).
    bool HoldsPoll(const std::string& clientId) const;
    std::set<std::string> ClientsHoldingPolls() const;
    // A held poll ended without an answer (its connection closed, or a
    // newer poll took its place): its client counts as heard from now.
    void HearPollEnd(const Exchange& exchange);
    // Forgets the client and what its queue holds (m_lock held).
    void Forget(ClientMap::iterator client);
    // One entry leaves a queue (m_lock held; before it is removed).
    void Unqueue(const EventPointer& event);
    // Forgets the clients silent past the interval, and arms the next look
    // (in place of one armed before).
    void Sweep();
    // Forgets the clients that polled least recently while the queues hold
    // more than their budget.
    void KeepQueueBudget();

    SimDeviceTree& m_tree;
    SimOutput& m_capture;
    SimScreenServices m_Services;
    DeviceRoutes m_routes;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};

    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    boost::asio::ip::tcp::acceptor m_acceptor;
    boost::asio::steady_timer m_acceptRetry;
    boost::asio::steady_timer m_sweepTimer;
    std::thread m_ioThread;
    // Where large bodies are read.
    boost::asio::io_context m_readIo;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_readWork;
    std::thread m_readThread;
    // Raised by every CloseAll: a request read on the reading thread meanwhile
    // belongs to a connection that has gone.
    unsigned m_nGeneration = 0;
    // The I/O thread's own: live connections by number, requests that wait.
    unsigned m_connectionCount = 0;
    std::map<unsigned, std::weak_ptr<SimHttpConnection>> m_connections;
    // Those that gave their places up and still deliver (see kMaxConnections).
    std::map<unsigned, std::weak_ptr<SimHttpConnection>> m_leaving;
    // MakeRoomForConnection's list, kept for its capacity.
    std::vector<SimHttpConnection::Pointer> m_roomCandidates;
    std::set<ExchangePointer> m_waiting;
    // Bytes of replies waiting to be written, all connections together.
    long long m_replyBytes = 0;
    bool m_budgetCheckPosted = false;
    // Writes waiting for the device's room, first come first served (one
    // request at most for each connection).
    std::deque<ExchangePointer> m_roomWaiters;

    // Guards what the driver's thread shares with the I/O thread.
    std::mutex m_lock;
    int m_holdMs = 10000;
    std::chrono::milliseconds m_requestTimeout{kDefaultRequestTimeoutMs};
    std::chrono::milliseconds m_idleTimeout{kDefaultIdleTimeoutMs};
    std::chrono::milliseconds m_writeTimeout{kDefaultWriteTimeoutMs};
    std::size_t m_connectionLimit = kMaxConnections;
    std::size_t m_replyBudget = kMaxReplyBytes;
    std::chrono::milliseconds m_maxInterval{kMaxIntervalMs};
    std::size_t m_queueBudget = kMaxQueuedBytes;
    unsigned m_nextClient = 1;
    ClientMap m_clients;
    // Bytes of all queues and their events (see kMaxQueuedBytes).
    std::size_t m_queuedBytes = 0;
    std::size_t m_queuedEntries = 0;
    std::deque<SimFault> m_faults;
};
