#include "SimHttpConnection.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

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

void SimHttpConnection::ReadMore()
{
    m_socket.async_read_some(
        asio::buffer(m_chunk), [self = shared_from_this()](const boost::system::error_code& error, std::size_t n) {
            if (self->m_closed || self->m_closing)
                return;
            if (error) {
                if (error == asio::error::eof && self->m_parser.Pending()) {
                    self->RefusePending("connection closed inside a request", 400);
                    return;
                }
                self->Close();
                return;
            }
            self->m_lastHeard = Clock::now();
            self->m_parser.Append(self->m_chunk, n);
            self->Process();
        });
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
    if (error == asio::error::operation_aborted || generation != m_timerGeneration || !m_timerArmed || m_closed ||
        m_closing)
        return;
    m_timerArmed = false;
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
    if (m_closed)
        return;
    if (close)
        m_closing = true;
    m_out = std::move(bytes);
    asio::async_write(m_socket, asio::buffer(m_out),
                      [self = shared_from_this(), close](const boost::system::error_code& error, std::size_t) {
                          if (error || close) {
                              self->Close();
                              return;
                          }
                          // A request sent right behind the last one may
                          // already be here.
                          self->Process();
                      });
}

void SimHttpConnection::DrainUntilClosed()
{
    if (m_closed)
        return;
    m_closing = true;
    m_socket.async_read_some(asio::buffer(m_chunk),
                             [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                                 if (self->m_closed)
                                     return;
                                 if (error) {
                                     self->Close();
                                     return;
                                 }
                                 self->DrainUntilClosed();
                             });
}

void SimHttpConnection::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_closing = true;
    StopWatching();
    boost::system::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_handlers.closed(m_number);
}
