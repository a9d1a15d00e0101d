#pragma once

#include "mixer/CAudioPaths.h"
#include "mixer/CDspUnitPool.h"
#include "mixer/CMixerSettings.h"
#include "mixer/CPeeringIdentifier.h"
#include "mixer/DspUnits.h"

#include "json/RapidJson.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oem_ui_process::music_engine {

class CBus;
class CBusses;
class CChangeSet;
class CGrid;
class CGroups;
class CInput;
class CInputs;
class COutputs;
class CStrip;
class CStrips;
class IMixerEngine;

// The music engine's mixer: it owns the collections of the mixer model and
// the gain matrix, keeps the mixer settings, the device's DSP units and the
// audio paths, and reaches the device through its engine.
//
// Always held by a shared pointer: the collections it creates know it
// through a weak link to it. It knows its engine through a weak link as
// well, since the engine owns it.
//
// Its member definitions are grouped by concern: CMixer.cpp (the object,
// its JSON forms and its update by path), CMixer_Build.cpp (the default
// mixer), CMixer_Settings.cpp, CMixer_Dsp.cpp (the DSP units and their
// device writes), CMixer_Matrix.cpp (the gain matrix) and
// CMixer_Peering.cpp (the device's IO description and the sources of the
// peered, AES67 and playback inputs) and CMixer_Meters.cpp (the device's
// meter documents).
class CMixer : public std::enable_shared_from_this<CMixer> {
public:
    // Where each strip group begins in the strips list: bus returns,
    // DAW/AUX, talk, combo, jack, peer, AES67.
    static constexpr int kStripBlockCount = 7;
    static constexpr int kBusReturnStripBlock = 0;
    static constexpr int kDawStripBlock = 1;
    static constexpr int kTalkStripBlock = 2;
    static constexpr int kComboStripBlock = 3;
    static constexpr int kJackStripBlock = 4;
    static constexpr int kPeerStripBlock = 5;
    static constexpr int kAes67StripBlock = 6;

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

    // A change below the mixer's path: the path after "music.mixer" and its
    // ".", empty for the whole mixer object. Routes it to the collections
    // and the settings; a live "_reset_displayed_strips" resets the
    // arrangement and is published with the strips and the displayed list.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);
    // A settings object (path empty; a path below "settings" changes
    // nothing): each changed key stored, its side effects run (live changes
    // only, but for the monitor busses' names) and the object published.
    void UpdateSettings(bool bStorage, std::string_view path, const JsonValue& value,
                        const SharedJsonDocument& publishList);

    // Empty once the engine is gone.
    std::shared_ptr<IMixerEngine> GetEngine() const;
    // Hands one change to the engine for the device; nothing without an
    // engine.
    void SetOnDevice(const std::string& path, const JsonValue& value) const;
    const std::string& GetPath() const { return m_path; }
    std::int32_t GetId() const { return m_id; }

    // Empty before Init and after Clear.
    std::shared_ptr<CInputs> GetInputs() const { return m_ptrInputs; }
    std::shared_ptr<CBusses> GetBusses() const { return m_ptrBusses; }
    std::shared_ptr<COutputs> GetOutputs() const { return m_ptrOutputs; }
    std::shared_ptr<CGroups> GetGroups() const { return m_ptrGroups; }
    std::shared_ptr<CStrips> GetStrips() const { return m_ptrStrips; }
    std::shared_ptr<CGrid> GetGrid() const { return m_ptrGrid; }

    CPeeringIdentifierList& GetInputPeeringList() { return m_inputPeeringList; }
    CPeeringIdentifierList& GetOutputPeeringList() { return m_outputPeeringList; }

    std::int32_t GetSampleRate() const { return m_sampleRate; }
    std::int32_t GetSampleRateFactor() const { return m_sampleRateFactor; }
    std::int32_t GetPeeredMatrixRows() const { return m_peeredMatrixRows; }
    // -1 before Init, and for an index outside 0-6.
    std::int32_t GetStripBlock(int index) const;

    const CMixerSettings& GetSettings() const { return m_settings; }
    // Stores the mode; the two monitor busses are named after it.
    void SetMixAltMode(std::int32_t mode);
    // Stores the flag; whoever switches it hands the EQ units out again.
    void SetMixAltCrossover(bool bCrossover) { m_settings.bMixAltCrossover = bCrossover; }

    // The device's audio paths, which read this mixer's elements.
    CAudioPaths& GetAudioPaths() { return m_audioPaths; }
    const CAudioPaths& GetAudioPaths() const { return m_audioPaths; }

    // The DSP units. Sections are served in a fixed order: the strips'
    // inputs in strips order, then the busses, left channel before right;
    // within an EQ band 0 before band 3. Only enabled sections are served.
    // Nothing is written to the device here.
    //
    // With false, every enabled section without a unit (an EQ band by band)
    // gets the lowest free slots; one for which none is left stays without;
    // true. With true, every unit is returned first and all are handed out
    // again in serving order, in consecutive slots, the EQs followed by the
    // crossover's four slots when the mix-alt mode uses one; false, with the
    // section that found no room and all after it left without, when the
    // pool is too small. A slot's tag is its holder's: an input's id, 2 x
    // bus id + channel for a bus channel.
    bool AllocateEQs(bool bReallocateAll);
    bool AllocateDynamics(bool bReallocateAll);
    // One of the two by kind.
    bool AllocateUnits(EDspUnitKind kind, bool bReallocateAll);
    // What the sections hand back; see CDspUnitPool.
    void ReleaseEQ(const std::array<std::int32_t, kEQBandCount>& moduleIds,
                   const std::array<std::int32_t, kEQBandCount>& slotIndexes);
    void ReleaseDynamics(std::int32_t module, std::int32_t slot);
    // Every section returns its units, then the whole table is free; the EQ
    // release also drops the crossover's slots.
    void ReleaseAllEQs();
    void ReleaseAllDynamics();
    void ReleaseCrossoverEQ();
    const CDspUnitPool& GetDspUnits() const { return m_dspUnits; }
    // The pool's size and use of one kind at path + ".dsp_ressources";
    // nothing without a publish list.
    void PublishDspResources(const SharedJsonDocument& publishList, EDspUnitKind kind) const;

    // A new strip for the input, with one send per bus and the send
    // defaults by strip and bus type; empty when the strip is refused.
    std::shared_ptr<CStrip> CreateStrip(const std::shared_ptr<CInput>& input, float pan, CChangeSet& changeSet);

    // Every bus recomputes its cells, bus by bus; with bWrite the whole
    // matrix is then written.
    void RebuildMatrix(bool bWrite);

    // The source of an input as the device's connection table names it:
    // source channel, source IO group; (-1, -1) when nothing reaches it.
    using ConnectionEntry = std::pair<std::int32_t, std::int32_t>;

    // The device's IO description, the array at "$.ios": its sample rate
    // and the channels of its peer IO groups 2000-2015, which the peered
    // inputs and outputs then take. An element that cannot be used is
    // skipped with a level-4 trace and the rest still applied; a value that
    // is not an array changes nothing.
    void SetDeviceIOs(const JsonValue& ios);
    // The peered rows that the sample-rate factor allows, and the matrix
    // rewritten.
    void ApplySampleRate();
    // Keeps every peered input on the peer channel it holds while that is
    // still reported, then places the new channels on the free inputs,
    // naming and resetting their strips; rows, matrix, input paths and
    // displayed strips follow, and the displayed strips are published.
    void AssignPeerInputs();
    // The same for the peered outputs, which lose their name with their
    // channel; the bus paths follow.
    void AssignPeerOutputs();
    // The sources of the twelve DAW/AUX playback inputs; only recorded.
    void SetDawConnections(const std::vector<ConnectionEntry>& entries);
    // The sources of the AES67 inputs, entry i for the i-th. When a source
    // changed, rows, matrix and the AES67 paths follow and the displayed
    // strips and every AES67 input's state are published.
    void SetAes67Connections(const std::vector<ConnectionEntry>& entries);

    // One meter document of the device ({"value": {"state": {"_modules":
    // [...]}}}): the levels of the modules it reports are stored with the
    // strips, busses and EQ and dynamics units, the units' input meters are
    // derived, and the whole meter tree is published once at the engine
    // root + ".music_meters" on "/ravenna/monitoring_meters". Values that
    // the document does not mention keep their state. Entries beyond an
    // array, of another type than a number, or for a strip that the list
    // no longer holds are left out. A document without the three members
    // stores and publishes nothing. The AES67 strips read are the first
    // aes67Count of their block.
    void OnMeters(const JsonValue& document, int aes67Count);

    // Writes every EQ and dynamics unit and the crossover to the device.
    void SendDspToDevice();
    // The crossover EQ's four slots, when it holds them.
    void SendCrossoverToDevice();

    // OSC feedback: the address, the numbers that are not negative and the
    // value ("%f", or "1"/"0"), each after a blank; only while the engine's
    // OSC output is on.
    void SendOSCFloat(const char* address, int sendNumber, int stripNumber, float value) const;
    void SendOSCBool(const char* address, int sendNumber, int stripNumber, bool value) const;

    // The gain matrix on the device's six matrix modules. With a bus, all
    // its cells (two documents); without, the whole matrix (six).
    void WriteMatrixNodes(const std::shared_ptr<CBus>& bus);
    // The bus's cells of one matrix row, as a send changes them: one
    // document; nothing for row -1.
    void WriteMatrixNodes(const std::shared_ptr<CBus>& bus, int row);
    // The bus's cells of the strip's input's row; nothing without a row.
    void WriteMatrixNodes(const std::shared_ptr<CBus>& bus, const std::shared_ptr<CStrip>& strip);
    // Every cell 0 but the unity cells that join the matrix's two stages;
    // writes nothing.
    void ResetGrid();

private:
    bool CreateBusses();
    bool CreateOutputs();
    bool CreateInputs();
    bool CreateGroups();
    std::shared_ptr<CInput> AddInput(std::int32_t id, std::int32_t type, std::int32_t channel,
                                     std::int32_t matrixRow, CChangeSet& changeSet);
    // The left and the right input; either empty when the pair is refused.
    std::pair<std::shared_ptr<CInput>, std::shared_ptr<CInput>> AddInputPair(std::int32_t id, std::int32_t type,
                                                                             std::int32_t channel,
                                                                             std::int32_t matrixRow,
                                                                             CChangeSet& changeSet);
    void SetUpReverbModule() const;
    // Every EQ unit handed out again with the crossover's slots after them,
    // and the bus paths re-created; when units moved, the input paths and
    // the units' bands follow them.
    void ReallocateEQsForCrossover();

    // What one IO description skipped or read by default: pairs of a kind
    // of note and the element it concerns, said together once the pass is
    // done.
    using DescriptionNotes = std::vector<std::pair<const char*, std::string>>;
    // Appends the identities of one peer IO group's channels to the input or
    // output peering list.
    void AddPeerGroup(const JsonValue& group, std::int32_t id, DescriptionNotes& notes);
    // Traces the notes, one line per kind, unless the previous description
    // gave the same: a device republishes its description unchanged.
    void TraceDescriptionNotes(const DescriptionNotes& notes);
    // The input of the strip at the block's start + index when it is of the
    // type; empty otherwise.
    std::shared_ptr<CInput> BlockInput(int block, std::size_t index, std::int32_t type) const;
    // The strip at the block's start + index; empty beyond the list.
    std::shared_ptr<CStrip> BlockStrip(int block, std::size_t index) const;

    // The meter steps of OnMeters, on the document's "_modules" array.
    void StoreModuleMeters(const JsonValue& module, std::int32_t id);
    void StoreUnitMeters(const JsonValue& levels, const JsonValue& holds, std::int32_t module, EDspUnitKind kind);
    void StoreIdentityMeters(const JsonValue& modules, int block, std::size_t count, std::int32_t type);
    void DeriveUnitInputMeters();
    // The meter tree as OnMeters publishes it, from the stored values.
    void MetersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // Hands the changes to the engine for "/ravenna/settings".
    void PublishToScreens(const SharedJsonDocument& publishList) const;

    // The inputs that stand for the strips, in strips order.
    std::vector<std::shared_ptr<CInput>> InputsInStripOrder() const;
    std::vector<std::shared_ptr<CBus>> BussesInOrder() const;
    // The enabled sections in serving order.
    std::vector<CDspUnitPool::SEQClaim> EnabledEQClaims() const;
    std::vector<CDspUnitPool::SDynamicsClaim> EnabledDynamicsClaims() const;

    std::weak_ptr<IMixerEngine> m_ptrEngine;
    const std::string m_path;
    const std::int32_t m_id;
    std::shared_ptr<CInputs> m_ptrInputs;
    std::shared_ptr<COutputs> m_ptrOutputs;
    std::shared_ptr<CStrips> m_ptrStrips;
    std::shared_ptr<CBusses> m_ptrBusses;
    std::shared_ptr<CGroups> m_ptrGroups;
    std::shared_ptr<CGrid> m_ptrGrid;
    CPeeringIdentifierList m_inputPeeringList;
    CPeeringIdentifierList m_outputPeeringList;
    std::int32_t m_sampleRate = 48000;
    std::int32_t m_sampleRateFactor = 1;
    std::int32_t m_peeredMatrixRows = 48;
    std::string m_lastDescriptionNotes;

    CMixerSettings m_settings;
    std::array<std::int32_t, kStripBlockCount> m_stripBlocks;
    CDspUnitPool m_dspUnits;
    CAudioPaths m_audioPaths;
};

} // namespace oem_ui_process::music_engine
