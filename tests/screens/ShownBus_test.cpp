// The bus the mixing screens show for the monitor page's "send_id": the one
// named when the mixer has it, else bus 0, else the first bus.

#include "screens/ShownBus.h"

#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Monitoring_Helpers::ShownBus;

TEST(ShownBus, TheNamedBusElseBusZeroElseTheFirst)
{
    JsonDocument busses;
    busses.Parse(R"([{"id":3},{"id":0},{"name":"no id"},7,{"id":5}])");
    ASSERT_EQ(ShownBus::Ids(busses), (QVector<int>{3, 0, 5}));
    JsonDocument notArray;
    notArray.Parse(R"({"id":3})");
    EXPECT_TRUE(ShownBus::Ids(notArray).isEmpty());
    // A device listing busses without end: only the first few are read.
    JsonDocument many(rapidjson::kArrayType);
    for (int i = 0; i < 10000; ++i) {
        JsonValue bus(rapidjson::kObjectType);
        bus.AddMember("id", i, many.GetAllocator());
        many.PushBack(bus, many.GetAllocator());
    }
    EXPECT_EQ(ShownBus::Ids(many).size(), ScreenBounds::kMaxBusses);

    const struct {
        QVector<int> ids;
        int named;
        int shown;
    } rows[] = {
        {{3, 0, 5}, 5, 5},      {{3, 0, 5}, 12, 0},     {{3, 0, 5}, -1, 0}, {{3, 0, 5}, INT_MAX, 0},
        {{3, 5}, 12, 3},        {{3, 5}, INT_MIN, 3},   {{}, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.named);
        EXPECT_EQ(ShownBus::Pick(row.ids, row.named), row.shown);
    }
}

} // namespace
