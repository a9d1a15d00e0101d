#pragma once

// Payloads of the local engine channel, packed byte by byte (little-endian
// words, zero-padded text fields) because the engine process is another
// program: no struct is ever laid over a payload.
//
//   file reference          0 path (text of 256), 256 JsonId (u32)     260
//   101 get config, 102 set config, 3 configure, 11 get I/Os:
//                           0 file reference                            260
//   103 send command, 4:    0 command (text of 256)                     256
//   104 query, 5 send query: 0 query (text of 256), 256 file reference  516
//   107 engine publish, 1 publish:
//                           0 channel (text of 64), 64 file reference   324
//   6 get storage folder:   reply: the folder (text of 256)             256
//   7 load, 8 save, 9 delete: 0 storage name (text of 260)             260
//   13 recall, 14 store:    0 storage name (text of 260), 260 path (text
//                           up to the end of the payload)
//
// A text field holds at most its width - 1 bytes and a zero; the reader
// still never reads past the field's width or the payload's size, since the
// peer may leave the zero out.

#include <cstdint>
#include <string>
#include <string_view>

namespace oem_ui_process::oem_qven_payload {

constexpr uint32_t kMaxPayloadSize = 2048;
constexpr uint32_t kPathSize = 256;
constexpr uint32_t kFileReferenceSize = kPathSize + 4;
constexpr uint32_t kCommandSize = 256;
constexpr uint32_t kQuerySize = 256;
constexpr uint32_t kChannelNameSize = 64;
constexpr uint32_t kStorageNameSize = 260;
constexpr uint32_t kStorageDirSize = 256;

constexpr uint32_t kQueryPayloadSize = kQuerySize + kFileReferenceSize;
constexpr uint32_t kPublishPayloadSize = kChannelNameSize + kFileReferenceSize;

void PutUint32(uint8_t* at, uint32_t value);
uint32_t GetUint32(const uint8_t* at);

// Writes `text` into a field of `width` bytes, cut to width - 1 bytes, the
// rest zero-filled.
void PutText(uint8_t* field, uint32_t width, std::string_view text);

// The text of the field at `offset`, up to its zero, within `width` bytes and
// within the payload's `size`. False when the field lies beyond the payload.
bool GetText(const uint8_t* payload, uint32_t size, uint32_t offset, uint32_t width, std::string& text);

struct FileReference {
    std::string path;
    uint32_t jsonId = 0;
};

void PutFileReference(uint8_t* at, std::string_view path, uint32_t jsonId);

// False when the payload does not hold the whole record at `offset`.
bool GetFileReference(const uint8_t* payload, uint32_t size, uint32_t offset, FileReference& reference);

} // namespace oem_ui_process::oem_qven_payload
