// The program itself on a display (a virtual X server under xvfb-run),
// against the device simulator in local mode: it comes up without the
// device picture as the dark 844 x 652 window with its seven key buttons,
// the status bar and the monitor screen, writes its screenshot, and goes
// down cleanly on SIGTERM.

#include "CXWindowGrab.h"
#include "LocalSimulatorProcess.h"
#include "MappedGlDrivers.h"
#include "PeerProcess.h"
#include "TestEnvironment.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using quarna_test::LocalSimulatorProcess;
using quarna_test::PeerProcess;

const QColor kBackground(16, 16, 16);

// The share of the rectangle's pixels that are not the window's background.
double PaintedShare(const QImage& image, const QRect& rect)
{
    int painted = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) != kBackground)
                ++painted;
        }
    }
    return static_cast<double>(painted) / (rect.width() * rect.height());
}

// The pixels of the rectangle that differ between the picture and the
// window as the display shows it (beyond the rounding of a channel or two).
int DifferingPixels(const QImage& image, const std::vector<std::uint32_t>& shown, const QRect& rect)
{
    int differing = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor picture = image.pixelColor(x, y);
            const QColor display(static_cast<QRgb>(shown[static_cast<std::size_t>(y * image.width() + x)]));
            if (std::abs(picture.red() - display.red()) > 8 || std::abs(picture.green() - display.green()) > 8 ||
                std::abs(picture.blue() - display.blue()) > 8)
                ++differing;
        }
    }
    return differing;
}

TEST(ProgramTest, ComesUpOnTheSimulatorWithItsFirstScreenAndEndsOnSigterm)
{
    ASSERT_TRUE(std::getenv("DISPLAY")) << "runs under xvfb-run";
    ASSERT_TRUE(LocalSimulatorProcess::IsolateChannel(quarna_test::TestHome() + "/channel"));
    LocalSimulatorProcess simulator;
    // What the simulated device receives goes to a file: unread, it would
    // fill the pipe and stall the simulator.
    ASSERT_TRUE(simulator.Start({"--music", "--capture", quarna_test::TestHome() + "/device.jsonl"}))
        << simulator.Transcript();

    const std::string screenshot = QUARNA_SCREENSHOT_PATH;
    std::remove(screenshot.c_str());
    // From a folder without the device picture. The keyboard library of the
    // X platform reads key names with strndup past their end, which the
    // strict string checks take for an overflow, and Qt's D-Bus use there
    // keeps a buffer of libdbus to the end; the rest stays checked.
    PeerProcess program;
    ASSERT_TRUE(program.Start({"/bin/sh", "-c",
                               "cd \"$1\" && export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0\" "
                               "LSAN_OPTIONS=\"suppressions=$3:print_suppressions=0\" "
                               "QT_QPA_PLATFORM=xcb QUARNA_SCREENSHOT=\"$2\" && exec \"$0\"",
                               QUARNA_PROGRAM_PATH, quarna_test::TestHome(), screenshot, QUARNA_PROGRAM_LSAN}));
    // A deadline, not a measure: a sanitized first start on a busy machine
    // has taken over a minute.
    const std::optional<std::string> line = program.Expect("First screen ", std::chrono::seconds(180));
    ASSERT_TRUE(line) << program.Transcript();
    std::printf("%s\n", line->c_str());
    EXPECT_EQ(line->rfind("First screen CMusic_MonitorWidget up after ", 0), 0u) << *line;
    EXPECT_NE(line->find("screenshot written to " + screenshot), std::string::npos) << *line;
    // Its window is on the X display, drawn without the machine's GL driver.
    EXPECT_EQ(quarna_test::MappedGlDrivers(program.Pid()), std::vector<std::string>{});
    // A first start: the picture waits for the second load, which brings in
    // the device's factory state after the first found nothing stored.
    std::size_t loads = 0;
    for (std::size_t at = program.Transcript().find("Engine_Load_Done"); at != std::string::npos;
         at = program.Transcript().find("Engine_Load_Done", at + 1))
        ++loads;
    EXPECT_EQ(loads, 2u) << program.Transcript();

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(screenshot)));
    EXPECT_EQ(image.size(), QSize(844, 652));
    EXPECT_EQ(image.pixelColor(5, 5), kBackground);
    EXPECT_EQ(image.pixelColor(838, 645), kBackground);
    // The seven key buttons below the screen area, and the gaps between.
    for (int x : {20, 142, 254, 366, 478, 600, 712}) {
        SCOPED_TRACE(x);
        EXPECT_GT(PaintedShare(image, QRect(x, 520, 112, 112)), 0.9);
    }
    EXPECT_EQ(PaintedShare(image, QRect(133, 520, 8, 112)), 0.0);
    // The status bar across the top of the screen area, the monitor below.
    EXPECT_GT(PaintedShare(image, QRect(20, 20, 800, 30)), 0.9);
    EXPECT_GT(PaintedShare(image, QRect(20, 60, 800, 420)), 0.9);
    // No power over Ethernet here: the bar's PoE icon is off (grey), not
    // green, from the first screen on.
    int green = 0;
    for (int y = 20; y < 52; ++y) {
        for (int x = 604; x < 636; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.green() > 120 && pixel.green() > pixel.red() + 60 && pixel.green() > pixel.blue() + 60)
                ++green;
        }
    }
    EXPECT_EQ(green, 0);

    // The picture shows the first screen as it stays: its title is the one
    // the window goes on showing (the monitor's bus name, which replaces the
    // navigator's "Monitor" once the screen has been built). The display
    // may still be catching up with the window when the line arrives.
    const QRect title(240, 20, 320, 32);
    int differing = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        std::vector<std::uint32_t> shown;
        ASSERT_TRUE(CXWindowGrab::Grab(image.width(), image.height(), shown));
        differing = DifferingPixels(image, shown, title);
        if (differing == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(differing, 0);

    EXPECT_EQ(program.Terminate(), 0) << program.Transcript();
    EXPECT_EQ(simulator.Quit(), 0);
}

// What main answers when it cannot start: a malformed command line, and a
// window that cannot be started (remote control without a reachable DNS-SD
// service: the system bus that leads to it is missing), which must end the
// process rather than leave it running with nothing shown.
TEST(ProgramTest, EndsWithAnErrorCodeWhenItCannotStart)
{
    struct Row {
        std::vector<std::string> arguments;
        int iExitCode;
        const char* pszTrace;
    };
    const Row rows[] = {
        {{"-bonjour_device_name"}, 251, "Wrong arguments:"},
        {{"-x", "-bonjour_device_name", "Quarna_650411"}, 251, "Wrong arguments:"},
        {{"-bonjour_device_name", "Quarna_650411"}, 1, "Unable to create/init m_ptrQvenDeviceIPC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszTrace);
        std::vector<std::string> argv = {
            "/bin/sh", "-c",
            "QT_QPA_PLATFORM=offscreen DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent exec \"$0\" \"$@\"",
            QUARNA_PROGRAM_PATH};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        PeerProcess program;
        ASSERT_TRUE(program.Start(argv));
        EXPECT_EQ(program.Quit(), row.iExitCode) << program.Transcript();
        EXPECT_NE(program.Transcript().find(row.pszTrace), std::string::npos) << program.Transcript();
    }
}

} // namespace
