#include "settings/CParam_PTPMaster.h"

#include "settings/DeviceParamReads.h"

#include "json/Json.h"

namespace Navigator::SettingsRows {

CParam_PTPMaster::CParam_PTPMaster(const QString& qsStyleSheet, QWidget* parent)
    : QPushButton(parent), CParamBase(this, QString::fromLatin1(kPath), QString(), QString(), qsStyleSheet, true)
{
    setCheckable(true);
    ApplyClassLook(QStringLiteral("CParam_PTPMaster"), qsStyleSheet, true);
    connect(this, &QPushButton::clicked, this, &CParam_PTPMaster::slotClicked);
}

void CParam_PTPMaster::onSet(const JsonDocument& document)
{
    const JsonValue* pSource = FindInChange(document, GetPath());
    if (!pSource || !pSource->IsObject())
        return;
    bool bChanged = false;
    const auto take = [pSource, &bChanged](const char* pszMember, int& iStored) {
        const auto it = pSource->FindMember(pszMember);
        std::int32_t iValue = 0;
        if (it != pSource->MemberEnd() && ReadWholeInt32(it->value, iValue) && iValue != iStored) {
            iStored = iValue;
            bChanged = true;
        }
    };
    take("module_id", m_iModuleId);
    take("input_id", m_iInputId);
    if (bChanged)
        setChecked(m_iModuleId == kModuleId && m_iInputId == kMasterInput);
}

void CParam_PTPMaster::setValue(const JsonValue& /*jsValue*/) {}

void CParam_PTPMaster::slotClicked(bool bChecked)
{
    SharedJsonDocument ptrjsDocument = NewJsonDocument();
    if (!ptrjsDocument)
        return;
    ptrjsDocument->SetObject();
    JsonAddIntMember(*ptrjsDocument, "module_id", kModuleId, ptrjsDocument->GetAllocator());
    JsonAddIntMember(*ptrjsDocument, "input_id", bChecked ? kMasterInput : kSlaveInput, ptrjsDocument->GetAllocator());
    emit signalSetParam(GetPath(), ptrjsDocument);
}

} // namespace Navigator::SettingsRows
