#include "engine/EngineChange.h"

#include "json/ChangeDocument.h"
#include "json/JsonMembers.h"
#include "json/TraceLog.h"

#include <string>

namespace oem_ui_process {

SharedJsonDocument NewChangeList()
{
    SharedJsonDocument ptrjsList = NewJsonDocument();
    if (!ptrjsList) {
        TRACE(3, "unable to create json document\n");
        return {};
    }
    ptrjsList->SetArray();
    return ptrjsList;
}

bool AppendCopiedChange(const SharedJsonDocument& ptrjsList, std::string_view path, const JsonValue& value)
{
    if (!ptrjsList)
        return false;
    if (ptrjsList->GetAllocator().IsProhibited()) {
        const std::string strPath(path);
        TRACE(3, "change of %s not sent: its value cannot be copied\n", strPath.c_str());
        return false;
    }
    AppendChangeDocument(ptrjsList, path, value);
    return true;
}

} // namespace oem_ui_process
