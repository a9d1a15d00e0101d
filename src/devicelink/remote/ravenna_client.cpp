#include "devicelink/remote/ravenna_client.h"

namespace ravenna {

client::client(const std::string& address, const std::string& port,
               std::shared_ptr<httprtsp::request_handler_base> handler, io_service_helper& io,
               std::int64_t connect_timeout, std::int64_t request_timeout, std::int64_t resend_count, bool long_poll,
               std::vector<std::string> extra_channels)
    : client_base(address, port, std::move(handler), io, connect_timeout, request_timeout, resend_count, long_poll),
      m_channels(std::move(extra_channels))
{
    JsonDocument reply;
    client_base::handshake(reply);
    subscribe_all(reply);
}

client::~client() = default;

void client::subscribe_all(JsonDocument& reply)
{
    subscribe("/ravenna/settings", reply);
    subscribe("/ravenna/query", reply);
    for (const std::string& channel : m_channels)
        subscribe(channel, reply);
}

bool client::disconnect()
{
    return client_base::disconnect();
}

bool client::handshake(JsonDocument& reply)
{
    if (!client_base::handshake(reply))
        return false;
    subscribe_all(reply);
    return true;
}

} // namespace ravenna
