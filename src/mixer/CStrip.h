#pragma once

#include "mixer/CColor.h"
#include "mixer/CMixerElement.h"

#include "json/RapidJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CBus;
class CChangeSet;
class CGroup;
class CInput;
class CSends;

// The strip types, the JSON "type" values.
enum EStripType : std::int32_t {
    EST_none = 0,
    EST_physical = 1,     // analog, AES67 and peered inputs
    EST_talk = 2,         // the talk microphone
    EST_remote_talk = 3,  // remote talk
    EST_playback = 4,     // DAW and AUX playback
    EST_mix_return = 5,   // return of a monitor bus
    EST_cue_return = 6,   // return of a cue bus
    EST_effect_return = 7 // return of an effect bus
};

// The mixer channel of one input: its sends to every bus, its group, name
// and colour, the cue bus of a musician's own input (its self cue) and the
// routing flags of the playback channels. Its id is its input's id.
class CStrip : public CMixerElement {
public:
    // Enabled, unnamed, the type's default colour, no group, no self cue.
    CStrip(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type,
           std::shared_ptr<CInput> input);
    ~CStrip() override;

    // Creates the strip's empty sends at path + ".sends".
    void Complete() override;
    // Drops the group, the self cue and the sends (cleared first).
    void Detach() override;

    // The members of the type, in the order the screens and stored files
    // expect; the full form adds the live cue flags and the move offers.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // A path beginning with "sends" goes to the sends; the empty path takes
    // an object of strip members. Live changes are published.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);
    // A cue-return strip's view of the monitoring state: bus 0's
    // "cue_to_monitoring", its cue bus's "talking_to_cue" and
    // "monitoring_to_cue". Nothing for other types.
    void CueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;
    // A physical strip's self-cue bus flags; nothing without a self cue that
    // names a cue bus.
    void SelfCueFlagsToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;

    std::int32_t GetType() const { return m_type; }
    bool IsEnabled() const { return m_bEnabled; }
    // Stores the flag; with bRebuild, rebuilds the displayed strips and the
    // matrix (written with bWriteMatrix).
    void SetEnabled(bool bEnabled, bool bRebuild, bool bWriteMatrix);
    const std::string& GetName() const { return m_name; }
    const std::string& GetDefaultName() const { return m_defaultName; }
    // Default name and name both become the text.
    void SetDefaultName(const std::string& name);
    // A return strip shows its bus's colour.
    CColor GetColor() const;
    std::shared_ptr<CInput> GetInput() const { return m_ptrInput; }
    // Empty after Detach.
    std::shared_ptr<CSends> GetSends() const { return m_ptrSends; }
    std::shared_ptr<CGroup> GetGroup() const { return m_ptrGroup; }
    // Empty leaves the group.
    void SetGroup(std::shared_ptr<CGroup> group) { m_ptrGroup = std::move(group); }
    // The strip of the input linked to this strip's input; empty when there
    // is none.
    std::shared_ptr<CStrip> GetLinkedStrip() const;
    // Self cue, playback flags and sends back to their reset values, the
    // input's EQ and dynamics off. Records and publishes nothing.
    void ResetProcessing();

    std::int32_t GetSelfCue() const { return m_selfCue; }
    bool GetDawToAll() const { return m_bDawToAll; }
    bool GetDawIsolate() const { return m_bDawIsolate; }
    std::int32_t GetDisplayPosition() const { return m_displayPosition; }
    void SetDisplayPosition(std::int32_t position) { m_displayPosition = position; }

    // What the mixer's meter handling writes; the strip never reads them.
    struct SMeters {
        std::int32_t level = 0;
        std::int32_t levelHold = 0;
        std::int32_t clip = 0;
        std::int32_t clipHold = 0;
    };
    SMeters& Meters() { return m_meters; }
    const SMeters& Meters() const { return m_meters; }

private:
    // What an update of the strip's members calls for in its publications.
    struct SUpdateMarks {
        bool bChanged = false;
        bool bDisplay = false;
        bool bCueFlags = false;
        bool bSelfCueFlags = false;
        bool bMonitorFlags = false;
    };

    // Empty without a mixer or such a bus.
    std::shared_ptr<CBus> FindBus(std::int32_t id) const;
    std::shared_ptr<CBus> FindBusOfType(std::int32_t id, std::int32_t busType) const;
    // The bus whose return this strip is: the bus with id / 2.
    std::shared_ptr<CBus> GetCueBus() const;

    // The members of an update object, in the order they are applied.
    void UpdateCommonMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks);
    void UpdatePhysicalMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks);
    void UpdatePlaybackMembers(const JsonValue& value, CChangeSet& changeSet, SUpdateMarks& marks);
    void UpdateCueReturnMembers(const JsonValue& value, SUpdateMarks& marks);
    // The echo of the change and the states it touched, in a fixed order.
    void Publish(const JsonValue& value, const SUpdateMarks& marks, const SharedJsonDocument& publishList) const;

    const std::int32_t m_type;
    bool m_bEnabled = true;
    std::string m_name;
    std::string m_defaultName;
    CColor m_color;
    const std::shared_ptr<CInput> m_ptrInput;
    std::shared_ptr<CSends> m_ptrSends;
    std::shared_ptr<CGroup> m_ptrGroup;
    std::int32_t m_selfCue = -1;
    bool m_bDawToAll = false;
    bool m_bDawIsolate = false;
    std::int32_t m_displayPosition = -1;
    SMeters m_meters;
};

} // namespace oem_ui_process::music_engine
