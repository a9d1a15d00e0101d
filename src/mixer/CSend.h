#pragma once

#include "mixer/CMixerElement.h"

#include "json/RapidJson.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace oem_ui_process::music_engine {

class CBus;
class CChangeSet;
class CStrip;

// 10^(dB / 20) in single precision; 0 at or below the off gain.
float DbToLinear(float gainDb);

// What one strip gives to one bus: a gain, a pan and the strip's solo, solo
// safe and mute on that bus. Its id is the bus's id. Its two gain-matrix
// cells (the strip's row, the bus's two columns) follow from the send law.
//
// The strip is held weakly, since the strip owns its sends.
class CSend : public CMixerElement {
public:
    CSend(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, const std::shared_ptr<CStrip>& strip,
          const std::shared_ptr<CBus>& bus);
    ~CSend() override;

    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // "gain", with "group_gain" and "link_gain" when they apply; the group
    // value is computed when none is given. Likewise for mutes and solos.
    void GainToJson(JsonValue& object, MemoryPoolAllocator& allocator, std::optional<float> groupGain = {}) const;
    void MuteToJson(JsonValue& object, MemoryPoolAllocator& allocator, std::optional<bool> groupMute = {}) const;
    void SoloToJson(JsonValue& object, MemoryPoolAllocator& allocator, std::optional<bool> groupSolo = {}) const;
    // Only the empty path: an object of send members.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    // Computed when read from the strip's group members and its linked
    // partner.
    float GetGroupGain() const;
    bool GetGroupSolo() const;
    bool GetGroupMute() const;
    float GetLinkGain() const;
    bool GetLinkSolo() const;
    bool GetLinkMute() const;

    // bUpdateMatrix recomputes the cells, bWrite also writes them.
    void SetGain(float gainDb, bool bUpdateMatrix, bool bWrite);
    void SetPan(float pan, bool bUpdateMatrix, bool bWrite);
    void SetSoloSafe(bool bSoloSafe, bool bUpdateMatrix, bool bWrite);
    void SetMute(bool bMute, bool bUpdateMatrix, bool bWrite);
    void SetSolo(bool bSolo, bool bUpdateMatrix, bool bWrite);
    void SetGroupGain(float gainDb, bool bUpdateMatrix, bool bWrite);
    void SetGroupSolo(bool bSolo, bool bUpdateMatrix, bool bWrite);
    void SetGroupMute(bool bMute, bool bUpdateMatrix, bool bWrite);
    void SetLinkGain(float gainDb, bool bUpdateMatrix, bool bWrite);
    void SetLinkSolo(bool bSolo, bool bUpdateMatrix, bool bWrite);
    void SetLinkMute(bool bMute, bool bUpdateMatrix, bool bWrite);
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    // Gain by bus kind, centre, unsoloed, unmuted; nothing recomputed.
    void Reset();

    // The send law: computes and stores the two cells and, with bWrite,
    // writes this strip's cells of the bus.
    void UpdateMatrix(bool bBusHasSolo, bool bWrite);

    bool IsEnabled() const { return m_bEnabled; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    float GetGain() const { return m_gain; }
    float GetPan() const { return m_pan; }
    bool GetSolo() const { return m_bSolo; }
    bool GetSoloSafe() const { return m_bSoloSafe; }
    bool GetMute() const { return m_bMute; }
    // Empty once the strip is gone.
    std::shared_ptr<CStrip> GetStrip() const { return m_strip.lock(); }
    const std::shared_ptr<CBus>& GetBus() const { return m_ptrBus; }

private:
    // What an update publishes after its members are applied.
    struct SPublications;

    // Has solo of the send's bus, taken when asked; false without a bus.
    bool BusHasSolo() const;
    // The strip's number for OSC feedback: display position + 1, 0 when the
    // strip is not shown.
    int StripNumber() const;
    // Marks only; the publications follow once every member is applied.
    void UpdateMembers(bool bStorage, const JsonValue& value, CChangeSet& changeSet, SPublications& marks);
    void ApplySolo(bool bSolo, SPublications& marks);
    void Publish(const JsonValue& value, const SharedJsonDocument& publishList, const SPublications& marks) const;

    bool m_bEnabled = true;
    bool m_bVisible = true;
    float m_gain = 0.0f;
    float m_pan = 0.0f;
    bool m_bSolo = false;
    bool m_bSoloSafe = false;
    bool m_bMute = false;
    std::weak_ptr<CStrip> m_strip;
    const std::shared_ptr<CBus> m_ptrBus;
};

} // namespace oem_ui_process::music_engine
