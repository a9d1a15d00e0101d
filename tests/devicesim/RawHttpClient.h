#pragma once

// A bare TCP client of 127.0.0.1 for the simulator's tests: it sends bytes
// exactly as given and reads replies as they come, each wait bounded by a
// deadline, so that a test can send what no proper client would.

#include <chrono>
#include <cstdint>
#include <string>

namespace quarna_test {

class RawHttpClient {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    RawHttpClient() = default;
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    // A receive buffer of `receiveBuffer` bytes when not 0: a peer that
    // reads slowly then holds up the sender early.
    bool Connect(std::uint16_t port, int receiveBuffer = 0);
    bool Send(const std::string& bytes);
    // One reply: its head and the Content-Length bytes after it. Empty when
    // the connection closed or the deadline passed first.
    std::string ReadReply(Deadline until);
    // True when the peer closed the connection before the deadline; what
    // came until then is added to `received`.
    bool ReadUntilClosed(Deadline until, std::string& received);
    // Receives until `bytes` more have come (kept for ReadReply); false on
    // close or deadline first.
    bool Take(std::size_t bytes, Deadline until);
    // Whether the peer ended the connection with a reset.
    bool WasReset() const { return m_reset; }
    // After the peer's end of stream: whether its reset follows before the
    // deadline (a peer that read nothing of what came after it says so).
    bool ResetFollows(Deadline until);
    void Close();
    // Closes with a reset, as a client that was killed may.
    void Reset();

    static Deadline In(std::chrono::milliseconds time) { return std::chrono::steady_clock::now() + time; }

private:
    // Waits for bytes and appends them; false on close, error or deadline.
    bool Receive(Deadline until);

    int m_fd = -1;
    bool m_closed = false;
    bool m_reset = false;
    std::string m_buffer;
};

} // namespace quarna_test
