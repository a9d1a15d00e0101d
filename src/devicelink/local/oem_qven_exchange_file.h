#pragma once

// The exchange file through which JSON documents travel beside the local
// channel's messages (a message block holds only 2048 bytes). Its content is
//
//   { "JsonId":<id>, "JsonValue":<compact document>}
//
// and a reader takes it only when the JsonId is the one its message named,
// so an answer left from an earlier message is never taken for the current
// one.
//
// The files live in a private folder of this user inside the temporary
// folder ($TMPDIR, else /tmp): a fixed name in the shared temporary folder
// would let another account plant a link there (and have us clobber its
// target) or read every change document. The folder is mode 0700 and must
// belong to us; files are mode 0600 and are never opened through a link.
// Paths that the engine process names in its payloads are accepted only
// inside that folder.

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process {

class oem_qven_exchange_file {
public:
    // The application's file.
    static constexpr const char* kFileName = "oem_qven_device_ipc.json";

    explicit oem_qven_exchange_file(std::string fileName = kFileName);

    // Makes sure the private folder exists and is ours, then creates the file
    // empty (an existing one is truncated). False with a trace otherwise.
    bool Create();

    const std::string& Path() const { return m_path; }
    const std::string& Directory() const { return m_directory; }

    // True when `path` names a file directly inside the private folder.
    bool Contains(std::string_view path) const;

    // The private folder for the current $TMPDIR and user, not created.
    static std::string PrivateDirectory();

    // Writes the content for `value` and `jsonId` into an existing file.
    static bool write_json_to_file(const std::string& path, const JsonValue& value, uint32_t jsonId);

    // Reads the file; when its "JsonId" is `jsonId`, the document's root
    // becomes its "JsonValue". On failure the document is left null or as it
    // was.
    static bool read_json_from_file(const std::string& path, uint32_t jsonId, JsonDocument& document);

private:
    std::string m_fileName;
    std::string m_directory;
    std::string m_path;
};

} // namespace oem_ui_process
