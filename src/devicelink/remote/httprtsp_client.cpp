#include "devicelink/remote/httprtsp_client.h"

#include "devicelink/remote/httprtsp_message_reader.h"
#include "devicelink/remote/io_service_helper.h"
#include "json/TraceLog.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <future>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>

namespace httprtsp {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// A peer that closed before it read the request has its system answer the
// request's bytes with a reset within a round trip, which on the device's
// network is at once. A peer that read the request and closed sends none:
// its failure is reported this much later. The caller is the screen's thread,
// which must not stand still for longer than a moment, the exchange itself
// included.
constexpr int kResetWaitMs = 200;

// Times a request that the peer cannot have read is sent again, each on a new
// connection: a peer that keeps closing is not sent it on and on.
constexpr int kMaxUnreadResends = 2;

// Connects that may be tried once more at once: the peer took no byte of the
// connection, and one at its limit of connections may have room for the next.
bool IsRetryableConnectError(const boost::system::error_code& ec)
{
    return ec == asio::error::connection_refused || ec == asio::error::connection_reset ||
           ec == asio::error::connection_aborted || ec == asio::error::broken_pipe;
}

} // namespace

// Everything the I/O threads touch lives here and is kept alive by the
// handlers that use it, so a client may go away while a handler is queued.
struct client::connection : std::enable_shared_from_this<client::connection> {
    explicit connection(asio::io_context& io) : strand(asio::make_strand(io)), socket(strand) {}

    void close_on_strand()
    {
        closed = true;
        asio::post(strand, [self = shared_from_this()] {
            boost::system::error_code ignored;
            self->socket.close(ignored);
        });
    }

    asio::strand<asio::io_context::executor_type> strand;
    tcp::socket socket;
    // Set once the connect has completed; read by the owning thread only.
    int fd = -1;
    bool used = false;
    std::atomic<bool> closed{false};
};

struct client::exchange : std::enable_shared_from_this<client::exchange> {
    static bool is_peer_gone(const boost::system::error_code& ec)
    {
        return ec == asio::error::connection_reset || ec == asio::error::broken_pipe;
    }

    struct result {
        outcome kind = outcome::failed;
        reply answer;
        bool close_after = false;
        std::string error;
    };

    std::shared_ptr<connection> conn;
    std::shared_ptr<request_handler_base> handler;
    std::string wire;
    message_reader reader;
    std::array<char, 16 * 1024> buffer{};
    std::promise<result> done;
    bool finished = false;
    // Until when an end of stream before the reply waits for the reset that
    // would prove the request unread.
    std::chrono::steady_clock::time_point reset_until;
    std::unique_ptr<asio::steady_timer> reset_wait;

    void start()
    {
        auto self = shared_from_this();
        asio::async_write(conn->socket, asio::buffer(wire),
                          [self](const boost::system::error_code& ec, std::size_t) {
                              if (!ec)
                                  self->read();
                              else if (is_peer_gone(ec))
                                  // Not all of the request left: the peer
                                  // cannot have taken it.
                                  self->finish_failed(outcome::closed_unread, "write: " + ec.message());
                              else
                                  self->finish_failed(outcome::failed, "write: " + ec.message());
                          });
    }

    void read()
    {
        auto self = shared_from_this();
        conn->socket.async_read_some(asio::buffer(buffer), [self](const boost::system::error_code& ec,
                                                                 std::size_t n) {
            message_reader::state state = message_reader::state::need_more;
            if (n > 0)
                state = self->reader.feed(self->buffer.data(), n);
            if (ec && state == message_reader::state::need_more) {
                // A peer that closes a kept-alive connection while the request
                // is on its way, or closes it with the request unread, has its
                // system reset the connection; the reset comes at once, or
                // after the end of stream of the close.
                if (self->reader.bytes_received() == 0 && is_peer_gone(ec)) {
                    self->finish_failed(outcome::closed_unread, "read: " + ec.message());
                    return;
                }
                if (self->reader.bytes_received() == 0 && ec == asio::error::eof) {
                    self->closed_before_reply();
                    return;
                }
                if (ec != asio::error::eof) {
                    self->finish_failed(outcome::failed, "read: " + ec.message());
                    return;
                }
                state = self->reader.finish();
            }
            self->advance(state);
        });
    }

    void closed_before_reply()
    {
        const bool reset = reset_arrived();
        if (reset || std::chrono::steady_clock::now() >= reset_until) {
            finish_failed(reset ? outcome::closed_unread : outcome::closed_unanswered, "read: end of stream");
            return;
        }
        auto self = shared_from_this();
        reset_wait = std::make_unique<asio::steady_timer>(conn->strand, reset_until);
        reset_wait->async_wait([self](const boost::system::error_code& ec) {
            if (ec)
                return;
            self->finish_failed(outcome::closed_unanswered, "read: end of stream, no reset");
            boost::system::error_code ignored;
            self->conn->socket.cancel(ignored);
        });
        conn->socket.async_wait(tcp::socket::wait_error, [self](const boost::system::error_code&) {
            self->reset_wait->cancel();
            self->finish_failed(self->reset_arrived() ? outcome::closed_unread : outcome::closed_unanswered,
                                "read: end of stream");
        });
    }

    // After the peer's end of stream, an error or a hang-up can only come
    // from its reset.
    bool reset_arrived() const
    {
        pollfd descriptor{};
        descriptor.fd = conn->socket.is_open() ? conn->socket.native_handle() : -1;
        return ::poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLERR | POLLHUP)) != 0;
    }

    void advance(message_reader::state state)
    {
        for (;;) {
            switch (state) {
            case message_reader::state::need_more:
                read();
                return;
            case message_reader::state::failed:
                finish_failed(outcome::failed, reader.error());
                return;
            case message_reader::state::request_complete:
                try {
                    if (handler)
                        handler->handle_request(&reader.get_request());
                } catch (const std::exception& e) {
                    finish_failed(outcome::failed, std::string("request of the peer refused: ") + e.what());
                    return;
                }
                state = reader.next();
                continue;
            case message_reader::state::reply_complete:
                if (reader.get_reply().status >= 100 && reader.get_reply().status < 200) {
                    state = reader.next();
                    continue;
                }
                finish_reply();
                return;
            }
        }
    }

    void finish_reply()
    {
        result r;
        r.kind = outcome::reply;
        const std::string* connectionHeader = reader.get_reply().header("Connection");
        // Bytes beyond the reply would be taken for the next one.
        r.close_after = reader.read_to_close() || reader.has_leftover() ||
                        (connectionHeader && strcasecmp(connectionHeader->c_str(), "close") == 0);
        r.answer = reader.take_reply();
        complete(std::move(r));
    }

    void finish_failed(outcome kind, std::string error)
    {
        result r;
        r.kind = kind;
        r.error = std::move(error);
        complete(std::move(r));
    }

    void complete(result r)
    {
        if (finished)
            return;
        finished = true;
        done.set_value(std::move(r));
    }
};

client::client(std::string host, std::string port, std::shared_ptr<request_handler_base> handler,
               io_service_helper& io, int mode)
    : m_host(std::move(host)), m_port(std::move(port)), m_handler(std::move(handler)), m_io(io), m_mode(mode)
{
}

client::~client()
{
    close();
}

std::shared_ptr<client::connection> client::current()
{
    std::lock_guard<std::mutex> guard(m_connectionLock);
    return m_connection;
}

void client::drop(const std::shared_ptr<connection>& conn)
{
    if (!conn)
        return;
    conn->close_on_strand();
    std::lock_guard<std::mutex> guard(m_connectionLock);
    if (m_connection == conn)
        m_connection.reset();
}

void client::close()
{
    std::shared_ptr<connection> conn;
    {
        std::lock_guard<std::mutex> guard(m_connectionLock);
        conn.swap(m_connection);
    }
    if (conn)
        conn->close_on_strand();
}

std::shared_ptr<client::connection> client::open(std::int64_t timeout_ms)
{
    try {
        return open_once(timeout_ms);
    } catch (const boost::system::system_error& e) {
        if (!IsRetryableConnectError(e.code()))
            throw;
    }
    return open_once(timeout_ms);
}

std::shared_ptr<client::connection> client::open_once(std::int64_t timeout_ms)
{
    boost::system::error_code ec;
    const asio::ip::address address = asio::ip::make_address(m_host, ec);
    unsigned long port = 0;
    if (!ec) {
        char* end = nullptr;
        errno = 0;
        port = std::strtoul(m_port.c_str(), &end, 10);
        if (m_port.empty() || *end != '\0' || errno != 0 || port == 0 || port > 65535)
            ec = asio::error::invalid_argument;
    }
    auto conn = std::make_shared<connection>(m_io.io_context());
    if (!ec) {
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        auto connected = std::make_shared<std::promise<boost::system::error_code>>();
        std::future<boost::system::error_code> result = connected->get_future();
        asio::post(conn->strand, [conn, endpoint, connected] {
            conn->socket.async_connect(endpoint, [connected](const boost::system::error_code& e) {
                connected->set_value(e);
            });
        });
        if (timeout_ms > 0 &&
            result.wait_for(std::chrono::milliseconds(timeout_ms)) != std::future_status::ready) {
            conn->close_on_strand();
            result.wait();
            ec = asio::error::timed_out;
        } else {
            ec = result.get();
        }
    }
    if (ec) {
        conn->close_on_strand();
        TRACE(3, "connect error: %s\n", ec.message().c_str());
        throw boost::system::system_error(ec);
    }
    // Small messages answered at once: do not wait to fill a segment.
    boost::system::error_code ignored;
    conn->socket.set_option(tcp::no_delay(true), ignored);
    conn->fd = conn->socket.native_handle();

    std::shared_ptr<connection> old;
    {
        std::lock_guard<std::mutex> guard(m_connectionLock);
        old.swap(m_connection);
        m_connection = conn;
    }
    if (old)
        old->close_on_strand();
    return conn;
}

void client::connect(std::int64_t timeout_ms)
{
    std::lock_guard<std::recursive_mutex> use(m_use);
    m_connectTimeout = timeout_ms;
    open(timeout_ms);
}

bool client::is_connected()
{
    std::lock_guard<std::recursive_mutex> use(m_use);
    const std::shared_ptr<connection> conn = current();
    if (!conn || conn->closed)
        return false;
    // No request is in progress (the caller holds m_use), so peeking cannot
    // take bytes from one. End of stream, stray bytes or an error all mean
    // the connection cannot carry the next request.
    char probe;
    const ssize_t n = ::recv(conn->fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    drop(conn);
    return false;
}

client::outcome client::exchange_once(const std::shared_ptr<connection>& conn, const std::string& wire,
                                      std::int64_t timeout_ms, std::chrono::steady_clock::time_point reset_until,
                                      reply& out)
{
    auto ex = std::make_shared<exchange>();
    ex->conn = conn;
    ex->handler = m_handler;
    ex->wire = wire;
    ex->reset_until = reset_until;
    std::future<exchange::result> future = ex->done.get_future();
    asio::post(conn->strand, [ex] {
        if (ex->conn->closed)
            ex->finish_failed(outcome::failed, "connection closed");
        else
            ex->start();
    });
    bool timedOut = false;
    if (timeout_ms >= 0 && future.wait_for(std::chrono::milliseconds(timeout_ms)) != std::future_status::ready) {
        timedOut = true;
        // The close makes the pending operation complete at once.
        conn->close_on_strand();
    }
    exchange::result result = future.get();
    conn->used = true;
    if (timedOut) {
        drop(conn);
        return outcome::timed_out;
    }
    if (result.kind != outcome::reply) {
        // A close() from another thread is not worth a trace.
        if (result.kind == outcome::failed && !conn->closed)
            TRACE(3, "httprtsp: %s:%s: %s\n", m_host.c_str(), m_port.c_str(), result.error.c_str());
        drop(conn);
        return result.kind;
    }
    if (result.close_after)
        drop(conn);
    out = std::move(result.answer);
    return outcome::reply;
}

std::optional<reply> client::perform(const request& req, std::int64_t timeout_ms, std::int64_t resend_count)
{
    std::lock_guard<std::recursive_mutex> use(m_use);
    const std::string wire = req.to_wire(m_host + ":" + m_port);
    const std::int64_t attempts = 1 + (resend_count > 0 ? resend_count : 0);
    // One wait for all attempts together: the caller is held no longer
    // however often the peer closes.
    const auto reset_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kResetWaitMs);
    int unreadResends = 0;
    for (std::int64_t attempt = 0; attempt < attempts;) {
        std::shared_ptr<connection> conn = is_connected() ? current() : nullptr;
        if (!conn)
            conn = open(m_connectTimeout);
        // A kept-alive connection may have been closed by the peer while it
        // waited; a new one that the peer closed without reading the request
        // may have been given up for a newcomer (a peer at its limit of
        // connections). Only a reset or a failed write proves that the peer
        // did not read the request; an idempotent request on a kept-alive
        // connection needs no proof. Every resend goes on a new connection,
        // so a request is sent again for want of proof at most once.
        const bool staleAllowed = conn->used && req.idempotent;
        reply answer;
        const outcome result = exchange_once(
            conn, wire, timeout_ms, staleAllowed ? std::chrono::steady_clock::time_point() : reset_until, answer);
        switch (result) {
        case outcome::reply:
            return answer;
        case outcome::closed_unread:
            if (unreadResends++ < kMaxUnreadResends)
                continue;
            TRACE(3, "httprtsp: %s:%s: connection closed before a reply\n", m_host.c_str(), m_port.c_str());
            return std::nullopt;
        case outcome::closed_unanswered:
            if (staleAllowed)
                continue;
            TRACE(3, "httprtsp: %s:%s: connection closed before a reply\n", m_host.c_str(), m_port.c_str());
            return std::nullopt;
        case outcome::timed_out:
            ++attempt;
            continue;
        case outcome::failed:
            return std::nullopt;
        }
    }
    TRACE(4, "timeout: return empty request\n");
    return std::nullopt;
}

std::optional<reply> client::send_request(const request& req)
{
    return perform(req, -1, 0);
}

std::optional<reply> client::timed_request(const request& req, std::int64_t timeout_ms, std::int64_t resend_count)
{
    return perform(req, timeout_ms < 0 ? 0 : timeout_ms, resend_count);
}

} // namespace httprtsp
