// Opening a peering modules table: the table's load against a simulated
// converter on loopback (device client start, the converter's whole tree,
// stop), the rows built from it and the device's peer modules marked;
// baseline: the same converter's tree read by the device client alone. The
// screen is frozen for exactly this time when a tile is chosen. Also the
// time a converter where nothing listens costs (connection refused), and
// one that takes connections and never answers (against the refused one).
// And the duplicate check that every peer module's change runs, over the
// device's 16 peer modules and over 3000 busy ones.
//
// Counters: median and 95th percentile per opening, in milliseconds.

#include "BenchFolder.h"
#include "SimulatorProcess.h"

#include "devicelink/remote/CRavennaDeviceClient.h"
#include "json/Json.h"
#include "screens/CDeviceModulesWidget_PellanFamilly.h"
#include "screens/CDeviceModulesWidget_QVENFamily.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace Navigator::Quarna_PeeringWidget_private;

// A Pellan-family converter with 8 modules of 4 groups each (32 rows).
std::string PellanTree()
{
    std::string modules;
    for (int m = 0; m < 8; ++m) {
        modules += (m ? "," : "") + std::string(R"({"id":)") + std::to_string(10 + m) + R"(,"name":"MOD)" +
                   std::to_string(m) + R"(","type":1,"sub_type":0,"group_info":[)";
        for (int g = 0; g < 4; ++g)
            modules += (g ? "," : "") + std::string(R"({"first_input_offset":)") + std::to_string(8 * g) +
                       R"(,"nb_inputs":8,"first_output_offset":)" + std::to_string(8 * g) + R"(,"nb_outputs":8})";
        modules += R"(],"routing":[{"output_map":{"module_id":1}},{"output_map":{"module_id":1}},)"
                   R"({"output_map":{"module_id":1}},{"output_map":{"module_id":4}}]})";
    }
    return R"({"identity":{"name":"Pellan-B"},"sessions":{},"ios":[{"configuration":{"sampleRate":48000}}],)"
           R"("_modules":[)" + modules + "]}";
}

// The device's modules: 16 peer modules, two of them peered to the converter.
JsonDocument& DeviceModules()
{
    static JsonDocument s_modules;
    if (s_modules.IsArray())
        return s_modules;
    std::string text = "[";
    for (int id = 2000; id < 2016; ++id) {
        const bool bPeered = id < 2002;
        text += (id > 2000 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) +
                R"(,"type":252,"peering":{"peer_input":true,"io_nb_channels":)" + (bPeered ? "8" : "0") +
                R"(,"remote":{"device_hostname":")" + (bPeered ? "pellan-b" : "") + R"(","device_io_group":"1)" +
                std::to_string(id - 2000) + R"(","device_io_group_channel_offset":8}},"state":{"peering":{"code":4}}})";
    }
    JsonParse(s_modules, text + "]");
    return s_modules;
}

struct Converter {
    BenchFolder folder{"peering"};
    quarna_test::SimulatorProcess sim;
    bool bReady = false;

    // With bSilent, it takes every request and never answers one.
    explicit Converter(bool bSilent = false)
    {
        if (!folder.IsReady())
            return;
        const std::string file = folder.Path() + "/converter.json";
        std::ofstream(file) << PellanTree();
        bReady = sim.Start({"--tree", file, "--capture", "/dev/null"}) &&
                 (!bSilent || sim.Command(R"({"fault":"no_reply","count":-1})"));
    }
};

// Times each run of `once` (false: stop, the error set) and reports the
// median and the 95th percentile.
template <class Once>
void TimeEach(benchmark::State& state, Once once)
{
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!once())
            break;
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (millis.empty())
        return;
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
}

void EnsureDefs()
{
    if (!g_pDefs)
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
}

void BM_ClientReadsConverterTree(benchmark::State& state)
{
    Converter converter;
    if (!converter.bReady) {
        state.SkipWithError("simulated converter did not start");
        return;
    }
    TimeEach(state, [&] {
        CRavennaDeviceClient client("127.0.0.1", converter.sim.Port());
        SharedJsonDocument tree;
        if (client.Start({}))
            client.GetConfig(tree);
        client.Stop();
        if (!tree)
            state.SkipWithError("no tree");
        return tree != nullptr;
    });
}
BENCHMARK(BM_ClientReadsConverterTree)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenPellanTable(benchmark::State& state)
{
    EnsureDefs();
    Converter converter;
    if (!converter.bReady) {
        state.SkipWithError("simulated converter did not start");
        return;
    }
    TimeEach(state, [&] {
        CDeviceModulesWidget_PellanFamilly table("pellan-b", "Pellan-B", "127.0.0.1", converter.sim.Port());
        if (!table.Load()) {
            state.SkipWithError("load failed");
            return false;
        }
        table.BuildModules(DeviceModules());
        table.UpdatePeering(DeviceModules());
        benchmark::DoNotOptimize(table.InputButtons().size());
        return true;
    });
}
BENCHMARK(BM_OpenPellanTable)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_UnreachableConverter(benchmark::State& state)
{
    EnsureDefs();
    // Bound and not listening: connections are refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        state.SkipWithError("no port");
        return;
    }
    const std::string port = std::to_string(ntohs(address.sin_port));
    TimeEach(state, [&] {
        CDeviceModulesWidget_QVENFamily table("gone", "Gone", "127.0.0.1", port);
        benchmark::DoNotOptimize(table.Load());
        return true;
    });
    ::close(fd);
}
BENCHMARK(BM_UnreachableConverter)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// How long choosing the tile of a converter that takes connections and
// never answers freezes the screen: one answer time-out at most.
void BM_SilentConverter(benchmark::State& state)
{
    EnsureDefs();
    Converter converter(true);
    if (!converter.bReady) {
        state.SkipWithError("simulated converter did not start");
        return;
    }
    TimeEach(state, [&] {
        CDeviceModulesWidget_PellanFamilly table("silent", "Silent", "127.0.0.1", converter.sim.Port());
        if (table.Load()) {
            state.SkipWithError("a silent converter loaded");
            return false;
        }
        return true;
    });
}
BENCHMARK(BM_SilentConverter)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DuplicateCheck(benchmark::State& state)
{
    EnsureDefs();
    // Busy peer modules, each on a group of its own but for the first two.
    std::string text = "[";
    for (int i = 0; i < state.range(0); ++i)
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(2000 + i) +
                R"(,"type":252,"peering":{"peer_input":true,"io_nb_channels":2,"remote":{"device_hostname":"h",)"
                R"("device_io_group":")" + std::to_string(i < 2 ? 0 : i) + R"("}}})";
    JsonDocument modules;
    JsonParse(modules, text + "]");
    CDeviceModulesWidget_PellanFamilly table("h", "H", "127.0.0.1", "1");
    TimeEach(state, [&] {
        table.CheckDuplicatePeers(modules);
        return true;
    });
}
BENCHMARK(BM_DuplicateCheck)->Arg(16)->Arg(3000)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
