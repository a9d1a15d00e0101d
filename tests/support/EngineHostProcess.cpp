#include "EngineHostProcess.h"

#include <optional>

namespace quarna_test {

bool EngineHostProcess::Start()
{
    if (!m_process.Start({QUARNA_ENGINE_PATH, "--local"}))
        return false;
    return m_process.Expect(R"({"ready":"engine"})", std::chrono::seconds(30)).has_value();
}

SharedJsonDocument EngineHostProcess::NextLine(std::chrono::milliseconds deadline)
{
    const std::optional<std::string> line =
        m_process.ReadLine(std::chrono::steady_clock::now() + deadline);
    if (!line)
        return nullptr;
    SharedJsonDocument parsed = NewJsonDocument();
    if (!JsonParse(*parsed, *line))
        return nullptr;
    return parsed;
}

int EngineHostProcess::Terminate()
{
    return m_process.Terminate();
}

int EngineHostProcess::AwaitExit(std::chrono::milliseconds deadline)
{
    return m_process.Quit(deadline);
}

} // namespace quarna_test
