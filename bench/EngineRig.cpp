#include "EngineRig.h"

#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

EngineRig::EngineRig(const std::string& tag)
    : m_folder(tag)
{
    setenv("QUARNA_SHM_PREFIX", ("q" + tag + std::to_string(getpid()) + "_").c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);
    m_watch.Watch("\"ready\":\"local\"");
    m_watch.Watch("\"received\":109");
}

EngineRig::~EngineRig()
{
    if (m_host > 0)
        TerminateHost(std::chrono::seconds(30));
    if (m_input >= 0)
        ::close(m_input);
    if (m_sim > 0) {
        int status = 0;
        ::waitpid(m_sim, &status, 0);
    }
    if (m_reader.joinable())
        m_reader.join();
    if (m_output >= 0)
        ::close(m_output);
}

bool EngineRig::Start()
{
    if (!m_folder.IsReady())
        return false;
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    m_sim = SpawnChild(QUARNA_DEVICESIM_PATH, {"--local", "--music"}, input[0], output[1]);
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
    m_reader = std::thread([this] { m_watch.Read(m_output); });
    if (m_sim <= 0 || !m_watch.Await("\"ready\":\"local\"", 1))
        return false;
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    m_host = SpawnChild(QUARNA_ENGINE_PATH, {"--local"}, -1, devnull);
    ::close(devnull);
    // No file yet: the factory state arrives with a second load.
    return m_host > 0 && m_watch.Await("\"received\":109", 2) && Probe();
}

bool EngineRig::Send(const std::string& line)
{
    return WriteLine(m_input, line);
}

bool EngineRig::SendProbe()
{
    m_strProbeMarker = "\"strips_scroll_pos\":" + std::to_string(++m_nProbe) + "}";
    m_watch.Watch(m_strProbeMarker);
    return Send(R"({"send":"configure","doc":{"path":"$._oem_ui_process_engine.onboard_pages.)"
                R"(Music_MonitorWidget","value":{"strips_scroll_pos":)" +
                std::to_string(m_nProbe) + "}}}");
}

bool EngineRig::AwaitProbe()
{
    return m_watch.Await(m_strProbeMarker, 1);
}

long EngineRig::TerminateHost(std::chrono::milliseconds limit)
{
    if (m_host <= 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    ::kill(m_host, SIGTERM);
    long elapsed = -1;
    for (;;) {
        int status = 0;
        if (::waitpid(m_host, &status, WNOHANG) == m_host) {
            elapsed = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
            break;
        }
        if (std::chrono::steady_clock::now() - start > limit) {
            ::kill(m_host, SIGKILL);
            ::waitpid(m_host, &status, 0);
            break;
        }
        ::usleep(1000);
    }
    m_host = -1;
    return elapsed;
}
