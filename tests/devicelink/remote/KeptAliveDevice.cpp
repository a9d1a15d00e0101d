#include "KeptAliveDevice.h"

#include "json/Json.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace quarna_test {

namespace {

std::string MemberText(const JsonValue& object, const char* name)
{
    return JsonReadStdString(JsonFindMember(object, name));
}

} // namespace

bool TakeRequest(std::string& buffer, std::string& body)
{
    const std::size_t headEnd = buffer.find("\r\n\r\n");
    const std::size_t at = buffer.find("Content-Length: ");
    if (headEnd == std::string::npos || at == std::string::npos || at > headEnd)
        return false;
    const std::size_t length = std::stoul(buffer.substr(at + 16));
    if (buffer.size() < headEnd + 4 + length)
        return false;
    body = buffer.substr(headEnd + 4, length);
    buffer.erase(0, headEnd + 4 + length);
    return true;
}

std::string Acknowledge(const std::string& body, const char* clientId)
{
    JsonDocument messages;
    JsonDocument reply;
    reply.SetArray();
    if (!JsonParse(messages, body) || !messages.IsArray())
        return "[]";
    for (auto message = messages.Begin(); message != messages.End(); ++message) {
        JsonValue ack(rapidjson::kObjectType);
        JsonAddStringMember(ack, "channel", MemberText(*message, "channel"), reply.GetAllocator());
        ack.AddMember(rapidjson::StringRef("successful"), JsonValue(true), reply.GetAllocator());
        JsonAddStringMember(ack, "id", MemberText(*message, "id"), reply.GetAllocator());
        JsonAddStringMember(ack, "clientId", clientId, reply.GetAllocator());
        reply.PushBack(ack, reply.GetAllocator());
    }
    return JsonToString(reply);
}

std::string Reply(int status, const std::string& body)
{
    return "RTSP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

bool SendAll(int fd, const std::string& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

int ListenOnLoopback(std::string& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = std::to_string(ntohs(address.sin_port));
    return fd;
}

KeptAliveDevice::KeptAliveDevice(std::size_t cap) : m_cap(cap)
{
    m_listen = ListenOnLoopback(m_port);
    if (m_listen < 0 || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_thread = std::thread([this] { Run(); });
}

KeptAliveDevice::~KeptAliveDevice()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_chores.push_back([this] { m_stopping = true; });
    }
    Wake();
    m_thread.join();
    for (const auto& entry : m_connections)
        ::close(entry.first);
    for (int fd : {m_listen, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void KeptAliveDevice::Plan(Close close, bool onNewConnection)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_plans.push_back({close, onNewConnection});
}

void KeptAliveDevice::CloseAfterTaking(const std::string& marker)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_closeMarker = marker;
}

void KeptAliveDevice::Contradict(const std::string& marker, bool refusalFirst, const std::string& advice)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_contradiction = Contradicting{marker, refusalFirst, advice};
}

void KeptAliveDevice::ResetNew(int count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_resetNew = count;
}

void KeptAliveDevice::CloseIdle(bool refuse)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_chores.push_back([this, refuse] {
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            const int fd = it->first;
            const bool idle = it->second.buffer.empty() && !it->second.holdsPoll && !it->second.closeAt;
            ++it;
            if (idle)
                Drop(fd);
        }
        if (refuse && m_listen >= 0) {
            ::close(m_listen);
            m_listen = -1;
        }
    });
    const std::uint64_t mine = ++m_choresQueued;
    lock.unlock();
    Wake();
    lock.lock();
    m_changed.wait(lock, [&] { return m_choresDone >= mine; });
}

std::vector<KeptAliveDevice::Taken> KeptAliveDevice::TakenMessages()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_taken;
}

bool KeptAliveDevice::WaitTaken(const std::string& channel, std::size_t count)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(20), [&] {
        std::size_t seen = 0;
        for (const Taken& message : m_taken)
            seen += message.channel == channel ? 1 : 0;
        return seen >= count;
    });
}

std::size_t KeptAliveDevice::Replaced()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_replaced;
}

bool KeptAliveDevice::WaitNoneKeptAlive()
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_keptAlive == 0; });
}

void KeptAliveDevice::Wake()
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
}

void KeptAliveDevice::RunChores()
{
    std::deque<std::function<void()>> chores;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        chores.swap(m_chores);
    }
    for (const std::function<void()>& chore : chores)
        chore();
    std::lock_guard<std::mutex> guard(m_lock);
    m_choresDone += chores.size();
    m_changed.notify_all();
}

void KeptAliveDevice::Run()
{
    while (!m_stopping) {
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        int timeout = -1;
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            const int fd = it->first;
            const std::optional<Clock::time_point> closeAt = it->second.closeAt;
            ++it;
            if (!closeAt) {
                fds.push_back({fd, POLLIN, 0});
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*closeAt - Clock::now());
            if (left.count() <= 0)
                Drop(fd);
            else if (timeout < 0 || left.count() < timeout)
                timeout = static_cast<int>(left.count());
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return;
        char drain[64];
        while (::read(m_wake[0], drain, sizeof drain) > 0) {
        }
        // Requests first: one whose bytes are here is being served, and a
        // newcomer does not take its place.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents != 0 && m_connections.count(fds[i].fd))
                Serve(fds[i].fd);
        }
        if (m_listen >= 0 && (fds[1].revents & POLLIN))
            Accept();
        RunChores();
    }
}

void KeptAliveDevice::Accept()
{
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_resetNew > 0) {
            --m_resetNew;
            const linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(fd);
            return;
        }
    }
    if (m_connections.size() >= m_cap) {
        auto idlest = m_connections.end();
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
            if (it->second.buffer.empty() && !it->second.closeAfterTaking && !it->second.closeAt &&
                !it->second.holdsPoll &&
                (idlest == m_connections.end() || it->second.lastHeard < idlest->second.lastHeard))
                idlest = it;
        }
        if (idlest == m_connections.end()) {
            ::close(fd);
            return;
        }
        if (idlest->second.answered > 0) {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_replaced;
        }
        Drop(idlest->first);
    }
    m_connections[fd].lastHeard = ++m_clock;
}

void KeptAliveDevice::Drop(int fd)
{
    if (m_connections.at(fd).answered > 0) {
        std::lock_guard<std::mutex> guard(m_lock);
        --m_keptAlive;
        m_changed.notify_all();
    }
    ::close(fd);
    m_connections.erase(fd);
}

void KeptAliveDevice::Serve(int fd)
{
    Connection& connection = m_connections.at(fd);
    if (connection.buffer.empty() && !connection.closeAfterTaking && !connection.holdsPoll) {
        std::optional<Close> plan;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_plans.empty() && m_plans.front().second == (connection.answered == 0)) {
                plan = m_plans.front().first;
                m_plans.pop_front();
            }
        }
        if (plan == Close::ended_then_unread || plan == Close::ended_then_unread_later)
            ::shutdown(fd, SHUT_WR);
        if (plan == Close::unread || plan == Close::ended_then_unread) {
            Drop(fd);
            return;
        }
        if (plan == Close::ended_then_unread_later) {
            // Well within the client's wait for the reset that follows.
            connection.closeAt = Clock::now() + std::chrono::milliseconds(50);
            return;
        }
        connection.closeAfterTaking = plan == Close::after_taking;
    }
    char chunk[16 * 1024];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n <= 0) {
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            Drop(fd);
        return;
    }
    connection.buffer.append(chunk, static_cast<std::size_t>(n));
    connection.lastHeard = ++m_clock;
    std::string body;
    while (TakeRequest(connection.buffer, body)) {
        Record(body);
        if (connection.closeAfterTaking || MeetsMarkedClose(connection, body)) {
            Drop(fd);
            return;
        }
        const std::optional<std::string> contradiction = Contradiction(body);
        if (!contradiction && body.find("\"/meta/connect\"") != std::string::npos) {
            connection.holdsPoll = true;
            continue;
        }
        if (!SendAll(fd, Reply(200, contradiction ? *contradiction : Acknowledge(body, "kept-1")))) {
            Drop(fd);
            return;
        }
        if (connection.answered++ == 0) {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_keptAlive;
        }
    }
}

bool KeptAliveDevice::MeetsMarkedClose(const Connection& connection, const std::string& body)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (connection.answered == 0 || !m_closeMarker || body.find(*m_closeMarker) == std::string::npos)
        return false;
    m_closeMarker.reset();
    return true;
}

std::optional<std::string> KeptAliveDevice::Contradiction(const std::string& body)
{
    std::optional<Contradicting> planned;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_contradiction || body.find(m_contradiction->marker) == std::string::npos)
            return std::nullopt;
        planned.swap(m_contradiction);
    }
    JsonDocument reply;
    JsonDocument messages;
    if (!JsonParse(reply, Acknowledge(body, "kept-1")) || reply.Empty() || !JsonParse(messages, body))
        return std::nullopt;
    MemoryPoolAllocator& allocator = reply.GetAllocator();
    JsonValue refusal(rapidjson::kObjectType);
    JsonAddStringMember(refusal, "channel", MemberText(messages[0], "channel"), allocator);
    refusal.AddMember(rapidjson::StringRef("successful"), JsonValue(false), allocator);
    JsonAddStringMember(refusal, "id", MemberText(messages[0], "id"), allocator);
    JsonAddStringMember(refusal, "error", "409::Conflict", allocator);
    JsonDocument advice;
    if (!planned->advice.empty() && JsonParse(advice, planned->advice)) {
        JsonValue copy;
        JsonCopyFrom(copy, advice, allocator);
        refusal.AddMember(rapidjson::StringRef("advice"), copy, allocator);
    }
    if (planned->refusalFirst) {
        JsonValue both(rapidjson::kArrayType);
        both.PushBack(refusal, allocator);
        for (auto element = reply.Begin(); element != reply.End(); ++element)
            both.PushBack(*element, allocator);
        static_cast<JsonValue&>(reply).Swap(both);
    } else {
        reply.PushBack(refusal, allocator);
    }
    return JsonToString(reply);
}

void KeptAliveDevice::Record(const std::string& body)
{
    JsonDocument messages;
    if (!JsonParse(messages, body) || !messages.IsArray())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto message = messages.Begin(); message != messages.End(); ++message) {
        const JsonMember* data = JsonLocateMember(*message, "data");
        m_taken.push_back(
            {MemberText(*message, "channel"), MemberText(*message, "id"), data ? JsonToString(data->value) : ""});
    }
    m_changed.notify_all();
}

} // namespace quarna_test
