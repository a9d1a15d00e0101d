#include "settings/DeviceParamReads.h"

#include "json/Json.h"
#include "shell/CWidgetBase.h"

#include <cmath>

namespace Navigator::SettingsRows {

namespace {

bool IsFraction(const JsonValue& value)
{
    if (!value.IsDouble())
        return false;
    const double d = value.GetDouble();
    // NaN compares unequal to itself and so counts as a fraction.
    return std::trunc(d) != d;
}

} // namespace

const JsonValue* FindInChange(const JsonDocument& change, const QString& qsPath)
{
    const QByteArray path = qsPath.toUtf8();
    return CWidgetBase::FindInDocument(change, std::string_view(path.constData(), static_cast<size_t>(path.size())));
}

const JsonValue* FindMemberInChange(const JsonDocument& change, const QString& qsPath, const char* pszName)
{
    const JsonValue* pObject = FindInChange(change, qsPath);
    if (!pObject || !pObject->IsObject())
        return nullptr;
    const auto it = pObject->FindMember(pszName);
    return it != pObject->MemberEnd() ? &it->value : nullptr;
}

const JsonValue* FindMemberInChange(const JsonDocument& change, const QString& qsPath, const QString& qsName)
{
    return FindMemberInChange(change, qsPath, qsName.toUtf8().constData());
}

bool ReadWholeInt32(const JsonValue& value, std::int32_t& out)
{
    if (IsFraction(value))
        return false;
    return JsonTryReadNullableInt32(value, out);
}

bool ReadWholeUint32(const JsonValue& value, std::uint32_t& out)
{
    if (IsFraction(value))
        return false;
    return JsonTryReadNullableUint32(value, out);
}

} // namespace Navigator::SettingsRows
