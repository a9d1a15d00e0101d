#include "json/JsonAssert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<bool> g_fatal{false};
}

void JsonAssertFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "rapidjson: assertion failed: %s (%s:%d)\n", expression, file, line);
    std::fflush(stderr);
    if (g_fatal.load(std::memory_order_relaxed))
        std::abort();
}

void JsonSetAssertFatal(bool fatal)
{
    g_fatal.store(fatal, std::memory_order_relaxed);
}

bool JsonIsAssertFatal()
{
    return g_fatal.load(std::memory_order_relaxed);
}
