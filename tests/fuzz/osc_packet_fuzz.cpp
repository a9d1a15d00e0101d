// OSC datagrams come from anyone on the network and are decoded by the
// codec before anything looks at them. Whatever decodes must encode again,
// and the encoded form must decode to the same bytes once more.

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCMessage.h"
#include "engine/osc/CVXOSCPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace oem_ui_process::music_engine;

namespace {

std::string Encoded(const CVXOSCPacketContent& content)
{
    std::string bytes(static_cast<std::size_t>(content.GetSize()), '\0');
    int written = 0;
    if (!content.Encode(bytes.data(), content.GetSize(), &written) || written != content.GetSize())
        std::abort();
    return bytes;
}

// The text forms, as the remote control and the debug output use them.
void Exercise(const CVXOSCPacketContent& content)
{
    (void)content.Dump();
    (void)content.ToShortString();
    if (content.GetTag() == '#') {
        for (const auto& element : static_cast<const CVXOSCBundle&>(content).GetElements())
            Exercise(*element);
        return;
    }
    const auto& message = static_cast<const CVXOSCMessage&>(content);
    std::vector<std::string> parts;
    (void)message.SplitAddress(parts, true);
    CVXOSCMessage fromText;
    (void)fromText.FromText(message.ToText().c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    // A copy of exactly the input's size, so that any read past it is seen.
    const std::vector<char> datagram(data, data + size);
    CVXOSCPacket packet;
    int consumed = 0;
    if (!packet.Decode(datagram.data(), static_cast<int>(datagram.size()), &consumed))
        return 0;
    if (consumed != static_cast<int>(size))
        std::abort();
    for (const auto& content : packet.GetContents()) {
        Exercise(*content);
        const std::string first = Encoded(*content);
        CVXOSCPacket again;
        int againConsumed = 0;
        if (!again.Decode(first.data(), static_cast<int>(first.size()), &againConsumed) ||
            againConsumed != static_cast<int>(first.size()) || again.GetContents().size() != 1 ||
            Encoded(*again.GetContents()[0]) != first)
            std::abort();
    }
    return 0;
}
