#pragma once

// One of the device's own peer modules (an element of "$._modules" of type
// 252) as the peering screen reads it: which converter, group, range and
// direction its "peering" object names.

#include "json/Json.h"

#include <string>

namespace Navigator::Quarna_PeeringWidget_private {

struct PeerModule {
    static constexpr int kType = 252;

    int id = 0;
    // "peer_input": true, or a non-zero number.
    bool bInput = false;
    int nbChannels = 0;
    int channelOffset = 0;
    std::string hostName;
    std::string bonjourName;
    std::string group;
    std::string ioName;

    // False when the element is not a peer module (no object, or another
    // "type"); missing members of a peer module read as empty or 0.
    static bool Read(const JsonValue& module, PeerModule& out);
};

} // namespace Navigator::Quarna_PeeringWidget_private
