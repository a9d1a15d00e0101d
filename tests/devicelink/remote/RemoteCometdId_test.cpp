// Message ids of a fresh process: this program makes no other ids, so the
// first one is the counter's first value.

#include "devicelink/remote/cometd_base.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>

namespace {

std::uint64_t Number(const std::string& id)
{
    return std::stoull(id.substr(id.find('-') + 1));
}

TEST(RemoteCometdId, CountsFromZeroAcrossAllClientsWithTheObjectsAddress)
{
    cometd::base first;
    EXPECT_EQ(first.own_id().substr(first.own_id().size() - 2), "-0");
    char address[32];
    std::snprintf(address, sizeof address, "%016llX-", static_cast<unsigned long long>(
                                                           reinterpret_cast<std::uintptr_t>(&first)));
    EXPECT_EQ(first.own_id().substr(0, 17), address);

    cometd::base second;
    std::set<std::uint64_t> numbers = {Number(first.own_id()), Number(second.own_id())};
    for (int i = 0; i < 50; ++i) {
        const std::string a = first.new_id();
        const std::string b = second.new_id();
        EXPECT_TRUE(std::regex_match(a, std::regex("[0-9A-F]{16}-[0-9]+"))) << a;
        EXPECT_TRUE(numbers.insert(Number(a)).second) << a;
        EXPECT_TRUE(numbers.insert(Number(b)).second) << b;
    }
    EXPECT_EQ(*numbers.rbegin(), 101u);
}

} // namespace
