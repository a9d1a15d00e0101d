#pragma once

// The double variant of the screens' SetValue_AbsolutePath: sends
// {name: value} with the value as a JSON double, or the bare double when the
// name is empty, as one change at the path. Works with any widget that
// offers SetValue_AbsolutePath(path, JSON value, bNotifySelf); answers its
// result, or false when no document could be made.

#include "json/JsonMembers.h"
#include "json/RapidJson.h"

#include <string>

template <typename Widget>
bool SetValueDouble(Widget* pWidget, const std::string& strPath, const std::string& strName, double value,
                    bool bNotifySelf)
{
    if (!pWidget)
        return false;
    JsonDocument document;
    if (strName.empty()) {
        document.SetDouble(value);
    } else {
        document.SetObject();
        document.AddMember(JsonValue(strName.c_str(), static_cast<rapidjson::SizeType>(strName.size()),
                                     document.GetAllocator()),
                           JsonValue(value), document.GetAllocator());
    }
    return pWidget->SetValue_AbsolutePath(strPath, document, bNotifySelf);
}
