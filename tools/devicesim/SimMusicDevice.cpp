#include "SimMusicDevice.h"

#include "SimChildProcess.h"

#include <sys/wait.h>

namespace {

// The engine has loaded a state once its mixer is in the tree: it publishes
// the whole engine tree at the end of every load. The device then hands it
// its own tree.
constexpr const char* kLoadedMixerPath = "$._oem_ui_process_engine.music.mixer.busses";
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr const char* kEngineRoot = "$._oem_ui_process_engine";
// A restart waits for what the clients asked for before it as long as the
// engine answers: each of its answers comes within the channel's time-out,
// so an engine that answers nothing for that long takes nothing more.
constexpr auto kEngineSilence = std::chrono::seconds(10);
constexpr auto kDrainLook = std::chrono::milliseconds(100);

bool IsWholeEngineState(const std::string& channel, const JsonValue& change)
{
    if (channel != "/ravenna/settings" || !change.IsObject())
        return false;
    const JsonMember* path = JsonLocateMember(change, "path");
    return path && path->value.IsString() && JsonReadString(path->value) == kEngineRoot;
}

std::string DeviceLine(const char* key, const std::string& word)
{
    JsonDocument line;
    line.SetObject();
    JsonAddStringMember(line, key, word, line.GetAllocator());
    return JsonToString(line);
}

} // namespace

SimMusicDevice::SimMusicDevice(SimDeviceTree& tree, SimCometdService& service, SimOutput& console,
                               SimOutput& capture, SimAnnouncement* pAnnouncement)
    : m_tree(tree)
    , m_service(service)
    , m_console(console)
    , m_capture(capture)
    , m_pAnnouncement(pAnnouncement)
{
    // The service's I/O thread hands on; none of these blocks it, and each
    // does nothing while no engine runs.
    SimCometdService::DeviceRoutes routes;
    routes.engineChange = [this](const JsonValue& change) {
        if (const std::shared_ptr<LocalEngineHost> host = Host())
            host->SendEngineConfigure(change);
    };
    routes.deviceChange = [this](const JsonValue& change, std::vector<SharedJsonDocument>& published) {
        const std::shared_ptr<LocalEngineHost> host = Host();
        return host && host->TakeDeviceChange(change, published);
    };
    routes.applied = [this](const JsonValue& report) {
        if (const std::shared_ptr<LocalEngineHost> host = Host())
            host->PublishToEngine(report);
    };
    routes.command = [this](const std::string& command) { OnCommand(command); };
    // Between an engine and the next (a restart) the service is down.
    routes.hasRoom = [this] {
        const std::shared_ptr<LocalEngineHost> host = Host();
        return !host || host->HasRoom();
    };
    m_service.SetDeviceRoutes(std::move(routes));
}

SimMusicDevice::~SimMusicDevice()
{
    Stop();
}

std::shared_ptr<LocalEngineHost> SimMusicDevice::Host() const
{
    std::lock_guard<std::mutex> guard(m_hostLock);
    return m_ptrHost;
}

bool SimMusicDevice::Start(const std::string& engineProgram, const std::string& factoryFile,
                           std::chrono::milliseconds deadline, std::string& error)
{
    m_strEngineProgram = engineProgram;
    m_strFactoryFile = factoryFile;
    m_startDeadline = deadline;
    if (const SharedJsonDocument tree = m_tree.Snapshot())
        m_strFreshTree = JsonToString(*tree);
    if (!StartEngine(std::chrono::steady_clock::now() + deadline, error))
        return false;

    m_restarter = std::thread(&SimMusicDevice::RestartLoop, this);
    return true;
}

bool SimMusicDevice::StartEngine(std::chrono::steady_clock::time_point until, std::string& error)
{
    auto host = std::make_shared<LocalEngineHost>(m_tree, m_console, m_capture);
    host->EnableMusic(m_strFactoryFile);
    host->EnableEcho();
    host->SetRoomListener([this] { m_service.RoomMade(); });
    host->SetPublicationSink([this](const std::string& channel, const JsonValue& document) {
        m_service.Push(channel, document);
        if (IsWholeEngineState(channel, document))
            ++m_nWholeStates;
    });
    if (!host->Start(error))
        return false;
    {
        std::lock_guard<std::mutex> guard(m_hostLock);
        m_ptrHost = host;
    }

    // The engine's publication lines are of no use here (and a whole tree
    // would fill a pipe nobody reads); its trace goes with ours.
    m_engine = StartSimChild({m_strEngineProgram, "--local"}, true);
    if (m_engine < 0) {
        error = "cannot start " + m_strEngineProgram;
        StopEngine();
        return false;
    }

    if (!AwaitEngine([this] { return EngineStateLoaded(); }, until, "its loaded state", error))
        return false;
    // The device's tree has gone to the engine once every send queued so
    // far is made; the engine takes it before a command sent after it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (!host->AwaitSends(left)) {
        error = "the device's tree did not reach the music engine in time";
        StopEngine();
        return false;
    }
    const unsigned seen = m_nWholeStates;
    host->SendEngineCommand("update");
    return AwaitEngine([&] { return m_nWholeStates != seen; }, until, "its state with the device's tree", error);
}

std::string SimMusicDevice::Command(const std::string& text)
{
    const std::shared_ptr<LocalEngineHost> host = Host();
    if (!host)
        return DeviceLine("error", "the device is restarting");
    return host->Command(text);
}

void SimMusicDevice::OnCommand(const std::string& command)
{
    if (command == "restart" || command == "reboot") {
        std::lock_guard<std::mutex> guard(m_restartLock);
        // Restarts asked for while one waits to begin are the same restart.
        if (m_strRestart.empty())
            m_strRestart = command;
        m_restartChanged.notify_all();
        return;
    }
    if (const std::shared_ptr<LocalEngineHost> host = Host())
        host->TakeDeviceCommand(command);
}

void SimMusicDevice::RestartLoop()
{
    std::unique_lock<std::mutex> lock(m_restartLock);
    for (;;) {
        m_restartChanged.wait(lock, [this] { return m_bStopping || !m_strRestart.empty(); });
        if (m_bStopping)
            return;
        // Off the slot as it begins: a restart asked for from here on was
        // acknowledged after this one's start and needs one of its own.
        std::string command;
        command.swap(m_strRestart);
        lock.unlock();
        Restart(command);
        if (m_afterRestart)
            m_afterRestart();
        lock.lock();
    }
}

void SimMusicDevice::SetAfterRestartHook(std::function<void()> hook)
{
    m_afterRestart = std::move(hook);
}

void SimMusicDevice::Restart(const std::string& command)
{
    m_console.WriteLine(DeviceLine("restarting", command));
    // The acknowledgement of the command is on its way: the service goes
    // down after the handler that sent it.
    m_service.GoDown();
    if (m_pAnnouncement)
        m_pAnnouncement->Withdraw();
    // What the clients asked for before the restart (a "save" just before
    // a "reboot", say) reaches the engine before it ends.
    if (const std::shared_ptr<LocalEngineHost> host = Host())
        DrainSends(*host);
    StopEngine();
    std::string error;
    if (!m_tree.LoadText(m_strFreshTree, error) ||
        !StartEngine(std::chrono::steady_clock::now() + m_startDeadline, error) || !m_service.ComeUp(error)) {
        m_console.WriteLine(DeviceLine("error", "the device did not come up again: " + error));
        return;
    }
    if (m_pAnnouncement && !m_pAnnouncement->Announce(m_service.Port())) {
        m_console.WriteLine(DeviceLine("error", "the device could not be announced again"));
        return;
    }
    m_console.WriteLine(DeviceLine("restarted", command));
}

void SimMusicDevice::DrainSends(LocalEngineHost& host)
{
    unsigned long answered = host.SendsAnswered();
    auto silentUntil = std::chrono::steady_clock::now() + kEngineSilence;
    while (!host.AwaitSends(kDrainLook) && !m_bStopping) {
        const unsigned long now = host.SendsAnswered();
        if (now != answered) {
            answered = now;
            silentUntil = std::chrono::steady_clock::now() + kEngineSilence;
        } else if (std::chrono::steady_clock::now() >= silentUntil) {
            // The engine is stuck: what is left cannot reach it, and the
            // device must still come back.
            m_console.WriteLine(DeviceLine("error", "the music engine answered nothing for " +
                                                        std::to_string(kEngineSilence.count()) +
                                                        " s: writes left for it are lost"));
            return;
        }
    }
}

bool SimMusicDevice::AwaitEngine(const std::function<bool()>& done, std::chrono::steady_clock::time_point until,
                                 const char* what, std::string& error)
{
    while (!done()) {
        int status = 0;
        if (::waitpid(m_engine, &status, WNOHANG) == m_engine) {
            m_engine = -1;
            error = std::string("the music engine ended before it had published ") + what;
            StopEngine();
            return false;
        }
        if (m_bStopping || std::chrono::steady_clock::now() >= until) {
            error = std::string("the music engine did not publish ") + what + " in time";
            StopEngine();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void SimMusicDevice::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_restartLock);
        m_bStopping = true;
        m_restartChanged.notify_all();
    }
    if (m_restarter.joinable())
        m_restarter.join();
    StopEngine();
}

void SimMusicDevice::StopEngine()
{
    EndEngine();
    std::shared_ptr<LocalEngineHost> host;
    {
        std::lock_guard<std::mutex> guard(m_hostLock);
        host.swap(m_ptrHost);
    }
    if (host)
        host->Stop();
}

bool SimMusicDevice::EngineStateLoaded() const
{
    const std::shared_ptr<LocalEngineHost> host = Host();
    return m_tree.SnapshotAt(kLoadedMixerPath) != nullptr && host && host->DeviceTreeQueued();
}

void SimMusicDevice::EndEngine()
{
    EndSimChild(m_engine);
}
