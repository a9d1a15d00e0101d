#pragma once

#include "mixer/CMixerElement.h"
#include "mixer/CPeeringIdentifier.h"

#include "json/RapidJson.h"

#include <string>
#include <string_view>

namespace oem_ui_process::music_engine {

class CChangeSet;

// The output types.
enum EOutputType : std::int32_t {
    EOT_main_line = 1,   // main L/R (channels 0-1), line L/R (2-3)
    EOT_headphones = 2,  // headphone 1 L/R (0-1), headphone 2 L/R (2-3)
    EOT_peered = 3,      // a channel of a peered converter, assigned at run time (0-23)
};

// An output channel to which a bus can send its left or right signal.
class COutput : public CMixerElement {
public:
    // The name and the identity follow from the type and the channel; a
    // peered output starts without either.
    COutput(std::string path, std::int32_t id, std::weak_ptr<CMixer> mixer, std::int32_t type, std::int32_t channel);
    ~COutput() override;

    // "id", "type", "enabled", "name", and for a peered output with a set
    // identity its "peered_" names and connection state; both forms alike.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // Takes "peered_connection_state" from an object at the empty path, for
    // an identity on one of the peer modules only; a live change is echoed.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

    std::int32_t GetType() const { return m_type; }
    std::int32_t GetChannel() const { return m_channel; }
    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const CPeeringIdentifier& GetIdentity() const { return m_identity; }
    CPeeringIdentifier& GetIdentity() { return m_identity; }

private:
    const std::int32_t m_type;
    const std::int32_t m_channel;
    const bool m_bEnabled = true;
    std::string m_name;
    CPeeringIdentifier m_identity;
};

} // namespace oem_ui_process::music_engine
