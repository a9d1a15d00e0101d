#pragma once

// The client of one networked device's control service: a command client for
// the operations that the application starts (changes, commands, queries,
// publications) and a long-poll client on which a listener thread receives
// what the device publishes. Everything received is applied to a device state
// cache and handed on, by channel, to the signals. When the device forgot the
// long-poll session, its whole state is taken again once the listener has
// handshaken anew, as Start takes it: the cache is replaced and sigSettings
// fires with the whole trees, with no loss reported.
//
// Signals fire on the thread that received the message: the listener thread
// for long-poll deliveries, the caller's thread for messages carried in the
// replies of Start, SendCommand and Query; receivers must not assume one
// thread. sigConnectionLost is the one event by which the owner learns that
// the device is gone; the client never reconnects by itself.

#include "json/MemoryPoolAllocator.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CRavennaDeviceClient {
public:
    // Milliseconds; the defaults are what a device is expected to meet.
    struct Timeouts {
        std::int64_t connectMs = 2000;
        std::int64_t commandRequestMs = 2000;
        // A device holds a poll for less than this when nothing happens.
        std::int64_t pollRequestMs = 16000;
        // Between a failed poll and the next.
        std::int64_t backOffMs = 5000;
    };

    // Nothing is sent before Start.
    CRavennaDeviceClient(const std::string& strAddress, const std::string& strPort);
    ~CRavennaDeviceClient();
    CRavennaDeviceClient(const CRavennaDeviceClient&) = delete;
    CRavennaDeviceClient& operator=(const CRavennaDeviceClient&) = delete;

    // Before Start.
    void SetTimeouts(const Timeouts& timeouts);

    // Connects both clients, subscribes the long-poll client also to the
    // extra channels, fetches the device's whole state ("update") and starts
    // listening. True when the device was reached; false (and
    // sigConnectionLost) when not. Blocks for the handshakes, subscriptions
    // and the update, each bounded by the time-outs.
    bool Start(const std::vector<std::string>& extraChannels);
    // Ends the listener and disconnects both clients; again: nothing to do.
    void Stop();

    // Publishes a change document on "/service/ravenna/settings".
    //
    // A request whose connection the device closed before answering is sent
    // again once: when the device cannot have read it (the connection was
    // refused, or reset before the request was all written), and, on a
    // kept-alive connection, also when it may have but a second time does no
    // harm (a plain value set, see IsRepeatableChange; a query). A command,
    // an action or an event is thus never carried out twice. A message that
    // cannot be delivered, or whose fate stays unknown (a reply that both
    // acknowledges and refuses a command or an action, too), is reported as
    // sigConnectionLost (on the caller's thread); a refusal is not.
    bool Set(const JsonValue& change);
    bool Publish(const std::string& strChannel, const JsonValue& data);
    bool SendCommand(const std::string& strCommand);
    // The answer's content is replaced by the device's answer.
    bool Query(const std::string& strQuery, JsonDocument& answer);
    // Replaces the handle by a copy of the cached device tree, with the engine
    // tree as its last member "_oem_ui_process_engine" when there is one;
    // leaves it untouched while no device tree has arrived.
    void GetConfig(SharedJsonDocument& ptrjsConfig);

    class Impl;

private:
    std::shared_ptr<Impl> m_ptrImpl;

public:
    boost::signals2::signal<void(const SharedConstJsonDocument&)> sigSettings;
    boost::signals2::signal<void(const SharedConstJsonDocument&)> sigQuery;
    boost::signals2::signal<void(const SharedConstJsonDocument&)> sigStatus;
    boost::signals2::signal<void(const SharedConstJsonDocument&)> sigMeter;
    boost::signals2::signal<void(const SharedConstJsonDocument&)> sigMonitoringMeters;
    boost::signals2::signal<void(const SharedConstJsonDocument&)> sigLogs;
    // Once per client, when the cache first holds the engine tree.
    boost::signals2::signal<void()> sigTreeComplete;
    boost::signals2::signal<void()> sigConnected;
    boost::signals2::signal<void()> sigConnectionLost;
};
