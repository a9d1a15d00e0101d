#include "CDeviceChangeRecorder.h"

#include "json/ChangeDocument.h"
#include "json/JsonWriter.h"

namespace quarna_test {

CDeviceChangeRecorder::CDeviceChangeRecorder() = default;

CDeviceChangeRecorder::~CDeviceChangeRecorder() = default;

void CDeviceChangeRecorder::Add(const std::string& path, const JsonValue& value)
{
    const SharedJsonDocument change = NewChangeDocument(path, value);
    if (change)
        m_sets.push_back({change, JsonToString(*change)});
}

} // namespace quarna_test
