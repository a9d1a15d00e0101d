#pragma once

// The request handler of the device's Bayeux clients: the application serves
// no requests, so a request that the device sends fails the exchange.

#include "devicelink/remote/httprtsp_request_handler_base.h"

class proxy_request_handler : public httprtsp::request_handler_base {
public:
    // Throws std::runtime_error for any request; does nothing for none.
    void handle_request(const httprtsp::request* req) override;
};
