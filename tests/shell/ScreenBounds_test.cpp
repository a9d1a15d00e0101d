// Lists and names from the device's documents held to what a screen takes.

#include "shell/ScreenBounds.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ScreenBounds::kMaxNameLength;
using ScreenBounds::ShownName;

std::string Repeat(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

TEST(ShownName, LongNamesAreCutOnWholeCharacters)
{
    const QString kEAcute = QString::fromUtf8("\xC3\xA9");
    const QString kClef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    const struct {
        std::string text;
        QString shown;
    } cases[] = {
        {"", QString()},
        {"KICK", QStringLiteral("KICK")},
        {Repeat("a", kMaxNameLength), QStringLiteral("a").repeated(kMaxNameLength)},
        {Repeat("a", 64 * 1024), QStringLiteral("a").repeated(kMaxNameLength)},
        {Repeat("\xC3\xA9", 1000), kEAcute.repeated(kMaxNameLength)},
        {Repeat("\xF0\x9D\x84\x9E", 1000), kClef.repeated(kMaxNameLength / 2)},
        // The last character would be cut in half: it goes whole.
        {Repeat("a", kMaxNameLength - 1) + Repeat("\xF0\x9D\x84\x9E", 10),
         QStringLiteral("a").repeated(kMaxNameLength - 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownName(c.text), c.shown) << c.text.substr(0, 80);
}

TEST(ShownName, OtherLengthsAndTextsAlreadyConvertedAreCutTheSameWay)
{
    const QString kClef = QString::fromUtf8("\xF0\x9D\x84\x9E");
    EXPECT_EQ(ShownName(Repeat("a", 1000), 512), QStringLiteral("a").repeated(512));
    EXPECT_EQ(ShownName(Repeat("\xF0\x9D\x84\x9E", 1000), 5), kClef.repeated(2));
    EXPECT_EQ(ShownName(std::string("abc"), 0), QString());

    const struct {
        QString text;
        int nMax;
        QString shown;
    } cases[] = {
        {QString(), kMaxNameLength, QString()},
        {QStringLiteral("KICK"), kMaxNameLength, QStringLiteral("KICK")},
        {QString(1 << 20, QChar(0x200F)), kMaxNameLength, QString(kMaxNameLength, QChar(0x200F))},
        {QStringLiteral("a").repeated(kMaxNameLength - 1) + kClef.repeated(3), kMaxNameLength,
         QStringLiteral("a").repeated(kMaxNameLength - 1)},
        {kClef.repeated(3), 6, kClef.repeated(3)},
        {QStringLiteral("abc"), -1, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownName(c.text, c.nMax), c.shown) << c.text.size() << " " << c.nMax;
}

TEST(ScreenBounds, ListsAreTakenUpToTheirBound)
{
    const struct {
        rapidjson::SizeType listed;
        int max;
        rapidjson::SizeType taken;
    } cases[] = {
        {0, 8, 0}, {8, 8, 8}, {9, 8, 8}, {4294967295u, 256, 256}, {5, 0, 0}, {5, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenBounds::Taken(c.listed, c.max, "test"), c.taken) << c.listed << " " << c.max;

    JsonDocument list(rapidjson::kArrayType);
    for (int i = 0; i < 10; ++i)
        list.PushBack(i, list.GetAllocator());
    EXPECT_EQ(ScreenBounds::Taken(list, 4, "test"), 4u);
    EXPECT_EQ(ScreenBounds::Taken(JsonValue("text"), 4, "test"), 0u);
}

TEST(ScreenBounds, NamesReadFromJsonOnlyFromStrings)
{
    EXPECT_EQ(ShownName(JsonValue("KICK")), QStringLiteral("KICK"));
    EXPECT_EQ(ShownName(JsonValue(5)), QString());
    EXPECT_EQ(ShownName(JsonValue()), QString());
}

} // namespace
