#pragma once

// One accepted connection of the simulator, served by asynchronous operations
// on the service's single I/O thread (no thread of its own, so any number of
// connections may come and go). It reads one request at a time and hands it
// to its owner, then waits for Reply before it reads the next. A request that
// has begun must be complete within the request time-out: a client that sends
// part of a head and stops holds nothing for long.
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

    struct Handlers {
        // A whole request; the owner answers it with Reply (or Close).
        std::function<void(const Pointer&, SimHttpRequest&)> request;
        // A request that cannot be read (status 400) or that did not come
        // whole in time (408); the owner answers with Reply(..., true).
        std::function<void(const Pointer&, const SimHttpRequest&, const std::string& error, int status)> malformed;
        // The connection is closed; it serves nothing more.
        std::function<void(unsigned number)> closed;
    };

    SimHttpConnection(boost::asio::ip::tcp::socket socket, unsigned number, std::chrono::milliseconds requestTimeout,
                      Handlers handlers);
    SimHttpConnection(const SimHttpConnection&) = delete;
    SimHttpConnection& operator=(const SimHttpConnection&) = delete;

    unsigned Number() const { return m_number; }

    // Reads the first request.
    void Start();
    // Writes the bytes, then reads the next request, or closes with `close`.
    void Reply(std::string bytes, bool close);
    // Reads and drops whatever comes until the peer closes.
    void DrainUntilClosed();
    void Close();

private:
    // Hands on what the buffer holds, or reads more.
    void Process();
    void ReadMore();
    void OnDeadline(const boost::system::error_code& error, unsigned generation);

    boost::asio::ip::tcp::socket m_socket;
    boost::asio::steady_timer m_deadline;
    const unsigned m_number;
    const std::chrono::milliseconds m_requestTimeout;
    const Handlers m_handlers;
    SimHttpRequestParser m_parser;
    char m_chunk[16 * 1024];
    std::string m_out;
    bool m_deadlineArmed = false;
    unsigned m_deadlineGeneration = 0;
    // A reply that ends the connection is on its way: nothing more is read.
    bool m_closing = false;
    bool m_closed = false;
};
