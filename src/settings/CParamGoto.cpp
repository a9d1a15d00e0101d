#include "settings/CParamGoto.h"

namespace Navigator::SettingsRows {

CParamGoto::CParamGoto(const CWidgetInfo& target, const QString& qsStyleSheet, QWidget* parent)
    : QPushButton(parent),
      CParamBase(this, QString(), QString(), target.m_qsName, qsStyleSheet, false),
      m_Target(target)
{
    connect(this, &QPushButton::clicked, this, &CParamGoto::slotClicked);
    ApplyClassLook(QStringLiteral("CParamGoto"), qsStyleSheet, false);
}

void CParamGoto::setValue(const JsonValue& /*jsValue*/) {}

void CParamGoto::slotClicked(bool /*bChecked*/)
{
    emit signalGoto(m_Target);
}

} // namespace Navigator::SettingsRows
