#pragma once

#include "mixer/CColor.h"
#include "mixer/CMixerElement.h"

#include "json/RapidJson.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oem_ui_process::music_engine {

class CBusDynamics;
class CChangeSet;
class CBusEQ;
class CBusReverb;
class COutput;
class CSend;
class CStrip;

// The bus kinds; the base class answers 0 and is never created on its own.
enum EBusType : std::int32_t {
    EBT_none = 0,
    EBT_monitor = 1,  // the main mix and its alternate
    EBT_cue = 2,      // headphone mixes
    EBT_effect = 3,   // the reverb and the dynamics returns
    EBT_insert = 4,   // sends
};

// A stereo mix destination. Every strip sends to every bus; the bus's left
// and right channels are two adjacent columns of the gain matrix, and the
// bus may be routed to two outputs. Its EQ and dynamics (and, on the reverb
// bus, the reverb) are sections of its own.
//
// The setters of the monitoring state are virtual: each kind holds only the
// states it has, and the others ignore them. Every setter that changes what
// is heard recomputes the bus's cells and, with bSend, writes them.
class CBus : public CMixerElement {
public:
    // The id of the bus that has a reverb section.
    static constexpr std::int32_t kReverbBusId = 7;

    ~CBus() override;

    virtual std::int32_t GetType() const;

    // "id", the sections, the common members and those of the kind, in the
    // order the screens and the stored files expect; the full form adds the
    // live states ("has_solo", "reset", "ref" and the cue flags).
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // "cue_to_monitoring" for a monitor bus, "talking_to_cue" and
    // "monitoring_to_cue" for a cue bus, nothing for the others.
    virtual void CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // "left_output_id" and "right_output_id", -1 for none.
    void OutputsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // "has_solo".
    void HasSoloToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;

    // Drops the sections (returning their DSP units), then creates the EQ
    // and the dynamics, disabled and not remote, and on the reverb bus the
    // reverb; true.
    bool CreateProcessing();

    float GetMasterGain() const { return m_masterGain; }
    virtual void SetMasterGain(float gainDb, bool bSend);
    bool GetMute() const { return m_bMute; }
    virtual void SetMute(bool bMute, bool bSend);
    virtual bool GetTalkingToCue() const;
    virtual void SetTalkingToCue(bool bTalk, bool bSend, bool bUncut);
    virtual bool GetMonitoringToCue() const;
    virtual void SetMonitoringToCue(bool bOn, bool bSend);
    virtual bool HasCueToMonitoring() const;
    virtual bool IsCueToMonitoring(std::int32_t cueBusId) const;
    virtual std::int32_t GetCueToMonitoring() const;
    virtual void SetCueToMonitoring(std::int32_t cueBusId, bool bSend);
    // The master gain that counts as the reference; a bus without one
    // ignores it.
    virtual void SetRefGain(bool bSend);
    virtual bool GetDim() const;
    virtual void SetDim(bool bDim, bool bSend);
    virtual bool GetDownmix() const;
    virtual void SetDownmix(bool bDownmix, bool bSend);

    // A path beginning with "eq", "dynamics" or "reverb" goes to that
    // section; the empty path takes an object of bus members. Live changes
    // are published.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Unsolos every send to the bus, then recomputes it once.
    void ClearSolo(bool bSend);
    // Every send to the bus back to the kind's defaults by strip type, then
    // one recomputation.
    void Reset(bool bSend);
    // Shows or hides the sends of talk, playback and cue-return strips by
    // the bus's shown flags.
    void UpdateSendVisibility();

    // Recomputes the bus's cells and, with bSend, writes its nodes; a cue bus
    // first has the monitor busses that monitor it do the same, since their
    // cue-return cells follow it.
    void UpdateMatrix(bool bSend);
    // Whether any strip's send to this bus is soloed.
    bool HasSolo() const;

    std::int32_t GetPathIndex() const { return m_pathIndex; }
    std::int32_t GetNumberByType() const { return m_numberByType; }
    std::int32_t GetChannelCount() const { return m_channelCount; }
    std::int32_t GetMatrixColumn() const { return m_matrixColumn; }
    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDefaultName() const { return m_defaultName; }
    // Default name and name both become the text.
    void SetDefaultName(const std::string& name);
    CColor GetColor() const { return m_color; }
    std::int32_t GetLeftReturnInputId() const { return m_leftReturnInputId; }
    std::int32_t GetRightReturnInputId() const { return m_rightReturnInputId; }
    bool GetMutedDawsShown() const { return m_bMutedDawsShown; }
    bool GetCuesShown() const { return m_bCuesShown; }
    bool GetTalksShown() const { return m_bTalksShown; }
    // The bus whose send-pan changes this bus's sends follow; -1 for none.
    std::int32_t GetPanLink() const { return m_panLink; }

    // Empty when the side is not routed.
    std::shared_ptr<COutput> GetLeftOutput() const { return m_ptrLeftOutput; }
    std::shared_ptr<COutput> GetRightOutput() const { return m_ptrRightOutput; }
    // An empty pointer clears the side.
    void SetLeftOutput(std::shared_ptr<COutput> output) { m_ptrLeftOutput = std::move(output); }
    void SetRightOutput(std::shared_ptr<COutput> output) { m_ptrRightOutput = std::move(output); }

    // Empty before the collection has completed the bus and after it let it
    // go; the reverb also on every bus but the reverb bus.
    std::shared_ptr<CBusEQ> GetEQ() const { return m_ptrEQ; }
    std::shared_ptr<CBusDynamics> GetDynamics() const { return m_ptrDynamics; }
    std::shared_ptr<CBusReverb> GetReverb() const { return m_ptrReverb; }

    // Per channel (left, right), what the mixer's meter handling writes; the
    // bus never reads them.
    struct SMeters {
        std::array<std::int32_t, 2> level{};
        std::array<std::int32_t, 2> levelHold{};
        std::array<std::int32_t, 2> clip{};
        std::array<std::int32_t, 2> clipHold{};
    };
    SMeters& Meters() { return m_meters; }
    const SMeters& Meters() const { return m_meters; }

    void Complete() override;
    void Detach() override;

protected:
    // The kinds give the name, colour, master gain and pan link they start
    // with.
    CBus(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t pathIndex,
         std::int32_t numberByType, std::int32_t matrixColumn, std::int32_t leftReturnInputId,
         std::int32_t rightReturnInputId, std::string defaultName, const CColor& color, float masterGainDb,
         std::int32_t panLink);

    // The kind's members after "reset", in the full form or the storage form.
    virtual void KindToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // The stem followed by number by type + 1 ("CUE3").
    static std::string NumberedName(const char* stem, std::int32_t numberByType);
    // Sends the device the write that keeps the talk microphone open.
    void SendTalkbackUncut() const;

private:
    // One strip's send to this bus.
    struct SStripSend {
        std::shared_ptr<CStrip> strip;
        std::shared_ptr<CSend> send;
    };
    // What an update of the bus's members did, for its publications.
    struct SUpdateMarks {
        bool bChanged = false;
        bool bWholeBus = false;
        bool bSoloCleared = false;
        bool bResetDone = false;
        bool bCueFlags = false;
        bool bVisibility = false;
        // The busses that lost an output to this one, each once.
        std::vector<std::shared_ptr<CBus>> outputsTaken;
    };

    void ReleaseSections();
    // The strips that have a send to this bus, in the order of the mixer's
    // list of all strips.
    std::vector<SStripSend> SendsToThisBus() const;
    // The pan a reset gives the strip's sends: a stereo pair's lower input
    // full left (-1), its higher input full right (+1), a single input 0.
    static float PanByStereoLink(const CStrip& strip);

    void UpdateSectionByPath(bool bStorage, std::string_view path, const JsonValue& value,
                             const SharedJsonDocument& publishList, CChangeSet& changeSet);
    SUpdateMarks UpdateMembers(bool bStorage, const JsonValue& value, const SharedJsonDocument& publishList,
                               CChangeSet& changeSet);
    void UpdateKindMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks);
    // One side (0 left, 1 right) routed to the output with that id; -1
    // clears it. True when the side changed.
    bool RouteOutput(int side, std::int32_t outputId, bool bStorage, SUpdateMarks& marks);
    void PublishUpdate(const JsonValue& value, const SUpdateMarks& marks, const SharedJsonDocument& publishList) const;

    const std::int32_t m_pathIndex;
    const std::int32_t m_numberByType;
    const std::int32_t m_channelCount = 2;
    const std::int32_t m_matrixColumn;
    bool m_bEnabled = true;
    std::string m_name;
    std::string m_defaultName;
    CColor m_color;
    bool m_bMute = false;
    std::int32_t m_leftReturnInputId;
    std::int32_t m_rightReturnInputId;
    float m_masterGain;
    std::shared_ptr<COutput> m_ptrLeftOutput;
    std::shared_ptr<COutput> m_ptrRightOutput;
    bool m_bMutedDawsShown = false;
    bool m_bCuesShown = false;
    bool m_bTalksShown = false;
    std::int32_t m_panLink;
    std::shared_ptr<CBusEQ> m_ptrEQ;
    std::shared_ptr<CBusDynamics> m_ptrDynamics;
    std::shared_ptr<CBusReverb> m_ptrReverb;
    SMeters m_meters;
};

} // namespace oem_ui_process::music_engine
