#include "SimulatorProcess.h"

#include <optional>
#include <thread>
#include <utility>

namespace quarna_test {

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool SimulatorProcess::Start(const std::vector<std::string>& extraArguments)
{
    std::vector<std::string> argv = {QUARNA_DEVICESIM_PATH, "--cometd", "0"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    if (!m_process.Start(argv))
        return false;

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (const std::optional<std::string> line = m_process.ReadLine(until)) {
        JsonDocument parsed;
        if (!StartsWith(*line, "{\"listening\":") || !JsonParse(parsed, *line))
            continue;
        m_port = std::to_string(JsonReadUint32(JsonFindMember(parsed, "listening")));
        return true;
    }
    return false;
}

bool SimulatorProcess::Command(const std::string& line)
{
    std::string reply;
    return Command(line, reply);
}

bool SimulatorProcess::Command(const std::string& line, std::string& answer)
{
    if (!m_process.Send(line))
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::optional<std::string> reply = m_process.ReadLine(until)) {
        if (StartsWith(*reply, "{\"ok\":")) {
            answer = std::move(*reply);
            return true;
        }
        if (StartsWith(*reply, "{\"error\":"))
            return false;
        if (StartsWith(*reply, "{\"connection\":"))
            m_captures.push_back(std::move(*reply));
    }
    return false;
}

bool SimulatorProcess::WaitSessionsAtMost(std::size_t clients, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        std::string reply;
        JsonDocument parsed;
        if (!Command("{\"sessions\":true}", reply) || !JsonParse(parsed, reply))
            return false;
        if (JsonReadUint32(JsonFindMember(parsed, "clients")) <= clients)
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SharedJsonDocument SimulatorProcess::NextCapture(std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    std::string line;
    for (;;) {
        if (!m_captures.empty()) {
            line = std::move(m_captures.front());
            m_captures.pop_front();
        } else if (std::optional<std::string> next = m_process.ReadLine(until)) {
            line = std::move(*next);
        } else {
            return {};
        }
        if (!StartsWith(line, "{\"connection\":"))
            continue;
        SharedJsonDocument document = NewJsonDocument();
        if (JsonParse(*document, line))
            return document;
    }
}

SharedJsonDocument SimulatorProcess::NextMessage(std::chrono::milliseconds deadline)
{
    SharedJsonDocument capture = NextCapture(deadline);
    if (!capture)
        return capture;
    const JsonMember* message = JsonLocateMember(*capture, "message");
    if (!message)
        return {};
    SharedJsonDocument document = NewJsonDocument();
    JsonCopyFrom(*document, message->value, document->GetAllocator());
    return document;
}

std::vector<std::string> SimulatorProcess::DrainChannels()
{
    std::vector<std::string> channels;
    if (!Command("{\"sync\":true}"))
        return channels;
    while (!m_captures.empty()) {
        SharedJsonDocument message = NextMessage();
        if (message)
            channels.push_back(JsonReadStdString(JsonFindMember(*message, "channel")));
    }
    return channels;
}

int SimulatorProcess::Stop()
{
    return m_process.Quit(std::chrono::seconds(20));
}

int SimulatorProcess::Terminate()
{
    return m_process.Terminate(std::chrono::seconds(20));
}

} // namespace quarna_test
