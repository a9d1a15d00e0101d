// The OSC codec against liblo, the common OSC library, in one run: decoding
// the same mix of datagrams a control surface sends (single messages of the
// remote control's commands and bundles of them), and encoding the strip
// gain message. Both sides turn each datagram into message objects and
// free them; liblo's bundles are walked element by element, each element
// decoded by lo_message_deserialise, as its server does before dispatch.

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCMessage.h"
#include "engine/osc/CVXOSCPacket.h"

#include <lo/lo.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace oem_ui_process::music_engine;

std::unique_ptr<CVXOSCMessage> Message(const char* address, std::vector<std::int32_t> ints, std::vector<float> floats)
{
    auto message = std::make_unique<CVXOSCMessage>();
    message->SetAddress(address);
    for (const std::int32_t i : ints)
        message->AddArgument(std::make_unique<CVXOSCInt32>(i));
    for (const float f : floats)
        message->AddArgument(std::make_unique<CVXOSCFloat32>(f));
    return message;
}

std::string Encode(const CVXOSCPacketContent& content)
{
    std::string bytes(static_cast<std::size_t>(content.GetSize()), '\0');
    content.Encode(bytes.data(), content.GetSize(), nullptr);
    return bytes;
}

// Five single messages and two bundles (a fader move of four strips, and a
// nested bundle of bus changes).
std::vector<std::string> Mix()
{
    std::vector<std::string> mix;
    mix.push_back(Encode(*Message("/music/strip/gain", {1, 3}, {-6.5f})));
    mix.push_back(Encode(*Message("/music/strip/pan", {1, 3}, {0.25f})));
    mix.push_back(Encode(*Message("/music/strip/mute", {2, 7, 1}, {})));
    mix.push_back(Encode(*Message("/music/bus/master_gain", {3}, {-12.0f})));
    mix.push_back(Encode(*Message("/music/me/myband/gain", {3}, {0.0f})));
    CVXOSCBundle faders;
    for (std::int32_t strip = 1; strip <= 4; ++strip)
        faders.AddElement(Message("/music/strip/gain", {1, strip}, {-3.0f * static_cast<float>(strip)}));
    mix.push_back(Encode(faders));
    auto inner = std::make_unique<CVXOSCBundle>();
    inner->AddElement(Message("/music/bus/dim", {1, 1}, {}));
    inner->AddElement(Message("/music/bus/mono", {1, 0}, {}));
    CVXOSCBundle outer;
    outer.AddElement(Message("/music/bus/mute", {1, 0}, {}));
    outer.AddElement(std::move(inner));
    mix.push_back(Encode(outer));
    return mix;
}

void BM_DecodeMix_Codec(benchmark::State& state)
{
    const std::vector<std::string> mix = Mix();
    CVXOSCPacket packet;
    for (auto _ : state) {
        for (const std::string& datagram : mix) {
            int consumed = 0;
            benchmark::DoNotOptimize(packet.Decode(datagram.data(), static_cast<int>(datagram.size()), &consumed));
            packet.Clear();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * mix.size()));
}
BENCHMARK(BM_DecodeMix_Codec);

// As the engine decodes: a new packet for each datagram.
void BM_DecodeMixNewPacket_Codec(benchmark::State& state)
{
    const std::vector<std::string> mix = Mix();
    for (auto _ : state) {
        for (const std::string& datagram : mix) {
            CVXOSCPacket packet;
            int consumed = 0;
            benchmark::DoNotOptimize(packet.Decode(datagram.data(), static_cast<int>(datagram.size()), &consumed));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * mix.size()));
}
BENCHMARK(BM_DecodeMixNewPacket_Codec);

std::uint32_t BigEndian(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | u[3];
}

// One datagram the liblo way: a message, or a bundle whose elements (by
// their size fields) are messages or bundles again.
bool LibloDecode(char* data, std::size_t size)
{
    if (size >= 16 && std::memcmp(data, "#bundle", 8) == 0) {
        std::size_t position = 16;
        while (position + 4 <= size) {
            const std::uint32_t length = BigEndian(data + position);
            position += 4;
            if (length > size - position || !LibloDecode(data + position, length))
                return false;
            position += length;
        }
        return true;
    }
    int result = 0;
    lo_message message = lo_message_deserialise(data, size, &result);
    if (!message)
        return false;
    lo_message_free(message);
    return true;
}

void BM_DecodeMix_Liblo(benchmark::State& state)
{
    std::vector<std::string> mix = Mix();
    for (auto _ : state) {
        for (std::string& datagram : mix)
            benchmark::DoNotOptimize(LibloDecode(datagram.data(), datagram.size()));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * mix.size()));
}
BENCHMARK(BM_DecodeMix_Liblo);

void BM_EncodeGain_Codec(benchmark::State& state)
{
    const std::unique_ptr<CVXOSCMessage> message = Message("/music/strip/gain", {1, 3}, {-6.5f});
    char buffer[64];
    for (auto _ : state) {
        int written = 0;
        benchmark::DoNotOptimize(message->Encode(buffer, sizeof buffer, &written));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeGain_Codec);

void BM_EncodeGain_Liblo(benchmark::State& state)
{
    lo_message message = lo_message_new();
    lo_message_add_int32(message, 1);
    lo_message_add_int32(message, 3);
    lo_message_add_float(message, -6.5f);
    char buffer[64];
    for (auto _ : state) {
        std::size_t size = sizeof buffer;
        benchmark::DoNotOptimize(lo_message_serialise(message, "/music/strip/gain", buffer, &size));
        benchmark::ClobberMemory();
    }
    lo_message_free(message);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeGain_Liblo);

} // namespace

BENCHMARK_MAIN();
