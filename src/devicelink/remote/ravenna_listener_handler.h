#pragma once

// The receiver of what a ravenna::listener takes from a device's long poll,
// and the rules by which messages and errors are handed to receivers.

#include "json/MemoryPoolAllocator.h"

#include <boost/system/error_code.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace ravenna {

class listener_handler {
public:
    // One message {"channel", "data"} of a reply; the document holds a deep
    // copy of "data" made for this receiver alone.
    virtual void on_message(const std::string& channel, const SharedConstJsonDocument& document) = 0;
    // A failed poll: see listener_error_code for the codes.
    virtual void on_error(std::int32_t code, const std::string& text) = 0;
    virtual ~listener_handler();
};

// Codes of on_error besides the system's error numbers.
constexpr std::int32_t kErrorInterrupted = 0;
// The poll got no reply; also an end of stream from the device.
constexpr std::int32_t kErrorPeerClosed = 15;
constexpr std::int32_t kErrorOther = -1;

// The on_error code of a failure: the system's error number for the system's
// and the generic categories, kErrorPeerClosed for an end of stream, and
// kErrorOther for the rest, whose numbers would collide with error numbers.
std::int32_t listener_error_code(const boost::system::error_code& error);

// Codes that say the device cannot be reached any more (refused, reset,
// broken pipe, not connected, aborted, host or network unreachable, timed
// out, peer closed), as opposed to errors after which the next poll may work.
bool is_connection_loss(std::int32_t code);

// Hands the messages of a reply to one receiver, in order: the reply is one
// message or an array of them. Connect acknowledgements ({"id", "clientId",
// "channel": "/meta/connect"}) and objects without "channel" or "data" are
// passed over; a message that is not an object prints
// "not an object [channel]". `go_on`, when given, is asked before each
// message; false when it stopped the delivery.
bool deliver_messages(const JsonValue& reply, listener_handler& handler, const std::function<bool()>& go_on = {});

// True for a connect acknowledgement as above.
bool is_connect_acknowledgement(const JsonValue& message);

} // namespace ravenna
