#include "screens/PeeringJson.h"

#include "shell/ScreenBounds.h"

namespace Navigator::Quarna_PeeringWidget_private {

const JsonValue* PeeringMember(const JsonValue* pValue, const char* pszName)
{
    if (!pValue || !pValue->IsObject())
        return nullptr;
    const JsonMember* pMember = JsonLocateMember(*pValue, pszName);
    return pMember ? &pMember->value : nullptr;
}

const JsonValue* PeeringAt(const JsonValue& value, std::string_view path)
{
    return JsonPathFind("$", &value, path);
}

int PeeringCount(const JsonValue* pValue, int max, const char* what)
{
    if (!pValue)
        return 0;
    const std::int64_t n = JsonReadInt64(*pValue);
    if (n <= 0)
        return 0;
    if (n > max) {
        TraceLog(4, kPeeringTraceFile, __LINE__, "%s %lld exceeds %d: the excess is skipped\n", what,
                 static_cast<long long>(n), max);
        return max;
    }
    return static_cast<int>(n);
}

int PeeringInt(const JsonValue* pValue)
{
    return pValue ? JsonReadInt32(*pValue) : 0;
}

std::string PeeringIdText(const JsonValue* pValue)
{
    if (!pValue)
        return std::string();
    if (pValue->IsString())
        return JsonReadStdString(*pValue);
    if (pValue->IsInt64())
        return std::to_string(pValue->GetInt64());
    if (pValue->IsUint64())
        return std::to_string(pValue->GetUint64());
    return std::string();
}

std::string PeeringText(const JsonValue* pValue)
{
    return pValue ? JsonReadStdString(*pValue) : std::string();
}

QString PeeringShownName(const JsonValue* pValue)
{
    return pValue ? ScreenBounds::ShownName(*pValue) : QString();
}

} // namespace Navigator::Quarna_PeeringWidget_private
