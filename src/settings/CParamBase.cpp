#include "settings/CParamBase.h"

#include "settings/CClassParam_properties.h"

#include <QRegularExpression>
#include <QWidget>

#include <utility>

namespace Navigator::SettingsRows {

CParamBase::CParamBase(QWidget* pOwner, QString qsPath, QString qsValueName, QString qsLabel,
                       const QString& qsStyleSheet, bool bWholeChange)
    : m_bWholeChange(bWholeChange),
      m_qsPath(std::move(qsPath)),
      m_qsValueName(std::move(qsValueName)),
      m_bOthers(!m_qsPath.isEmpty() && m_qsPath.endsWith(QLatin1Char('!'))),
      m_qsLabel(std::move(qsLabel)),
      m_iRowParamWidth(ParseRowParamWidth(qsStyleSheet)),
      m_pOwner(pOwner)
{
}

void CParamBase::onSet(const JsonDocument& /*document*/) {}

void CParamBase::click() {}

void CParamBase::ApplyClassLook(const QString& qsParamClass, const QString& qsStyleSheet, bool bFont)
{
    const CClassParam_properties* pStyle = CClassParam_properties::Instance(qsParamClass);
    if (!qsStyleSheet.isEmpty())
        m_pOwner->setStyleSheet(qsStyleSheet);
    if (bFont)
        m_pOwner->setFont(pStyle->Font());
    m_pOwner->resize(pStyle->ParamSize(m_iRowParamWidth));
}

int CParamBase::ParseRowParamWidth(const QString& qsStyleSheet)
{
    if (qsStyleSheet.isEmpty())
        return 0;
    // Greedy: with several "px;" after the key the capture runs to the last.
    static const QRegularExpression s_pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(".*qproperty\\-row_param_width\\:\\s*(.+)px\\;.*")),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = s_pattern.match(qsStyleSheet);
    if (!match.hasMatch())
        return 0;
    bool bOk = false;
    const int iWidth = match.captured(1).toInt(&bOk, 10);
    return bOk ? iWidth : 0;
}

} // namespace Navigator::SettingsRows
