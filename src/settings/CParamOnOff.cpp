#include "settings/CParamOnOff.h"

#include "json/Json.h"

#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace Navigator::SettingsRows {

CParamOnOff::CParamOnOff(const QString& qsPath, const QString& qsValueName, const QString& qsCaption,
                         const QString& qsStyleSheet, CConfirmInfo confirmation, bool bReadOnly, bool bInverted,
                         QWidget* parent)
    : QPushButton(parent),
      CParamBase(this, qsPath, qsValueName, qsCaption, qsStyleSheet, false),
      m_Confirmation(std::move(confirmation)),
      m_bInverted(bInverted),
      m_bReadOnly(bReadOnly)
{
    setCheckable(true);
    setDisabled(bReadOnly);
    if (!bReadOnly)
        connect(this, &QPushButton::clicked, this, &CParamOnOff::slotClicked);
    ApplyClassLook(QStringLiteral("CParamOnOff"), qsStyleSheet, true);
    setText(qsCaption);
}

void CParamOnOff::setValue(const JsonValue& jsValue)
{
    setChecked(JsonToBool(jsValue) != m_bInverted);
}

void CParamOnOff::click()
{
    if (!m_bReadOnly)
        slotClicked(!isChecked());
}

void CParamOnOff::slotClicked(bool bChecked)
{
    if (m_Confirmation.bAsk) {
        QPointer<CParamOnOff> pSelf(this);
        const int iAnswer = m_Confirmation.Ask(this);
        // The box runs its own loop: the page may have gone meanwhile.
        if (!pSelf)
            return;
        if (iAnswer != QMessageBox::Yes) {
            setChecked(!bChecked);
            return;
        }
    }
    emit signalSetParam(GetPath(), GetValueName(), bChecked != m_bInverted);
}

} // namespace Navigator::SettingsRows
