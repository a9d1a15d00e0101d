#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CBus;
class CMixer;

// What the processing sections of a bus share: a path below the bus's, the
// bus's id, the enabled flag, and the bus and mixer they belong to.
//
// The links are weak: the bus owns its sections, and a strong link back
// would keep both alive for ever. The section keeps its own link to the
// mixer so that it can still return its DSP units while the bus is being
// destroyed, when the bus can no longer be reached.
class CBusSection {
public:
    virtual ~CBusSection();
    CBusSection(const CBusSection&) = delete;
    CBusSection& operator=(const CBusSection&) = delete;

    const std::string& GetPath() const { return m_path; }
    std::int32_t GetId() const { return m_id; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

    // Empty once the bus is gone.
    std::shared_ptr<CBus> GetBus() const { return m_bus.lock(); }
    // Empty once the mixer is gone.
    std::shared_ptr<CMixer> GetMixer() const { return m_mixer.lock(); }

    // Per channel (left, right), what the mixer's meter handling writes; the
    // section never reads them.
    std::array<std::int32_t, 2>& Levels() { return m_levels; }
    std::array<std::int32_t, 2>& LevelHolds() { return m_levelHolds; }

protected:
    CBusSection(std::string path, std::int32_t id, bool bEnabled, const std::shared_ptr<CBus>& bus);

    // The path of a change below the section: its own path, then "." and
    // the relative path when there is one.
    std::string ChangedPath(std::string_view relativePath) const;

    bool m_bEnabled;

private:
    const std::string m_path;
    const std::int32_t m_id;
    const std::weak_ptr<CBus> m_bus;
    const std::weak_ptr<CMixer> m_mixer;
    std::array<std::int32_t, 2> m_levels{};
    std::array<std::int32_t, 2> m_levelHolds{};
};

} // namespace oem_ui_process::music_engine
