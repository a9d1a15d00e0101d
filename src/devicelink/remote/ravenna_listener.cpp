#include "devicelink/remote/ravenna_listener.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"

#include <boost/system/system_error.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>

namespace ravenna {

namespace {

// Whether a refused poll's reply advises a new handshake, and after how
// long (the device's advice, at most what a publish honours).
bool ListenerAdvisedHandshake(const JsonDocument& reply, std::int64_t& interval)
{
    const JsonValue* refusal = refusing_element(reply);
    if (!refusal || !refusal->IsObject())
        return false;
    const JsonMember* advice = JsonLocateMember(*refusal, "advice");
    if (!advice || !advice->value.IsObject())
        return false;
    const JsonMember* reconnect = JsonLocateMember(advice->value, "reconnect");
    if (!reconnect || JsonReadString(reconnect->value) != "handshake")
        return false;
    const JsonMember* wait = JsonLocateMember(advice->value, "interval");
    interval = wait ? JsonReadInt32(wait->value) : 0;
    interval = std::max<std::int64_t>(0, std::min<std::int64_t>(interval, client_base::kMaxAdviceIntervalMs));
    return true;
}

} // namespace

bool take_whole_state(client_base& poll_client, JsonDocument& reply,
                      const std::function<bool(const JsonValue&)>& deliver)
{
    return poll_client.update(reply) && deliver(reply);
}

// Everything the polling thread uses; the thread keeps it alive, so a
// listener released on its own thread can go at once.
struct listener::state {
    std::shared_ptr<void> keep_alive;
    std::shared_ptr<client> poll_client;
    std::vector<std::shared_ptr<listener_handler>> handlers;
    std::recursive_mutex handlers_lock;
    std::atomic<bool> stop{false};
    std::int64_t back_off_ms = kBackOffMs;

    // Wakes the back-off and the wait for a client when stopping.
    std::mutex wake_lock;
    std::condition_variable wake;

    std::mutex done_lock;
    std::condition_variable done_changed;
    bool done = false;

    // False when stopped during the wait.
    bool wait(std::int64_t milliseconds)
    {
        std::unique_lock<std::mutex> guard(wake_lock);
        wake.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return stop.load(); });
        return !stop;
    }
};

listener::listener(std::shared_ptr<client> long_poll_client, std::vector<std::shared_ptr<listener_handler>> handlers,
                   std::int64_t back_off_ms, std::shared_ptr<void> keep_alive)
    : m_state(std::make_shared<state>())
{
    m_state->keep_alive = std::move(keep_alive);
    m_state->poll_client = std::move(long_poll_client);
    m_state->handlers = std::move(handlers);
    m_state->back_off_ms = back_off_ms < 0 ? 0 : back_off_ms;
    m_thread = std::make_shared<std::thread>([shared = m_state] { run(shared); });
    pthread_setname_np(m_thread->native_handle(), "ravenna-listen");
}

listener::~listener()
{
    state& s = *m_state;
    {
        std::lock_guard<std::mutex> guard(s.wake_lock);
        s.stop = true;
        s.wake.notify_all();
    }
    if (s.poll_client) {
        s.poll_client->interrupt();
        s.poll_client->close();
    }
    if (m_thread->get_id() == std::this_thread::get_id()) {
        m_thread->detach();
    } else {
        // A close() that meets the connection still being opened misses it,
        // and the poll would then wait for its whole time-out: close again
        // until the thread has seen the stop.
        std::unique_lock<std::mutex> guard(s.done_lock);
        while (!s.done) {
            guard.unlock();
            if (s.poll_client)
                s.poll_client->close();
            guard.lock();
            s.done_changed.wait_for(guard, std::chrono::milliseconds(20), [&s] { return s.done; });
        }
        guard.unlock();
        m_thread->join();
    }
    std::lock_guard<std::recursive_mutex> guard(s.handlers_lock);
    s.handlers.clear();
}

void listener::add_handler(std::shared_ptr<listener_handler> handler)
{
    std::lock_guard<std::recursive_mutex> guard(m_state->handlers_lock);
    m_state->handlers.push_back(std::move(handler));
}

void listener::report(state& s, std::int32_t code, const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(s.handlers_lock);
    // A copy: a handler may release the listener, which clears the list.
    const std::vector<std::shared_ptr<listener_handler>> handlers = s.handlers;
    for (const auto& handler : handlers) {
        if (s.stop)
            return;
        try {
            handler->on_error(code, text);
        } catch (const std::exception& e) {
            TRACE(2, "listener: on_error: %s\n", e.what());
        } catch (...) {
            TRACE(2, "listener: on_error: unknown exception\n");
        }
    }
    s.wait(s.back_off_ms);
}

bool listener::dispatch(state& s, const JsonValue& reply)
{
    std::lock_guard<std::recursive_mutex> guard(s.handlers_lock);
    // A copy: a handler may release the listener, which clears the list.
    const std::vector<std::shared_ptr<listener_handler>> handlers = s.handlers;
    for (const auto& handler : handlers) {
        if (s.stop)
            return false;
        if (!deliver_messages(reply, *handler, [&s] { return !s.stop; }))
            return false;
    }
    return true;
}

void listener::run(const std::shared_ptr<state>& shared)
{
    state& s = *shared;
    struct done_mark {
        state& s;
        ~done_mark()
        {
            std::lock_guard<std::mutex> guard(s.done_lock);
            s.done = true;
            s.done_changed.notify_all();
        }
    } mark{s};

    while (!s.poll_client) {
        if (!s.wait(100))
            return;
    }
    // Handshakes asked for in a row instead of a poll.
    int handshakes = 0;
    // Set by a new handshake after the device forgot the session, until the
    // device's whole state has been taken again.
    bool stale = false;
    while (!s.stop) {
        std::int32_t code = kErrorOther;
        std::string text;
        try {
            JsonDocument reply;
            if (stale) {
                if (take_whole_state(*s.poll_client, reply,
                                     [&s](const JsonValue& messages) { return dispatch(s, messages); })) {
                    stale = false;
                    continue;
                }
                if (s.stop)
                    return;
                TRACE(3, "listener: the device's state not taken after a new handshake\n");
            } else if (s.poll_client->connect(reply)) {
                handshakes = 0;
                if (!dispatch(s, reply))
                    return;
                continue;
            } else {
                std::int64_t interval = 0;
                if (ListenerAdvisedHandshake(reply, interval) && handshakes < kMaxHandshakes) {
                    ++handshakes;
                    TRACE(3, "listener: the device forgot the session, handshaking again\n");
                    if (!s.wait(interval))
                        return;
                    // Without a new session the next poll is refused again.
                    if (s.poll_client->handshake(reply))
                        stale = true;
                    continue;
                }
            }
            code = kErrorPeerClosed;
            text = "connection with peer closed";
        } catch (const boost::system::system_error& e) {
            code = listener_error_code(e.code());
            text = e.what();
        } catch (const std::exception& e) {
            text = *e.what() ? e.what() : "Unknown exception";
        } catch (...) {
            text = "Unknown error";
        }
        // A poll ended by the stop is no error of the device.
        if (s.stop)
            return;
        handshakes = 0;
        report(s, code, text);
    }
}

} // namespace ravenna
