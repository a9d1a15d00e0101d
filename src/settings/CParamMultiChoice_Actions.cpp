#include "settings/CParamMultiChoice_Actions.h"

#include "json/Json.h"

#include <utility>

namespace Navigator::SettingsRows {

CParamMultiChoice_Actions::CParamMultiChoice_Actions(const QString& qsPath, const QString& qsValueName,
                                                     const QString& qsLabel, const Items& items,
                                                     const QString& qsStyleSheet, MenuDocument ptrMenuDocument,
                                                     int iLevel, int iActionIndex)
    : CParamMultiChoice(qsPath, qsValueName, qsLabel, items, qsStyleSheet, CConfirmInfo(), false, nullptr),
      m_ptrMenuDocument(std::move(ptrMenuDocument)),
      m_iLevel(iLevel),
      m_iActionIndex(iActionIndex)
{
    // Nothing is connected to the signals yet: the first group is passed on
    // to nobody, and the page chains the levels afterwards.
    if (m_iLevel == Level_Group && m_ptrMenuDocument && m_ptrMenuDocument->IsObject())
        SetItems(MenuItems(*m_ptrMenuDocument), true);
}

CParamMultiChoice_Actions::Items CParamMultiChoice_Actions::MenuItems(const JsonValue& jsObject)
{
    Items items;
    if (!jsObject.IsObject())
        return items;
    int iPosition = 0;
    for (const auto& member : jsObject.GetObject()) {
        const QString qsName = QString::fromUtf8(member.name.GetString(), static_cast<int>(member.name.GetStringLength()));
        items.append(UI_Components::CMultiChoiceWidget_Item(qsName, qsName, iPosition++));
    }
    return items;
}

void CParamMultiChoice_Actions::onSet(const JsonDocument& /*document*/) {}

void CParamMultiChoice_Actions::setValue(const JsonValue& /*jsValue*/) {}

void CParamMultiChoice_Actions::click() {}

void CParamMultiChoice_Actions::slotChoiceChanged(int /*iUserId*/, int iChoice)
{
    const std::optional<QString> qsLabel = ItemLabel(iChoice);
    if (!qsLabel)
        return;
    SetValue(iChoice, false);
    QStringList qslPath = m_qslParentPath;
    qslPath.append(*qsLabel);
    if (m_iLevel == Level_Function)
        emit signalActionMenuChange(qslPath, m_iActionIndex);
    else
        emit signalParentItemChange(qslPath);
}

void CParamMultiChoice_Actions::slotParentItemChanged(QStringList qslNewMenuPath)
{
    m_qslParentPath = std::move(qslNewMenuPath);
    if (m_ptrMenuDocument) {
        const JsonValue* pLevel = m_ptrMenuDocument.get();
        for (const QString& qsName : qAsConst(m_qslParentPath)) {
            const QByteArray name = qsName.toUtf8();
            pLevel = &JsonFindMember(*pLevel, std::string_view(name.constData(), static_cast<size_t>(name.size())));
        }
        // A path that leads to no object keeps the former entries.
        if (pLevel->IsObject())
            SetItems(MenuItems(*pLevel), true);
    }
    SetValue(0, true);
    slotChoiceChanged(0, 0);
}

void CParamMultiChoice_Actions::SelectChoice(int iIndex)
{
    SetValue(iIndex, true);
    slotChoiceChanged(0, iIndex);
}

} // namespace Navigator::SettingsRows
