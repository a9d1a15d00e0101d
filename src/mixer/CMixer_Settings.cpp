#include "mixer/CMixer.h"

#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/MixerJson.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

JsonValue& CMixer::SettingsToJson(bool /*bStorage*/, JsonValue& object, MemoryPoolAllocator& allocator) const
{
    JsonValue& settings = JsonGetOrAddMember(object, "settings", allocator);
    settings.SetObject();
    m_settings.ToJson(settings, allocator);
    return settings;
}

void CMixer::SetMixAltMode(std::int32_t mode)
{
    m_settings.mixAltMode = mode;
    // Only the four modes have names; any other leaves both busses unnamed
    // rather than with names that belong to another mode.
    static const char* const kMonitorNames[][2] = {
        {"MIXER", "MIXER-ALT"}, {"MIX-A", "MIX-B"}, {"MIXER", "SUB.1"}, {"MIXER", "SUB.2"}, {"", ""}};
    if (!m_ptrBusses)
        return;
    const std::shared_ptr<CBus> main = m_ptrBusses->Find(0);
    const std::shared_ptr<CBus> alternate = m_ptrBusses->Find(1);
    if (!main || !alternate)
        return;
    const std::size_t row = mode >= 0 && mode <= 3 ? static_cast<std::size_t>(mode) : 4;
    main->SetDefaultName(kMonitorNames[row][0]);
    alternate->SetDefaultName(kMonitorNames[row][1]);
}

void CMixer::UpdateSettings(bool bStorage, std::string_view path, const JsonValue& value,
                            const SharedJsonDocument& publishList)
{
    // Settings change only as a whole object.
    if (!path.empty())
        return;

    // Every key is stored before any side effect runs, so that each effect
    // sees the whole new state (a mode and a crossover switched together).
    const unsigned changed = m_settings.FromJson(value);
    const bool bTalkInput = changed & CMixerSettings::talk_input;
    const bool bMixAltMode = changed & CMixerSettings::mix_alt_mode;
    const bool bCrossfeed = changed & CMixerSettings::mix_alt_crossfeed;
    const bool bCrossover = changed & CMixerSettings::mix_alt_crossover;
    const bool bCrossoverFreq = changed & CMixerSettings::mix_alt_crossover_freq;
    const bool bTrim = changed & CMixerSettings::mix_alt_trim;

    // Everything that reaches the device waits for the load's own rebuild
    // when the state is stored.
    if (!bStorage && bTalkInput) {
        m_audioPaths.CreateInputPaths();
        // The input document is sent with "overwrite": the AES67 inputs'
        // paths follow it, as after every other input document.
        m_audioPaths.UpdateInputPaths();
    }
    // The bus names follow the mode in stored state too.
    if (bMixAltMode)
        SetMixAltMode(m_settings.mixAltMode);
    if (!bStorage) {
        if (bMixAltMode) {
            RebuildMatrix(true);
            ReallocateEQsForCrossover();
            if (m_settings.bMixAltCrossover)
                SendCrossoverToDevice();
        }
        if (bCrossfeed)
            RebuildMatrix(true);
        if (bCrossover) {
            ReallocateEQsForCrossover();
            if (m_settings.bMixAltCrossover)
                SendCrossoverToDevice();
        }
        if (bCrossoverFreq && m_settings.bMixAltCrossover)
            SendCrossoverToDevice();
        if (bTrim && m_settings.mixAltMode != 0 && m_ptrBusses) {
            if (const std::shared_ptr<CBus> alternate = m_ptrBusses->Find(1))
                alternate->UpdateMatrix(true);
        }
    }

    if (!publishList || bStorage || changed == 0)
        return;
    AppendChange(publishList, m_path + ".settings", value);
    if (!bMixAltMode || !m_ptrBusses)
        return;
    for (const std::int32_t id : {0, 1}) {
        const std::shared_ptr<CBus> bus = m_ptrBusses->Find(id);
        if (!bus)
            continue;
        AppendObjectChange(publishList, bus->GetPath(), [&bus](JsonValue& object, MemoryPoolAllocator& allocator) {
            JsonAddStringMember(object, "name", bus->GetName(), allocator);
        });
    }
}

} // namespace oem_ui_process::music_engine
