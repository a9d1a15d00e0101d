#include "EngineHostProcess.h"

#include <fstream>
#include <iterator>

namespace quarna_test {

bool EngineHostProcess::Start(const std::string& outputFile)
{
    m_strOutputFile = outputFile;
    return m_process.Start({"/bin/sh", "-c", "exec \"$0\" --local > \"$1\" 2> \"$1.trace\"", QUARNA_ENGINE_PATH,
                            outputFile});
}

std::string EngineHostProcess::Trace() const
{
    std::ifstream in(m_strOutputFile + ".trace");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> EngineHostProcess::Lines() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_strOutputFile);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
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
