#include "mixer/CPeeringIdentifier.h"

namespace oem_ui_process::music_engine {

CPeeringIdentifier::CPeeringIdentifier() = default;

CPeeringIdentifier::CPeeringIdentifier(std::string deviceName, std::string moduleText,
                                       std::int32_t channelCount, std::int32_t channel,
                                       std::int32_t channelOffset, std::string displayName,
                                       std::string channelName, std::int32_t moduleId, bool bAnalog)
    : m_deviceName(std::move(deviceName)),
      m_moduleText(std::move(moduleText)),
      m_channelCount(channelCount),
      m_channel(channel),
      m_channelOffset(channelOffset),
      m_displayName(std::move(displayName)),
      m_deviceDisplayName(m_deviceName),
      m_moduleName(m_displayName),
      m_channelName(std::move(channelName)),
      m_moduleId(moduleId),
      m_bAnalog(bAnalog)
{
    const std::string devicePrefix = m_deviceName + "_";
    const std::size_t found = m_moduleName.find(devicePrefix);
    if (found != std::string::npos)
        m_moduleName.erase(found, devicePrefix.size());
}

CPeeringIdentifier::CPeeringIdentifier(const CPeeringIdentifier& other)
{
    *this = other;
}

CPeeringIdentifier& CPeeringIdentifier::operator=(const CPeeringIdentifier& other)
{
    if (this == &other)
        return *this;
    m_deviceName = other.m_deviceName;
    m_moduleText = other.m_moduleText;
    m_channelCount = other.m_channelCount;
    m_channel = other.m_channel;
    m_channelOffset = other.m_channelOffset;
    m_displayName = other.m_displayName;
    m_deviceDisplayName = other.m_deviceDisplayName;
    m_moduleName = other.m_moduleName;
    m_channelName = other.m_channelName;
    m_moduleId = other.m_moduleId;
    m_bAnalog = other.m_bAnalog;
    return *this;
}

CPeeringIdentifier::~CPeeringIdentifier() = default;

void CPeeringIdentifier::Reset()
{
    m_deviceName.clear();
    m_moduleText.clear();
    m_moduleName.clear();
    m_channelName.clear();
    m_channelCount = 0;
    m_channel = -1;
    m_channelOffset = 0;
    m_moduleId = -1;
    m_bAnalog = false;
    m_connectionState = 1;
    m_bMark = false;
}

bool CPeeringIdentifier::IsSet() const
{
    return !m_deviceName.empty() && !m_moduleText.empty() && m_channelCount > 0;
}

bool SamePeeringChannel(const CPeeringIdentifier& a, const CPeeringIdentifier& b)
{
    return a.GetDeviceName() == b.GetDeviceName() && a.GetModuleText() == b.GetModuleText()
        && a.GetChannelCount() == b.GetChannelCount() && a.GetChannel() == b.GetChannel();
}

std::shared_ptr<CPeeringIdentifier> FindPeeringIdentifier(const CPeeringIdentifierList& list,
                                                          const CPeeringIdentifier& key)
{
    for (const auto& identity : list) {
        if (identity && SamePeeringChannel(*identity, key))
            return identity;
    }
    return {};
}

void ClearPeeringIdentifierMarks(const CPeeringIdentifierList& list)
{
    for (const auto& identity : list) {
        if (identity)
            identity->SetMark(false);
    }
}

} // namespace oem_ui_process::music_engine
