#include "SimCometdService.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <string_view>

// Fault kinds. Each applies to the next request(s) whose message is on the
// fault's channel (any channel when none is given):
//   advice_retry, advice_handshake  refuse with {"reconnect": ..., "interval"}
//   advice_none                     refuse with {"reconnect": "none"}
//   reject                          refuse without advice ("error" text)
//   object_reply                    the first reply element alone, no array
//   wrong_id, id_number, no_id      spoil the "id" of every reply element
//   successful_string               "successful" as a text
//   other_id_first                  an acknowledgement of another id first
//   malformed                       a body that is not JSON
//   oversized                       a Content-Length beyond 16 MiB
//   huge_header                     a reply head beyond 64 KiB
//   garbage_status                  a status line of neither protocol
//   no_reply                        never answer (the connection stays open)
//   late_reply                      answer after "delay" milliseconds
//   close_after_reply               close the connection after the reply
//   close_mid_reply                 close the connection inside the reply
//   peer_request                    send a request of our own before the reply
//   no_engine_tree                  "update" answers with the device tree only
// The refusals and no_reply leave the message unprocessed.

namespace {

using rapidjson::StringRef;

const std::set<std::string>& FaultKinds()
{
    static const std::set<std::string> kinds = {
        "advice_retry", "advice_handshake", "advice_none", "reject",         "object_reply",
        "wrong_id",     "id_number",        "no_id",       "successful_string", "other_id_first",
        "malformed",    "oversized",        "huge_header", "garbage_status", "no_reply",
        "late_reply",   "close_after_reply", "close_mid_reply", "peer_request", "no_engine_tree",
    };
    return kinds;
}

bool Refuses(const std::string& kind)
{
    return kind == "advice_retry" || kind == "advice_handshake" || kind == "advice_none" || kind == "reject" ||
           kind == "no_reply";
}

std::string CometdTextMember(const JsonValue& object, const char* name)
{
    if (!object.IsObject())
        return {};
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? JsonReadStdString(member->value) : std::string();
}

void CometdAddCopy(JsonValue& object, const char* name, const JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    object.AddMember(StringRef(name), copy, allocator);
}

// {"channel", "successful", "id" (as the message had it), "clientId"}.
JsonValue& AddAck(JsonDocument& reply, const JsonValue& message, bool successful, const std::string& clientId)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    JsonValue ack(rapidjson::kObjectType);
    JsonAddStringMember(ack, "channel", CometdTextMember(message, "channel"), allocator);
    ack.AddMember(StringRef("successful"), JsonValue(successful), allocator);
    if (const JsonMember* id = message.IsObject() ? JsonLocateMember(message, "id") : nullptr)
        CometdAddCopy(ack, "id", id->value, allocator);
    if (!clientId.empty())
        JsonAddStringMember(ack, "clientId", clientId, allocator);
    reply.PushBack(ack, allocator);
    return reply[reply.Size() - 1];
}

void AddDelivery(JsonDocument& reply, const std::string& channel, const JsonValue& data)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    JsonValue element(rapidjson::kObjectType);
    JsonAddStringMember(element, "channel", channel, allocator);
    CometdAddCopy(element, "data", data, allocator);
    reply.PushBack(element, allocator);
}

void MakeDelivery(JsonDocument& document, const std::string& channel, const JsonValue& data)
{
    document.SetObject();
    JsonAddStringMember(document, "channel", channel, document.GetAllocator());
    CometdAddCopy(document, "data", data, document.GetAllocator());
}

std::string CaptureLine(unsigned connection, const SimHttpRequest& request, const JsonValue* message,
                        const std::string& malformed)
{
    JsonDocument line;
    MemoryPoolAllocator& allocator = line.GetAllocator();
    line.SetObject();
    line.AddMember(StringRef("connection"), JsonValue(connection), allocator);
    JsonAddStringMember(line, "request", request.line, allocator);
    JsonValue headers(rapidjson::kArrayType);
    for (const auto& header : request.headers) {
        JsonValue pair(rapidjson::kArrayType);
        JsonValue name;
        SetStringRaw(name, header.first.data(), header.first.size(), &allocator,
                     static_cast<unsigned>(header.first.size()));
        JsonValue value;
        SetStringRaw(value, header.second.data(), header.second.size(), &allocator,
                     static_cast<unsigned>(header.second.size()));
        pair.PushBack(name, allocator);
        pair.PushBack(value, allocator);
        headers.PushBack(pair, allocator);
    }
    line.AddMember(StringRef("headers"), headers, allocator);
    if (!message) {
        JsonAddStringMember(line, "malformed", malformed, allocator);
        return JsonToString(line);
    }
    // The message is written as it is, not copied into the line first: a
    // copy of a body of megabytes held the I/O thread for seconds.
    return SimOutput::LineWithMember(line, "message", *message);
}

// Whether a change's path is the engine root or lies below it.
bool BelowEngineRoot(const JsonValue& change)
{
    static constexpr std::string_view kRoot = "$._oem_ui_process_engine";
    const std::string path = CometdTextMember(change, "path");
    return path.compare(0, kRoot.size(), kRoot) == 0 &&
           (path.size() == kRoot.size() || path[kRoot.size()] == '.' || path[kRoot.size()] == '[');
}

void SpoilIds(JsonDocument& reply, const std::string& kind)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    for (auto element = reply.Begin(); element != reply.End(); ++element) {
        if (!element->IsObject())
            continue;
        if (kind == "successful_string") {
            if (JsonMember* successful = JsonLocateMember(*element, "successful"))
                successful->value.SetString(successful->value.IsTrue() ? "true" : "false", allocator);
            continue;
        }
        JsonMember* id = JsonLocateMember(*element, "id");
        if (!id)
            continue;
        if (kind == "wrong_id")
            id->value.SetString("0-0", allocator);
        else if (kind == "id_number")
            id->value.SetInt(7);
        else if (kind == "no_id")
            element->RemoveMember("id");
    }
}

std::string HttpReply(const std::string& version, const std::string& body)
{
    return version + " 200 OK\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A request refused, with the reason in its body; the connection may go
// on after it.
std::string RefusalReply(const std::string& version, int status, const std::string& why)
{
    const char* reason = status == 408 ? " Request Timeout" : " Bad Request";
    return version + " " + std::to_string(status) + reason +
           "\r\nContent-Type: text/plain;charset=UTF-8\r\nContent-Length: " + std::to_string(why.size()) +
           "\r\n\r\n" + why;
}

// The version for the status line of an answer to a request that named
// `version` (or none): RTSP's own where the connection speaks RTSP,
// HTTP/1.1 otherwise, never a version we do not speak.
std::string StatusVersion(const std::string& version)
{
    if (version == "RTSP/1.0" || version == "RTSP/1.1")
        return version;
    return version.compare(0, 5, "RTSP/") == 0 ? "RTSP/1.0" : "HTTP/1.1";
}

} // namespace


SimCometdService::SimCometdService(SimDeviceTree& tree, SimOutput& capture)
    : m_tree(tree),
      m_capture(capture),
      m_Services(tree),
      m_work(boost::asio::make_work_guard(m_io)),
      m_acceptor(m_io),
      m_acceptRetry(m_io),
      m_sweepTimer(m_io),
      m_readWork(boost::asio::make_work_guard(m_readIo))
{
}

SimCometdService::~SimCometdService()
{
    Stop();
}

bool SimCometdService::Start(std::uint16_t port, std::string& error)
{
    if (!Listen(port, error))
        return false;
    boost::asio::post(m_io, [this] { Sweep(); });
    m_ioThread = std::thread([this] { m_io.run(); });
    m_readThread = std::thread([this] { m_readIo.run(); });
    return true;
}

bool SimCometdService::Listen(std::uint16_t port, std::string& error)
{
    using boost::asio::ip::tcp;
    const tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), port);
    boost::system::error_code failure;
    if (!m_acceptor.open(endpoint.protocol(), failure) &&
        !m_acceptor.set_option(tcp::acceptor::reuse_address(true), failure) &&
        !m_acceptor.bind(endpoint, failure) && !m_acceptor.listen(tcp::socket::max_listen_connections, failure)) {
        m_port = m_acceptor.local_endpoint(failure).port();
    }
    if (failure) {
        boost::system::error_code ignored;
        m_acceptor.close(ignored);
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + failure.message();
        return false;
    }
    Accept();
    return true;
}

void SimCometdService::OnIoThread(const std::function<void()>& work)
{
    if (m_stopping || !m_ioThread.joinable())
        return;
    std::mutex done;
    std::condition_variable finished;
    bool bDone = false;
    boost::asio::post(m_io, [&] {
        work();
        std::lock_guard<std::mutex> guard(done);
        bDone = true;
        finished.notify_all();
    });
    std::unique_lock<std::mutex> lock(done);
    finished.wait(lock, [&] { return bDone; });
}

void SimCometdService::GoDown()
{
    OnIoThread([this] {
        CloseAll();
        std::lock_guard<std::mutex> guard(m_lock);
        m_clients.clear();
        m_queuedBytes = 0;
        m_queuedEntries = 0;
    });
}

bool SimCometdService::ComeUp(std::string& error)
{
    bool listening = false;
    OnIoThread([&] { listening = Listen(m_port, error); });
    return listening;
}

void SimCometdService::Stop()
{
    if (m_stopping.exchange(true) || !m_ioThread.joinable())
        return;
    // A body being read is not waited for beyond its own reading; what it
    // would post to the I/O thread is never run.
    m_readIo.stop();
    m_readThread.join();
    boost::asio::post(m_io, [this] { ShutDown(); });
    m_ioThread.join();
}

// Everything that could start more work ends here, so the I/O thread's run
// returns once the aborted operations have come back.
void SimCometdService::ShutDown()
{
    CloseAll();
    m_sweepTimer.cancel();
    m_work.reset();
}

void SimCometdService::CloseAll()
{
    ++m_nGeneration;
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    m_acceptRetry.cancel();
    for (const ExchangePointer& exchange : m_waiting) {
        if (exchange->timer)
            exchange->timer->cancel();
    }
    m_waiting.clear();
    // Writes that waited for room were never acknowledged: they go with
    // their connections.
    for (const ExchangePointer& exchange : m_roomWaiters)
        exchange->inRoomQueue = false;
    m_roomWaiters.clear();
    std::vector<SimHttpConnection::Pointer> open;
    for (const auto* connections : {&m_connections, &m_leaving}) {
        for (const auto& entry : *connections) {
            if (SimHttpConnection::Pointer connection = entry.second.lock())
                open.push_back(std::move(connection));
        }
    }
    for (const SimHttpConnection::Pointer& connection : open)
        connection->Close();
    m_connections.clear();
    m_leaving.clear();
}

void SimCometdService::Accept()
{
    m_acceptor.async_accept([this](const boost::system::error_code& error, boost::asio::ip::tcp::socket socket) {
        if (m_stopping || error == boost::asio::error::operation_aborted)
            return;
        if (error) {
            // Out of descriptors, most likely: try again a little later
            // rather than spin on the same failure.
            m_acceptRetry.expires_after(std::chrono::milliseconds(50));
            m_acceptRetry.async_wait([this](const boost::system::error_code& e) {
                if (!e && !m_stopping)
                    Accept();
            });
            return;
        }
        boost::system::error_code ignored;
        if (!MakeRoomForConnection()) {
            socket.close(ignored);
            Accept();
            return;
        }
        socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        socket.set_option(boost::asio::socket_base::send_buffer_size(kSendBufferBytes), ignored);
        SimHttpConnection::TimeOuts timeOuts;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            timeOuts = {m_requestTimeout, m_idleTimeout, m_writeTimeout};
        }
        SimHttpConnection::Handlers handlers;
        handlers.request = [this](const SimHttpConnection::Pointer& c, SimHttpRequest& r) { OnRequest(c, r); };
        handlers.malformed = [this](const SimHttpConnection::Pointer& c, const SimHttpRequest& r, const std::string& e,
                                    int status) { OnMalformed(c, r, e, status); };
        handlers.closed = [this](unsigned number) {
            m_connections.erase(number);
            m_leaving.erase(number);
            // Not from inside the close: the caller may be walking the
            // polls or the writes that wait.
            boost::asio::post(m_io, [this, number] {
                DropHeldPoll(number);
                DropRoomWaiter(number);
            });
        };
        handlers.replyBytes = [this](long long bytes) {
            m_replyBytes += bytes;
            if (bytes <= 0 || m_budgetCheckPosted)
                return;
            std::size_t budget;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                budget = m_replyBudget;
            }
            if (m_replyBytes <= static_cast<long long>(budget))
                return;
            m_budgetCheckPosted = true;
            boost::asio::post(m_io, [this] { KeepReplyBudget(); });
        };
        auto connection =
            std::make_shared<SimHttpConnection>(std::move(socket), ++m_connectionCount, timeOuts, std::move(handlers));
        m_connections[connection->Number()] = connection;
        connection->Start();
        Accept();
    });
}

bool SimCometdService::MakeRoomForConnection()
{
    std::size_t limit;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        limit = m_connectionLimit;
    }
    if (m_connections.size() < limit)
        return true;
    // The waiting connections, the one heard from longest ago on top.
    const auto heardLater = [](const SimHttpConnection::Pointer& a, const SimHttpConnection::Pointer& b) {
        return a->LastHeard() > b->LastHeard();
    };
    std::vector<SimHttpConnection::Pointer>& waiting = m_roomCandidates;
    waiting.clear();
    SimHttpConnection::Pointer unread;
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        SimHttpConnection::Pointer connection = it->second.lock();
        if (!connection) {
            it = m_connections.erase(it);
            continue;
        }
        if (connection->Waiting())
            waiting.push_back(connection);
        if (connection->Writing() && (!unread || connection->LastTaken() < unread->LastTaken()))
            unread = connection;
        ++it;
    }
    if (m_connections.size() < limit)
        return true;
    // The idlest connection whose last reply its peer has taken. Whether it
    // has may take a question to the system: asked in order, only until one
    // qualifies, so an accept at the cap costs no call per connection.
    std::make_heap(waiting.begin(), waiting.end(), heardLater);
    SimHttpConnection::Pointer sending;
    for (auto end = waiting.end(); end != waiting.begin(); --end) {
        std::pop_heap(waiting.begin(), end, heardLater);
        const SimHttpConnection::Pointer& connection = *(end - 1);
        if (connection->Delivered()) {
            // A request that came on the idle connection just now may be
            // read but not yet served: the reset tells its client that it
            // was not taken.
            connection->Close(true);
            waiting.clear();
            return true;
        }
        if (!sending || connection->LastTaken() < sending->LastTaken())
            sending = connection;
    }
    waiting.clear();
    // A reset would throw away what the system has not delivered yet.
    if (sending) {
        GiveWay(sending);
        return true;
    }
    if (unread) {
        unread->Close();
        return true;
    }
    const ExchangePointer held = LongestHeldPoll();
    if (!held)
        return false;
    held->connection->Close();
    return true;
}

void SimCometdService::GiveWay(const SimHttpConnection::Pointer& connection)
{
    connection->Leave();
    if (!connection->Leaving())
        return;
    m_connections.erase(connection->Number());
    m_leaving[connection->Number()] = connection;
    std::size_t limit;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        limit = m_connectionLimit;
    }
    while (m_leaving.size() > limit) {
        SimHttpConnection::Pointer stalest;
        for (auto it = m_leaving.begin(); it != m_leaving.end();) {
            SimHttpConnection::Pointer leaving = it->second.lock();
            if (!leaving) {
                it = m_leaving.erase(it);
                continue;
            }
            if (!stalest || leaving->LastTaken() < stalest->LastTaken())
                stalest = std::move(leaving);
            ++it;
        }
        if (!stalest)
            return;
        // Without a reset: the system goes on delivering what it holds as
        // long as the peer sends nothing more.
        stalest->Close();
    }
}

SimCometdService::ExchangePointer SimCometdService::LongestHeldPoll() const
{
    ExchangePointer longest;
    for (const ExchangePointer& exchange : m_waiting) {
        if (exchange->held && (!longest || exchange->heldSince < longest->heldSince))
            longest = exchange;
    }
    return longest;
}

void SimCometdService::KeepReplyBudget()
{
    m_budgetCheckPosted = false;
    std::size_t budget;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        budget = m_replyBudget;
    }
    while (m_replyBytes > static_cast<long long>(budget)) {
        SimHttpConnection::Pointer oldest;
        std::size_t writing = 0;
        for (const auto& entry : m_connections) {
            SimHttpConnection::Pointer connection = entry.second.lock();
            if (!connection || !connection->Writing())
                continue;
            ++writing;
            if (!oldest || connection->ReplySince() < oldest->ReplySince())
                oldest = std::move(connection);
        }
        if (writing < 2)
            return;
        oldest->Close();
    }
}

void SimCometdService::DropHeldPoll(unsigned connection)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        const ExchangePointer& exchange = *it;
        if (exchange->held && exchange->connection->Number() == connection) {
            exchange->held = false;
            if (exchange->timer)
                exchange->timer->cancel();
            // The client was there all along: its interval counts from now.
            HearPollEnd(*exchange);
            m_waiting.erase(it);
            return;
        }
    }
}

void SimCometdService::DropRoomWaiter(unsigned connection)
{
    for (auto it = m_roomWaiters.begin(); it != m_roomWaiters.end(); ++it) {
        const ExchangePointer exchange = *it;
        if (exchange->connection->Number() != connection)
            continue;
        const bool bFirst = it == m_roomWaiters.begin();
        exchange->inRoomQueue = false;
        exchange->waitsForRoom = false;
        m_roomWaiters.erase(it);
        // The writes behind it may have room now.
        if (bFirst)
            ResumeRoomWaiters();
        return;
    }
}

void SimCometdService::Supersede(const ExchangePointer& exchange)
{
    const std::string clientId = CometdTextMember(*exchange->messages[exchange->next], "clientId");
    ExchangePointer earlier;
    for (const ExchangePointer& other : m_waiting) {
        if (other != exchange && other->held &&
            CometdTextMember(*other->messages[other->next], "clientId") == clientId) {
            earlier = other;
            break;
        }
    }
    if (!earlier)
        return;
    earlier->held = false;
    m_waiting.erase(earlier);
    if (earlier->timer)
        earlier->timer->cancel();
    HearPollEnd(*earlier);
    // As long-polling servers answer a poll that a newer one of its client
    // replaced; the connection goes with it.
    earlier->connection->Reply(
        RefusalReply(earlier->version, 408, "a newer /meta/connect of the client took the place of this one"), true);
}

SimCometdService::Load SimCometdService::CurrentLoad()
{
    Load load;
    OnIoThread([&] {
        load.connections = m_connections.size();
        for (const ExchangePointer& exchange : m_waiting)
            load.heldPolls += exchange->held ? 1 : 0;
        load.replyBytes = m_replyBytes;
        load.leaving = m_leaving.size();
        for (const auto& entry : m_leaving) {
            const SimHttpConnection::Pointer leaving = entry.second.lock();
            load.leavingDropped += leaving && leaving->Leaving() && leaving->DroppedRequest() ? 1 : 0;
        }
        load.roomWaiters = m_roomWaiters.size();
    });
    return load;
}

void SimCometdService::SetHold(int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_holdMs = milliseconds < 0 ? 0 : (milliseconds > kMaxHoldMs ? kMaxHoldMs : milliseconds);
}

void SimCometdService::SetMaxInterval(std::chrono::milliseconds interval)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_maxInterval =
            std::max(std::chrono::milliseconds(1), std::min(interval, std::chrono::milliseconds(kMaxIntervalMs)));
    }
    // The next look was set for the interval before (a new one replaces
    // it).
    boost::asio::post(m_io, [this] { Sweep(); });
}

void SimCometdService::SetQueueBudget(std::size_t bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_queueBudget = bytes;
}

SimCometdService::Sessions SimCometdService::CurrentSessions()
{
    std::lock_guard<std::mutex> guard(m_lock);
    Sessions sessions;
    sessions.clients = m_clients.size();
    sessions.deliveries = m_queuedEntries;
    sessions.bytes = m_queuedBytes;
    return sessions;
}

void SimCometdService::SetRequestTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requestTimeout = timeout;
}

void SimCometdService::SetIdleTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_idleTimeout = timeout;
}

void SimCometdService::SetWriteTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_writeTimeout = timeout;
}

void SimCometdService::SetReplyBudget(std::size_t bytes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_replyBudget = bytes;
}

void SimCometdService::SetConnectionLimit(std::size_t limit)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_connectionLimit = limit < 1 ? 1 : limit;
}

bool SimCometdService::AddFault(const SimFault& fault)
{
    if (!FaultKinds().count(fault.kind))
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.push_back(fault);
    return true;
}

bool SimCometdService::TakeFault(const std::string& channel, SimFault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!it->channel.empty() && it->channel != channel)
            continue;
        if (it->skip > 0) {
            --it->skip;
            continue;
        }
        fault = *it;
        if (it->count > 0 && --it->count == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

void SimCometdService::Push(const std::string& channel, const JsonValue& data)
{
    if (channel == "/ravenna/settings" && data.IsObject())
        m_tree.Apply(data);
    Deliver(channel, data);
}

void SimCometdService::Deliver(const std::string& channel, const JsonValue& data)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        EventPointer event;
        for (auto& entry : m_clients) {
            std::deque<EventPointer>& queue = entry.second.queue;
            if (!entry.second.subscriptions.count(channel))
                continue;
            if (!event) {
                // Built in a scratch document first, whose pool then tells
                // the size of the one that is kept.
                JsonDocument scratch;
                MakeDelivery(scratch, channel, data);
                auto made = std::make_shared<QueuedEvent>(std::max<std::size_t>(scratch.GetAllocator().Size(), 64));
                JsonCopyFrom(made->delivery, scratch, made->allocator);
                made->bytes = sizeof(QueuedEvent) + made->allocator.Capacity();
                m_queuedBytes += made->bytes;
                event = std::move(made);
            }
            if (queue.size() >= kMaxQueued) {
                Unqueue(queue.front());
                queue.pop_front();
            }
            queue.push_back(event);
            m_queuedBytes += sizeof(EventPointer);
            ++m_queuedEntries;
        }
    }
    // From the driver's thread or from inside a request's handling alike:
    // held polls are looked at once the current handler is done.
    boost::asio::post(m_io, [this] {
        KeepQueueBudget();
        WakeHeldPolls();
    });
}

void SimCometdService::Unqueue(const EventPointer& event)
{
    m_queuedBytes -= sizeof(EventPointer);
    --m_queuedEntries;
    if (event.use_count() == 1)
        m_queuedBytes -= event->bytes;
}

void SimCometdService::Forget(ClientMap::iterator client)
{
    for (const EventPointer& event : client->second.queue)
        Unqueue(event);
    m_clients.erase(client);
}

bool SimCometdService::HoldsPoll(const std::string& clientId) const
{
    for (const ExchangePointer& exchange : m_waiting) {
        if (exchange->held && CometdTextMember(*exchange->messages[exchange->next], "clientId") == clientId)
            return true;
    }
    return false;
}

std::set<std::string> SimCometdService::ClientsHoldingPolls() const
{
    std::set<std::string> clients;
    for (const ExchangePointer& exchange : m_waiting) {
        if (exchange->held)
            clients.insert(CometdTextMember(*exchange->messages[exchange->next], "clientId"));
    }
    return clients;
}

void SimCometdService::Hear(const JsonValue& message)
{
    if (CometdTextMember(message, "channel") == "/meta/handshake")
        return;
    const std::string clientId = CometdTextMember(message, "clientId");
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_clients.find(clientId);
    if (it == m_clients.end())
        return;
    const Clock::time_point now = Clock::now();
    if (now - it->second.heard > m_maxInterval && !HoldsPoll(clientId)) {
        Forget(it);
        return;
    }
    it->second.heard = now;
}

void SimCometdService::HearPollEnd(const Exchange& exchange)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_clients.find(CometdTextMember(*exchange.messages[exchange.next], "clientId"));
    if (it != m_clients.end())
        it->second.heard = Clock::now();
}

void SimCometdService::Sweep()
{
    if (m_stopping)
        return;
    std::chrono::milliseconds interval;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        interval = m_maxInterval;
        const Clock::time_point now = Clock::now();
        const std::set<std::string> holding = ClientsHoldingPolls();
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            const auto client = it++;
            if (now - client->second.heard > interval && !holding.count(client->first))
                Forget(client);
        }
    }
    // A client is forgotten at most a quarter of the interval late.
    m_sweepTimer.expires_after(std::max(interval / 4, std::chrono::milliseconds(1)));
    m_sweepTimer.async_wait([this](const boost::system::error_code& error) {
        if (!error)
            Sweep();
    });
}

void SimCometdService::KeepQueueBudget()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_queuedBytes <= m_queueBudget)
        return;
    // Least recently polled first, in one sort: a flood may forget many.
    const std::set<std::string> holding = ClientsHoldingPolls();
    std::vector<ClientMap::iterator> candidates;
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        if (!it->second.queue.empty() && !holding.count(it->first))
            candidates.push_back(it);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](ClientMap::iterator a, ClientMap::iterator b) { return a->second.polled < b->second.polled; });
    for (ClientMap::iterator client : candidates) {
        if (m_queuedBytes <= m_queueBudget)
            return;
        Forget(client);
    }
}

bool SimCometdService::MustHold(const JsonValue& message)
{
    if (CometdTextMember(message, "channel") != "/meta/connect")
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_clients.find(CometdTextMember(message, "clientId"));
    return m_holdMs > 0 && it != m_clients.end() && it->second.queue.empty();
}

void SimCometdService::HandleConnect(const JsonValue& message, const std::string& clientId, JsonDocument& reply)
{
    AddSessionAdvice(AddAck(reply, message, true, clientId), reply.GetAllocator());
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_clients.find(clientId);
    if (it == m_clients.end())
        return;
    Client& client = it->second;
    client.polled = client.heard = Clock::now();
    while (!client.queue.empty()) {
        JsonValue copy;
        JsonCopyFrom(copy, client.queue.front()->delivery, reply.GetAllocator());
        reply.PushBack(copy, reply.GetAllocator());
        Unqueue(client.queue.front());
        client.queue.pop_front();
    }
}

void SimCometdService::AddSessionAdvice(JsonValue& ack, MemoryPoolAllocator& allocator)
{
    int maxInterval;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        maxInterval = static_cast<int>(m_maxInterval.count());
    }
    JsonValue advice(rapidjson::kObjectType);
    advice.AddMember(StringRef("reconnect"), StringRef("retry"), allocator);
    advice.AddMember(StringRef("interval"), JsonValue(0), allocator);
    advice.AddMember(StringRef("maxInterval"), JsonValue(maxInterval), allocator);
    ack.AddMember(StringRef("advice"), advice, allocator);
}

void SimCometdService::Handle(const JsonValue& message, JsonDocument& reply, const SimFault& fault)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    const std::string channel = CometdTextMember(message, "channel");
    const std::string clientId = CometdTextMember(message, "clientId");

    if (channel == "/meta/handshake") {
        std::string id;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            id = "sim-" + std::to_string(m_nextClient++);
            Client& client = m_clients[id];
            client.polled = client.heard = Clock::now();
        }
        JsonValue& ack = AddAck(reply, message, true, id);
        JsonAddStringMember(ack, "version", "1.0", allocator);
        JsonValue types(rapidjson::kArrayType);
        types.PushBack(StringRef("long-polling"), allocator);
        types.PushBack(StringRef("callback-polling"), allocator);
        ack.AddMember(StringRef("supportedConnectionTypes"), types, allocator);
        AddSessionAdvice(ack, allocator);
        return;
    }

    bool known;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        known = m_clients.count(clientId) != 0;
    }
    if (!known) {
        JsonValue& ack = AddAck(reply, message, false, std::string());
        JsonAddStringMember(ack, "error", "402::Unknown client", allocator);
        JsonValue advice(rapidjson::kObjectType);
        advice.AddMember(StringRef("reconnect"), StringRef("handshake"), allocator);
        advice.AddMember(StringRef("interval"), JsonValue(0), allocator);
        ack.AddMember(StringRef("advice"), advice, allocator);
        return;
    }

    if (channel == "/meta/subscribe") {
        const std::string subscription = CometdTextMember(message, "subscription");
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_clients[clientId].subscriptions.insert(subscription);
        }
        JsonValue& ack = AddAck(reply, message, true, clientId);
        JsonAddStringMember(ack, "subscription", subscription, allocator);
        return;
    }
    if (channel == "/meta/connect") {
        HandleConnect(message, clientId, reply);
        return;
    }
    if (channel == "/meta/disconnect") {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            const auto it = m_clients.find(clientId);
            if (it != m_clients.end())
                Forget(it);
        }
        // A poll of that client held elsewhere ends now.
        boost::asio::post(m_io, [this] { WakeHeldPolls(); });
        AddAck(reply, message, true, clientId);
        return;
    }

    const JsonValue& data = message.IsObject() && JsonLocateMember(message, "data")
                                ? JsonLocateMember(message, "data")->value
                                : JsonSharedNull();
    if (channel == "/service/ravenna/settings") {
        // Continue hands every write of a known client to HandleWrite.
        AddAck(reply, message, true, clientId);
        return;
    }
    if (channel == "/service/ravenna/commands") {
        AddAck(reply, message, true, clientId);
        const std::string command = CometdTextMember(data, "command");
        if (command != "update") {
            if (m_routes.command)
                m_routes.command(command);
            return;
        }
        JsonDocument change;
        change.SetObject();
        change.AddMember(StringRef("path"), StringRef("$"), change.GetAllocator());
        CometdAddCopy(change, "value", *m_tree.DeviceState(), change.GetAllocator());
        AddDelivery(reply, "/ravenna/settings", change);
        if (fault.kind == "no_engine_tree")
            return;
        JsonDocument engine;
        engine.SetObject();
        engine.AddMember(StringRef("path"), StringRef("$._oem_ui_process_engine"), engine.GetAllocator());
        CometdAddCopy(engine, "value", *m_tree.EngineState(), engine.GetAllocator());
        AddDelivery(reply, "/ravenna/settings", engine);
        return;
    }
    if (channel == "/service/ravenna/query") {
        AddAck(reply, message, true, clientId);
        const std::string query = CometdTextMember(data, "query");
        JsonDocument answer;
        answer.SetObject();
        JsonAddStringMember(answer, "query", query, answer.GetAllocator());
        SharedJsonDocument found = m_Services.Answer(query);
        if (!found && !query.empty())
            found = m_tree.SnapshotAt(query);
        if (found)
            CometdAddCopy(answer, "result", *found, answer.GetAllocator());
        else
            answer.AddMember(StringRef("result"), JsonValue(), answer.GetAllocator());
        AddDelivery(reply, "/ravenna/query", answer);
        return;
    }
    if (channel.compare(0, 9, "/service/") == 0) {
        AddAck(reply, message, true, clientId);
        return;
    }
    JsonValue& ack = AddAck(reply, message, false, clientId);
    JsonAddStringMember(ack, "error", "400::Unknown channel", allocator);
}


void SimCometdService::ApplyChange(const JsonValue& change)
{
    if (m_routes.engineChange && BelowEngineRoot(change)) {
        m_routes.engineChange(change);
        return;
    }
    std::vector<SharedJsonDocument> reports;
    if (m_routes.deviceChange && m_routes.deviceChange(change, reports)) {
        for (const SharedJsonDocument& report : reports)
            Deliver("/ravenna/settings", *report);
        return;
    }
    std::string action;
    std::string error;
    m_Services.OnChange(change, reports, action, error);
    Deliver("/ravenna/settings", change);
    if (m_routes.applied) {
        for (const SharedJsonDocument& report : reports)
            m_routes.applied(*report);
    }
    // An action's effects are reported besides the action itself.
    if (!action.empty()) {
        for (const SharedJsonDocument& report : reports)
            Deliver("/ravenna/settings", *report);
    }
}

bool SimCometdService::IsWrite(const JsonValue& message)
{
    const std::string channel = CometdTextMember(message, "channel");
    if (channel != "/service/ravenna/settings" && channel != "/service/ravenna/commands")
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    return m_clients.count(CometdTextMember(message, "clientId")) != 0;
}

bool SimCometdService::HandleWrite(const ExchangePointer& exchange, const JsonValue& message)
{
    if (CometdTextMember(message, "channel") != "/service/ravenna/settings") {
        if (!HasRoom(exchange))
            return false;
        Handle(message, exchange->reply, exchange->fault);
        return true;
    }
    if (!exchange->acknowledged) {
        AddAck(exchange->reply, message, true, CometdTextMember(message, "clientId"));
        exchange->acknowledged = true;
    }
    const JsonMember* member = message.IsObject() ? JsonLocateMember(message, "data") : nullptr;
    const JsonValue& data = member ? member->value : JsonSharedNull();
    const std::size_t count = data.IsArray() ? data.Size() : 1;
    for (; exchange->nextChange < count; ++exchange->nextChange) {
        if (!HasRoom(exchange))
            return false;
        ApplyChange(data.IsArray() ? data[static_cast<rapidjson::SizeType>(exchange->nextChange)] : data);
    }
    return true;
}

bool SimCometdService::HasRoom(const ExchangePointer& exchange)
{
    // First come, first served: a write that waits keeps its place.
    if (!m_roomWaiters.empty() && m_roomWaiters.front() != exchange)
        return false;
    return !m_routes.hasRoom || m_routes.hasRoom();
}

void SimCometdService::WaitForRoom(const ExchangePointer& exchange)
{
    // Its client has gone meanwhile and takes no acknowledgement: the
    // write goes with it.
    if (exchange->connection->Closed() && !exchange->inRoomQueue)
        return;
    exchange->waitsForRoom = true;
    if (!exchange->inRoomQueue) {
        exchange->inRoomQueue = true;
        m_roomWaiters.push_back(exchange);
    }
}

void SimCometdService::RoomMade()
{
    boost::asio::post(m_io, [this] { ResumeRoomWaiters(); });
}

void SimCometdService::ResumeRoomWaiters()
{
    while (!m_stopping && !m_roomWaiters.empty()) {
        const ExchangePointer exchange = m_roomWaiters.front();
        // Its connection closed, and the drop is on its way.
        if (exchange->connection->Closed()) {
            m_roomWaiters.pop_front();
            exchange->inRoomQueue = false;
            continue;
        }
        exchange->waitsForRoom = false;
        Continue(exchange);
        if (exchange->waitsForRoom)
            return;
        m_roomWaiters.pop_front();
        exchange->inRoomQueue = false;
    }
}

void SimCometdService::OnMalformed(const SimHttpConnection::Pointer& connection, const SimHttpRequest& request,
                                   const std::string& error, int status)
{
    m_capture.WriteLine(CaptureLine(connection->Number(), request, nullptr, error));
    connection->Reply(RefusalReply(StatusVersion(request.version), status, error), true);
}

void SimCometdService::OnRequest(const SimHttpConnection::Pointer& connection, SimHttpRequest& request)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->connection = connection;
    exchange->generation = m_nGeneration;
    exchange->version = StatusVersion(request.version);
    if (request.body.size() <= kInlineBodyBytes) {
        Proceed(exchange, Read(*exchange, request));
        return;
    }
    auto taken = std::make_shared<SimHttpRequest>(std::move(request));
    boost::asio::post(m_readIo, [this, exchange, taken] {
        const bool bRead = Read(*exchange, *taken);
        boost::asio::post(m_io, [this, exchange, bRead] {
            // Its connection went with the service going down meanwhile.
            if (exchange->generation == m_nGeneration && !m_stopping)
                Proceed(exchange, bRead);
        });
    });
}

bool SimCometdService::Read(Exchange& exchange, const SimHttpRequest& request)
{
    const unsigned connection = exchange.connection->Number();
    JsonDocument& body = exchange.body;
    // Whatever a client writes may be stored and is passed on to every
    // other client: text that no conforming reader takes goes no further.
    const JsonParseResult parsed = JsonParse(body, request.body, JsonTextRule::Utf8);
    if (!parsed)
        exchange.refusal = "body refused at byte " + std::to_string(parsed.offset) + ": " + parsed.message;
    else if (!body.IsArray() && !body.IsObject())
        exchange.refusal = "body is not a JSON array or object";
    if (!exchange.refusal.empty()) {
        m_capture.WriteLine(CaptureLine(connection, request, nullptr, exchange.refusal));
        return false;
    }
    if (body.IsArray()) {
        for (auto m = body.Begin(); m != body.End(); ++m)
            exchange.messages.push_back(&*m);
    } else {
        exchange.messages.push_back(&body);
    }
    for (const JsonValue* message : exchange.messages)
        m_capture.WriteLine(CaptureLine(connection, request, message, std::string()));
    return true;
}

void SimCometdService::Proceed(const ExchangePointer& exchange, bool bRead)
{
    const SimHttpConnection::Pointer& connection = exchange->connection;
    if (!bRead) {
        connection->Reply(RefusalReply(exchange->version, 400, exchange->refusal), false);
        return;
    }
    for (const JsonValue* message : exchange->messages)
        Hear(*message);
    exchange->channel =
        exchange->messages.empty() ? std::string() : CometdTextMember(*exchange->messages.front(), "channel");
    TakeFault(exchange->channel, exchange->fault);
    exchange->reply.SetArray();
    const std::string& kind = exchange->fault.kind;

    if (kind == "no_reply") {
        // Held until the client gives up or the service stops.
        connection->DrainUntilClosed();
        return;
    }
    if (Refuses(kind)) {
        JsonDocument& reply = exchange->reply;
        MemoryPoolAllocator& allocator = reply.GetAllocator();
        const JsonValue& first = exchange->messages.empty() ? JsonSharedNull() : *exchange->messages.front();
        JsonValue& refusal = AddAck(reply, first, false, CometdTextMember(first, "clientId"));
        if (kind == "reject") {
            JsonAddStringMember(refusal, "error", exchange->fault.error.empty() ? "403::Refused" : exchange->fault.error,
                    allocator);
        } else {
            JsonAddStringMember(refusal, "error", "402::Advice", allocator);
            JsonValue advice(rapidjson::kObjectType);
            const char* reconnect = kind == "advice_retry"       ? "retry"
                                    : kind == "advice_handshake" ? "handshake"
                                                                 : "none";
            advice.AddMember(StringRef("reconnect"), StringRef(reconnect), allocator);
            advice.AddMember(StringRef("interval"), JsonValue(exchange->fault.interval), allocator);
            refusal.AddMember(StringRef("advice"), advice, allocator);
        }
        Finish(exchange);
        return;
    }
    Continue(exchange);
}

void SimCometdService::Continue(const ExchangePointer& exchange)
{
    while (exchange->next < exchange->messages.size()) {
        const JsonValue& message = *exchange->messages[exchange->next];
        if (MustHold(message)) {
            int hold;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                hold = m_holdMs;
            }
            exchange->held = true;
            exchange->heldSince = std::chrono::steady_clock::now();
            // One poll held for each client.
            Supersede(exchange);
            exchange->timer = std::make_unique<boost::asio::steady_timer>(m_io, std::chrono::milliseconds(hold));
            // The hold may have ended (and another begun) while this expiry
            // was on its way.
            exchange->timer->async_wait(
                [this, exchange, hold = ++exchange->holds](const boost::system::error_code& error) {
                    if (error != boost::asio::error::operation_aborted && exchange->held && exchange->holds == hold)
                        Resume(exchange);
                });
            m_waiting.insert(exchange);
            return;
        }
        // A write acknowledged before it waited for room is carried out
        // whatever became of its client meanwhile.
        if (exchange->acknowledged || IsWrite(message)) {
            if (!HandleWrite(exchange, message)) {
                WaitForRoom(exchange);
                return;
            }
        } else {
            Handle(message, exchange->reply, exchange->fault);
        }
        ++exchange->next;
        exchange->nextChange = 0;
        exchange->acknowledged = false;
    }
    Finish(exchange);
}

// A held connect is answered: with what is queued, or with its bare
// acknowledgement when the hold passed or its client is gone.
void SimCometdService::Resume(const ExchangePointer& exchange)
{
    exchange->held = false;
    m_waiting.erase(exchange);
    if (exchange->timer)
        exchange->timer->cancel();
    Handle(*exchange->messages[exchange->next], exchange->reply, exchange->fault);
    ++exchange->next;
    Continue(exchange);
}

void SimCometdService::WakeHeldPolls()
{
    if (m_stopping)
        return;
    std::vector<ExchangePointer> ready;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const ExchangePointer& exchange : m_waiting) {
            if (!exchange->held)
                continue;
            const auto it = m_clients.find(CometdTextMember(*exchange->messages[exchange->next], "clientId"));
            if (it == m_clients.end() || !it->second.queue.empty())
                ready.push_back(exchange);
        }
    }
    // A poll answered by a later one's supersession is not held any more.
    for (const ExchangePointer& exchange : ready) {
        if (exchange->held)
            Resume(exchange);
    }
}

void SimCometdService::Finish(const ExchangePointer& exchange)
{
    JsonDocument& reply = exchange->reply;
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    const std::string& kind = exchange->fault.kind;
    if (kind == "wrong_id" || kind == "id_number" || kind == "no_id" || kind == "successful_string")
        SpoilIds(reply, kind);
    if (kind == "other_id_first") {
        JsonValue other(rapidjson::kObjectType);
        JsonAddStringMember(other, "channel", exchange->channel, allocator);
        other.AddMember(StringRef("successful"), JsonValue(true), allocator);
        other.AddMember(StringRef("id"), StringRef("other-0"), allocator);
        JsonValue rebuilt(rapidjson::kArrayType);
        rebuilt.PushBack(other, allocator);
        for (auto element = reply.Begin(); element != reply.End(); ++element)
            rebuilt.PushBack(*element, allocator);
        static_cast<JsonValue&>(reply).Swap(rebuilt);
    }

    std::string text = JsonToString(reply);
    if (kind == "object_reply" && !reply.Empty())
        text = JsonToString(reply[0]);
    if (kind == "malformed")
        text = "this is not JSON";

    if (kind != "late_reply") {
        Send(exchange, text);
        return;
    }
    exchange->timer =
        std::make_unique<boost::asio::steady_timer>(m_io, std::chrono::milliseconds(exchange->fault.delay));
    exchange->timer->async_wait([this, exchange, text](const boost::system::error_code& error) {
        if (error == boost::asio::error::operation_aborted || !m_waiting.erase(exchange))
            return;
        Send(exchange, text);
    });
    m_waiting.insert(exchange);
}

void SimCometdService::Send(const ExchangePointer& exchange, const std::string& text)
{
    SimHttpConnection& connection = *exchange->connection;
    const std::string& kind = exchange->fault.kind;
    const std::string& version = exchange->version;
    if (kind == "oversized") {
        connection.Reply(version + " 200 OK\r\nContent-Length: 17000000\r\n\r\n" + std::string(1024, '['), true);
        return;
    }
    if (kind == "huge_header") {
        connection.Reply(version + " 200 OK\r\nX-Filler: " + std::string(70 * 1024, 'x') + "\r\n", true);
        return;
    }
    if (kind == "garbage_status") {
        connection.Reply("HELLO THERE\r\nContent-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text, true);
        return;
    }
    std::string bytes = HttpReply(version, text);
    if (kind == "close_mid_reply") {
        bytes.resize(bytes.size() / 2);
        connection.Reply(std::move(bytes), true);
        return;
    }
    if (kind == "peer_request")
        bytes = "ANNOUNCE rtsp://127.0.0.1/cometd RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 0\r\n\r\n" + bytes;
    connection.Reply(std::move(bytes), kind == "close_after_reply");
}
