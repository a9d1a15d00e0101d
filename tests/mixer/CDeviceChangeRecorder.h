#pragma once

#include "json/MemoryPoolAllocator.h"

#include <string>
#include <vector>

namespace quarna_test {

// The device as the mixer tests see it: each change the mixer hands its
// engine for the device is kept, as the change document and its compact
// text, until the test forgets them.
class CDeviceChangeRecorder {
public:
    struct Record {
        SharedConstJsonDocument document;
        std::string text;
    };

    CDeviceChangeRecorder();
    ~CDeviceChangeRecorder();

    // Keeps {"path": path, "value": a copy of value}.
    void Add(const std::string& path, const JsonValue& value);

    std::vector<Record> Sets() const { return m_sets; }
    void ClearRecords() { m_sets.clear(); }

private:
    std::vector<Record> m_sets;
};

} // namespace quarna_test
