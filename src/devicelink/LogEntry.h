#pragma once

// Log entries: the elements of the "logs" array of a "logs" document
// ({"logs": [entry, ...]}) that the device, the engine and the screens publish
// on "/ravenna/logs". Members, in this order:
//   "user"      bool: meant for the user; only these are shown
//   "category"  text: the producer, for example "Engine"
//   "severity"  unsigned: 0-7; 0, 1, 2 and 4 are errors, 3 a warning
//   "code"      signed: a DeviceErrorCode, whose text stands in for an empty
//               message
//   "message"   text, may be empty

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string_view>

namespace oem_ui_process {

struct LogEntry {
    static constexpr const char* kUser = "user";
    static constexpr const char* kCategory = "category";
    static constexpr const char* kSeverity = "severity";
    static constexpr const char* kCode = "code";
    static constexpr const char* kMessage = "message";

    // Entries come from the device: all five members are required and each
    // must have its type (a null stands for false, 0 or the empty text).
    // False for anything else; the texts then refer into `element`.
    static bool Read(const JsonValue& element, LogEntry& entry);

    bool user = false;
    std::string_view category;
    std::uint32_t severity = 0;
    std::int32_t code = 0;
    std::string_view message;
};

// The allocator tag of documents made by MakeLogsDocument.
constexpr std::int32_t kLogsDocumentTag = 65545;

// A new document {"logs": [one entry]} with the texts copied; an empty handle
// when no document could be made.
SharedJsonDocument MakeLogsDocument(bool user, std::string_view category, std::int32_t code, std::uint32_t severity,
                                    std::string_view message);

} // namespace oem_ui_process
