#pragma once

#include "mixer/CMixerElement.h"
#include "mixer/CPeeringIdentifier.h"

#include "json/RapidJson.h"

#include <memory>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;
class CInputDynamics;
class CInputEQ;
class CInputPreAmp;

// The input types, the JSON "type" values. 3 and 4 are never created but
// count among the kinds that can be soft-linked.
enum EInputType : std::int32_t {
    EIT_combo = 1,           // analog combo inputs, channels 0-1
    EIT_jack = 2,            // analog jack inputs, channels 0-1
    EIT_aes67 = 5,           // AES67 network inputs, channel = id - 1200
    EIT_talk = 6,            // the talk microphone
    EIT_remote_talk = 7,     // remote talk
    EIT_peered = 8,          // a channel of a peered device, channel = id - 1500
    EIT_playback = 9,        // DAW and AUX playback, hard-linked pairs
    // The returns of the monitor, cue and effect busses, in hard-linked
    // pairs with channel = id.
    EIT_mix_return = 10,
    EIT_cue_return = 11,
    EIT_effect_return = 12,
};

// One source channel of the mixer. It feeds one strip and, through its
// matrix row, the gain matrix; it carries the identity of the device channel
// behind it, its stereo link to a neighbour, and its preamp, EQ and dynamics
// sections.
//
// Links between inputs are weak: two linked inputs would otherwise keep each
// other alive. The collection still detaches every input before it lets it
// go, which also returns the sections' DSP units.
class CInput : public CMixerElement {
public:
    // The identity follows from the type and the channel; the sections come
    // with Complete.
    CInput(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type, std::int32_t channel,
           std::int32_t matrixRow);
    ~CInput() override;

    // Creates the sections.
    void Complete() override;
    // Drops the link on both sides and the sections, returning their units.
    void Detach() override;

    // Creates the preamp, the EQ and the dynamics, enabled, disabled and
    // disabled, none of them remote; any sections held before are dropped
    // with their units.
    bool CreateProcessing();

    // Links a and b to each other, first dropping a soft link either had.
    // Refused (false, nothing changes) when either is hard-linked.
    static bool Link(const std::shared_ptr<CInput>& a, const std::shared_ptr<CInput>& b, bool bHard);

    // Soft links are offered only to neighbours of these kinds.
    static bool IsLinkableType(std::int32_t type);

    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // "linked_input_id", "hard_link", "collapsed_link" and the link actions
    // that apply now, as the full form writes them.
    void LinkStateToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;

    // A path beginning with "preamp", "eq" or "dynamics" goes to that
    // section. The empty path takes the link, "collapsed_link",
    // "connection_state", the link actions (live changes only) and the
    // sections' objects.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    std::int32_t GetType() const { return m_type; }
    std::int32_t GetChannel() const { return m_channel; }
    // -1 when the input has no row.
    std::int32_t GetMatrixRow() const { return m_matrixRow; }
    void SetMatrixRow(std::int32_t row) { m_matrixRow = row; }
    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetName() const { return m_name; }
    const CPeeringIdentifier& GetIdentity() const { return m_identity; }
    CPeeringIdentifier& GetIdentity() { return m_identity; }

    // Empty when the input is not linked.
    std::shared_ptr<CInput> GetLinkedInput() const { return m_linkedInput.lock(); }
    bool IsHardLinked() const { return m_bHardLink; }
    bool IsCollapsedLink() const { return m_bCollapsedLink; }

    // Empty after Detach.
    std::shared_ptr<CInputPreAmp> GetPreAmp() const { return m_ptrPreAmp; }
    std::shared_ptr<CInputEQ> GetEQ() const { return m_ptrEQ; }
    std::shared_ptr<CInputDynamics> GetDynamics() const { return m_ptrDynamics; }

private:
    std::shared_ptr<CInput> FindInput(std::int32_t id) const;
    // The input next to this one (-1 left, +1 right) when it exists, has no
    // link and is of a linkable kind.
    std::shared_ptr<CInput> FindLinkableNeighbour(int side) const;
    // Drops this input's link, and the partner's when it leads back here.
    void Unlink();
    void ReleaseProcessing();

    void LinkMembersToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    void LinkOffersToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;

    bool UpdateLinkedInputId(const JsonValue& value);
    // The link actions; true when one of them changed a link.
    bool ApplyLinkActions(const JsonValue& value);
    bool LinkWithNeighbour(int side);
    void UpdateSections(bool bStorage, const JsonValue& value, const SharedJsonDocument& publishList,
                        CChangeSet& changeSet);
    void PublishLinkStates(const SharedJsonDocument& publishList) const;
    void PublishDisplayedStrips(const SharedJsonDocument& publishList) const;

    const std::int32_t m_type;
    const std::int32_t m_channel;
    std::int32_t m_matrixRow;
    const bool m_bEnabled = true;
    const std::string m_name;
    CPeeringIdentifier m_identity;
    std::weak_ptr<CInput> m_linkedInput;
    bool m_bHardLink = false;
    bool m_bCollapsedLink = true;
    std::shared_ptr<CInputPreAmp> m_ptrPreAmp;
    std::shared_ptr<CInputEQ> m_ptrEQ;
    std::shared_ptr<CInputDynamics> m_ptrDynamics;
};

} // namespace oem_ui_process::music_engine
