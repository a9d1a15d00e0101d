#pragma once

// The device's peer modules as the peering screen takes them from its
// "$._modules": the elements of type 252, in array order, up to
// ScreenBounds::kMaxPeerModules. The device has 16; a device that lists
// thousands must not make the screen read, key, mark or trace each one.
// The list also knows which peer-module ids a write filtered by id
// reaches alone.

#include "json/Json.h"

#include <array>
#include <vector>

namespace Navigator::Quarna_PeeringWidget_private {

class PeerModuleList {
public:
    static constexpr int kFirstId = 2000;
    static constexpr int kLastId = 2015;

    // Anything but an array holds no peer module.
    explicit PeerModuleList(const JsonValue& jsModules);

    const std::vector<const JsonValue*>& Elements() const { return m_Elements; }

    // The module's id when it is a whole number in kFirstId..kLastId that
    // no other element of the list carries: a write filtered by it lands
    // on this module. -1 otherwise.
    int AddressableId(const JsonValue& module) const;

private:
    std::vector<const JsonValue*> m_Elements;
    // How many elements of the whole list carry each peer-module id.
    std::array<int, kLastId - kFirstId + 1> m_IdCounts{};
};

} // namespace Navigator::Quarna_PeeringWidget_private
