#pragma once

#include "mixer/CPeeringIdentifier.h"

#include "json/RapidJson.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace oem_ui_process::music_engine {

class CGrid;
class CGroups;
class COutputs;
class IMixerEngine;

// The music engine's mixer: it owns the collections of the mixer model and
// the gain matrix, keeps the mixer settings and the bookkeeping of the
// device's DSP units, and reaches the device through its engine.
//
// Always held by a shared pointer: the collections it creates know it
// through a weak link to it. It knows its engine through a weak link as
// well, since the engine owns it.
class CMixer : public std::enable_shared_from_this<CMixer> {
public:
    // The device's EQ units (three modules of 28 slots, four slots a unit)
    // and dynamics units (one module of 48 slots).
    static constexpr int kEQModuleCount = 3;
    static constexpr int kEQSlotsPerModule = 28;
    static constexpr int kDynamicsSlotCount = 48;
    // Where each strip group begins in the strips list: bus returns,
    // DAW/AUX, talk, combo, jack, peer, AES67.
    static constexpr int kStripBlockCount = 7;
    static constexpr int kBusChannelCount = 24;

    // A device destination of a bus channel: io-group id, channel id.
    using BusOutput = std::pair<std::int32_t, std::int32_t>;

    // Creates no element: Init builds the mixer.
    CMixer(std::string path, std::int32_t id, const std::shared_ptr<IMixerEngine>& engine);
    virtual ~CMixer();
    CMixer(const CMixer&) = delete;
    CMixer& operator=(const CMixer&) = delete;

    // Builds the default mixer and tells the device's reverb module its
    // format and plug-in. False when an element cannot be created; the
    // mixer is then empty.
    bool Init();
    // Removes every element; the collections are gone afterwards.
    void Clear();

    // Writes "id", the collections that exist, "settings" and, in the full
    // form only, "dsp_ressources".
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // Replaces the object's "settings" member with the twelve settings.
    JsonValue& SettingsToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // Empty once the engine is gone.
    std::shared_ptr<IMixerEngine> GetEngine() const;
    const std::string& GetPath() const { return m_path; }
    std::int32_t GetId() const { return m_id; }

    // Empty before Init and after Clear.
    std::shared_ptr<COutputs> GetOutputs() const { return m_ptrOutputs; }
    std::shared_ptr<CGroups> GetGroups() const { return m_ptrGroups; }
    std::shared_ptr<CGrid> GetGrid() const { return m_ptrGrid; }

    CPeeringIdentifierList& GetInputPeeringList() { return m_inputPeeringList; }
    CPeeringIdentifierList& GetOutputPeeringList() { return m_outputPeeringList; }
    // The destinations of one bus channel; a column outside 0-23 gets a
    // spare list.
    std::vector<BusOutput>& GetBusOutputs(int column);

    std::int32_t GetSampleRate() const { return m_sampleRate; }
    std::int32_t GetSampleRateFactor() const { return m_sampleRateFactor; }
    std::int32_t GetPeeredMatrixRows() const { return m_peeredMatrixRows; }
    // -1 before Init, and for an index outside 0-6.
    std::int32_t GetStripBlock(int index) const;

    // The settings.
    bool GetFinePrecision() const { return m_bFinePrecision; }
    float GetRefLevel() const { return m_refLevel; }
    float GetDimLevel() const { return m_dimLevel; }
    bool GetSoloExclusive() const { return m_bSoloExclusive; }
    bool GetSoloPfl() const { return m_bSoloPfl; }
    bool GetTalkLatch() const { return m_bTalkLatch; }
    std::int32_t GetTalkInput() const { return m_talkInput; }
    std::int32_t GetMixAltMode() const { return m_mixAltMode; }
    std::int32_t GetMixAltCrossfeed() const { return m_mixAltCrossfeed; }
    bool GetMixAltCrossover() const { return m_bMixAltCrossover; }
    std::int32_t GetMixAltCrossoverFreq() const { return m_mixAltCrossoverFreq; }
    std::int32_t GetMixAltTrim() const { return m_mixAltTrim; }

    int GetMaxEQCount() const;
    // Used EQ slots / 4, truncated.
    int GetAllocatedEQCount() const;
    int GetMaxDynamicsCount() const;
    int GetAllocatedDynamicsCount() const;

private:
    bool CreateOutputs();
    bool CreateGroups();
    void SetUpReverbModule() const;
    // Hands one change to the device link; nothing without an engine or a
    // link.
    void SetOnDevice(const std::string& path, const JsonValue& value) const;

    std::weak_ptr<IMixerEngine> m_ptrEngine;
    const std::string m_path;
    const std::int32_t m_id;
    std::shared_ptr<COutputs> m_ptrOutputs;
    std::shared_ptr<CGroups> m_ptrGroups;
    std::shared_ptr<CGrid> m_ptrGrid;
    CPeeringIdentifierList m_inputPeeringList;
    CPeeringIdentifierList m_outputPeeringList;
    std::int32_t m_sampleRate = 48000;
    std::int32_t m_sampleRateFactor = 1;
    std::int32_t m_peeredMatrixRows = 48;

    bool m_bFinePrecision = false;
    float m_refLevel = -20.0f;
    float m_dimLevel = -20.0f;
    bool m_bSoloExclusive = false;
    bool m_bSoloPfl = false;
    bool m_bTalkLatch = false;
    std::int32_t m_talkInput = 998;
    std::int32_t m_mixAltMode = 0;
    std::int32_t m_mixAltCrossfeed = 0;
    bool m_bMixAltCrossover = false;
    std::int32_t m_mixAltCrossoverFreq = 80;
    std::int32_t m_mixAltTrim = 0;

    std::array<std::int32_t, kStripBlockCount> m_stripBlocks;
    std::array<std::int32_t, 4> m_crossoverModules;
    std::array<std::int32_t, 4> m_crossoverSlots;
    std::array<std::int32_t, kEQModuleCount * kEQSlotsPerModule> m_eqSlots;
    std::array<std::int32_t, kDynamicsSlotCount> m_dynamicsSlots;
    std::array<std::vector<BusOutput>, kBusChannelCount + 1> m_busOutputs;
};

} // namespace oem_ui_process::music_engine
