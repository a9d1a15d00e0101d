#include "settings/CParamMultiChoice.h"

#include "settings/CClassParam_properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/Json.h"

#include <QMessageBox>
#include <QPointer>

#include <cmath>
#include <limits>
#include <utility>

namespace Navigator::SettingsRows {

namespace {

// The integer a value of the tree holds; none for a fraction, a text, ...
bool IntegerOf(const JsonValue& jsValue, int& iValue)
{
    if (jsValue.IsNull()) {
        iValue = 0;
        return true;
    }
    if (jsValue.IsInt()) {
        iValue = jsValue.GetInt();
        return true;
    }
    if (!jsValue.IsDouble())
        return false;
    const double value = jsValue.GetDouble();
    if (std::trunc(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    iValue = static_cast<int>(value);
    return true;
}

} // namespace

CParamMultiChoice::CParamMultiChoice(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                     const Items& items, const QString& qsStyleSheet, CConfirmInfo confirmation,
                                     bool bDisabled, QWidget* parent)
    : CParamMultiChoice(false, qsPath, qsValueName, qsLabel, items, qsStyleSheet, std::move(confirmation), bDisabled,
                        parent)
{
}

CParamMultiChoice::CParamMultiChoice(bool bBoolean, const QString& qsPath, const QString& qsValueName,
                                     const QString& qsLabel, const Items& items, const QString& qsStyleSheet,
                                     CConfirmInfo confirmation, bool bDisabled, QWidget* parent)
    : CMultiChoiceWidget(0, items, qsStyleSheet, bDisabled, parent),
      CParamBase(this, qsPath, qsValueName, qsLabel, qsStyleSheet, false),
      m_bBoolean(bBoolean),
      m_Confirmation(std::move(confirmation))
{
    // The button has taken its sheet already.
    resize(CClassParam_properties::Instance(QStringLiteral("CParamMultiChoice"))->ParamSize(GetRowParamWidth()));
    // The label or the short label, for the width the button has now.
    if (HasValue())
        SetValue(GetItemValue(), true);
    connect(this, &CMultiChoiceWidget::signalItemSelected, this, &CParamMultiChoice::slotChoiceChanged);
}

void CParamMultiChoice::setValue(const JsonValue& jsValue)
{
    int iValue = 0;
    if (m_bBoolean)
        iValue = JsonToBool(jsValue) ? 1 : 0;
    else if (!IntegerOf(jsValue, iValue))
        return;
    SetValue(iValue, false);
}

QString CParamMultiChoice::ConfirmText(int iChoice) const
{
    return QStringLiteral("Are you sure you want to select ") + ItemLabel(iChoice).value_or(QString()) +
           QStringLiteral(" ?");
}

void CParamMultiChoice::slotChoiceChanged(int /*iUserId*/, int iChoice)
{
    if (m_Confirmation.bAsk) {
        QPointer<CParamMultiChoice> pSelf(this);
        const int iAnswer =
            CSettingsRowsWidget_Impl::MessageBox(ConfirmText(iChoice), m_Confirmation.informativeText, this);
        // The box runs its own loop: the page may have gone meanwhile.
        if (!pSelf || iAnswer != QMessageBox::Yes)
            return;
    }
    if (m_bBoolean)
        emit signalSetParam(GetPath(), GetValueName(), iChoice == 1);
    else
        emit signalSetParam(GetPath(), GetValueName(), iChoice);
}

} // namespace Navigator::SettingsRows
