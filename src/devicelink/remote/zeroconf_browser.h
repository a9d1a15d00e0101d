#pragma once

// A DNS-SD browse in progress: it lasts as long as this handle. Its release
// waits until no callback of the browse runs any more, except on the browse's
// own thread (from inside a callback), where the browse ends when the
// callback returns.

namespace zeroconf {

class browser {
public:
    virtual ~browser();
};

} // namespace zeroconf
