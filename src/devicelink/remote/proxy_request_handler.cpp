#include "devicelink/remote/proxy_request_handler.h"

#include <stdexcept>

void proxy_request_handler::handle_request(const httprtsp::request* req)
{
    if (req)
        throw std::runtime_error("proxy_request_handler: request handling is not implemented");
}
