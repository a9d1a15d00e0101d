#include "devicelink/LogJsonValue.h"

#include "json/JsonWriter.h"
#include "json/TraceLog.h"

#include <string>

void LogJsonValue(unsigned level, const char* name, const JsonValue& value)
{
    // The trace drops these levels anyway; spare the writer.
    if (level > 7)
        return;
    const std::string text = JsonToString(value);
    TRACE(level, "%s= %s\n", name ? name : "", text.c_str());
}
