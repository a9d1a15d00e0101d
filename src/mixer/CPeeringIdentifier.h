#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace oem_ui_process::music_engine {

// The identity of the audio channel behind an input or an output: a channel
// of the unit itself (device name "local_quarna") or one of a peered device.
class CPeeringIdentifier {
public:
    // A channel that is not peered; the path empty.
    CPeeringIdentifier();
    // The module name is the display name without the first occurrence of
    // the device name and "_"; connection state 1, mark false, path empty.
    CPeeringIdentifier(std::string deviceName, std::string moduleText, std::int32_t channelCount,
                       std::int32_t channel, std::int32_t channelOffset, std::string displayName,
                       std::string channelName, std::int32_t moduleId, bool bAnalog);
    // Copies what operator= copies; path, connection state and mark start at
    // their defaults.
    CPeeringIdentifier(const CPeeringIdentifier& other);
    // Copies the identity only: the target keeps its path, connection state
    // and mark, which belong to its owner and to the engine's reconciliation.
    CPeeringIdentifier& operator=(const CPeeringIdentifier& other);
    ~CPeeringIdentifier();

    // Back to a channel that is not peered; the path stays.
    void Reset();

    // Device name and module text not empty and a channel count above 0.
    bool IsSet() const;

    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& GetDeviceName() const { return m_deviceName; }
    const std::string& GetModuleText() const { return m_moduleText; }
    std::int32_t GetChannelCount() const { return m_channelCount; }
    std::int32_t GetChannel() const { return m_channel; }
    std::int32_t GetChannelOffset() const { return m_channelOffset; }
    const std::string& GetDisplayName() const { return m_displayName; }
    const std::string& GetDeviceDisplayName() const { return m_deviceDisplayName; }
    const std::string& GetModuleName() const { return m_moduleName; }
    const std::string& GetChannelName() const { return m_channelName; }
    // -1 when the channel is not peered.
    std::int32_t GetModuleId() const { return m_moduleId; }
    bool IsAnalog() const { return m_bAnalog; }
    std::int32_t GetConnectionState() const { return m_connectionState; }
    void SetConnectionState(std::int32_t state) { m_connectionState = state; }
    bool GetMark() const { return m_bMark; }
    void SetMark(bool bMark) { m_bMark = bMark; }

private:
    std::string m_path;
    std::string m_deviceName;
    std::string m_moduleText;
    std::int32_t m_channelCount = 0;
    std::int32_t m_channel = -1;
    std::int32_t m_channelOffset = 0;
    std::string m_displayName;
    std::string m_deviceDisplayName;
    std::string m_moduleName;
    std::string m_channelName;
    std::int32_t m_moduleId = -1;
    bool m_bAnalog = false;
    std::int32_t m_connectionState = 1;
    bool m_bMark = false;
};

using CPeeringIdentifierList = std::vector<std::shared_ptr<CPeeringIdentifier>>;

// Device name, module text, channel count and channel agree: the two name the
// same channel of the same device; the rest is presentation.
bool SamePeeringChannel(const CPeeringIdentifier& a, const CPeeringIdentifier& b);

// The first identity of the list with the key's device name, module text,
// channel count and channel; empty when there is none.
std::shared_ptr<CPeeringIdentifier> FindPeeringIdentifier(const CPeeringIdentifierList& list,
                                                          const CPeeringIdentifier& key);

void ClearPeeringIdentifierMarks(const CPeeringIdentifierList& list);

} // namespace oem_ui_process::music_engine
