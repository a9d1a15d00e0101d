#include "TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

// Qt's own platform objects of the offscreen plugin are reported at exit;
// built in, so that listing the tests at build time passes too.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:libqoffscreen.so\n";
}

namespace quarna_test {

namespace {
std::string g_home;

void RemoveHome()
{
    if (!g_home.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(g_home, ec);
    }
}
} // namespace

const std::string& TestHome()
{
    return g_home;
}

std::string SourceDir()
{
    const char* dir = std::getenv("QUARNA_SOURCE_DIR");
    return dir ? dir : ".";
}

void PrepareTestEnvironment()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quarna-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test home folder");
    g_home = pattern;
    std::atexit(RemoveHome);

    const std::string dirs[][2] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_RUNTIME_DIR", "/.runtime"},
    };
    for (const auto& entry : dirs) {
        const std::string path = g_home + entry[1];
        std::filesystem::create_directories(path);
        setenv(entry[0].c_str(), path.c_str(), 1);
    }
    std::filesystem::permissions(g_home + "/.runtime", std::filesystem::perms::owner_all);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

} // namespace quarna_test
