#include "devicelink/remote/ravenna_listener_handler.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"

#include <boost/asio/error.hpp>

#include <cerrno>
#include <cstdio>

namespace ravenna {

listener_handler::~listener_handler() = default;

std::int32_t listener_error_code(const boost::system::error_code& error)
{
    if (error == boost::asio::error::eof)
        return kErrorPeerClosed;
    if (error.category() == boost::system::system_category() ||
        error.category() == boost::system::generic_category())
        return error.value();
    return kErrorOther;
}

bool is_connection_loss(std::int32_t code)
{
    switch (code) {
    case kErrorPeerClosed:
    case ECONNREFUSED:
    case ECONNRESET:
    case EPIPE:
    case ENOTCONN:
    case ECONNABORTED:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENETUNREACH:
    case ETIMEDOUT:
        return true;
    default:
        return false;
    }
}

bool is_connect_acknowledgement(const JsonValue& message)
{
    if (!message.IsObject())
        return false;
    const JsonMember* channel = JsonLocateMember(message, "channel");
    return channel && JsonLocateMember(message, "id") && JsonLocateMember(message, "clientId") &&
           JsonReadString(channel->value) == "/meta/connect";
}

namespace {

void DeliverOne(const JsonValue& message, listener_handler& handler)
{
    if (is_connect_acknowledgement(message))
        return;
    if (!message.IsObject()) {
        std::printf("not an object [%s]\n", "channel");
        std::fflush(stdout);
        return;
    }
    const JsonMember* channel = JsonLocateMember(message, "channel");
    const JsonMember* data = JsonLocateMember(message, "data");
    if (!channel || !data)
        return;
    SharedJsonDocument document = NewJsonDocument();
    if (!document)
        return;
    JsonCopyFrom(*document, data->value, document->GetAllocator());
    handler.on_message(JsonReadStdString(channel->value), document);
}

} // namespace

bool deliver_messages(const JsonValue& reply, listener_handler& handler, const std::function<bool()>& go_on)
{
    if (!reply.IsArray()) {
        if (go_on && !go_on())
            return false;
        DeliverOne(reply, handler);
        return true;
    }
    for (auto message = reply.Begin(); message != reply.End(); ++message) {
        if (go_on && !go_on())
            return false;
        DeliverOne(*message, handler);
    }
    return true;
}

} // namespace ravenna
