#include "CTestMixerEngine.h"

namespace quarna_test {

CTestMixerEngine::CTestMixerEngine()
    : m_link(std::make_shared<CRecordingDeviceLink>())
{
}

CTestMixerEngine::~CTestMixerEngine() = default;

std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> CTestMixerEngine::GetDeviceLink() const
{
    return m_link;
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
