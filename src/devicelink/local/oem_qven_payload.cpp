#include "devicelink/local/oem_qven_payload.h"

#include <cstring>

namespace oem_ui_process::oem_qven_payload {

void PutUint32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetUint32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

void PutText(uint8_t* field, uint32_t width, std::string_view text)
{
    if (width == 0)
        return;
    const std::size_t length = text.size() < width - 1 ? text.size() : width - 1;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, width - length);
}

bool GetText(const uint8_t* payload, uint32_t size, uint32_t offset, uint32_t width, std::string& text)
{
    if (offset >= size)
        return false;
    const uint32_t room = size - offset < width ? size - offset : width;
    const uint8_t* field = payload + offset;
    const void* zero = std::memchr(field, 0, room);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - field) : room;
    text.assign(reinterpret_cast<const char*>(field), length);
    return true;
}

void PutFileReference(uint8_t* at, std::string_view path, uint32_t jsonId)
{
    PutText(at, kPathSize, path);
    PutUint32(at + kPathSize, jsonId);
}

bool GetFileReference(const uint8_t* payload, uint32_t size, uint32_t offset, FileReference& reference)
{
    if (offset > size || size - offset < kFileReferenceSize)
        return false;
    GetText(payload, size, offset, kPathSize, reference.path);
    reference.jsonId = GetUint32(payload + offset + kPathSize);
    return true;
}

} // namespace oem_ui_process::oem_qven_payload
