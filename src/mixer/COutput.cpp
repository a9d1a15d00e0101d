#include "mixer/COutput.h"

#include "mixer/CChangeSet.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

namespace {

// The device's own outputs by type and channel: the name's stem, the io
// group (module) and its display name.
struct SLocalOutput {
    const char* nameStem;
    std::int32_t moduleId;
    const char* moduleText;
    const char* displayName;
};

const SLocalOutput kMainLineOutputs[2] = {{"MAIN OUT-", 150, "150", "Main Out"}, {"LINE OUT-", 151, "151", "Line Out"}};
const SLocalOutput kHeadphoneOutputs[2] = {{"HP1-", 152, "152", "HP1"}, {"HP2-", 153, "153", "HP2"}};

// The peer modules of the device, whose link state the device reports.
constexpr std::int32_t kOutputFirstPeerModule = 2000;
constexpr std::int32_t kOutputLastPeerModule = 2015;

} // namespace

COutput::COutput(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type,
                 std::int32_t channel)
    : CMixerElement(std::move(path), id, std::move(mixer)), m_type(type), m_channel(channel)
{
    const SLocalOutput* outputs = nullptr;
    if (type == EOT_main_line)
        outputs = kMainLineOutputs;
    else if (type == EOT_headphones)
        outputs = kHeadphoneOutputs;
    if (outputs && channel >= 0 && channel < 4) {
        const SLocalOutput& output = outputs[channel / 2];
        const std::int32_t side = channel % 2;
        m_name = std::string(output.nameStem) + (side == 0 ? "L" : "R");
        m_identity = CPeeringIdentifier("local_quarna", output.moduleText, 2, side, 0, output.displayName,
                                        side == 0 ? "1" : "2", output.moduleId, true);
    }
    m_identity.SetPath(GetPath() + ".peering_id");
}

COutput::~COutput() = default;

void COutput::ToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonAddIntMember(object, "id", GetId(), allocator);
    JsonAddIntMember(object, "type", m_type, allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    JsonAddStringMember(object, "name", m_name, allocator);
    if (m_type != EOT_peered || !m_identity.IsSet())
        return;
    JsonAddStringMember(object, "peered_device_name", m_identity.GetDeviceDisplayName(), allocator);
    JsonAddStringMember(object, "peered_module_name", m_identity.GetModuleName(), allocator);
    JsonAddStringMember(object, "peered_channel_name", m_identity.GetChannelName(), allocator);
    JsonAddIntMember(object, "peered_connection_state", m_identity.GetConnectionState(), allocator);
}

void COutput::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                           const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    if (!path.empty())
        return;
    std::int32_t state = 0;
    if (!ReadInt32Member(value, "peered_connection_state", state))
        return;
    const std::int32_t module = m_identity.GetModuleId();
    if (module < kOutputFirstPeerModule || module > kOutputLastPeerModule || state == m_identity.GetConnectionState())
        return;
    m_identity.SetConnectionState(state);
    changeSet.Add(EMCK_connection_state, GetId());
    if (!bStorage)
        AppendChange(publishList, GetPath(), value);
}

} // namespace oem_ui_process::music_engine
