#include "devicelink/remote/httprtsp_request.h"

namespace httprtsp {

request::request(std::string method_, std::string uri_, std::string version_)
    : method(std::move(method_)), uri(std::move(uri_)), version(std::move(version_))
{
}

void request::add_header(std::string name, std::string value)
{
    headers.emplace_back(std::move(name), std::move(value));
}

std::string request::to_wire(const std::string& host) const
{
    std::string out;
    out.reserve(160 + body.size());
    out += method;
    out += ' ';
    out += uri;
    out += ' ';
    out += version;
    out += "\r\n";
    // The device's service keeps RTSP connections open only when told so;
    // callers may name the header again, which the service accepts.
    if (version == "RTSP/1.1")
        out += "Connection: Keep-Alive\r\n";
    if (version.compare(0, 5, "HTTP/") == 0) {
        out += "Host: ";
        out += host;
        out += "\r\n";
    }
    for (const auto& header : headers) {
        out += header.first;
        out += ": ";
        out += header.second;
        out += "\r\n";
    }
    out += "Content-Length: ";
    out += std::to_string(body.size());
    out += "\r\n\r\n";
    out += body;
    return out;
}

} // namespace httprtsp
