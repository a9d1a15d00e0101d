#pragma once

// Reads one HTTP or RTSP message at a time from the bytes of a connection.
//
// Tolerant of the start line: a reply may say "HTTP/1.x" or "RTSP/1.x", lines
// may end in CR LF or LF alone. Strict about sizes: the start line and
// headers together may take at most kMaxHeaderBytes, a body at most
// kMaxBodyBytes, and a declared Content-Length beyond that fails at once,
// before any of the body is read. A body without Content-Length runs to the
// end of the connection. Transfer codings are not supported.

#include "devicelink/remote/httprtsp_reply.h"
#include "devicelink/remote/httprtsp_request.h"

#include <cstddef>
#include <string>

namespace httprtsp {

class message_reader {
public:
    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

    enum class state { need_more, reply_complete, request_complete, failed };

    explicit message_reader(std::size_t max_header = kMaxHeaderBytes, std::size_t max_body = kMaxBodyBytes);

    // Adds received bytes and reads as far as they allow.
    state feed(const char* data, std::size_t size);
    // The peer closed its side: completes a body that runs to the end of the
    // connection; anything else incomplete has failed.
    state finish();
    // Starts the next message with the bytes left over from the last one.
    state next();

    const reply& get_reply() const { return m_reply; }
    reply take_reply() { return std::move(m_reply); }
    const request& get_request() const { return m_request; }
    const std::string& error() const { return m_error; }
    // Bytes received beyond the message just completed.
    bool has_leftover() const { return !m_buffer.empty(); }
    // True when the completed message's body ran to the end of the connection.
    bool read_to_close() const { return m_toClose; }
    // Bytes received since the reader was made.
    std::size_t bytes_received() const { return m_received; }

private:
    state parse();
    state fail(std::string why);
    bool parse_head(const std::string& head);

    const std::size_t m_maxHeader;
    const std::size_t m_maxBody;
    std::string m_buffer;
    std::size_t m_received = 0;
    bool m_haveHead = false;
    bool m_isReply = true;
    bool m_toClose = false;
    std::size_t m_bodyLength = 0;
    state m_state = state::need_more;
    reply m_reply;
    request m_request;
    std::string m_error;
};

} // namespace httprtsp
