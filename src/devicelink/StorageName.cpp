#include "devicelink/StorageName.h"

#include <algorithm>

namespace oem_ui_process {

bool IsValidStorageName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxStorageNameLength)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace oem_ui_process
