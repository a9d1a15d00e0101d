#include "CTestMixerEngine.h"

#include "json/Json.h"

namespace quarna_test {

CTestMixerEngine::CTestMixerEngine() = default;

CTestMixerEngine::~CTestMixerEngine() = default;

void CTestMixerEngine::SetOnDevice(const std::string& path, const JsonValue& value)
{
    m_link.Add(path, value);
}

void CTestMixerEngine::Publish(const std::string& channel, const JsonValue& changes)
{
    m_publications.push_back({channel, JsonToString(changes)});
}

const std::string& CTestMixerEngine::GetEngineRootPath() const
{
    return m_root;
}

bool CTestMixerEngine::IsOSCOutputEnabled() const
{
    return m_bOSCOutputEnabled;
}

void CTestMixerEngine::SendOSCText(const std::string& text)
{
    m_oscTexts.push_back(text);
}

int CTestMixerEngine::GetShownBusId() const
{
    return m_shownBusId;
}

} // namespace quarna_test
