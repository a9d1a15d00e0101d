#pragma once

// Moves a whole buffer through a descriptor call that may move only part of
// it or be interrupted: op(offset) transfers from offset on and answers what
// read(2), write(2) or send(2) would. False when the call fails or the other
// end is gone before everything moved.

#include <cerrno>
#include <cstddef>
#include <sys/types.h>

namespace quarna_test {

template <typename Op>
bool TransferAll(std::size_t size, Op op)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = op(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace quarna_test
