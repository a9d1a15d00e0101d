#include "screens/PeerModuleList.h"

#include "screens/PeerModule.h"
#include "screens/PeeringJson.h"

#include "shell/ScreenBounds.h"

#include <cstdint>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

// The element's id as an index into the peer-module ids; -1 when it is no
// whole number in their range.
int IdIndex(const JsonValue& element)
{
    const JsonValue* pId = PeeringMember(&element, "id");
    if (!pId || !pId->IsInt64())
        return -1;
    const std::int64_t id = pId->GetInt64();
    return id >= PeerModuleList::kFirstId && id <= PeerModuleList::kLastId
               ? static_cast<int>(id - PeerModuleList::kFirstId)
               : -1;
}

bool IsPeerModule(const JsonValue& element)
{
    const JsonValue* pType = PeeringMember(&element, "type");
    return pType && JsonReadInt64(*pType) == PeerModule::kType;
}

} // namespace

PeerModuleList::PeerModuleList(const JsonValue& jsModules)
{
    if (!jsModules.IsArray())
        return;
    // Every element is looked at for its id and type, and no more: the ids
    // of the whole list decide which writes reach a single element.
    rapidjson::SizeType nPeers = 0;
    for (const JsonValue& element : jsModules.GetArray()) {
        if (const int index = IdIndex(element); index != -1)
            ++m_IdCounts[static_cast<std::size_t>(index)];
        if (!IsPeerModule(element))
            continue;
        if (nPeers++ < static_cast<rapidjson::SizeType>(ScreenBounds::kMaxPeerModules))
            m_Elements.push_back(&element);
    }
    ScreenBounds::Taken(nPeers, ScreenBounds::kMaxPeerModules, "peer modules");
}

int PeerModuleList::AddressableId(const JsonValue& module) const
{
    const int index = IdIndex(module);
    if (index == -1 || m_IdCounts[static_cast<std::size_t>(index)] != 1)
        return -1;
    return kFirstId + index;
}

} // namespace Navigator::Quarna_PeeringWidget_private
