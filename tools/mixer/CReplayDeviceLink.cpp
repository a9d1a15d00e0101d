#include "CReplayDeviceLink.h"

#include "json/JsonWriter.h"

#include <utility>

CReplayDeviceLink::CReplayDeviceLink(std::string engineRootPath) : m_engineRootPath(std::move(engineRootPath)) {}

CReplayDeviceLink::~CReplayDeviceLink() = default;

std::vector<std::string> CReplayDeviceLink::TakeSets()
{
    return std::exchange(m_sets, {});
}

bool CReplayDeviceLink::Start()
{
    return true;
}

void CReplayDeviceLink::Stop() {}

const std::string& CReplayDeviceLink::GetEngineRootPath() const
{
    return m_engineRootPath;
}

bool CReplayDeviceLink::GetEngineConfig(const SharedJsonDocument& /*ptrjsConfig*/)
{
    return false;
}

void CReplayDeviceLink::Ready() {}

bool CReplayDeviceLink::GetConfig(const SharedJsonDocument& /*ptrjsAnswer*/, bool /*bWithEngine*/)
{
    return false;
}

void CReplayDeviceLink::Set(const SharedConstJsonDocument& ptrjsChange)
{
    if (ptrjsChange)
        m_sets.push_back(JsonToString(*ptrjsChange));
}

void CReplayDeviceLink::SendCommand(const std::string& /*strCommand*/) {}

bool CReplayDeviceLink::Query(const std::string& /*strQuery*/, const SharedJsonDocument& /*ptrjsAnswer*/)
{
    return false;
}

void CReplayDeviceLink::Publish(const std::string& /*strChannel*/, const SharedConstJsonDocument& /*ptrjsDocument*/)
{
}

void CReplayDeviceLink::EngineIOChanged() {}

void CReplayDeviceLink::EngineLoaded() {}
