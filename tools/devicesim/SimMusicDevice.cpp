#include "SimMusicDevice.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The engine has loaded a state once its mixer is in the tree: it publishes
// the whole engine tree at the end of every load. The device then hands it
// its own tree.
constexpr const char* kLoadedMixerPath = "$._oem_ui_process_engine.music.mixer.busses";
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr const char* kEngineRoot = "$._oem_ui_process_engine";

bool IsWholeEngineState(const std::string& channel, const JsonValue& change)
{
    if (channel != "/ravenna/settings" || !change.IsObject())
        return false;
    const JsonMember* path = JsonLocateMember(change, "path");
    return path && path->value.IsString() && JsonReadString(path->value) == kEngineRoot;
}

} // namespace

SimMusicDevice::SimMusicDevice(SimDeviceTree& tree, SimCometdService& service, SimOutput& console,
                               SimOutput& capture)
    : m_tree(tree)
    , m_Host(tree, console, capture)
{
    m_Host.EnableEcho();
    m_Host.SetPublicationSink([this, &service](const std::string& channel, const JsonValue& document) {
        service.Push(channel, document);
        if (IsWholeEngineState(channel, document))
            ++m_nWholeStates;
    });
}

SimMusicDevice::~SimMusicDevice()
{
    Stop();
}

bool SimMusicDevice::Start(const std::string& engineProgram, const std::string& factoryFile,
                           std::chrono::milliseconds deadline, std::string& error)
{
    m_Host.EnableMusic(factoryFile);
    if (!m_Host.Start(error))
        return false;

    // The engine's publication lines are of no use here (and a whole tree
    // would fill a pipe nobody reads); its trace goes with ours. The engine
    // ends with the simulator, however that ends: killed, it would otherwise
    // go on holding the channel and whatever reads our trace.
    std::vector<std::string> argv = {engineProgram, "--local"};
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    m_engine = ::fork();
    if (m_engine == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            ::dup2(devNull, STDOUT_FILENO);
        ::execve(args[0], args.data(), environ);
        ::_exit(127);
    }
    if (m_engine < 0) {
        m_engine = -1;
        error = "cannot start " + engineProgram;
        m_Host.Stop();
        return false;
    }

    const auto until = std::chrono::steady_clock::now() + deadline;
    if (!AwaitEngine([this] { return EngineStateLoaded(); }, until, "its loaded state", error))
        return false;
    // The device's tree has gone to the engine once every send queued so
    // far is made; the engine takes it before a command sent after it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (!m_Host.AwaitSends(left)) {
        error = "the device's tree did not reach the music engine in time";
        Stop();
        return false;
    }
    const unsigned seen = m_nWholeStates;
    m_Host.SendEngineCommand("update");
    return AwaitEngine([&] { return m_nWholeStates != seen; }, until, "its state with the device's tree", error);
}

bool SimMusicDevice::AwaitEngine(const std::function<bool()>& done, std::chrono::steady_clock::time_point until,
                                 const char* what, std::string& error)
{
    while (!done()) {
        int status = 0;
        if (::waitpid(m_engine, &status, WNOHANG) == m_engine) {
            m_engine = -1;
            error = std::string("the music engine ended before it had published ") + what;
            Stop();
            return false;
        }
        if (std::chrono::steady_clock::now() >= until) {
            error = std::string("the music engine did not publish ") + what + " in time";
            Stop();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void SimMusicDevice::Stop()
{
    EndEngine();
    m_Host.Stop();
}

bool SimMusicDevice::EngineStateLoaded() const
{
    return m_tree.SnapshotAt(kLoadedMixerPath) != nullptr && m_Host.DeviceTreeQueued();
}

void SimMusicDevice::EndEngine()
{
    if (m_engine <= 0)
        return;
    ::kill(m_engine, SIGTERM);
    int status = 0;
    while (::waitpid(m_engine, &status, 0) < 0 && errno == EINTR) {
    }
    m_engine = -1;
}
