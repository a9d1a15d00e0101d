#pragma once

// One accepted connection of the simulator, served by asynchronous operations
// on the service's single I/O thread (no thread of its own, so any number of
// connections may come and go). It reads one request at a time and hands it
// to its owner, then waits for Reply before it reads the next. While it
// waits for a request, silence ends it: a request that has begun is answered
// 408 once nothing more of it came within the request time-out (counted from
// its latest byte, so an upload that keeps coming is never cut off), and a
// connection that sends nothing is closed after the idle time-out.
// A reply ends its connection when the peer takes none of it within the
// write time-out (counted from the latest bytes taken, so a slow reader that
// keeps reading gets all of it). While its owner serves a request the
// connection keeps listening, so that a peer that has gone is noticed at
// once: what comes meanwhile is kept for the next request, up to
// kMaxAheadBytes, and the end of the peer's stream closes the connection.
// A reply handed to the system is not yet with the peer: a connection that
// must give way meanwhile leaves (Leave) rather than closes, so that the
// system still delivers what it holds.
//
// Every member is for the I/O thread only.

#include "SimHttpRequestParser.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class SimHttpConnection : public std::enable_shared_from_this<SimHttpConnection> {
public:
    using Pointer = std::shared_ptr<SimHttpConnection>;
    using Clock = std::chrono::steady_clock;

    struct Handlers {
        // A whole request; the owner answers it with Reply (or Close).
        std::function<void(const Pointer&, SimHttpRequest&)> request;
        // A request that cannot be read (status 400) or that went silent
        // before it was whole (408); the owner answers with
        // Reply(..., true). The request's version is the one its request
        // line named, else that of the connection's earlier requests, else
        // empty.
        std::function<void(const Pointer&, const SimHttpRequest&, const std::string& error, int status)> malformed;
        // The connection is closed; it serves nothing more.
        std::function<void(unsigned number)> closed;
        // The bytes of replies held for writing grew (Reply) or shrank
        // (written, or dropped with the connection) by `bytes`.
        std::function<void(long long bytes)> replyBytes;
    };

    struct TimeOuts {
        // Silence allowed inside a request.
        std::chrono::milliseconds request;
        // Silence allowed before a request begins.
        std::chrono::milliseconds idle;
        // Time a reply may wait for the peer to take any of it.
        std::chrono::milliseconds write;
    };

    // What is read beyond the request being served (requests sent right
    // behind it) before reading stops until its reply is written.
    static constexpr std::size_t kMaxAheadBytes = 64 * 1024;

    SimHttpConnection(boost::asio::ip::tcp::socket socket, unsigned number, TimeOuts timeOuts, Handlers handlers);
    SimHttpConnection(const SimHttpConnection&) = delete;
    SimHttpConnection& operator=(const SimHttpConnection&) = delete;

    unsigned Number() const { return m_number; }
    // Waiting for (the rest of) a request, with nothing of its owner's to
    // finish. Its last reply may still be in the system's send queue (see
    // Delivered).
    bool Waiting() const { return m_waiting && !m_closing && !m_closed; }
    // The peer has taken every byte handed to the system: closing (even
    // with a reset) loses nothing of what was sent. Asks the system only
    // while a reply may still be on its way: once taken, a reply stays
    // taken until the next one.
    bool Delivered();
    bool Closed() const { return m_closed; }
    bool Leaving() const { return m_leaving && !m_closed; }
    // While leaving: the peer sent something since, which was dropped.
    bool DroppedRequest() const { return m_droppedRequest; }
    // When the peer was last heard from, or the wait for its request began.
    Clock::time_point LastHeard() const { return m_lastHeard; }
    // A reply is on its way to the peer: since when, and when the peer last
    // took some of it.
    bool Writing() const { return m_writing; }
    Clock::time_point ReplySince() const { return m_replySince; }
    Clock::time_point LastTaken() const { return m_lastTaken; }

    // Reads the first request.
    void Start();
    // Writes the bytes, then reads the next request, or closes with `close`.
    void Reply(std::string bytes, bool close);
    // Reads and drops whatever comes until the peer closes.
    void DrainUntilClosed();
    // Gives way without losing what was sent: a connection that is Waiting
    // ends its side of the stream and drops whatever comes, and closes once
    // the peer has taken the rest (or ended its side, or has taken nothing
    // for the write time-out). Any other connection closes at once. A
    // request that came meanwhile and was dropped makes the close a reset,
    // so that its peer knows it unread and may send it again, once nothing
    // of the reply is left undelivered: a close before that (the write
    // time-out, or too many connections leaving) lets the system deliver
    // the rest and ends the stream without one.
    void Leave();
    // Closes at once. `reset`: with a reset rather than an end of stream,
    // which tells the peer that nothing it sent since its last reply was
    // taken, so that it may send it again.
    void Close(bool reset = false);

private:
    // How often a leaving connection looks whether the peer has taken the
    // rest: the system tells of no such moment.
    static constexpr std::chrono::milliseconds kLeaveLook{25};

    // Hands on what the buffer holds, or reads more.
    void Process();
    // One read at a time; its bytes go to the parser (or nowhere while
    // draining).
    void ReadMore();
    void OnRead(const boost::system::error_code& error, std::size_t n);
    // While the owner serves a request: listens for the peer's end, as long
    // as what came ahead is within kMaxAheadBytes.
    void Listen();
    void WriteSome();
    void OnWritten(const boost::system::error_code& error, std::size_t n);
    // The reply's bytes are let go (written or dropped).
    void ReleaseReply();
    // While a request is awaited: the timer is set for the silence allowed
    // from the last byte heard.
    void Watch();
    void Arm(Clock::time_point due);
    void StopWatching();
    void Disarm();
    void OnTimer(const boost::system::error_code& error, unsigned generation);
    // While leaving: closes once the peer has taken everything, else looks
    // again shortly.
    void CheckLeft();
    // Bytes handed to the system that the peer has not yet acknowledged.
    std::size_t Unsent();
    // Hands the request that cannot be served to the owner to answer; the
    // connection ends with that answer.
    void RefusePending(const std::string& error, int status);
    void Refuse(SimHttpRequest request, const std::string& error, int status);

    boost::asio::ip::tcp::socket m_socket;
    boost::asio::steady_timer m_timer;
    const unsigned m_number;
    const TimeOuts m_timeOuts;
    const Handlers m_handlers;
    SimHttpRequestParser m_parser;
    // The protocol version of the connection's latest whole request.
    std::string m_version;
    char m_chunk[16 * 1024];
    std::string m_out;
    std::size_t m_written = 0;
    bool m_writing = false;
    bool m_closeAfterReply = false;
    Clock::time_point m_replySince;
    Clock::time_point m_lastTaken;
    bool m_reading = false;
    bool m_draining = false;
    bool m_waiting = false;
    Clock::time_point m_lastHeard;
    bool m_timerArmed = false;
    Clock::time_point m_timerDue;
    unsigned m_timerGeneration = 0;
    // A reply that ends the connection is on its way: nothing more is read.
    bool m_closing = false;
    bool m_closed = false;
    bool m_leaving = false;
    // While leaving: what the system held for the peer at the last look,
    // and whether the peer has sent anything since (read and dropped).
    std::size_t m_unsent = 0;
    bool m_droppedRequest = false;
    // The peer has taken every byte of the last reply (see Delivered).
    bool m_delivered = true;
};
