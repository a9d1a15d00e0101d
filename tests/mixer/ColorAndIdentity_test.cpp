#include "mixer/CColor.h"
#include "mixer/CPeeringIdentifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace mixer = oem_ui_process::music_engine;
using mixer::CColor;
using mixer::CPeeringIdentifier;

struct Bytes {
    int a, r, g, b;
};

Bytes BytesOf(const CColor& color)
{
    return {color.GetAlpha(), color.GetRed(), color.GetGreen(), color.GetBlue()};
}

void ExpectBytes(const CColor& color, Bytes expected, const std::string& what)
{
    const Bytes got = BytesOf(color);
    EXPECT_EQ(got.a, expected.a) << what;
    EXPECT_EQ(got.r, expected.r) << what;
    EXPECT_EQ(got.g, expected.g) << what;
    EXPECT_EQ(got.b, expected.b) << what;
}

TEST(Color, DefaultIsOpaqueBlackAndPaletteIndexesOutsideGiveIt)
{
    ExpectBytes(CColor(), {255, 0, 0, 0}, "default");
    for (int index : {8, -1, 1000})
        ExpectBytes(CColor(index), {255, 0, 0, 0}, "index " + std::to_string(index));
    EXPECT_EQ(CColor().ToString(true), "#ff000000");
    EXPECT_EQ(CColor().ToString(false), "#000000");
}

TEST(Color, PaletteEntriesHaveZeroAlpha)
{
    const char* const texts[8] = {"#db3162", "#86c54d", "#596bd3", "#e78726",
                                  "#8667ad", "#f1c256", "#dd1be2", "#67d6c9"};
    for (int i = 0; i < 8; ++i) {
        const CColor color(i);
        EXPECT_EQ(color.ToString(false), texts[i]);
        EXPECT_EQ(color.GetAlpha(), 0) << i;
        EXPECT_EQ(color, mixer::MixerPalette()[static_cast<std::size_t>(i)]);
    }
}

TEST(Color, TextsThatAreTaken)
{
    struct Case {
        const char* text;
        bool fromPalette;  // else from a default colour
        Bytes bytes;
    };
    const Case cases[] = {
        {"#db3162", false, {255, 219, 49, 98}},
        {"#DB3162", false, {255, 219, 49, 98}},
        {"#db3162", true, {0, 219, 49, 98}},  // the short form keeps alpha
        {"#80db3162", false, {128, 219, 49, 98}},
        {"#80DB3162", true, {128, 219, 49, 98}},
        {"#1g2233", false, {255, 1, 0x22, 0x33}},  // a pair is read up to its first non-digit
        {"#a-b-c-", false, {255, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        CColor color = c.fromPalette ? CColor(0) : CColor();
        EXPECT_TRUE(color.FromString(c.text)) << c.text;
        ExpectBytes(color, c.bytes, c.text);
    }
    CColor color;
    ASSERT_TRUE(color.FromString("#80db3162"));
    EXPECT_EQ(color.ToString(true), "#80db3162");
    EXPECT_EQ(color.ToString(false), "#db3162");
}

TEST(Color, TextsThatAreRefusedLeaveTheColour)
{
    const char* const texts[] = {"db3162",    "#db316",    "#db31620",  "",          "#",
                                 "#zz0000",   "#12zz00",   "#1234zz",   "#zz123456", "#801234z5",
                                 "# 12233",   "#-12233",   "#db3162 ",  "x#db3162"};
    for (const char* text : texts) {
        CColor color(2);
        EXPECT_FALSE(color.FromString(text)) << text;
        EXPECT_EQ(color, CColor(2)) << text;
    }
}

TEST(PeeringIdentifier, DefaultIsNotPeered)
{
    const CPeeringIdentifier identity;
    EXPECT_FALSE(identity.IsSet());
    EXPECT_EQ(identity.GetModuleId(), -1);
    EXPECT_EQ(identity.GetChannel(), -1);
    EXPECT_EQ(identity.GetChannelCount(), 0);
    EXPECT_EQ(identity.GetConnectionState(), 1);
    EXPECT_FALSE(identity.GetMark());
    EXPECT_FALSE(identity.IsAnalog());
    EXPECT_EQ(identity.GetPath(), "");
}

TEST(PeeringIdentifier, ModuleNameLosesTheFirstDevicePrefix)
{
    struct Case {
        const char* device;
        const char* display;
        const char* moduleName;
    };
    const Case cases[] = {
        {"local_quarna", "local_quarna_Combo", "Combo"},
        {"local_quarna", "Combo", "Combo"},
        {"peer", "Out peer_A peer_B", "Out A peer_B"},
        {"peer", "peer", "peer"},
    };
    for (const Case& c : cases) {
        const CPeeringIdentifier identity(c.device, "2003", 8, 1, 16, c.display, "ch2", 2003, false);
        EXPECT_EQ(identity.GetModuleName(), c.moduleName) << c.display;
        EXPECT_EQ(identity.GetDisplayName(), c.display);
        EXPECT_EQ(identity.GetDeviceDisplayName(), c.device);
        EXPECT_EQ(identity.GetConnectionState(), 1);
        EXPECT_TRUE(identity.IsSet());
    }
}

TEST(PeeringIdentifier, IsSetNeedsDeviceModuleAndChannels)
{
    EXPECT_FALSE(CPeeringIdentifier("", "150", 2, 0, 0, "Main Out", "1", 150, true).IsSet());
    EXPECT_FALSE(CPeeringIdentifier("local_quarna", "", 2, 0, 0, "Main Out", "1", 150, true).IsSet());
    EXPECT_FALSE(CPeeringIdentifier("local_quarna", "150", 0, 0, 0, "Main Out", "1", 150, true).IsSet());
    EXPECT_TRUE(CPeeringIdentifier("local_quarna", "150", 1, 0, 0, "Main Out", "1", 150, true).IsSet());
}

TEST(PeeringIdentifier, AssignmentCopiesTheIdentityOnly)
{
    CPeeringIdentifier source("peer", "2001", 8, 3, 8, "peer_Line", "L4", 2001, true);
    source.SetPath("$.source.peering_id");
    source.SetConnectionState(0);
    source.SetMark(true);

    CPeeringIdentifier target;
    target.SetPath("$.target.peering_id");
    target.SetConnectionState(5);
    target = source;
    EXPECT_EQ(target.GetPath(), "$.target.peering_id");
    EXPECT_EQ(target.GetConnectionState(), 5);
    EXPECT_FALSE(target.GetMark());
    EXPECT_EQ(target.GetDeviceName(), "peer");
    EXPECT_EQ(target.GetModuleText(), "2001");
    EXPECT_EQ(target.GetChannelCount(), 8);
    EXPECT_EQ(target.GetChannel(), 3);
    EXPECT_EQ(target.GetChannelOffset(), 8);
    EXPECT_EQ(target.GetModuleName(), "Line");
    EXPECT_EQ(target.GetChannelName(), "L4");
    EXPECT_EQ(target.GetModuleId(), 2001);
    EXPECT_TRUE(target.IsAnalog());

    const CPeeringIdentifier copy(source);
    EXPECT_EQ(copy.GetPath(), "");
    EXPECT_EQ(copy.GetConnectionState(), 1);
    EXPECT_FALSE(copy.GetMark());
    EXPECT_EQ(copy.GetModuleId(), 2001);

    target.Reset();
    EXPECT_FALSE(target.IsSet());
    EXPECT_EQ(target.GetModuleId(), -1);
    EXPECT_EQ(target.GetChannel(), -1);
    EXPECT_EQ(target.GetConnectionState(), 1);
    EXPECT_EQ(target.GetModuleName(), "");
    EXPECT_EQ(target.GetPath(), "$.target.peering_id") << "Reset keeps the path";
}

TEST(PeeringIdentifier, FindComparesDeviceModuleChannelCountAndChannel)
{
    const CPeeringIdentifier key("peer", "2001", 8, 3, 0, "A", "x", 2001, false);
    auto same = std::make_shared<CPeeringIdentifier>("peer", "2001", 8, 3, 16, "peer_B", "y", 2009, true);
    mixer::CPeeringIdentifierList list = {
        std::make_shared<CPeeringIdentifier>("peer", "2001", 4, 3, 0, "A", "x", 2001, false),
        std::make_shared<CPeeringIdentifier>("peer", "2001", 8, 2, 0, "A", "x", 2001, false),
        std::make_shared<CPeeringIdentifier>("Peer", "2001", 8, 3, 0, "A", "x", 2001, false),
        std::make_shared<CPeeringIdentifier>("peer", "2002", 8, 3, 0, "A", "x", 2001, false),
        nullptr,
        same,
        std::make_shared<CPeeringIdentifier>("peer", "2001", 8, 3, 0, "A", "x", 2001, false),
    };
    EXPECT_EQ(mixer::FindPeeringIdentifier(list, key), same);
    EXPECT_EQ(mixer::FindPeeringIdentifier({}, key), nullptr);
    list.pop_back();
    list.erase(list.begin() + 5);
    EXPECT_EQ(mixer::FindPeeringIdentifier(list, key), nullptr);

    for (const auto& identity : list) {
        if (identity)
            identity->SetMark(true);
    }
    mixer::ClearPeeringIdentifierMarks(list);
    for (const auto& identity : list) {
        if (identity) {
            EXPECT_FALSE(identity->GetMark());
        }
    }
}

} // namespace
