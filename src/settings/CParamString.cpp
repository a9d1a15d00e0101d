#include "settings/CParamString.h"

#include "shell/ScreenBounds.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QPointer>

namespace Navigator::SettingsRows {

const QRect CParamString::kKeyboardRect(0, 0, 800, 416);

CParamString::CParamString(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                           const QString& qsStyleSheet, bool bReadOnly, QWidget* parent)
    : QPushButton(parent),
      CParamBase(this, qsPath, qsValueName, qsLabel, qsStyleSheet, false),
      m_bReadOnly(bReadOnly)
{
    if (!bReadOnly)
        connect(this, &QPushButton::clicked, this, &CParamString::slotClicked);
    ApplyClassLook(QStringLiteral("CParamString"), qsStyleSheet, true);
}

void CParamString::setValue(const JsonValue& jsValue)
{
    if (jsValue.IsNull())
        ShowText(QString());
    else if (jsValue.IsString())
        ShowText(ScreenBounds::ShownName(jsValue));
}

void CParamString::ShowText(const QString& qsText)
{
    m_qsValue = qsText;
    setText(QString(qsText).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void CParamString::slotClicked()
{
    if (m_bReadOnly)
        return;
    // The keyboard lies over what holds the page in the navigator (three
    // parents up: row, page, holder), which stays put while the page
    // scrolls; short of that, over the highest parent there is.
    QWidget* pOver = this;
    for (int i = 0; i < 3 && pOver->parentWidget(); ++i)
        pOver = pOver->parentWidget();

    QString qsText = m_qsValue;
    QPointer<CParamString> pSelf(this);
    const bool bOk = UI_Components::CVirtualKeyboardWidget::EditText(qsText, pOver, kKeyboardRect, -1, this);
    // The keyboard runs its own loop: the page may have gone meanwhile.
    if (!pSelf || !bOk)
        return;
    ShowText(qsText);
    emit signalSetParam(GetPath(), GetValueName(), qsText);
}

} // namespace Navigator::SettingsRows
