#include "screens/ShownBus.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "shell/ScreenBounds.h"

namespace Monitoring_Helpers {

QVector<int> ShownBus::Ids(const JsonValue& busses)
{
    QVector<int> ids;
    const rapidjson::SizeType nBusses = ScreenBounds::Taken(busses, ScreenBounds::kMaxBusses, "busses");
    for (rapidjson::SizeType i = 0; i < nBusses; ++i) {
        const JsonValue& bus = busses[i];
        if (const JsonMember* pId = bus.IsObject() ? JsonLocateMember(bus, "id") : nullptr)
            ids.append(JsonReadInt32(pId->value));
    }
    return ids;
}

int ShownBus::Pick(const QVector<int>& ids, int iBusId)
{
    if (ids.contains(iBusId))
        return iBusId;
    if (ids.contains(0))
        return 0;
    return ids.isEmpty() ? -1 : ids.first();
}

} // namespace Monitoring_Helpers
