#pragma once

// The source of Bayeux message ids: the object's address as 16 upper-case
// hexadecimal digits, "-", and the next value of one process-wide counter
// that every client shares, so ids never repeat within the process.

#include <atomic>
#include <cstdint>
#include <string>

namespace cometd {

class base {
public:
    // Makes (and keeps, unsent) one id of its own, which uses up one counter
    // value.
    base();
    virtual ~base();
    base(const base&) = delete;
    base& operator=(const base&) = delete;

    std::string new_id();

    // The id made at construction.
    const std::string& own_id() const { return m_ownId; }

private:
    static std::atomic<std::uint64_t> s_counter;
    std::string m_ownId;
};

} // namespace cometd
