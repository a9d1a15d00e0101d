#include "CRemoteMissionState.h"

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/Json.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kIdentityPath = "$.identity";

bool HasTree(const JsonValue& config)
{
    const JsonMember* pValue = JsonLocateMember(config, "value");
    return pValue && pValue->value.IsObject();
}

} // namespace

CRemoteMissionState::CRemoteMissionState(std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrLink,
                                         int iMissionId, QObject* parent, Clock clock)
    : QObject(parent)
    , m_ptrLink(std::move(ptrLink))
    , m_iMissionId(iMissionId)
    , m_Clock(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now))
{
    m_DelayTimer.setSingleShot(true);
    connect(&m_DelayTimer, &QTimer::timeout, this, &CRemoteMissionState::slotDelayTimer);
}

CRemoteMissionState::~CRemoteMissionState() = default;

bool CRemoteMissionState::IsStale() const
{
    return !m_bRead || m_Clock() - m_LastRead >= kMinimumInterval;
}

void CRemoteMissionState::Refresh()
{
    Read();
}

void CRemoteMissionState::RefreshIfStale()
{
    if (IsStale())
        Read();
}

void CRemoteMissionState::RequestRefresh()
{
    if (IsStale()) {
        Read();
        return;
    }
    if (m_DelayTimer.isActive())
        return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(kMinimumInterval - (m_Clock() - m_LastRead));
    m_DelayTimer.start(static_cast<int>(left.count()) + 1);
}

void CRemoteMissionState::slotDelayTimer()
{
    Read();
}

void CRemoteMissionState::Read()
{
    m_DelayTimer.stop();
    bool bRunning = false;
    bool bAnotherMission = false;
    if (m_ptrLink) {
        auto ptrConfig = std::make_shared<JsonDocument>();
        ++m_nReads;
        // A lost device fails the read; a link whose device tree has not
        // come answers without one. Neither tells what the device runs.
        if (m_ptrLink->GetConfig(ptrConfig, true) && HasTree(*ptrConfig)) {
            bRunning = IsMission(*ptrConfig, m_iMissionId);
            bAnotherMission = !bRunning;
        }
    }
    m_bRead = true;
    m_LastRead = m_Clock();
    if (bRunning == m_bRunning && bAnotherMission == m_bAnotherMission)
        return;
    m_bRunning = bRunning;
    m_bAnotherMission = bAnotherMission;
    emit signalChanged(m_bRunning);
}

bool CRemoteMissionState::IsMission(const JsonValue& config, int iMissionId)
{
    const JsonMember* pValue = JsonLocateMember(config, "value");
    if (!pValue || !pValue->value.IsObject())
        return false;
    const JsonMember* pIdentity = JsonLocateMember(pValue->value, "identity");
    if (!pIdentity || !pIdentity->value.IsObject())
        return false;
    const JsonMember* pMission = JsonLocateMember(pIdentity->value, "quarna_mission");
    // Null reads as 0.
    return pMission && JsonReadInt32(pMission->value) == iMissionId;
}

bool CRemoteMissionState::TouchesIdentity(const JsonValue& change)
{
    const JsonMember* pPath = JsonLocateMember(change, "path");
    if (!pPath)
        return false;
    const std::string_view path = JsonReadString(pPath->value);
    if (path.empty())
        return false;
    // Above the identity ("$") or at it.
    if (kIdentityPath.compare(0, path.size(), path) == 0 &&
        (path.size() == kIdentityPath.size() || kIdentityPath[path.size()] == '.'))
        return true;
    // Inside it.
    return path.size() > kIdentityPath.size() && path.compare(0, kIdentityPath.size(), kIdentityPath) == 0 &&
           (path[kIdentityPath.size()] == '.' || path[kIdentityPath.size()] == '[');
}
