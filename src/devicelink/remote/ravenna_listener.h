#pragma once

// The thread that long-polls a device: it sends "/meta/connect" on its
// client again and again and hands every message of each reply to its
// handlers, in the order they were added. A failed poll is reported to every
// handler (see listener_handler) and followed by a back-off, spent holding the
// handler list's lock, before the next poll on the same client and client id;
// the listener never gives up by itself.
// A poll refused with the advice to handshake (the device forgot the
// session: it heard nothing for too long, or kept too many) is no failure:
// the client handshakes again, which subscribes it again, and polls on.
// Only a device that asks for it kMaxHandshakes times in a row, with no
// poll served between, fails the poll. What the device published while it
// had forgotten the session reached nobody: once handshaken again, the
// listener takes the device's whole state (take_whole_state) and hands it
// to its handlers before it polls again. An update that fails is reported
// as a failed poll would be, and tried again after the back-off, until it
// has been taken.
//
// Handlers are best given to the constructor: they are then registered before
// the first poll, so no delivery of that poll is lost.

#include "devicelink/remote/ravenna_client.h"
#include "devicelink/remote/ravenna_listener_handler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ravenna {

// Asks the device for its whole state ("update" on `poll_client`: the
// device tree and the engine tree on "/ravenna/settings") and hands the
// reply's messages to `deliver`. True when the device acknowledged the update
// and `deliver` returned true; `reply` holds the device's answer either way.
// Throws as client_base::publish.
bool take_whole_state(client_base& poll_client, JsonDocument& reply,
                      const std::function<bool(const JsonValue&)>& deliver);

class listener {
public:
    static constexpr std::int64_t kBackOffMs = 5000;
    static constexpr int kMaxHandshakes = 3;

    // Starts polling at once. `keep_alive` is released after the client when
    // the thread ends (the I/O pool the client runs on).
    listener(std::shared_ptr<client> long_poll_client, std::vector<std::shared_ptr<listener_handler>> handlers = {},
             std::int64_t back_off_ms = kBackOffMs, std::shared_ptr<void> keep_alive = {});
    // Stops the thread: the poll in progress and a back-off end at once.
    // Waits for the thread's end, except on the polling thread itself (from
    // a handler), where the thread ends when the handler returns.
    virtual ~listener();
    listener(const listener&) = delete;
    listener& operator=(const listener&) = delete;

    // Waits while the thread dispatches a reply or backs off.
    void add_handler(std::shared_ptr<listener_handler> handler);

private:
    struct state;
    static void run(const std::shared_ptr<state>& shared);
    static void report(state& s, std::int32_t code, const std::string& text);
    // Hands a reply's messages to every handler; false when stopped.
    static bool dispatch(state& s, const JsonValue& reply);

    std::shared_ptr<state> m_state;
    std::shared_ptr<std::thread> m_thread;
};

} // namespace ravenna
