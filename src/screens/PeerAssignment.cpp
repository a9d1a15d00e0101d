#include "screens/PeerAssignment.h"

#include <algorithm>

namespace Navigator::Quarna_PeeringWidget_private {

JsonValue PeerAssignment::MakeValue(const PeerAssignment* pAssignment, MemoryPoolAllocator& allocator)
{
    const PeerAssignment cleared;
    const PeerAssignment& a = pAssignment ? *pAssignment : cleared;
    const auto unsignedOf = [](int i) { return static_cast<unsigned>(std::max(i, 0)); };

    JsonValue remote(rapidjson::kObjectType);
    if (pAssignment)
        JsonAddBoolMember(remote, "device_QVEN_family", a.bQVENFamily, allocator);
    JsonAddStringMember(remote, "device_bonjour_name", a.strDeviceServiceName, allocator);
    JsonAddStringMember(remote, "device_hostname", a.strDeviceHostName, allocator);
    JsonAddStringMember(remote, "device_io_group", a.strDeviceIoGroup, allocator);
    JsonAddIntMember(remote, "device_io_group_type", a.iGroupType, allocator);
    JsonAddIntMember(remote, "device_io_group_sub_type", a.iGroupSubType, allocator);
    remote.AddMember(rapidjson::StringRef("device_io_group_channel_offset"), JsonValue(unsignedOf(a.iChannelOffset)),
                     allocator);

    JsonValue peering(rapidjson::kObjectType);
    JsonAddBoolMember(peering, "peer_input", a.bPeerInput, allocator);
    JsonAddBoolMember(peering, "peer_analog", a.bPeerAnalog, allocator);
    JsonAddStringMember(peering, "io_name", a.strIoName, allocator);
    peering.AddMember(rapidjson::StringRef("io_nb_channels"), JsonValue(unsignedOf(a.iNbChannels)), allocator);
    JsonAddBoolMember(peering, "io_show_input", pAssignment != nullptr, allocator);
    JsonAddBoolMember(peering, "io_show_output", false, allocator);
    peering.AddMember(rapidjson::StringRef("remote"), remote, allocator);

    JsonValue value(rapidjson::kObjectType);
    value.AddMember(rapidjson::StringRef("peering"), peering, allocator);
    return value;
}

} // namespace Navigator::Quarna_PeeringWidget_private
