#pragma once

#include <cstddef>

namespace quarna_test {

// The bytes of heap this process holds now: the sanitizer's own count in a
// sanitized build, glibc's otherwise. A growth test compares two readings
// taken on the same thread with nothing else running.
std::size_t LiveHeapBytes();

} // namespace quarna_test
