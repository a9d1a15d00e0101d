#include "settings/CParam_BoardRevisions.h"

#include "settings/DeviceParamReads.h"

#include "json/Json.h"

namespace Navigator::SettingsRows {

CParam_BoardRevisions::CParam_BoardRevisions(const QString& qsStyleSheet)
    : CParamString(QString::fromLatin1(kPath), QString(), QString(), qsStyleSheet, true, nullptr)
{
    SetWholeChange(true);
}

QString CParam_BoardRevisions::MakeText(const JsonValue& jsBoards)
{
    static const struct {
        const char* pszMember;
        const char* pszCaption;
    } s_parts[] = {
        {"main_run", "Main: "},
        {"front_run", " Front: "},
        {"ui_run", " UI: "},
    };
    QString qsText;
    if (!jsBoards.IsObject())
        return qsText;
    for (const auto& part : s_parts) {
        const auto it = jsBoards.FindMember(part.pszMember);
        std::uint32_t uRun = 0;
        if (it != jsBoards.MemberEnd() && ReadWholeUint32(it->value, uRun))
            qsText += QLatin1String(part.pszCaption) + QString::number(uRun);
    }
    return qsText;
}

void CParam_BoardRevisions::onSet(const JsonDocument& document)
{
    if (!text().isEmpty())
        return;
    const JsonValue* pBoards = FindInChange(document, GetPath());
    if (!pBoards)
        return;
    setText(MakeText(*pBoards));
}

void CParam_BoardRevisions::setValue(const JsonValue& /*jsValue*/) {}

void CParam_BoardRevisions::click() {}

} // namespace Navigator::SettingsRows
