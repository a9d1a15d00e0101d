#include "SimHttpConnection.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

namespace asio = boost::asio;

SimHttpConnection::SimHttpConnection(asio::ip::tcp::socket socket, unsigned number,
                                     std::chrono::milliseconds requestTimeout, Handlers handlers)
    : m_socket(std::move(socket)),
      m_deadline(m_socket.get_executor()),
      m_number(number),
      m_requestTimeout(requestTimeout),
      m_handlers(std::move(handlers))
{
}

void SimHttpConnection::Start()
{
    ReadMore();
}

void SimHttpConnection::Process()
{
    if (m_closed || m_closing)
        return;
    SimHttpRequest request;
    std::string error;
    switch (m_parser.Next(request, error)) {
    case SimHttpRequestParser::Result::Request:
        m_deadlineArmed = false;
        m_deadline.cancel();
        m_handlers.request(shared_from_this(), request);
        return;
    case SimHttpRequestParser::Result::Malformed:
        m_deadlineArmed = false;
        m_deadline.cancel();
        m_closing = true;
        m_handlers.malformed(shared_from_this(), request, error, 400);
        return;
    case SimHttpRequestParser::Result::Incomplete:
        // The time runs from the request's first byte, not from its latest:
        // a byte now and then must not keep a request open.
        if (m_parser.Pending() && !m_deadlineArmed) {
            m_deadlineArmed = true;
            m_deadline.expires_after(m_requestTimeout);
            m_deadline.async_wait([self = shared_from_this(), armed = ++m_deadlineGeneration](
                                      const boost::system::error_code& e) { self->OnDeadline(e, armed); });
        }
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
                    self->m_closing = true;
                    self->m_handlers.malformed(self, SimHttpRequest(), "connection closed inside a request", 400);
                    return;
                }
                self->Close();
                return;
            }
            self->m_parser.Append(self->m_chunk, n);
            self->Process();
        });
}

void SimHttpConnection::OnDeadline(const boost::system::error_code& error, unsigned generation)
{
    // A deadline that expired just as its request completed may still come
    // after the next request's deadline was armed.
    if (error == asio::error::operation_aborted || !m_deadlineArmed || generation != m_deadlineGeneration ||
        m_closed || m_closing)
        return;
    m_deadlineArmed = false;
    m_closing = true;
    m_handlers.malformed(shared_from_this(), SimHttpRequest(),
                         "request not complete within " + std::to_string(m_requestTimeout.count()) + " ms", 408);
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
    m_deadlineArmed = false;
    boost::system::error_code ignored;
    m_deadline.cancel();
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    m_handlers.closed(m_number);
}
