// quarna-devicesim: a simulated Quarna device for tests and benchmarks.
//
//   quarna-devicesim --cometd PORT [--music [--factory FILE]] [--announce NAME] [--tree FILE] [--hold MS]
//                    [--capture FILE]
//   quarna-devicesim --local [--music] [--echo] [--end-on-restart] [--factory FILE] [--tree FILE] [--capture FILE]
//
// --local plays the device engine process on the local channel instead; its
// driver lines are listed in LocalEngineHost.cpp. --music adds what the
// process does for the music engine (LocalMusicScenario.h), with FILE as the
// factory engine file (by default the project's own). --echo reports every
// change carried out on the device tree back on "/ravenna/settings" at the
// path written, as the device does (see SimScreenServices.h).
// --end-on-restart ends the simulator once it has answered the device
// command "restart" or "reboot", as the device's engine process ends when
// the device restarts: it writes {"ended": COMMAND} on standard output and
// exits with status 3, so that whoever started it can start the device and
// the program again (scripts/run does).
//
// --cometd PORT --music plays a device that runs the music mission: besides
// the cometd service it plays the device engine process with the music
// scenario and the echo, and runs the music engine on it (quarna-engine,
// built beside this program), whose published state the service holds and
// delivers (SimMusicDevice.h); "listening" is written once the engine has
// published its loaded state and, having taken the device's tree, its whole
// state again. Driver lines that are not the service's own go to the engine
// process (LocalEngineHost.cpp), {"meters": ...} for one. Clients' writes
// and commands reach the engine as on the device, and "restart" and
// "reboot" restart the device (SimMusicDevice.h).
//
// --announce NAME announces the service by DNS-SD as the device NAME
// (avahi-publish) once it listens, until the simulator ends; a device that
// restarts is withdrawn and announced again.
//
// Serves the device's cometd control service on 127.0.0.1:PORT (0 picks a
// free port) and writes {"listening": port} on standard output. Every
// message received is written as one JSON line (standard output, or FILE
// with --capture):
//   {"connection": n, "request": "POST /cometd RTSP/1.1", "headers": [[name, value], ...], "message": {...}}
//
// Driven by JSON lines on standard input, each answered with {"ok": word}
// (or {"error": text}):
//   {"push": CHANNEL, "data": VALUE}      deliver to the channel's subscribers
//   {"fault": KIND, "channel": C, "count": N, "skip": N, "interval": MS, "delay": MS, "error": TEXT}
//   {"hold": MS}                          long-poll hold time (below 16 s)
//   {"max_interval": MS}                  silence after which a client is
//                                         forgotten (a minute at most)
//   {"sessions": true}                    {"ok": "sessions", "clients": n,
//                                         "deliveries": n, "bytes": n}: the
//                                         clients known and their queues
//   {"apply": {"path": P, "value": V}}    change the device tree silently
//   {"devices": LIST}                     the answer to the query "devices"
//   {"sync": true}                        nothing; its answer follows every
//                                         line captured before it
// Ends cleanly at the end of its input or on SIGTERM. Trace lines go to
// standard error.

#include "LineDriver.h"
#include "LocalEngineHost.h"
#include "ResultsOutput.h"
#include "SimAnnouncement.h"
#include "SimCometdService.h"
#include "SimDeviceTree.h"
#include "SimMusicDevice.h"
#include "SimOutput.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>

#ifndef QUARNA_DEFAULT_DEVICE_TREE
#define QUARNA_DEFAULT_DEVICE_TREE "tests/fixtures/device-tree.json"
#endif
#ifndef QUARNA_DEFAULT_FACTORY_FILE
#define QUARNA_DEFAULT_FACTORY_FILE "tests/fixtures/engine_factory.cfg"
#endif
#ifndef QUARNA_ENGINE_PROGRAM
#define QUARNA_ENGINE_PROGRAM "quarna-engine"
#endif

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    (void)!::write(g_signalPipe[1], &byte, 1);
}

int Usage()
{
    std::fprintf(stderr, "usage: quarna-devicesim --cometd PORT [--music [--factory FILE]] [--announce NAME] "
                         "[--tree FILE] [--hold MS]\n"
                         "                        [--capture FILE]\n"
                         "       quarna-devicesim --local [--music] [--echo] [--end-on-restart] [--factory FILE] [--tree FILE]\n"
                         "                        [--capture FILE]\n");
    return 2;
}

bool ParseInt(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || errno || value < low || value > high)
        return false;
    out = value;
    return true;
}

std::string MainReply(const char* key, const std::string& word)
{
    JsonDocument line;
    line.SetObject();
    JsonAddStringMember(line, key, word, line.GetAllocator());
    return JsonToString(line);
}

int IntMember(const JsonValue& object, const char* name, int fallback)
{
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? JsonReadInt32(member->value) : fallback;
}

std::string MainTextMember(const JsonValue& object, const char* name)
{
    const JsonMember* member = JsonLocateMember(object, name);
    return member ? JsonReadStdString(member->value) : std::string();
}

// One line of the driver; the answer line. Lines that are not the
// service's own go to the device's engine process when there is one.
std::string Command(const std::string& text, SimCometdService& service, SimDeviceTree& tree,
                    SimMusicDevice* pDevice)
{
    JsonDocument command;
    if (!JsonParse(command, text) || !command.IsObject())
        return MainReply("error", "not a JSON object");
    if (const JsonMember* push = JsonLocateMember(command, "push")) {
        const JsonMember* data = JsonLocateMember(command, "data");
        if (!push->value.IsString() || !data)
            return MainReply("error", "push needs a channel and data");
        service.Push(JsonReadStdString(push->value), data->value);
        return MainReply("ok", "push");
    }
    if (const JsonMember* kind = JsonLocateMember(command, "fault")) {
        SimFault fault;
        fault.kind = JsonReadStdString(kind->value);
        fault.channel = MainTextMember(command, "channel");
        fault.count = IntMember(command, "count", 1);
        fault.skip = IntMember(command, "skip", 0);
        fault.interval = IntMember(command, "interval", 0);
        fault.delay = IntMember(command, "delay", 0);
        fault.error = MainTextMember(command, "error");
        if (!service.AddFault(fault))
            return MainReply("error", "unknown fault " + fault.kind);
        return MainReply("ok", "fault");
    }
    if (const JsonMember* hold = JsonLocateMember(command, "hold")) {
        service.SetHold(JsonReadInt32(hold->value));
        return MainReply("ok", "hold");
    }
    if (const JsonMember* interval = JsonLocateMember(command, "max_interval")) {
        service.SetMaxInterval(std::chrono::milliseconds(JsonReadInt32(interval->value)));
        return MainReply("ok", "max_interval");
    }
    if (JsonLocateMember(command, "sessions")) {
        const SimCometdService::Sessions sessions = service.CurrentSessions();
        JsonDocument line;
        line.SetObject();
        MemoryPoolAllocator& allocator = line.GetAllocator();
        line.AddMember(rapidjson::StringRef("ok"), rapidjson::StringRef("sessions"), allocator);
        line.AddMember(rapidjson::StringRef("clients"), JsonValue(static_cast<std::uint64_t>(sessions.clients)), allocator);
        line.AddMember(rapidjson::StringRef("deliveries"), JsonValue(static_cast<std::uint64_t>(sessions.deliveries)),
                       allocator);
        line.AddMember(rapidjson::StringRef("bytes"), JsonValue(static_cast<std::uint64_t>(sessions.bytes)), allocator);
        return JsonToString(line);
    }
    if (const JsonMember* apply = JsonLocateMember(command, "apply")) {
        if (!tree.Apply(apply->value))
            return MainReply("error", "change not placed");
        return MainReply("ok", "apply");
    }
    if (const JsonMember* devices = JsonLocateMember(command, "devices")) {
        if (!service.SetDevices(devices->value))
            return MainReply("error", "devices needs a list");
        return MainReply("ok", "devices");
    }
    if (JsonLocateMember(command, "sync"))
        return MainReply("ok", "sync");
    if (pDevice)
        return pDevice->Command(text);
    return MainReply("error", "unknown command");
}

} // namespace

int main(int argc, char** argv)
{
    long port = -1;
    long hold = 10000;
    std::string treeFile = QUARNA_DEFAULT_DEVICE_TREE;
    std::string captureFile;
    std::string factoryFile = QUARNA_DEFAULT_FACTORY_FILE;
    std::string announceName;
    bool local = false;
    bool music = false;
    bool echo = false;
    bool endOnRestart = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--local") {
            local = true;
            continue;
        }
        if (arg == "--music") {
            music = true;
            continue;
        }
        if (arg == "--echo") {
            echo = true;
            continue;
        }
        if (arg == "--end-on-restart") {
            endOnRestart = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        if (arg == "--cometd") {
            if (!ParseInt(value, 0, 65535, port))
                return Usage();
        } else if (arg == "--tree") {
            treeFile = value;
        } else if (arg == "--hold") {
            if (!ParseInt(value, 0, SimCometdService::kMaxHoldMs, hold))
                return Usage();
        } else if (arg == "--capture") {
            captureFile = value;
        } else if (arg == "--factory") {
            factoryFile = value;
        } else if (arg == "--announce") {
            announceName = value;
        } else {
            return Usage();
        }
    }
    if ((port < 0) == !local || ((echo || endOnRestart) && !local) || (local && !announceName.empty()))
        return Usage();

    // The device link and the JSON layer write their trace and diagnostic
    // lines to standard output, where a driver expects nothing but our JSON
    // lines. Those lines keep the original descriptor; everything else that
    // is written to standard output goes to standard error.
    const int jsonFd = quarna_tools::SeparateResultsDescriptor();
    if (jsonFd < 0) {
        std::fprintf(stderr, "quarna-devicesim: cannot set up standard output: %s\n", std::strerror(errno));
        return 1;
    }
    SimOutput console;
    if (!console.OpenDescriptor(jsonFd)) {
        std::fprintf(stderr, "quarna-devicesim: cannot write standard output\n");
        return 1;
    }

    if (pipe2(g_signalPipe, O_CLOEXEC) != 0)
        return 1;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    SimDeviceTree tree;
    std::string error;
    if (!tree.Load(treeFile, error)) {
        std::fprintf(stderr, "quarna-devicesim: %s\n", error.c_str());
        return 1;
    }
    SimOutput file;
    if (!captureFile.empty() && !file.OpenFile(captureFile)) {
        std::fprintf(stderr, "quarna-devicesim: cannot write %s\n", captureFile.c_str());
        return 1;
    }
    if (local)
        return RunLocalEngineHost(tree, console, captureFile.empty() ? console : file, g_signalPipe[0],
                                  music ? factoryFile : std::string(), echo, endOnRestart ? g_signalPipe[1] : -1);
    SimCometdService service(tree, captureFile.empty() ? console : file);
    service.SetHold(static_cast<int>(hold));
    std::unique_ptr<SimAnnouncement> announcement;
    if (!announceName.empty())
        announcement = std::make_unique<SimAnnouncement>(announceName);
    // A device running the music mission takes the service's client writes
    // and commands from its first request on.
    std::unique_ptr<SimMusicDevice> device;
    if (music) {
        JsonDocument mission;
        if (!JsonParse(mission, R"({"path":"$.identity.quarna_mission","value":3})") || !tree.Apply(mission)) {
            std::fprintf(stderr, "quarna-devicesim: the device tree has no identity\n");
            return 1;
        }
        // The engine process's records are many and large (whole trees):
        // on standard output they would fill a pipe that a driver reads only
        // for its answers, and block the engine.
        if (captureFile.empty() && !file.OpenFile("/dev/null")) {
            std::fprintf(stderr, "quarna-devicesim: cannot write /dev/null\n");
            return 1;
        }
        device = std::make_unique<SimMusicDevice>(tree, service, console, file, announcement.get());
    }
    if (!service.Start(static_cast<std::uint16_t>(port), error)) {
        std::fprintf(stderr, "quarna-devicesim: %s\n", error.c_str());
        return 1;
    }
    // Its engine's state is in the tree before the service is announced.
    if (device && !device->Start(QUARNA_ENGINE_PROGRAM, factoryFile, std::chrono::seconds(60), error)) {
        std::fprintf(stderr, "quarna-devicesim: %s\n", error.c_str());
        return 1;
    }
    {
        JsonDocument line;
        line.SetObject();
        line.AddMember(rapidjson::StringRef("listening"), JsonValue(service.Port()), line.GetAllocator());
        console.WriteLine(JsonToString(line));
    }
    if (announcement && !announcement->Announce(service.Port())) {
        std::fprintf(stderr, "quarna-devicesim: cannot start avahi-publish\n");
        if (device)
            device->Stop();
        service.Stop();
        return 1;
    }

    RunLineDriver(g_signalPipe[0], [&](const std::string& text) {
        const std::string answer = Command(text, service, tree, device.get());
        if (!answer.empty())
            console.WriteLine(answer);
    });
    if (device)
        device->Stop();
    service.Stop();
    return 0;
}
