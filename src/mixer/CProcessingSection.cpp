#include "mixer/CProcessingSection.h"

#include "mixer/CMixer.h"
#include "mixer/MixerJson.h"

namespace oem_ui_process::music_engine {

CProcessingSection::CProcessingSection(std::string path, std::int32_t id, bool bEnabled)
    : m_bEnabled(bEnabled), m_path(std::move(path)), m_id(id)
{
}

CProcessingSection::~CProcessingSection() = default;

void CProcessingSection::ToJsonMember(const char* key, bool bStorage, JsonValue& object,
                                      MemoryPoolAllocator& allocator) const
{
    JsonValue section(rapidjson::kObjectType);
    ToJson(bStorage, section, allocator);
    object.AddMember(rapidjson::StringRef(key), section, allocator);
}

std::string CProcessingSection::ChangedPath(std::string_view relativePath) const
{
    std::string path = m_path;
    if (!relativePath.empty()) {
        path += '.';
        path += relativePath;
    }
    return path;
}

void CProcessingSection::PublishDspSectionUpdate(const SharedJsonDocument& publishList, std::string_view path,
                                                 const JsonValue& value, bool bChanged, bool bEnabledChanged,
                                                 EDspUnitKind kind) const
{
    if (!publishList)
        return;
    if (bChanged)
        AppendChange(publishList, ChangedPath(path), value);
    if (bEnabledChanged) {
        AppendObjectChange(publishList, GetPath(), [this](JsonValue& object, MemoryPoolAllocator& allocator) {
            ToJson(false, object, allocator);
        });
        if (const std::shared_ptr<CMixer> mixer = GetMixer())
            mixer->PublishDspResources(publishList, kind);
    }
}

bool CProcessingSection::UpdateFlag(const JsonValue& value, const char* key, bool& flag)
{
    bool bRead = false;
    if (!ReadBoolMember(value, key, bRead) || bRead == flag)
        return false;
    flag = bRead;
    return true;
}

bool CProcessingSection::UpdateNumber(const JsonValue& value, const char* key, std::int32_t& number)
{
    std::int32_t read = 0;
    if (!ReadInt32Member(value, key, read) || read == number)
        return false;
    number = read;
    return true;
}

void CProcessingSection::ReturnUnit(SEQUnit& unit) const
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        mixer->ReleaseEQ(unit.moduleIds, unit.slotIndexes);
    unit.Reset();
}

void CProcessingSection::ReturnUnit(SDynamicsUnit& unit) const
{
    if (const std::shared_ptr<CMixer> mixer = GetMixer())
        mixer->ReleaseDynamics(unit.module, unit.slot);
    unit.Reset();
}

void CProcessingSection::SendToDevice(int /*band*/) const
{
}

void CProcessingSection::ReleaseDspUnits()
{
}

void CProcessingSection::BandsUpdated(int band)
{
    SendToDevice(band);
}

} // namespace oem_ui_process::music_engine
