#pragma once

// The double variant of the screens' SetValue_AbsolutePath: sends
// {name: value} with the value as a JSON double, or the bare double when the
// name is empty, as one change at the path. Works with any widget that
// offers SetValue_AbsolutePath(path, JSON value, bNotifySelf); answers its
// result.

#include "json/RapidJson.h"

#include <string>

// {name: number} or the bare number, for any number type that a JSON value
// holds (int, double, ...), sent through the widget.
template <typename Widget, typename Number>
bool SetNamedNumber(Widget* pWidget, const std::string& strPath, const std::string& strName, Number number,
                    bool bNotifySelf)
{
    if (!pWidget)
        return false;
    JsonDocument document;
    if (strName.empty()) {
        document.CopyFrom(JsonValue(number), document.GetAllocator());
    } else {
        document.SetObject();
        document.AddMember(JsonValue(strName.c_str(), static_cast<rapidjson::SizeType>(strName.size()),
                                     document.GetAllocator()),
                           JsonValue(number), document.GetAllocator());
    }
    return pWidget->SetValue_AbsolutePath(strPath, document, bNotifySelf);
}

template <typename Widget>
bool SetValueDouble(Widget* pWidget, const std::string& strPath, const std::string& strName, double value,
                    bool bNotifySelf)
{
    return SetNamedNumber(pWidget, strPath, strName, value, bNotifySelf);
}
