#include "actuators/ActuatorJson.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"

namespace oem_ui_process {

std::string ActuatorJoinPath(std::string_view ownPath, std::string_view relativePath)
{
    std::string path(ownPath);
    if (!relativePath.empty()) {
        if (!path.empty())
            path += '.';
        path.append(relativePath);
    }
    return path;
}

const JsonValue* ActuatorReadDocument(const JsonValue& document, std::string_view wanted)
{
    if (!document.IsObject())
        return nullptr;
    std::string_view prefix = "$";
    if (const JsonMember* path = JsonLocateMember(document, "path")) {
        if (!path->value.IsString())
            return nullptr;
        prefix = JsonReadString(path->value);
    }
    const JsonMember* value = JsonLocateMember(document, "value");
    if (!value)
        return nullptr;
    return JsonPathFind(prefix, &value->value, wanted);
}

} // namespace oem_ui_process
