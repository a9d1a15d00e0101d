#pragma once

// What screen tests read from and feed into the recording link: the values
// of the Sets at one path as compact JSON text, and a change notification
// delivered as the link delivers one.

#include "CRecordingDeviceLink.h"

#include "json/JsonWriter.h"

#include <string>
#include <vector>

namespace quarna_test {

inline std::vector<std::string> SetValuesAt(const CRecordingDeviceLink& link, const std::string& path)
{
    std::vector<std::string> texts;
    for (const auto& record : link.Sets()) {
        const JsonDocument& document = *record.document;
        if (document.HasMember("path") && document["path"].IsString() && document["path"].GetString() == path &&
            document.HasMember("value"))
            texts.push_back(JsonToString(document["value"]));
    }
    return texts;
}

// Emits {"path": path, "value": valueJson} as signalSet; the receivers are
// queued, so the caller drains the event loop after it.
inline void EmitSet(CRecordingDeviceLink& link, const std::string& path, const std::string& valueJson)
{
    link.Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
              SharedConstJsonDocument(
                  CRecordingDeviceLink::ParseDocument(R"({"path": ")" + path + R"(", "value": )" + valueJson + "}")));
}

} // namespace quarna_test
