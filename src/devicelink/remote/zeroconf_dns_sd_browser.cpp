#include "devicelink/remote/zeroconf_dns_sd_browser.h"

#include "json/TraceLog.h"

#include <dns_sd.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace zeroconf {

namespace {

// The first IPv4 address of a host name, or empty.
std::string Ipv4Of(const char* host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host, nullptr, &hints, &found);
    if (rc != 0 || !found) {
        TRACE(4, "DNS-SD: no IPv4 address for %s: %s\n", host, gai_strerror(rc));
        return {};
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? std::string(text) : std::string();
}

} // namespace

struct dns_sd_browser::state {
    struct resolve {
        state* owner = nullptr;
        std::uint64_t serial = 0;
        std::string name;
        DNSServiceRef ref = nullptr;
        bool finished = false;
    };

    ~state()
    {
        for (auto& entry : resolves)
            DNSServiceRefDeallocate(entry.second->ref);
        if (browse)
            DNSServiceRefDeallocate(browse);
        for (int fd : wake) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    void run();
    void on_browse(DNSServiceFlags flags, std::uint32_t interfaceIndex, DNSServiceErrorType error, const char* name,
                   const char* type, const char* domain);
    void on_resolved(resolve& r, DNSServiceErrorType error, const char* host, std::uint16_t networkPort);

    static void DNSSD_API browse_callback(DNSServiceRef, DNSServiceFlags flags, std::uint32_t interfaceIndex,
                                          DNSServiceErrorType error, const char* name, const char* type,
                                          const char* domain, void* context)
    {
        // Nothing may unwind through the service library.
        try {
            static_cast<state*>(context)->on_browse(flags, interfaceIndex, error, name, type, domain);
        } catch (const std::exception& e) {
            TRACE(2, "DNS-SD browse callback: %s\n", e.what());
        } catch (...) {
            TRACE(2, "DNS-SD browse callback: unknown exception\n");
        }
    }

    static void DNSSD_API resolve_callback(DNSServiceRef, DNSServiceFlags, std::uint32_t, DNSServiceErrorType error,
                                           const char*, const char* host, std::uint16_t port, std::uint16_t,
                                           const unsigned char*, void* context)
    {
        auto* r = static_cast<resolve*>(context);
        try {
            r->owner->on_resolved(*r, error, host, port);
        } catch (const std::exception& e) {
            TRACE(2, "DNS-SD resolve callback: %s\n", e.what());
        } catch (...) {
            TRACE(2, "DNS-SD resolve callback: unknown exception\n");
        }
    }

    std::shared_ptr<browser_listener> listener;
    bool resolving = true;
    DNSServiceRef browse = nullptr;
    // Resolves in progress, by service name, domain and interface.
    std::map<std::string, std::unique_ptr<resolve>> resolves;
    std::uint64_t next_serial = 0;
    int wake[2] = {-1, -1};
    std::atomic<bool> stop{false};
};

void dns_sd_browser::state::on_browse(DNSServiceFlags flags, std::uint32_t interfaceIndex, DNSServiceErrorType error,
                                      const char* name, const char* type, const char* domain)
{
    if (error != kDNSServiceErr_NoError) {
        TRACE(3, "DNS-SD browse error %d\n", static_cast<int>(error));
        return;
    }
    const std::string key = std::string(name) + '\n' + domain + '\n' + std::to_string(interfaceIndex);
    if (!(flags & kDNSServiceFlagsAdd)) {
        auto pending = resolves.find(key);
        if (pending != resolves.end()) {
            DNSServiceRefDeallocate(pending->second->ref);
            resolves.erase(pending);
        }
        listener->Rmv(name);
        return;
    }
    if (!resolving) {
        listener->Add(name, std::string(), 0);
        return;
    }
    if (resolves.count(key))
        return;
    // Served by the same wait as the browse: a resolve waited for inside
    // the browse's callback would never answer.
    auto r = std::make_unique<resolve>();
    r->owner = this;
    r->serial = ++next_serial;
    r->name = name;
    const DNSServiceErrorType started =
        DNSServiceResolve(&r->ref, 0, interfaceIndex, name, type, domain, &state::resolve_callback, r.get());
    if (started != kDNSServiceErr_NoError) {
        TRACE(3, "DNS-SD: cannot resolve %s: error %d\n", name, static_cast<int>(started));
        return;
    }
    resolves.emplace(key, std::move(r));
}

void dns_sd_browser::state::on_resolved(resolve& r, DNSServiceErrorType error, const char* host,
                                        std::uint16_t networkPort)
{
    r.finished = true;
    if (error != kDNSServiceErr_NoError) {
        TRACE(3, "DNS-SD: resolving %s failed: error %d\n", r.name.c_str(), static_cast<int>(error));
        return;
    }
    const std::string address = Ipv4Of(host);
    if (address.empty())
        return;
    listener->Add(r.name, address, ntohs(networkPort));
}

void dns_sd_browser::state::run()
{
    while (!stop) {
        std::vector<pollfd> fds;
        fds.push_back({wake[0], POLLIN, 0});
        fds.push_back({DNSServiceRefSockFD(browse), POLLIN, 0});
        std::vector<std::pair<std::string, std::uint64_t>> waiting;
        for (auto& entry : resolves) {
            fds.push_back({DNSServiceRefSockFD(entry.second->ref), POLLIN, 0});
            waiting.emplace_back(entry.first, entry.second->serial);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            TRACE(3, "DNS-SD: poll failed: errno %d\n", errno);
            return;
        }
        if (fds[0].revents || stop)
            return;
        if (fds[1].revents) {
            const DNSServiceErrorType error = DNSServiceProcessResult(browse);
            if (error != kDNSServiceErr_NoError) {
                TRACE(3, "DNS-SD: the browse ended: error %d\n", static_cast<int>(error));
                return;
            }
        }
        for (std::size_t i = 0; i < waiting.size() && !stop; ++i) {
            if (!fds[i + 2].revents)
                continue;
            // The browse's callback above may have ended this resolve, or
            // ended it and started another for the same service.
            auto found = resolves.find(waiting[i].first);
            if (found == resolves.end() || found->second->serial != waiting[i].second)
                continue;
            if (DNSServiceProcessResult(found->second->ref) != kDNSServiceErr_NoError)
                found->second->finished = true;
        }
        for (auto it = resolves.begin(); it != resolves.end();) {
            if (it->second->finished) {
                DNSServiceRefDeallocate(it->second->ref);
                it = resolves.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::shared_ptr<dns_sd_browser> dns_sd_browser::start(std::uint32_t interfaceIndex, const std::string& type,
                                                      std::shared_ptr<browser_listener> listener, bool bResolve)
{
    auto shared = std::make_shared<state>();
    shared->listener = std::move(listener);
    shared->resolving = bResolve;
    if (!shared->listener || pipe2(shared->wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    const DNSServiceErrorType error = DNSServiceBrowse(&shared->browse, 0, interfaceIndex, type.c_str(), nullptr,
                                                       &state::browse_callback, shared.get());
    if (error != kDNSServiceErr_NoError) {
        shared->browse = nullptr;
        TRACE(3, "DNS-SD: cannot browse for %s (error %d): is the DNS-SD service running?\n", type.c_str(),
              static_cast<int>(error));
        return {};
    }
    return std::shared_ptr<dns_sd_browser>(new dns_sd_browser(std::move(shared)));
}

dns_sd_browser::dns_sd_browser(std::shared_ptr<state> shared) : m_state(std::move(shared))
{
    m_thread = std::thread([shared = m_state] { shared->run(); });
    pthread_setname_np(m_thread.native_handle(), "dns-sd-browse");
}

dns_sd_browser::~dns_sd_browser()
{
    m_state->stop = true;
    const char byte = 1;
    (void)!::write(m_state->wake[1], &byte, 1);
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

} // namespace zeroconf
