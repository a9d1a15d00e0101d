#include "devicelink/remote/cometd_base.h"

#include <cinttypes>
#include <cstdio>

namespace cometd {

std::atomic<std::uint64_t> base::s_counter{0};

base::base() : m_ownId(new_id()) {}

base::~base() = default;

std::string base::new_id()
{
    const std::uint64_t value = s_counter.fetch_add(1);
    char text[64];
    std::snprintf(text, sizeof text, "%016" PRIXPTR "-%" PRIu64, reinterpret_cast<std::uintptr_t>(this), value);
    return text;
}

} // namespace cometd
