// What main reads before the window exists: the argument pairs and the
// screen resolution.

#include "QuarnaCommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CommandLineTest, ArgumentPairsChooseTheDeviceName)
{
    struct Row {
        std::vector<const char*> arguments;
        bool bValid;
        const char* pszDeviceName;
    };
    const Row rows[] = {
        {{}, true, ""},
        {{"-bonjour_device_name"}, false, ""},
        {{"-bonjour_device_name", "Quarna_650411"}, true, "Quarna_650411"},
        {{"-bonjour_device_name", ""}, true, ""},
        {{"-x", "-bonjour_device_name", "Quarna_650411"}, false, ""},
        {{"-x", "-bonjour_device_name", "Quarna_650411", "-y"}, true, "Quarna_650411"},
        {{"-bonjour_device_name", "first", "-bonjour_device_name", "second"}, true, "second"},
        {{"-x", "-bonjour_device_name"}, true, ""},
        // Only the exact option counts.
        {{"-bonjour_device_name_", "Quarna_650411"}, true, ""},
        {{"-bonjour_device_name", "Stüdio"}, true, "Stüdio"},
    };
    for (const Row& row : rows) {
        std::vector<const char*> argv{"quarna"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        SCOPED_TRACE(argv.size());
        QString qsName;
        EXPECT_EQ(QuarnaCommandLine::ReadDeviceName(static_cast<int>(argv.size()), argv.data(), qsName), row.bValid);
        EXPECT_EQ(qsName, QString::fromUtf8(row.pszDeviceName));
    }
}

TEST(CommandLineTest, OnlyA192DpiDesktopGetsTheScaleFactor)
{
    for (int iDpi : {96, 144, 191, 193, 192}) {
        SCOPED_TRACE(iDpi);
        qunsetenv("QT_SCALE_FACTOR");
        EXPECT_EQ(QuarnaCommandLine::ApplyScaleFactor(iDpi), iDpi == 192);
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), iDpi == 192 ? QByteArray("1.1") : QByteArray());
    }
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace
