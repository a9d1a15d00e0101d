#include "SimHttpConnection.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace asio = boost::asio;

SimHttpConnection::SimHttpConnection(asio::ip::tcp::socket socket, unsigned number, TimeOuts timeOuts,
                                     Handlers handlers)
    : m_socket(std::move(socket)),
      m_timer(m_socket.get_executor()),
      m_number(number),
      m_timeOuts(timeOuts),
      m_handlers(std::move(handlers)),
      m_lastHeard(Clock::now())
{
}

void SimHttpConnection::Start()
{
    Process();
}

void SimHttpConnection::Process()
{
    if (m_closed || m_closing)
        return;
    SimHttpRequest request;
    std::string error;
    switch (m_parser.Next(request, error)) {
    case SimHttpRequestParser::Result::Request:
        StopWatching();
        m_version = request.version;
        m_handlers.request(shared_from_this(), request);
        Listen();
        return;
    case SimHttpRequestParser::Result::Malformed:
        Refuse(std::move(request), error, 400);
        return;
    case SimHttpRequestParser::Result::Incomplete:
        Watch();
        ReadMore();
        return;
    }
}

void SimHttpConnection::Listen()
{
    if (!m_closed && !m_closing && !m_waiting && m_parser.Buffered() < kMaxAheadBytes)
        ReadMore();
}

void SimHttpConnection::ReadMore()
{
    if (m_reading || m_closed)
        return;
    m_reading = true;
    m_socket.async_read_some(asio::buffer(m_chunk),
                             [self = shared_from_this()](const boost::system::error_code& error, std::size_t n) {
                                 self->OnRead(error, n);
                             });
}

void SimHttpConnection::OnRead(const boost::system::error_code& error, std::size_t n)
{
    m_reading = false;
    if (m_closed)
        return;
    if (m_draining) {
        if (error) {
            Close();
            return;
        }
        if (m_leaving && n > 0) {
            m_droppedRequest = true;
            // Told at once when nothing of ours is left to deliver, so that
            // its client sends the request again without waiting.
            if (Unsent() == 0) {
                Close();
                return;
            }
        }
        ReadMore();
        return;
    }
    if (m_closing)
        return;
    if (error) {
        // Whatever is being served, the peer that ended its stream takes
        // no answer to it.
        if (error == asio::error::eof && m_waiting && m_parser.Pending()) {
            RefusePending("connection closed inside a request", 400);
            return;
        }
        Close();
        return;
    }
    m_lastHeard = Clock::now();
    m_parser.Append(m_chunk, n);
    if (m_waiting)
        Process();
    else
        Listen();
}

void SimHttpConnection::Watch()
{
    if (!m_waiting) {
        m_waiting = true;
        m_lastHeard = Clock::now();
    }
    const Clock::time_point due = m_lastHeard + (m_parser.Pending() ? m_timeOuts.request : m_timeOuts.idle);
    // Bytes heard only move the time on, which the timer finds out when it
    // expires; a request begun after idle silence needs it sooner.
    if (!m_timerArmed || due < m_timerDue)
        Arm(due);
}

void SimHttpConnection::Arm(Clock::time_point due)
{
    m_timerArmed = true;
    m_timerDue = due;
    m_timer.expires_at(due);
    m_timer.async_wait([self = shared_from_this(), generation = ++m_timerGeneration](
                           const boost::system::error_code& error) { self->OnTimer(error, generation); });
}

void SimHttpConnection::StopWatching()
{
    m_waiting = false;
    Disarm();
}

void SimHttpConnection::Disarm()
{
    if (!m_timerArmed)
        return;
    m_timerArmed = false;
    ++m_timerGeneration;
    m_timer.cancel();
}

void SimHttpConnection::OnTimer(const boost::system::error_code& error, unsigned generation)
{
    // An expiry already on its way when the timer was set again or stopped
    // is not the current one.
    if (error == asio::error::operation_aborted || generation != m_timerGeneration || !m_timerArmed || m_closed)
        return;
    m_timerArmed = false;
    if (m_leaving) {
        CheckLeft();
        return;
    }
    if (m_writing) {
        const Clock::time_point due = m_lastTaken + m_timeOuts.write;
        if (Clock::now() < due)
            Arm(due);
        else
            Close();
        return;
    }
    if (m_closing)
        return;
    const bool bRequest = m_parser.Pending();
    const std::chrono::milliseconds allowed = bRequest ? m_timeOuts.request : m_timeOuts.idle;
    const Clock::time_point due = m_lastHeard + allowed;
    if (Clock::now() < due) {
        Arm(due);
        return;
    }
    if (!bRequest) {
        Close();
        return;
    }
    RefusePending("request not complete: nothing of it for " + std::to_string(allowed.count()) + " ms", 408);
}

void SimHttpConnection::RefusePending(const std::string& error, int status)
{
    SimHttpRequest request;
    request.version = m_parser.PendingVersion();
    Refuse(std::move(request), error, status);
}

void SimHttpConnection::Refuse(SimHttpRequest request, const std::string& error, int status)
{
    StopWatching();
    m_closing = true;
    if (request.version.empty())
        request.version = m_version;
    m_handlers.malformed(shared_from_this(), request, error, status);
}

void SimHttpConnection::Reply(std::string bytes, bool close)
{
    if (m_closed || m_writing)
        return;
    if (close)
        m_closing = true;
    m_out = std::move(bytes);
    m_delivered = false;
    m_written = 0;
    m_writing = true;
    m_closeAfterReply = close;
    m_replySince = m_lastTaken = Clock::now();
    m_handlers.replyBytes(static_cast<long long>(m_out.size()));
    Disarm();
    Arm(m_lastTaken + m_timeOuts.write);
    WriteSome();
}

void SimHttpConnection::WriteSome()
{
    m_socket.async_write_some(asio::buffer(m_out.data() + m_written, m_out.size() - m_written),
                              [self = shared_from_this()](const boost::system::error_code& error, std::size_t n) {
                                  self->OnWritten(error, n);
                              });
}

void SimHttpConnection::OnWritten(const boost::system::error_code& error, std::size_t n)
{
    if (m_closed)
        return;
    if (error) {
        Close();
        return;
    }
    m_written += n;
    m_lastTaken = Clock::now();
    if (m_written < m_out.size()) {
        WriteSome();
        return;
    }
    Disarm();
    ReleaseReply();
    if (m_closeAfterReply) {
        Close();
        return;
    }
    // A request sent right behind the last one may already be here.
    Process();
}

void SimHttpConnection::ReleaseReply()
{
    if (!m_writing)
        return;
    m_writing = false;
    const long long bytes = static_cast<long long>(m_out.size());
    std::string().swap(m_out);
    m_handlers.replyBytes(-bytes);
}

void SimHttpConnection::DrainUntilClosed()
{
    if (m_closed)
        return;
    m_closing = true;
    m_draining = true;
    ReadMore();
}

bool SimHttpConnection::Delivered()
{
    if (!m_delivered && !m_writing)
        m_delivered = Unsent() == 0;
    return m_delivered;
}

std::size_t SimHttpConnection::Unsent()
{
    int bytes = 0;
    if (m_closed || ::ioctl(m_socket.native_handle(), SIOCOUTQ, &bytes) != 0 || bytes < 0)
        return 0;
    return static_cast<std::size_t>(bytes);
}

void SimHttpConnection::Leave()
{
    if (m_closed)
        return;
    if (!Waiting()) {
        Close();
        return;
    }
    StopWatching();
    m_closing = true;
    m_draining = true;
    m_leaving = true;
    // The end of our stream goes behind what the system holds; whatever the
    // peer sends from now on is read and dropped, since unread bytes at
    // the close would make it a reset that throws the rest away.
    boost::system::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    m_unsent = Unsent();
    m_lastTaken = Clock::now();
    ReadMore();
    CheckLeft();
}

void SimHttpConnection::CheckLeft()
{
    const std::size_t unsent = Unsent();
    if (unsent == 0) {
        Close();
        return;
    }
    const Clock::time_point now = Clock::now();
    if (unsent < m_unsent) {
        m_unsent = unsent;
        m_lastTaken = now;
    }
    if (now >= m_lastTaken + m_timeOuts.write) {
        Close();
        return;
    }
    Arm(now + kLeaveLook);
}

void SimHttpConnection::Close(bool reset)
{
    if (m_closed)
        return;
    // A leaving connection that dropped a request tells its peer so with a
    // reset, but only once the peer has taken the whole reply it is owed:
    // a reset throws away whatever the system still holds. Asked before the
    // connection counts as closed.
    if (m_leaving && m_droppedRequest && Unsent() == 0)
        reset = true;
    m_closed = true;
    m_closing = true;
    StopWatching();
    boost::system::error_code ignored;
    if (reset)
        m_socket.set_option(asio::socket_base::linger(true, 0), ignored);
    else
        m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    ReleaseReply();
    m_handlers.closed(m_number);
}
