// The engine host under a flood of valid OSC datagrams: its resident size
// must stay near its idle figure, a change made on the device's side after
// the flood must be published soon, and SIGTERM must end it soon.
//
//   measure_osc_flood [RATE [SECONDS]]
//
// Starts the simulator and the host (EngineRig), enables the OSC input on a
// free UDP port, then sends RATE datagrams a second (50000) for SECONDS (10)
// to 127.0.0.1: the strip gain message /music/strip/gain iif 1 3 <dB> with
// 40 values cycling. Right after the flood it changes the gain of another
// send of that strip from the device's side (the probe) and waits for the
// engine to publish it, then sends SIGTERM and waits for the host's end.
// The resident size is sampled every 20 ms.
//
// Prints one JSON object: whether the engine published changes of the
// flooded send during the flood, the idle resident size, the peak during
// the flood and after it (until two seconds after the probe was published),
// the rise over idle, the probe's delay and the time to exit, with the
// limits (rise at most 64 MiB, probe within 1 s, exit within 2 s). Exit
// code 0 when every figure is within its limit, 3 when one is not, 1 when
// the run failed. A host whose resident size passes 2 GiB is killed, so
// that a host without bounds cannot take the machine; the figures then say
// so.

#include "ChildProcess.h"
#include "EngineRig.h"
#include "ResidentSampler.h"
#include "UdpLoopback.h"

#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCMessage.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using oem_ui_process::music_engine::CVXOSCFloat32;
using oem_ui_process::music_engine::CVXOSCInt32;
using oem_ui_process::music_engine::CVXOSCMessage;

constexpr long kMaxRiseKiB = 64 * 1024;
constexpr long kMaxProbeMs = 1000;
constexpr long kMaxExitMs = 2000;
constexpr const char* kRoot = "$._oem_ui_process_engine";
// A host past this resident size is killed.
constexpr long kCapKiB = 2048 * 1024;

std::string GainDatagram(float gainDb)
{
    CVXOSCMessage message;
    message.SetAddress("/music/strip/gain");
    message.AddArgument(std::make_unique<CVXOSCInt32>(1));
    message.AddArgument(std::make_unique<CVXOSCInt32>(3));
    message.AddArgument(std::make_unique<CVXOSCFloat32>(gainDb));
    std::string bytes(static_cast<std::size_t>(message.GetSize()), '\0');
    int written = 0;
    message.Encode(bytes.data(), message.GetSize(), &written);
    bytes.resize(static_cast<std::size_t>(written));
    return bytes;
}

long Milliseconds(Clock::duration duration)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

// A UDP socket sending to 127.0.0.1:port.
class UdpSender {
public:
    explicit UdpSender(int port)
        : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        m_address.sin_family = AF_INET;
        m_address.sin_port = htons(static_cast<std::uint16_t>(port));
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~UdpSender()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    bool Send(const std::string& datagram)
    {
        return ::sendto(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&m_address),
                        sizeof m_address) == static_cast<ssize_t>(datagram.size());
    }

private:
    const int m_fd;
    sockaddr_in m_address{};
};

// Sends the datagrams in turn at `rate` a second for `seconds`, paced in
// steps of a millisecond; answers how many went out.
long Flood(UdpSender& sender, long rate, long seconds, const std::vector<std::string>& datagrams, long& errors)
{
    long sent = 0;
    const long total = rate * seconds;
    const Clock::time_point start = Clock::now();
    std::size_t next = 0;
    for (long step = 1; sent + errors < total; ++step) {
        const long due = std::min(total, rate * step / 1000);
        while (sent + errors < due) {
            if (sender.Send(datagrams[next]))
                ++sent;
            else
                ++errors;
            next = (next + 1) % datagrams.size();
        }
        std::this_thread::sleep_until(start + std::chrono::milliseconds(step));
    }
    return sent;
}

} // namespace

int main(int argc, char** argv)
{
    const long rate = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50000;
    const long seconds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    if (argc > 3 || rate <= 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: measure_osc_flood [RATE [SECONDS]]\n");
        return 2;
    }
    EngineRig rig("oscflood");
    const int port = quarna_test::FreeUdpPort();
    if (port <= 0 || !rig.Start())
        return 1;
    const auto configure = [&rig](const std::string& path, const std::string& value) {
        return rig.Send(R"({"send":"configure","doc":{"path":")" + std::string(kRoot) + "." + path +
                        R"(","value":)" + value + "}}");
    };
    if (!configure("music.remote_control.osc.input1", R"({"enabled":true,"port":")" + std::to_string(port) + "\"}") ||
        !rig.Probe())
        return 1;

    // The input listens once a datagram of its own gets through; UDP sent
    // before the bind is lost, so it is sent again until it shows.
    UdpSender sender(port);
    const std::string first = "\"gain\":-500";
    rig.Watch(first);
    std::atomic<bool> bListening{false};
    std::thread hello([&] {
        for (int attempt = 0; attempt < 50 && !bListening; ++attempt) {
            sender.Send(GainDatagram(-50.0f));
            std::this_thread::sleep_for(200ms);
        }
    });
    bListening = rig.Await(first, 1);
    hello.join();
    if (!bListening || !rig.Probe())
        return 1;

    std::vector<std::string> datagrams;
    for (int i = 1; i <= 40; ++i)
        datagrams.push_back(GainDatagram(-static_cast<float>(i)));
    // Publications of the flooded send: the engine keeps applying the
    // newest values while it is flooded.
    const std::string flooded = "sends[?(@.id==0)][0]";
    rig.Watch(flooded);

    ResidentSampler sampler(rig.Host(), kCapKiB, 20ms);
    std::this_thread::sleep_for(500ms);
    const long idle = sampler.NextPhase();
    long errors = 0;
    const long sent = Flood(sender, rate, seconds, datagrams, errors);
    const long peakFlood = sampler.NextPhase();

    // The probe: another send of the flooded strip, changed from the
    // device's side.
    const Clock::time_point floodEnd = Clock::now();
    const std::string marker = "\"gain\":-123";
    rig.Watch(marker);
    configure("music.mixer.strips[?(@.id==1002)][0].sends[?(@.id==2)][0]", R"({"gain":-123})");
    long probeMs = -1;
    if (rig.Await(marker, 1)) {
        probeMs = Milliseconds(Clock::now() - floodEnd);
        std::this_thread::sleep_for(2s);
    }
    const long peakAfter = sampler.NextPhase();
    const bool bApplied = rig.Await(flooded, 1);

    const long exitMs = sampler.CapHit() ? -1 : rig.TerminateHost(120s);
    const long rise = std::max(peakFlood, peakAfter) - idle;
    const bool bWithin = !sampler.CapHit() && rise <= kMaxRiseKiB && probeMs >= 0 && probeMs <= kMaxProbeMs &&
                         exitMs >= 0 && exitMs <= kMaxExitMs;
    std::printf("{\"rate\":%ld,\"seconds\":%ld,\"sent\":%ld,\"send_errors\":%ld,\"applied_in_flood\":%s,"
                "\"idle_rss_kib\":%ld,\"peak_rss_flood_kib\":%ld,\"peak_rss_after_kib\":%ld,\"rise_kib\":%ld,"
                "\"rss_cap_hit\":%s,\"probe_ms\":%ld,\"exit_ms\":%ld,"
                "\"limits\":{\"rise_kib\":%ld,\"probe_ms\":%ld,\"exit_ms\":%ld},\"within_limits\":%s}\n",
                rate, seconds, sent, errors, bApplied ? "true" : "false", idle, peakFlood, peakAfter, rise,
                sampler.CapHit() ? "true" : "false", probeMs, exitMs, kMaxRiseKiB, kMaxProbeMs, kMaxExitMs,
                bWithin ? "true" : "false");
    return bWithin ? 0 : 3;
}
