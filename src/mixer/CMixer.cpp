#include "mixer/CMixer.h"

#include "mixer/CBusses.h"
#include "mixer/CGrid.h"
#include "mixer/CGroups.h"
#include "mixer/CInputs.h"
#include "mixer/COutputs.h"
#include "mixer/CStrips.h"
#include "mixer/IMixerEngine.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace oem_ui_process::music_engine {

namespace {

// The OSC text: the address, the numbers that count (a negative one stands
// for "none") and the value, each after a blank.
std::string OSCText(const char* address, int sendNumber, int stripNumber, std::string_view value)
{
    std::string text(address);
    for (const int number : {sendNumber, stripNumber}) {
        if (number < 0)
            continue;
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        text += ' ';
        text.append(digits, written.ptr);
    }
    text += ' ';
    text += value;
    return text;
}

// The live one-shot "_reset_displayed_strips": only a non-zero integer
// asks for a reset; a fraction is no mode, not one truncated to a mode.
bool ReadResetMode(const JsonValue& value, std::int32_t& mode)
{
    if (!JsonHasMember(value, "_reset_displayed_strips"))
        return false;
    const JsonValue& member = JsonFindMember(value, "_reset_displayed_strips");
    if (!member.IsNumber() || (member.IsDouble() && std::trunc(member.GetDouble()) != member.GetDouble()))
        return false;
    mode = JsonReadInt32(member);
    return mode != 0;
}

} // namespace

CMixer::CMixer(std::string path, std::int32_t id, const std::shared_ptr<IMixerEngine>& engine)
    : m_ptrEngine(engine), m_path(std::move(path)), m_id(id), m_audioPaths(*this)
{
    m_stripBlocks.fill(-1);
}

CMixer::~CMixer()
{
    Clear();
}

std::shared_ptr<IMixerEngine> CMixer::GetEngine() const
{
    return m_ptrEngine.lock();
}

void CMixer::SetOnDevice(const std::string& path, const JsonValue& value) const
{
    if (const std::shared_ptr<IMixerEngine> engine = GetEngine())
        engine->SetOnDevice(path, value);
}

void CMixer::Clear()
{
    // The meters index strips through the blocks; none may outlive them.
    m_stripBlocks.fill(-1);
    if (m_ptrStrips) {
        m_ptrStrips->Clear();
        m_ptrStrips.reset();
    }
    if (m_ptrInputs) {
        m_ptrInputs->Clear();
        m_ptrInputs.reset();
    }
    if (m_ptrBusses) {
        m_ptrBusses->Clear();
        m_ptrBusses.reset();
    }
    if (m_ptrOutputs) {
        m_ptrOutputs->Clear();
        m_ptrOutputs.reset();
    }
    if (m_ptrGroups) {
        m_ptrGroups->Clear();
        m_ptrGroups.reset();
    }
    if (m_ptrGrid) {
        m_ptrGrid->Clear();
        m_ptrGrid.reset();
    }
}

void CMixer::ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonGetOrAddMember(object, "id", allocator).SetInt(m_id);
    if (m_ptrInputs)
        m_ptrInputs->ToJson(bStorage, JsonGetOrAddMember(object, "inputs", allocator).SetArray(), allocator);
    if (m_ptrOutputs)
        m_ptrOutputs->ToJson(bStorage, JsonGetOrAddMember(object, "outputs", allocator).SetArray(), allocator);
    if (m_ptrStrips) {
        m_ptrStrips->ToJson(bStorage, JsonGetOrAddMember(object, "strips", allocator).SetArray(), allocator);
        m_ptrStrips->DisplayedStripsToJson(
            bStorage, JsonGetOrAddMember(object, "displayed_strips", allocator).SetArray(), allocator);
        JsonGetOrAddMember(object, "_reset_displayed_strips", allocator).SetInt(0);
    }
    if (m_ptrBusses)
        m_ptrBusses->ToJson(bStorage, JsonGetOrAddMember(object, "busses", allocator).SetArray(), allocator);
    if (m_ptrGroups)
        m_ptrGroups->ToJson(bStorage, JsonGetOrAddMember(object, "groups", allocator).SetArray(), allocator);
    SettingsToJson(bStorage, object, allocator);
    if (!bStorage) {
        JsonValue& resources = JsonGetOrAddMember(object, "dsp_ressources", allocator);
        resources.SetObject();
        m_dspUnits.ToJson(EDspUnitKind::eq, resources, allocator);
    }
}

std::int32_t CMixer::GetStripBlock(int index) const
{
    const auto i = static_cast<unsigned>(index);
    return i < m_stripBlocks.size() ? m_stripBlocks[i] : -1;
}

void CMixer::SendOSCFloat(const char* address, int sendNumber, int stripNumber, float value) const
{
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (!engine || !address || !engine->IsOSCOutputEnabled())
        return;
    // The receiver parses the text back, so the point must not follow the
    // process locale as printf's "%f" would.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                       std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return;
    engine->SendOSCText(OSCText(address, sendNumber, stripNumber, std::string_view(digits, written.ptr - digits)));
}

void CMixer::SendOSCBool(const char* address, int sendNumber, int stripNumber, bool value) const
{
    const std::shared_ptr<IMixerEngine> engine = GetEngine();
    if (!engine || !address || !engine->IsOSCOutputEnabled())
        return;
    engine->SendOSCText(OSCText(address, sendNumber, stripNumber, value ? "1" : "0"));
}

void CMixer::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    // Held for the whole call, whatever the updates reach back into.
    const std::shared_ptr<CInputs> inputs = m_ptrInputs;
    const std::shared_ptr<COutputs> outputs = m_ptrOutputs;
    const std::shared_ptr<CStrips> strips = m_ptrStrips;
    const std::shared_ptr<CBusses> busses = m_ptrBusses;
    const std::shared_ptr<CGroups> groups = m_ptrGroups;

    // One routing table for both forms: the prefix of a path, the member of
    // the whole mixer object.
    const auto route = [&](std::string_view key, std::string_view rest, const JsonValue& member) {
        if (key == "inputs") {
            if (inputs)
                inputs->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "outputs") {
            if (outputs)
                outputs->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "strips") {
            if (strips)
                strips->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "displayed_strips") {
            if (strips)
                strips->UpdateDisplayedStrips(bStorage, rest, member, publishList);
        } else if (key == "busses") {
            if (busses)
                busses->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "groups") {
            if (groups)
                groups->UpdateByPath(bStorage, rest, member, publishList, changeSet);
        } else if (key == "settings") {
            UpdateSettings(bStorage, rest, member, publishList);
        }
    };
    static constexpr const char* kKeysInOrder[] = {"inputs", "outputs", "strips", "displayed_strips",
                                                   "busses", "groups", "settings"};

    if (!path.empty()) {
        for (const char* key : kKeysInOrder) {
            std::string_view rest;
            if (PathStartsWith(path, key, rest)) {
                route(key, rest, value);
                return;
            }
        }
        return;
    }

    for (const char* key : kKeysInOrder) {
        if (JsonHasMember(value, key))
            route(key, std::string_view(), JsonFindMember(value, key));
    }
    if (bStorage)
        return;
    std::int32_t mode = 0;
    if (!ReadResetMode(value, mode) || !strips)
        return;
    strips->ResetDisplayedStrips(mode);
    if (!publishList)
        return;
    AppendChange(publishList, m_path, value);
    // Built apart so that the list's pool keeps only the copies.
    JsonDocument scratch;
    JsonValue all(rapidjson::kArrayType);
    strips->ToJson(false, all, scratch.GetAllocator());
    AppendChange(publishList, m_path + ".strips", all);
    JsonValue displayed(rapidjson::kArrayType);
    strips->DisplayedStripsToJson(false, displayed, scratch.GetAllocator());
    AppendChange(publishList, m_path + ".displayed_strips", displayed);
}

} // namespace oem_ui_process::music_engine
