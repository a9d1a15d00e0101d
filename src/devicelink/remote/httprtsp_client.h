#pragma once

// The HTTP/RTSP client of one peer (address and port): one connection, kept
// open between requests and opened again when the peer has closed it.
//
// Requests are written from a method, a URI and a protocol version text
// ("RTSP/1.1" or "HTTP/1.1"), headers and a body sent with Content-Length.
// Replies are read by message_reader (bounded head and body). The socket work
// runs on the threads of an io_service_helper; the calling thread waits for
// it. One request at a time: a client is used by one thread, but close() may
// come from any thread and ends a request in progress.

#include "devicelink/remote/httprtsp_reply.h"
#include "devicelink/remote/httprtsp_request.h"
#include "devicelink/remote/httprtsp_request_handler_base.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class io_service_helper;

namespace httprtsp {

class client {
public:
    // `mode` 0 is the only mode: a client that sends requests and hands the
    // peer's own requests to `handler`.
    client(std::string host, std::string port, std::shared_ptr<request_handler_base> handler,
           io_service_helper& io, int mode);
    virtual ~client();
    client(const client&) = delete;
    client& operator=(const client&) = delete;

    // Opens a new connection, waiting at most `timeout_ms` (0 or less: as
    // long as the system takes); one that is refused or reset is tried once
    // more at once. Each failure traces "connect error: %s"; the last throws
    // boost::system::system_error.
    void connect(std::int64_t timeout_ms);

    // True while the connection is open and the peer has not closed it.
    bool is_connected();

    // Closes the connection; a request in progress ends without a reply.
    // Any thread.
    void close();

    // Sends and waits for the reply as long as it takes; connects first when
    // needed (with the last connect time-out), which may throw as connect().
    std::optional<reply> send_request(const request& req);

    // Sends and waits at most `timeout_ms` for the reply; on a time-out the
    // request is sent again, up to `resend_count` more times, on a new
    // connection. Nothing when no reply came ("timeout: return empty
    // request") or the reply was unreadable. A connection that cannot be
    // opened throws as connect().
    //
    // Both send a request again on a new connection when the peer closed the
    // connection before any byte of the reply: any request when the peer
    // cannot have read it (the write failed, or the peer's system reset the
    // connection), up to twice; an idempotent one also, once, when a
    // kept-alive connection just ended. The wait for the reset that proves a
    // request unread lasts a moment in all (the caller may be the screen's
    // thread): a request that acts and whose connection ended without that
    // proof gets nothing.
    std::optional<reply> timed_request(const request& req, std::int64_t timeout_ms, std::int64_t resend_count);

    const std::string& host() const { return m_host; }
    const std::string& port() const { return m_port; }
    int mode() const { return m_mode; }

private:
    struct connection;
    struct exchange;
    // closed_unread: the peer closed the connection before it read the
    // request; closed_unanswered: it closed before any byte of a reply and
    // may have read the request.
    enum class outcome { reply, failed, timed_out, closed_unread, closed_unanswered };

    std::optional<reply> perform(const request& req, std::int64_t timeout_ms, std::int64_t resend_count);
    // `reset_until`: after an end of stream before the reply, wait until
    // then for the reset that would prove the request unread.
    outcome exchange_once(const std::shared_ptr<connection>& conn, const std::string& wire, std::int64_t timeout_ms,
                          std::chrono::steady_clock::time_point reset_until, reply& out);
    std::shared_ptr<connection> current();
    std::shared_ptr<connection> open(std::int64_t timeout_ms);
    std::shared_ptr<connection> open_once(std::int64_t timeout_ms);
    void drop(const std::shared_ptr<connection>& conn);

    const std::string m_host;
    const std::string m_port;
    const std::shared_ptr<request_handler_base> m_handler;
    io_service_helper& m_io;
    const int m_mode;
    std::int64_t m_connectTimeout = 0;
    // Serialises requests and connects of the owning thread.
    std::recursive_mutex m_use;
    // Guards the connection handle, which close() takes from any thread.
    std::mutex m_connectionLock;
    std::shared_ptr<connection> m_connection;
};

} // namespace httprtsp
