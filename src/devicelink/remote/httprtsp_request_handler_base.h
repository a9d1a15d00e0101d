#pragma once

// Receives the requests that a peer sends to the client on the client's own
// connection (RTSP lets a server do that). An exception thrown here fails the
// exchange during which the request arrived.

#include "devicelink/remote/httprtsp_request.h"

namespace httprtsp {

class request_handler_base {
public:
    virtual ~request_handler_base();
    // `req` may be null, which asks for nothing.
    virtual void handle_request(const request* req) = 0;
};

} // namespace httprtsp
