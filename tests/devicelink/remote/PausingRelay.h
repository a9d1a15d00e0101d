#pragma once

// A TCP relay on 127.0.0.1 between the remote link and a device, for tests
// that need the device's bytes held up on their way without a hook in
// either: each connection the link opens is carried to the device on a
// connection of its own, whose small receive buffer makes the device wait
// on the relay while it is paused. Ends of stream and resets are passed on
// as they come, so the link sees what the device did.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace quarna_test {

class PausingRelay {
public:
    PausingRelay() = default;
    ~PausingRelay();
    PausingRelay(const PausingRelay&) = delete;
    PausingRelay& operator=(const PausingRelay&) = delete;

    // Listens on a free port of 127.0.0.1 and carries every connection to
    // `target`, reading from it through a receive buffer of
    // `targetReceiveBuffer` bytes.
    bool Start(std::uint16_t target, int targetReceiveBuffer, std::string& error);
    std::uint16_t Port() const { return m_port; }
    // While paused, nothing more is read from the device.
    void Pause(bool paused);
    // An end of stream of the device reaches the link only once the link
    // has sent more after it, as where the end travels apart and late: the
    // link then sends its next request before it can see the end.
    void PassEndsLate(bool late);
    // Bytes the device sent that wait, unread, for the relay.
    std::size_t HeldFromDevice();

private:
    struct Pair {
        int link = -1;
        int device = -1;
        std::string toDevice;
        std::string toLink;
        bool linkEnded = false;
        bool deviceEnded = false;
        // The link has sent bytes since the device's end of stream.
        bool linkSpokeAfterEnd = false;
    };

    void Run();
    void Accept();
    // Moves bytes of one pair as far as the sockets allow; false once the
    // pair is done (both ends closed, or reset).
    bool Serve(Pair& pair, short linkEvents, short deviceEvents);
    static void Close(Pair& pair, bool resetLink, bool resetDevice);
    void Wake();

    std::uint16_t m_target = 0;
    std::uint16_t m_port = 0;
    int m_targetReceiveBuffer = 0;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    bool m_stop = false;
    bool m_paused = false;
    bool m_endsLate = false;
    // Guards everything above but the descriptors' numbers, which change
    // on the relay's thread alone.
    std::mutex m_lock;
    std::map<int, Pair> m_pairs;
    std::thread m_thread;
};

} // namespace quarna_test
