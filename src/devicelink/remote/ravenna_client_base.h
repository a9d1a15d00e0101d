#pragma once

// One Bayeux (cometd) client of a device's control service: a client id from
// the handshake, subscriptions, long-poll connects, publishes and the
// disconnect. Each message is POSTed on its own request to "/cometd" as a
// one-element JSON array, and each exchange succeeds only when the reply
// acknowledges that message (an element with "successful" true and the
// message's "id") and no element of it refuses that message ("successful"
// false, the same "id"): a reply that says both is no acknowledgement.
//
// Connection failures throw boost::system::system_error out of every
// operation; a missing, late, unreadable or unacknowledged reply makes the
// operation false, and so does a reply whose status is not 2xx, whatever its
// body (the reply document is then an empty array).

#include "devicelink/remote/cometd_base.h"
#include "devicelink/remote/httprtsp_client.h"
#include "json/MemoryPoolAllocator.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace ravenna {

// How a publish ended. Only no_answer says that the device may be gone; a
// rejection is the device's answer to that one message.
enum class publish_outcome {
    accepted,         // acknowledged
    rejected,         // answered, not acknowledged, no advice to follow
    no_answer,        // no reply, or a reply that is not a JSON array
    advice_exhausted, // the device kept advising a retry or a handshake
    interrupted,      // interrupt() ended an advice's wait
    // Acknowledged and refused in one reply, and not sent again (it was not
    // idempotent): whether the device carried it out is unknown.
    unknown_fate,
};

// The element of a refused reply whose advice is followed: the one that
// refuses the message `id` ("successful" false), any message when `id` is
// empty, or else the last element; null for an empty or non-array reply.
const JsonValue* refusing_element(const JsonValue& reply, const std::string& id = std::string());

class client_base : public httprtsp::client, public cometd::base {
public:
    // How often a publish follows the device's advice before it gives up.
    static constexpr int kMaxAdviceAttempts = 3;
    // The longest advised wait that is honoured; the device answers any
    // request within this time, so waiting longer serves nothing.
    static constexpr std::int32_t kMaxAdviceIntervalMs = 16000;

    client_base(const std::string& address, const std::string& port,
                std::shared_ptr<httprtsp::request_handler_base> handler, io_service_helper& io,
                std::int64_t connect_timeout, std::int64_t request_timeout, std::int64_t resend_count,
                bool long_poll);
    ~client_base() override;

    virtual bool disconnect();
    virtual bool handshake(JsonDocument& reply);

    // `idempotent`: the message does the same when the device takes it twice
    // (see httprtsp::request::idempotent).
    bool send(const std::string& method, const JsonValue& message, const std::string& id, JsonDocument& reply,
              bool idempotent);
    bool subscribe(const std::string& channel, JsonDocument& reply);
    bool connect(JsonDocument& reply);
    // True only when the device acknowledged the message; `outcome` tells a
    // rejection from a lost device. `idempotent` as for send(): absolute
    // values and queries are, commands and actions are not. A reply that
    // both acknowledges and refuses the message is a refusal, whose advice
    // is followed, for an idempotent message, and unknown_fate otherwise.
    bool publish(const std::string& channel, const JsonValue& data, JsonDocument& reply,
                 publish_outcome* outcome = nullptr, bool idempotent = false);
    bool update(JsonDocument& reply, publish_outcome* outcome = nullptr);

    // Ends an advice's wait in progress (or the next one) on the thread that
    // publishes.
    void interrupt();

    const std::string& client_id() const { return m_clientId; }
    bool long_poll() const { return m_longPoll; }

private:
    bool wait_interruptibly(std::int32_t milliseconds);

    std::string m_clientId;
    std::int64_t m_connectTimeout;
    std::int64_t m_requestTimeout;
    std::int64_t m_resendCount;
    bool m_longPoll;

    std::mutex m_waitLock;
    std::condition_variable m_waitCondition;
    bool m_interrupted = false;
};

} // namespace ravenna
