// Names from the device's documents cut to what a label shows, on whole
// characters.

#include "widgets/ShownName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using UI_Components::kMaxShownNameLength;
using UI_Components::ShownName;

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
        {Repeat("a", kMaxShownNameLength), QStringLiteral("a").repeated(kMaxShownNameLength)},
        {Repeat("a", 64 * 1024), QStringLiteral("a").repeated(kMaxShownNameLength)},
        {Repeat("\xC3\xA9", 1000), kEAcute.repeated(kMaxShownNameLength)},
        {Repeat("\xF0\x9D\x84\x9E", 1000), kClef.repeated(kMaxShownNameLength / 2)},
        // The last character would be cut in half: it goes whole.
        {Repeat("a", kMaxShownNameLength - 1) + Repeat("\xF0\x9D\x84\x9E", 10),
         QStringLiteral("a").repeated(kMaxShownNameLength - 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownName(c.text), c.shown) << c.text.substr(0, 80);
}

} // namespace
