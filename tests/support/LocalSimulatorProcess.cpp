#include "LocalSimulatorProcess.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quarna_test {

namespace {

// Most lines lack the member asked for: looked up without the trace of a
// missing member, which would fill a failing test's log.
const JsonValue& MemberOrNull(const JsonValue& line, const char* name)
{
    const JsonMember* member = line.IsObject() ? JsonLocateMember(line, name) : nullptr;
    return member ? member->value : JsonSharedNull();
}

std::string Text(const JsonValue& line, const char* name)
{
    const JsonValue& value = MemberOrNull(line, name);
    return value.IsString() ? JsonReadStdString(value) : std::string();
}

} // namespace

bool LocalSimulatorProcess::IsolateChannel(const std::string& folder)
{
    static std::atomic<int> s_nChannels{0};
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    const std::string prefix = "qe" + std::to_string(::getpid()) + "_" + std::to_string(s_nChannels++) + "_";
    return ::setenv("TMPDIR", folder.c_str(), 1) == 0 && ::setenv("QUARNA_SHM_PREFIX", prefix.c_str(), 1) == 0;
}

bool LocalSimulatorProcess::Start(const std::vector<std::string>& extraArguments)
{
    std::vector<std::string> argv = {QUARNA_DEVICESIM_PATH, "--local"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    if (!m_process.Start(argv))
        return false;
    return Next([](const JsonValue& line) { return Text(line, "ready") == "local"; }) != nullptr;
}

bool LocalSimulatorProcess::Send(const std::string& line)
{
    return m_process.Send(line);
}

SharedJsonDocument LocalSimulatorProcess::Do(const std::string& line)
{
    if (!Send(line))
        return nullptr;
    // A record of what the device received may carry an "error" of its own
    // (an action the simulator does not carry out); it is no answer.
    return Next([](const JsonValue& reply) {
        return (JsonHasMember(reply, "ok") || JsonHasMember(reply, "error")) && !JsonHasMember(reply, "received");
    });
}

bool LocalSimulatorProcess::ReadOne(std::chrono::steady_clock::time_point until)
{
    const std::optional<std::string> line = m_process.ReadLine(until);
    if (!line)
        return false;
    m_all.push_back(*line);
    m_taken.push_back(false);
    return true;
}

SharedJsonDocument LocalSimulatorProcess::Next(const JsonLineTest& test, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (std::size_t i = 0;; ++i) {
        while (i >= m_all.size()) {
            if (!ReadOne(until))
                return nullptr;
        }
        if (SharedJsonDocument parsed = Take(i, test))
            return parsed;
    }
}

std::vector<SharedJsonDocument> LocalSimulatorProcess::TakeAll(const JsonLineTest& test)
{
    std::vector<SharedJsonDocument> found;
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        if (SharedJsonDocument parsed = Take(i, test))
            found.push_back(parsed);
    }
    return found;
}

SharedJsonDocument LocalSimulatorProcess::TakeLast(const JsonLineTest& test)
{
    for (std::size_t i = m_all.size(); i-- > 0;) {
        if (SharedJsonDocument parsed = Take(i, test))
            return parsed;
    }
    return nullptr;
}

SharedJsonDocument LocalSimulatorProcess::Take(std::size_t i, const JsonLineTest& test)
{
    if (m_taken[i])
        return nullptr;
    SharedJsonDocument parsed = NewJsonDocument();
    if (!JsonParse(*parsed, m_all[i]) || !parsed->IsObject() || !test(*parsed))
        return nullptr;
    m_taken[i] = true;
    return parsed;
}

std::vector<SharedJsonDocument> LocalSimulatorProcess::Seen(const JsonLineTest& test) const
{
    std::vector<SharedJsonDocument> found;
    for (const std::string& text : m_all) {
        SharedJsonDocument parsed = NewJsonDocument();
        if (JsonParse(*parsed, text) && parsed->IsObject() && test(*parsed))
            found.push_back(parsed);
    }
    return found;
}

int LocalSimulatorProcess::Quit()
{
    return m_process.Quit();
}

JsonLineTest LocalSimulatorProcess::Received(int id)
{
    return [id](const JsonValue& line) {
        const JsonValue& received = MemberOrNull(line, "received");
        return received.IsInt() && received.GetInt() == id;
    };
}

JsonLineTest LocalSimulatorProcess::ReceivedSet(const std::string& path)
{
    return [path](const JsonValue& line) {
        const JsonValue& received = MemberOrNull(line, "received");
        return received.IsInt() && received.GetInt() == 102 &&
               Text(MemberOrNull(line, "document"), "path") == path;
    };
}

JsonLineTest LocalSimulatorProcess::Answer(const std::string& word)
{
    return [word](const JsonValue& line) { return Text(line, "ok") == word; };
}

JsonLineTest LocalSimulatorProcess::AutoSend(const std::string& name)
{
    return [name](const JsonValue& line) { return Text(line, "auto") == "send" && Text(line, "send") == name; };
}

JsonLineTest LocalSimulatorProcess::ScenarioNote(const std::string& note)
{
    return [note](const JsonValue& line) { return Text(line, "scenario") == note; };
}

} // namespace quarna_test
