// The bytes of a connection to the remote device go through the HTTP/RTSP
// message reader. The first input byte picks how the rest is cut into reads;
// the reader must see the same messages and the same end whether the bytes
// come at once or in pieces, as the network delivers them.

#include "devicelink/remote/httprtsp_message_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using httprtsp::message_reader;

// Small limits, so that inputs of a few hundred bytes reach them.
constexpr std::size_t kMaxHeader = 512;
constexpr std::size_t kMaxBody = 1024;

// What a reader made of a stream: each message as one line of text, then
// how it ended.
std::vector<std::string> Read(const char* data, std::size_t size, std::size_t piece)
{
    message_reader reader(kMaxHeader, kMaxBody);
    std::vector<std::string> seen;
    auto collect = [&](message_reader::state state) {
        while (state == message_reader::state::reply_complete || state == message_reader::state::request_complete) {
            std::string line;
            if (state == message_reader::state::reply_complete) {
                const httprtsp::reply& r = reader.get_reply();
                line = "reply|" + r.version + "|" + std::to_string(r.status) + "|" + r.reason;
                for (const auto& h : r.headers)
                    line += "|" + h.first + ":" + h.second;
                line += "|" + r.body;
                if (r.header("content-length") && r.body.size() != std::stoul(*r.header("content-length")))
                    line += "|body and Content-Length differ";
            } else {
                const httprtsp::request& r = reader.get_request();
                line = "request|" + r.method + "|" + r.uri + "|" + r.version;
                for (const auto& h : r.headers)
                    line += "|" + h.first + ":" + h.second;
                line += "|" + r.body;
            }
            seen.push_back(std::move(line));
            state = reader.next();
        }
        return state;
    };
    message_reader::state state = message_reader::state::need_more;
    for (std::size_t at = 0; at < size && state != message_reader::state::failed; at += piece)
        state = collect(reader.feed(data + at, size - at < piece ? size - at : piece));
    state = collect(reader.finish());
    seen.push_back(state == message_reader::state::failed ? "failed|" + reader.error() : "ended");
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 32;
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const std::vector<std::string> whole = Read(stream, size - 1, size);
    const std::vector<std::string> pieces = Read(stream, size - 1, piece);
    if (whole != pieces) {
        std::fprintf(stderr, "read at once and in pieces of %zu differ\n", piece);
        std::abort();
    }
    return 0;
}
