// The remote link's costs.
//
// Round trip: one settings change published to the device simulator over
// loopback and acknowledged, through the Bayeux client and its HTTP/RTSP
// transport (median and 99th percentile per publish); baseline: the same
// request bytes over a plain blocking socket.
//
// Cache: one typical change merged into a large device tree in place,
// against the replacement of the addressed subtree by a deep copy (the same
// lookup, then the library-style copy): time per change and pool bytes
// taken per change. Also the deep copy that answers a configuration request.

#include "SimulatorProcess.h"

#include "devicelink/remote/CRavennaDeviceCache.h"
#include "devicelink/remote/io_service_helper.h"
#include "devicelink/remote/proxy_request_handler.h"
#include "devicelink/remote/ravenna_client.h"
#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    JsonParse(*document, text);
    return document;
}

void ReportLatencies(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

const char* const kMatrixChange = R"({"path":"$._modules[?(@.id==50)][0].nodes","value":{"N0_0":"-35","N1_1":"0"}})";

void BM_CometdPublishRoundTrip(benchmark::State& state)
{
    quarna_test::SimulatorProcess sim;
    if (!sim.Start({"--capture", "/dev/null"})) {
        state.SkipWithError("simulator did not start");
        return;
    }
    io_service_helper io(3, "");
    ravenna::client client("127.0.0.1", sim.Port(), std::make_shared<proxy_request_handler>(), io, 2000, 2000, 0,
                           false, {});
    const SharedJsonDocument change = Parse(kMatrixChange);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = Clock::now();
        JsonDocument reply;
        if (!client.publish("/service/ravenna/settings", *change, reply)) {
            state.SkipWithError("publish failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, micros);
    client.disconnect();
    sim.Stop();
}
BENCHMARK(BM_CometdPublishRoundTrip)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same exchange without the client: fixed request bytes (the simulator
// acknowledges whatever id it is given) and a blocking read of the reply.
void BM_PlainSocketRoundTrip(benchmark::State& state)
{
    quarna_test::SimulatorProcess sim;
    if (!sim.Start({"--capture", "/dev/null"})) {
        state.SkipWithError("simulator did not start");
        return;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(sim.Port())));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    auto exchange = [fd](const std::string& request, std::string& reply) {
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return false;
        reply.clear();
        char chunk[16384];
        for (;;) {
            const std::size_t head = reply.find("\r\n\r\n");
            if (head != std::string::npos) {
                const std::size_t at = reply.find("Content-Length: ");
                const std::size_t length = std::stoul(reply.substr(at + 16));
                if (reply.size() >= head + 4 + length)
                    return true;
            }
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            reply.append(chunk, static_cast<std::size_t>(n));
        }
    };
    auto wire = [](const std::string& body) {
        return "POST /cometd RTSP/1.1\r\nConnection: Keep-Alive\r\nContent-Type: application/json;charset=UTF8\r\n"
               "Access-Control-Allow-Origin: *\r\nConnection: Keep-Alive\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    std::string reply;
    exchange(wire(R"([{"channel":"/meta/handshake","id":"0"}])"), reply);
    const std::string clientId = reply.substr(reply.find("\"clientId\":\"") + 12, 5);
    const std::string publish = wire(R"([{"channel":"/service/ravenna/settings","id":"1","clientId":")" + clientId +
                                     R"(","data":)" + std::string(kMatrixChange) + "}]");
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!exchange(publish, reply)) {
            state.SkipWithError("exchange failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, micros);
    ::close(fd);
    sim.Stop();
}
BENCHMARK(BM_PlainSocketRoundTrip)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 200 DSP modules of 48 channels with 20 error entries each, 64 sources and
// 64 sinks: about 2.6 MB of JSON text.
const std::string& LargeDeviceTree()
{
    static const std::string text = [] {
        std::string t = R"({"identity":{"name":"QUARNA-BENCH","serial":"B-1"},"sessions":{"sources":[)";
        for (int s = 0; s < 64; ++s)
            t += std::string(s ? "," : "") + R"({"id":)" + std::to_string(s + 1) + R"(,"name":"SRC_)" +
                 std::to_string(s) + R"(","enabled":true,"streams":[{"id":0,"address":"239.69.1.)" +
                 std::to_string(s) + R"(","port":5004,"codec":"L24"}]})";
        t += R"(],"sinks":[)";
        for (int s = 0; s < 64; ++s)
            t += std::string(s ? "," : "") + R"({"id":)" + std::to_string(s + 1) + R"(,"name":"SINK_)" +
                 std::to_string(s) + R"(","enabled":false,"source":""})";
        t += R"(]},"_modules":[)";
        for (int m = 0; m < 200; ++m) {
            t += std::string(m ? "," : "") + R"({"id":)" + std::to_string(m) + R"(,"name":"module_)" +
                 std::to_string(m) + R"(","channels":[)";
            for (int c = 0; c < 48; ++c)
                t += std::string(c ? "," : "") +
                     R"({"enabled":false,"gain":0,"pan":0,"mute":false,"q":0.707,"name":"channel )" +
                     std::to_string(c) + "\"}";
            t += R"(],"state":{"errors":{)";
            for (int e = 0; e < 20; ++e)
                t += std::string(e ? "," : "") + R"("e)" + std::to_string(e) +
                     R"(":{"counter":0,"severity":0,"code":0,"text":""})";
            t += "}}}";
        }
        t += "]}";
        return t;
    }();
    return text;
}

// Two values of each change, alternated so that every change writes.
std::vector<SharedJsonDocument> TypicalChanges(int kind)
{
    std::vector<SharedJsonDocument> changes;
    for (int n = 0; n < 2; ++n) {
        if (kind == 0) {
            changes.push_back(Parse(R"({"path":"$._modules[?(@.id==150)][0].state.errors.e7","value":{"counter":)" +
                                    std::to_string(n + 1) + R"(,"severity":3,"code":-17,"text":"overload on input )" +
                                    std::to_string(7 + n) + "\"}}"));
        } else {
            std::string channels;
            for (int c = 0; c < 48; ++c)
                channels += std::string(c ? "," : "") + (c == 5 ? R"({"gain":)" + std::to_string(-35 - n) + "}" : "{}");
            changes.push_back(Parse(R"({"path":"$._modules[?(@.id==70)][0]","value":{"channels":[)" + channels + "]}}"));
        }
    }
    return changes;
}

const char* ChangeName(int kind)
{
    return kind == 0 ? "error entry" : "48-channel DSP write";
}

void BM_CacheMerge(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(ChangeName(kind));
    CRavennaDeviceCache cache;
    const SharedJsonDocument tree = Parse(LargeDeviceTree());
    SharedJsonDocument whole = NewJsonDocument();
    whole->SetObject();
    whole->AddMember("path", "$", whole->GetAllocator());
    JsonValue copy;
    JsonCopyFrom(copy, *tree, whole->GetAllocator());
    whole->AddMember("value", copy, whole->GetAllocator());
    cache.Update("/ravenna/settings", whole);
    const std::vector<SharedJsonDocument> changes = TypicalChanges(kind);
    const std::uint32_t before = MemoryPoolAllocator::AllocatedChunkBytes();
    std::size_t i = 0;
    for (auto _ : state)
        cache.Update("/ravenna/settings", changes[i++ & 1]);
    state.counters["pool_bytes_per_change"] =
        static_cast<double>(MemoryPoolAllocator::AllocatedChunkBytes() - before) / static_cast<double>(i);
}
BENCHMARK(BM_CacheMerge)->Arg(0)->Arg(1)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_DeepCopyReplacement(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(ChangeName(kind));
    SharedJsonDocument tree = Parse(LargeDeviceTree());
    const std::vector<SharedJsonDocument> changes = TypicalChanges(kind);
    const std::uint32_t before = MemoryPoolAllocator::AllocatedChunkBytes();
    std::size_t i = 0;
    for (auto _ : state) {
        const JsonDocument& change = *changes[i++ & 1];
        const std::string_view path = JsonReadString(JsonFindMember(change, "path"));
        JsonValue* node = JsonPathFind("$", static_cast<JsonValue*>(tree.get()), path);
        const JsonValue& value = JsonFindMember(change, "value");
        // An element found by its id keeps the id: the members given are
        // replaced, not the element.
        if (path.size() >= 3 && path.substr(path.size() - 3) == "[0]") {
            for (auto m = value.MemberBegin(); m != value.MemberEnd(); ++m)
                JsonCopyFrom(JsonLocateMember(*node, m->name)->value, m->value, tree->GetAllocator());
        } else {
            JsonCopyFrom(*node, value, tree->GetAllocator());
        }
        benchmark::DoNotOptimize(node);
    }
    state.counters["pool_bytes_per_change"] =
        static_cast<double>(MemoryPoolAllocator::AllocatedChunkBytes() - before) / static_cast<double>(i);
}
BENCHMARK(BM_DeepCopyReplacement)->Arg(0)->Arg(1)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_CacheCopyDeviceTree(benchmark::State& state)
{
    CRavennaDeviceCache cache;
    cache.Update("/ravenna/settings", Parse(R"({"path":"$","value":)" + LargeDeviceTree() + "}"));
    for (auto _ : state) {
        SharedJsonDocument copy = cache.CopyDeviceTree();
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_CacheCopyDeviceTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
