#include "screens/PeerModule.h"

#include "screens/PeeringJson.h"

#include "shell/ScreenBounds.h"

namespace Navigator::Quarna_PeeringWidget_private {

bool PeerModule::Read(const JsonValue& module, PeerModule& out)
{
    const JsonValue* pType = PeeringMember(&module, "type");
    if (!pType || JsonReadInt64(*pType) != kType)
        return false;
    const JsonValue* pId = PeeringMember(&module, "id");
    out.id = pId ? JsonReadInt32(*pId) : 0;
    const JsonValue* pPeering = PeeringMember(&module, "peering");
    const JsonValue* pRemote = PeeringMember(pPeering, "remote");
    const JsonValue* pInput = PeeringMember(pPeering, "peer_input");
    out.bInput = pInput && JsonToBool(*pInput);
    out.nbChannels =
        PeeringCount(PeeringMember(pPeering, "io_nb_channels"), ScreenBounds::kMaxChannelsPerModule, "io_nb_channels");
    out.channelOffset = PeeringCount(PeeringMember(pRemote, "device_io_group_channel_offset"), kMaxChannelOffset,
                                     "device_io_group_channel_offset");
    out.hostName = PeeringText(PeeringMember(pRemote, "device_hostname"));
    out.bonjourName = PeeringText(PeeringMember(pRemote, "device_bonjour_name"));
    out.group = PeeringText(PeeringMember(pRemote, "device_io_group"));
    out.ioName = PeeringText(PeeringMember(pPeering, "io_name"));
    return true;
}

} // namespace Navigator::Quarna_PeeringWidget_private
