#include "SimCometdService.h"

#include "SimHttpConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

std::string TextMember(const JsonValue& object, const char* name)
{
    if (!object.IsObject())
        return {};
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? JsonReadStdString(member->value) : std::string();
}

void AddCopy(JsonValue& object, const char* name, const JsonValue& value, MemoryPoolAllocator& allocator)
{
    JsonValue copy;
    JsonCopyFrom(copy, value, allocator);
    object.AddMember(StringRef(name), copy, allocator);
}

void AddText(JsonValue& object, const char* name, const std::string& text, MemoryPoolAllocator& allocator)
{
    JsonAddStringMember(object, name, text, allocator);
}

// {"channel", "successful", "id" (as the message had it), "clientId"}.
JsonValue& AddAck(JsonDocument& reply, const JsonValue& message, bool successful, const std::string& clientId)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    JsonValue ack(rapidjson::kObjectType);
    AddText(ack, "channel", TextMember(message, "channel"), allocator);
    ack.AddMember(StringRef("successful"), JsonValue(successful), allocator);
    if (const JsonMember* id = message.IsObject() ? JsonLocateMember(message, "id") : nullptr)
        AddCopy(ack, "id", id->value, allocator);
    if (!clientId.empty())
        AddText(ack, "clientId", clientId, allocator);
    reply.PushBack(ack, allocator);
    return reply[reply.Size() - 1];
}

void AddDelivery(JsonDocument& reply, const std::string& channel, const JsonValue& data)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    JsonValue element(rapidjson::kObjectType);
    AddText(element, "channel", channel, allocator);
    AddCopy(element, "data", data, allocator);
    reply.PushBack(element, allocator);
}

SharedJsonDocument MakeDelivery(const std::string& channel, const JsonValue& data)
{
    SharedJsonDocument document = NewJsonDocument();
    document->SetObject();
    AddText(*document, "channel", channel, document->GetAllocator());
    AddCopy(*document, "data", data, document->GetAllocator());
    return document;
}

std::string CaptureLine(unsigned connection, const SimHttpRequest& request, const JsonValue* message,
                        const std::string& malformed)
{
    JsonDocument line;
    MemoryPoolAllocator& allocator = line.GetAllocator();
    line.SetObject();
    line.AddMember(StringRef("connection"), JsonValue(connection), allocator);
    AddText(line, "request", request.line, allocator);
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
    if (message)
        AddCopy(line, "message", *message, allocator);
    else
        AddText(line, "malformed", malformed, allocator);
    return JsonToString(line);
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

} // namespace

SimCometdService::SimCometdService(SimDeviceTree& tree, SimOutput& capture) : m_tree(tree), m_capture(capture) {}

SimCometdService::~SimCometdService()
{
    Stop();
}

bool SimCometdService::Start(std::uint16_t port, std::string& error)
{
    if (pipe2(m_wake, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) {
        error = "socket failed";
        return false;
    }
    const int on = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 64) != 0) {
        error = std::string("cannot listen on 127.0.0.1:") + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    socklen_t length = sizeof address;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void SimCometdService::Stop()
{
    if (m_stopping.exchange(true))
        return;
    if (m_wake[1] >= 0) {
        const char byte = 0;
        (void)!::write(m_wake[1], &byte, 1);
    }
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (int fd : m_connections)
            ::shutdown(fd, SHUT_RDWR);
        threads.swap(m_threads);
        m_changed.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
    if (m_listen >= 0)
        ::close(m_listen);
    for (int& fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    m_listen = -1;
}

void SimCometdService::AcceptLoop()
{
    unsigned number = 0;
    while (!m_stopping) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents || m_stopping)
            return;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        m_connections.insert(fd);
        const unsigned connection = ++number;
        m_threads.emplace_back([this, fd, connection] { Serve(fd, connection); });
    }
}

void SimCometdService::ForgetConnection(int fd)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_connections.erase(fd);
    }
    ::close(fd);
}

void SimCometdService::SetHold(int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_holdMs = milliseconds < 0 ? 0 : (milliseconds > kMaxHoldMs ? kMaxHoldMs : milliseconds);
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
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& entry : m_clients) {
        if (!entry.second.subscriptions.count(channel))
            continue;
        if (entry.second.queue.size() >= kMaxQueued)
            entry.second.queue.pop_front();
        entry.second.queue.push_back(MakeDelivery(channel, data));
    }
    m_changed.notify_all();
}

bool SimCometdService::WaitFor(int milliseconds)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_stopping.load(); });
    return !m_stopping;
}

void SimCometdService::HandleConnect(const JsonValue& message, const std::string& clientId, JsonDocument& reply)
{
    std::unique_lock<std::mutex> guard(m_lock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_holdMs);
    auto ready = [&] {
        auto it = m_clients.find(clientId);
        return m_stopping || it == m_clients.end() || !it->second.queue.empty();
    };
    m_changed.wait_until(guard, deadline, ready);
    AddAck(reply, message, true, clientId);
    auto it = m_clients.find(clientId);
    if (it == m_clients.end())
        return;
    while (!it->second.queue.empty()) {
        const SharedJsonDocument delivery = it->second.queue.front();
        it->second.queue.pop_front();
        JsonValue copy;
        JsonCopyFrom(copy, *delivery, reply.GetAllocator());
        reply.PushBack(copy, reply.GetAllocator());
    }
}

void SimCometdService::Handle(const JsonValue& message, JsonDocument& reply, const SimFault& fault)
{
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    const std::string channel = TextMember(message, "channel");
    const std::string clientId = TextMember(message, "clientId");

    if (channel == "/meta/handshake") {
        std::string id;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            id = "sim-" + std::to_string(m_nextClient++);
            m_clients[id];
        }
        JsonValue& ack = AddAck(reply, message, true, id);
        AddText(ack, "version", "1.0", allocator);
        JsonValue types(rapidjson::kArrayType);
        types.PushBack(StringRef("long-polling"), allocator);
        types.PushBack(StringRef("callback-polling"), allocator);
        ack.AddMember(StringRef("supportedConnectionTypes"), types, allocator);
        return;
    }

    bool known;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        known = m_clients.count(clientId) != 0;
    }
    if (!known) {
        JsonValue& ack = AddAck(reply, message, false, std::string());
        AddText(ack, "error", "402::Unknown client", allocator);
        JsonValue advice(rapidjson::kObjectType);
        advice.AddMember(StringRef("reconnect"), StringRef("handshake"), allocator);
        advice.AddMember(StringRef("interval"), JsonValue(0), allocator);
        ack.AddMember(StringRef("advice"), advice, allocator);
        return;
    }

    if (channel == "/meta/subscribe") {
        const std::string subscription = TextMember(message, "subscription");
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_clients[clientId].subscriptions.insert(subscription);
        }
        JsonValue& ack = AddAck(reply, message, true, clientId);
        AddText(ack, "subscription", subscription, allocator);
        return;
    }
    if (channel == "/meta/connect") {
        HandleConnect(message, clientId, reply);
        return;
    }
    if (channel == "/meta/disconnect") {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_clients.erase(clientId);
            m_changed.notify_all();
        }
        AddAck(reply, message, true, clientId);
        return;
    }

    const JsonValue& data = message.IsObject() && JsonLocateMember(message, "data")
                                ? JsonLocateMember(message, "data")->value
                                : JsonSharedNull();
    if (channel == "/service/ravenna/settings") {
        AddAck(reply, message, true, clientId);
        auto apply = [this](const JsonValue& change) {
            m_tree.Apply(change);
            Deliver("/ravenna/settings", change);
        };
        if (data.IsArray()) {
            for (auto change = data.Begin(); change != data.End(); ++change)
                apply(*change);
        } else {
            apply(data);
        }
        return;
    }
    if (channel == "/service/ravenna/commands") {
        AddAck(reply, message, true, clientId);
        if (TextMember(data, "command") != "update")
            return;
        JsonDocument change;
        change.SetObject();
        change.AddMember(StringRef("path"), StringRef("$"), change.GetAllocator());
        AddCopy(change, "value", *m_tree.DeviceState(), change.GetAllocator());
        AddDelivery(reply, "/ravenna/settings", change);
        if (fault.kind == "no_engine_tree")
            return;
        JsonDocument engine;
        engine.SetObject();
        engine.AddMember(StringRef("path"), StringRef("$._oem_ui_process_engine"), engine.GetAllocator());
        AddCopy(engine, "value", *m_tree.EngineState(), engine.GetAllocator());
        AddDelivery(reply, "/ravenna/settings", engine);
        return;
    }
    if (channel == "/service/ravenna/query") {
        AddAck(reply, message, true, clientId);
        const std::string query = TextMember(data, "query");
        JsonDocument answer;
        answer.SetObject();
        AddText(answer, "query", query, answer.GetAllocator());
        const SharedJsonDocument found = query.empty() ? SharedJsonDocument() : m_tree.SnapshotAt(query);
        if (found)
            AddCopy(answer, "result", *found, answer.GetAllocator());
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
    AddText(ack, "error", "400::Unknown channel", allocator);
}

void SimCometdService::Serve(int fd, unsigned number)
{
    SimHttpConnection http(fd);
    for (;;) {
        SimHttpRequest request;
        std::string error;
        const SimHttpConnection::ReadResult read = http.Read(request, error);
        if (read == SimHttpConnection::ReadResult::Closed || m_stopping)
            break;
        if (read == SimHttpConnection::ReadResult::Malformed) {
            m_capture.WriteLine(CaptureLine(number, request, nullptr, error));
            http.Write("RTSP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            break;
        }

        JsonDocument body;
        const bool parsed = static_cast<bool>(JsonParse(body, request.body));
        if (!parsed || !(body.IsArray() || body.IsObject())) {
            m_capture.WriteLine(CaptureLine(number, request, nullptr, "body is not a JSON array or object"));
            http.Write(request.version + " 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            continue;
        }
        std::vector<const JsonValue*> messages;
        if (body.IsArray()) {
            for (auto m = body.Begin(); m != body.End(); ++m)
                messages.push_back(&*m);
        } else {
            messages.push_back(&body);
        }
        for (const JsonValue* message : messages)
            m_capture.WriteLine(CaptureLine(number, request, message, std::string()));

        const std::string channel = messages.empty() ? std::string() : TextMember(*messages.front(), "channel");
        SimFault fault;
        TakeFault(channel, fault);

        JsonDocument reply;
        reply.SetArray();
        MemoryPoolAllocator& allocator = reply.GetAllocator();
        if (fault.kind == "no_reply") {
            // Held until the client gives up or the service stops.
            pollfd p{fd, POLLRDHUP, 0};
            while (!m_stopping && ::poll(&p, 1, 200) >= 0 && !(p.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
            }
            break;
        }
        if (Refuses(fault.kind)) {
            const JsonValue& first = messages.empty() ? JsonSharedNull() : *messages.front();
            JsonValue& refusal = AddAck(reply, first, false, TextMember(first, "clientId"));
            if (fault.kind == "reject") {
                AddText(refusal, "error", fault.error.empty() ? "403::Refused" : fault.error, allocator);
            } else {
                AddText(refusal, "error", "402::Advice", allocator);
                JsonValue advice(rapidjson::kObjectType);
                const char* reconnect = fault.kind == "advice_retry"       ? "retry"
                                        : fault.kind == "advice_handshake" ? "handshake"
                                                                           : "none";
                advice.AddMember(StringRef("reconnect"), StringRef(reconnect), allocator);
                advice.AddMember(StringRef("interval"), JsonValue(fault.interval), allocator);
                refusal.AddMember(StringRef("advice"), advice, allocator);
            }
        } else {
            for (const JsonValue* message : messages)
                Handle(*message, reply, fault);
        }
        if (m_stopping)
            break;

        if (fault.kind == "wrong_id" || fault.kind == "id_number" || fault.kind == "no_id" ||
            fault.kind == "successful_string")
            SpoilIds(reply, fault.kind);
        if (fault.kind == "other_id_first") {
            JsonValue other(rapidjson::kObjectType);
            AddText(other, "channel", channel, allocator);
            other.AddMember(StringRef("successful"), JsonValue(true), allocator);
            other.AddMember(StringRef("id"), StringRef("other-0"), allocator);
            JsonValue rebuilt(rapidjson::kArrayType);
            rebuilt.PushBack(other, allocator);
            for (auto element = reply.Begin(); element != reply.End(); ++element)
                rebuilt.PushBack(*element, allocator);
            static_cast<JsonValue&>(reply).Swap(rebuilt);
        }

        std::string text = JsonToString(reply);
        if (fault.kind == "object_reply" && !reply.Empty())
            text = JsonToString(reply[0]);
        if (fault.kind == "malformed")
            text = "this is not JSON";

        if (fault.kind == "late_reply" && !WaitFor(fault.delay))
            break;
        if (fault.kind == "peer_request")
            http.Write("ANNOUNCE rtsp://127.0.0.1/cometd RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 0\r\n\r\n");
        if (fault.kind == "oversized") {
            http.Write(request.version + " 200 OK\r\nContent-Length: 17000000\r\n\r\n" + std::string(1024, '['));
            break;
        }
        if (fault.kind == "huge_header") {
            http.Write(request.version + " 200 OK\r\nX-Filler: " + std::string(70 * 1024, 'x') + "\r\n");
            break;
        }
        if (fault.kind == "garbage_status") {
            http.Write("HELLO THERE\r\nContent-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text);
            break;
        }
        const std::string bytes = HttpReply(request.version, text);
        if (fault.kind == "close_mid_reply") {
            http.Write(bytes.substr(0, bytes.size() / 2));
            break;
        }
        if (!http.Write(bytes) || fault.kind == "close_after_reply")
            break;
    }
    ForgetConnection(fd);
}
