#include "devicelink/StorageName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StorageName, OnlyShortNamesOfLettersDigitsUnderscoresAndHyphens)
{
    const struct {
        std::string name;
        bool bValid;
    } cases[] = {
        {"main", true},
        {"preset_17", true},
        {"reverb-0", true},
        {"AZaz09_-", true},
        {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
        {"", false},
        {"../x", false},
        {"a/b", false},
        {"a.cfg", false},
        {"with space", false},
        {std::string("a\0b", 3), false},
        {"caf\xC3\xA9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oem_ui_process::IsValidStorageName(c.name), c.bValid) << '"' << c.name << '"';
}

} // namespace
