#pragma once

// A small cometd device on 127.0.0.1 for the remote link's tests: it
// acknowledges every message, records each one it takes and keeps
// connections open between requests, at most `cap` of them: a new one takes
// the place of the one that has waited longest for its next request, as the
// device does under a flood of idle connections. A poll ("/meta/connect") is
// held unanswered for as long as its connection lasts. Planned faults close
// or reset a connection in each of the ways a device may, or answer a message
// both ways at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quarna_test {

// Takes the first whole request (its head and Content-Length bytes of body)
// out of `buffer`.
bool TakeRequest(std::string& buffer, std::string& body);
// The acknowledgement of every message of a request's body.
std::string Acknowledge(const std::string& body, const char* clientId);
std::string Reply(int status, const std::string& body);
bool SendAll(int fd, const std::string& bytes);
// A listening socket on a free port of 127.0.0.1; -1 when there is none.
int ListenOnLoopback(std::string& port);

class KeptAliveDevice {
public:
    enum class Close {
        unread,                  // as the request arrives, without reading it
        ended_then_unread,       // ends its side as the request arrives, then closes it unread
        ended_then_unread_later, // the same, the close a moment later
        after_taking,            // takes the request and closes without answering
    };

    struct Taken {
        std::string channel;
        std::string id;
        std::string data;
    };

    explicit KeptAliveDevice(std::size_t cap);
    ~KeptAliveDevice();
    KeptAliveDevice(const KeptAliveDevice&) = delete;
    KeptAliveDevice& operator=(const KeptAliveDevice&) = delete;

    const std::string& Port() const { return m_port; }

    // The next request that arrives on a kept-alive connection (one answered
    // before), or on a new one, meets the close.
    void Plan(Close close, bool onNewConnection = false);
    // The next request on a kept-alive connection whose body holds `marker`
    // is taken whole, and its connection closed without an answer: an end
    // of stream, no reset.
    void CloseAfterTaking(const std::string& marker);
    // The next request whose body holds `marker`, a poll too, is answered
    // at once with both an acknowledgement and a refusal of its message
    // ("successful" false, the same id): the refusal first when
    // `refusalFirst`, with `advice` (a JSON object) when given.
    void Contradict(const std::string& marker, bool refusalFirst, const std::string& advice = std::string());
    // The next `count` connections are reset as they are accepted, before
    // any byte of them is read.
    void ResetNew(int count);
    // Ends every connection that waits for its next request, as a device
    // does with idle ones; with `refuse`, it also stops listening, so that
    // new connections are refused. Done when it returns.
    void CloseIdle(bool refuse = false);

    std::vector<Taken> TakenMessages();
    // Until `count` messages on `channel` have been taken.
    bool WaitTaken(const std::string& channel, std::size_t count = 1);
    // How often a newcomer took the place of a kept-alive connection.
    std::size_t Replaced();
    // Until no kept-alive connection is open.
    bool WaitNoneKeptAlive();

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        // Set when the connection is closed at that time, its request unread.
        std::optional<Clock::time_point> closeAt;
        std::string buffer;
        std::uint64_t lastHeard = 0;
        int answered = 0;
        bool closeAfterTaking = false;
        bool holdsPoll = false;
    };

    void Wake();
    void Run();
    void RunChores();
    void Accept();
    void Drop(int fd);
    void Serve(int fd);
    // Whether the request just taken meets the marked close.
    bool MeetsMarkedClose(const Connection& connection, const std::string& body);
    // The contradicting reply planned for the request just taken, if any.
    std::optional<std::string> Contradiction(const std::string& body);
    void Record(const std::string& body);

    const std::size_t m_cap;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::string m_port;
    bool m_stopping = false;
    // The server thread's own.
    std::map<int, Connection> m_connections;
    std::uint64_t m_clock = 0;
    // Guards what the test reads and plans.
    std::mutex m_lock;
    std::condition_variable m_changed;
    // Each with whether it is for a new connection.
    std::deque<std::pair<Close, bool>> m_plans;
    std::optional<std::string> m_closeMarker;
    struct Contradicting {
        std::string marker;
        bool refusalFirst;
        std::string advice;
    };
    std::optional<Contradicting> m_contradiction;
    int m_resetNew = 0;
    // Work for the server thread, each with whether it is done.
    std::deque<std::function<void()>> m_chores;
    std::uint64_t m_choresQueued = 0;
    std::uint64_t m_choresDone = 0;
    std::vector<Taken> m_taken;
    std::size_t m_replaced = 0;
    std::size_t m_keptAlive = 0;
    std::thread m_thread;
};

} // namespace quarna_test
