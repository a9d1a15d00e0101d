#include "json/JsonDepth.h"

#include <vector>

namespace {

bool IsNestingValue(const JsonValue& value)
{
    return value.IsObject() || value.IsArray();
}

rapidjson::SizeType NestedCount(const JsonValue& container)
{
    return container.IsObject() ? container.MemberCount() : container.Size();
}

const JsonValue& NestedValue(const JsonValue& container, rapidjson::SizeType index)
{
    return container.IsObject() ? (container.MemberBegin() + index)->value : container[index];
}

} // namespace

unsigned JsonNestingDepth(const JsonValue& value, unsigned limit)
{
    if (!IsNestingValue(value))
        return 0;
    if (limit == 0)
        return 1;
    struct Level {
        const JsonValue* container;
        rapidjson::SizeType next;
    };
    std::vector<Level> levels{{&value, 0}};
    unsigned deepest = 1;
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.next == NestedCount(*top.container)) {
            levels.pop_back();
            continue;
        }
        const JsonValue& child = NestedValue(*top.container, top.next++);
        if (!IsNestingValue(child))
            continue;
        levels.push_back({&child, 0});
        const auto depth = static_cast<unsigned>(levels.size());
        if (depth > limit)
            return limit + 1;
        if (depth > deepest)
            deepest = depth;
    }
    return deepest;
}
