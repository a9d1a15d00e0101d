#pragma once

// A Bayeux client of the device that is handshaken and subscribed from its
// construction on: to "/ravenna/settings", "/ravenna/query" and the extra
// channels given, again after every later handshake.

#include "devicelink/remote/ravenna_client_base.h"

#include <string>
#include <vector>

namespace ravenna {

class client : public client_base {
public:
    // Handshakes and subscribes; the results are not looked at, so a client
    // whose handshake failed is still made (with an empty client id). A
    // device that cannot be reached throws boost::system::system_error.
    client(const std::string& address, const std::string& port,
           std::shared_ptr<httprtsp::request_handler_base> handler, io_service_helper& io,
           std::int64_t connect_timeout, std::int64_t request_timeout, std::int64_t resend_count, bool long_poll,
           std::vector<std::string> extra_channels);
    ~client() override;

    bool disconnect() override;
    // The base handshake, then the subscriptions (results ignored).
    bool handshake(JsonDocument& reply) override;

private:
    void subscribe_all(JsonDocument& reply);

    std::vector<std::string> m_channels;
};

} // namespace ravenna
