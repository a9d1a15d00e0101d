#pragma once

// The assignment of a channel range of another converter's I/O group to one
// of the device's peer modules: what the peering tables write as the
// module's "peering" object.

#include "json/Json.h"

#include <string>

namespace Navigator::Quarna_PeeringWidget_private {

struct PeerAssignment {
    bool bPeerInput = true;
    bool bPeerAnalog = false;
    std::string strIoName;
    bool bQVENFamily = false;
    std::string strDeviceHostName;
    std::string strDeviceServiceName;
    std::string strDeviceIoGroup;
    int iGroupType = 0;
    int iGroupSubType = 0;
    int iChannelOffset = 0;
    int iNbChannels = 0;

    // {"peering": {...}} with the members in the order the device expects.
    // Without an assignment: the cleared object, which leaves the module's
    // "device_QVEN_family" as it was.
    static JsonValue MakeValue(const PeerAssignment* pAssignment, MemoryPoolAllocator& allocator);
};

} // namespace Navigator::Quarna_PeeringWidget_private
