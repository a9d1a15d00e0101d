#include "WideMergeCases.h"

#include <functional>

namespace quarna_test {

namespace {

using Member = std::function<std::string(std::size_t)>;

// The members "<prefix><i>":<value(i)>, for the indexes that `take` lists,
// without braces.
std::string Members(const std::vector<std::size_t>& take, const std::string& prefix, const Member& value)
{
    std::string text;
    for (std::size_t i : take) {
        if (!text.empty())
            text += ",";
        text += "\"" + prefix + std::to_string(i) + "\":" + value(i);
    }
    return text;
}

std::string Object(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty() && !part.empty())
            text += ",";
        text += part;
    }
    return "{" + text + "}";
}

std::vector<std::size_t> Range(std::size_t from, std::size_t to, std::size_t step = 1)
{
    std::vector<std::size_t> indexes;
    for (std::size_t i = from; i < to; i += step)
        indexes.push_back(i);
    return indexes;
}

std::string Number(std::size_t i)
{
    return std::to_string(i);
}

} // namespace

std::vector<WideMergeCase> WideMergeCases(std::size_t width)
{
    const std::vector<std::size_t> all = Range(0, width);
    const std::vector<std::size_t> reversed(all.rbegin(), all.rend());
    const std::vector<std::size_t> even = Range(0, 2 * width, 2);
    const std::vector<std::size_t> odd = Range(1, 2 * width, 2);
    const Member zero = [](std::size_t) { return std::string("0"); };
    const Member plusThousand = [](std::size_t i) { return std::to_string(i + 1000); };
    // Strings that grow beyond what they held.
    const Member inner = [](std::size_t i) { return "{\"a\":" + std::to_string(i) + ",\"s\":\"x\"}"; };
    const Member innerChange = [](std::size_t) { return std::string("{\"b\":true,\"s\":\"a longer text\"}"); };
    const Member innerMerged = [](std::size_t i) {
        return "{\"a\":" + std::to_string(i) + ",\"s\":\"a longer text\",\"b\":true}";
    };

    std::vector<WideMergeCase> cases;
    cases.push_back({"new members appended in the change's order", "{\"a\":1}", Object({Members(all, "m", Number)}),
                     Object({"\"a\":1", Members(all, "m", Number)})});
    cases.push_back({"existing members changed in place", Object({Members(all, "m", zero)}),
                     Object({Members(reversed, "m", plusThousand)}), Object({Members(all, "m", plusThousand)})});
    cases.push_back({"existing and new mixed", Object({Members(even, "k", zero)}),
                     Object({Members(Range(0, 2 * width), "k", plusThousand)}),
                     Object({Members(even, "k", plusThousand), Members(odd, "k", plusThousand)})});
    cases.push_back({"a wide object inside a member", Object({"\"bus\":" + Object({Members(all, "s", inner)}), "\"z\":false"}),
                     Object({"\"bus\":" + Object({Members(reversed, "s", innerChange)})}),
                     Object({"\"bus\":" + Object({Members(all, "s", innerMerged)}), "\"z\":false"})});
    // Of the target's two "d" the first is changed; the change's second "n0"
    // lands on the member its first one added.
    cases.push_back({"names that occur twice", Object({"\"d\":0,\"d\":1", Members(all, "m", zero)}),
                     Object({"\"d\":5,\"n0\":9", Members(all, "n", Number)}),
                     Object({"\"d\":5,\"d\":1", Members(all, "m", zero), Members(all, "n", Number)})});
    return cases;
}

WideMergeCase WideMixedMerge(std::size_t width)
{
    const Member zero = [](std::size_t) { return std::string("0"); };
    const Member one = [](std::size_t) { return std::string("1"); };
    // The target holds the even names below 2 × width, the change the names
    // from width up: every second one is the target's.
    return {"half existing, half new", Object({Members(Range(0, 2 * width, 2), "k", zero)}),
            Object({Members(Range(width, 2 * width), "k", one)}), ""};
}

} // namespace quarna_test
