#include "widgets/CSpinDatePushButton.h"

#include <QLocale>

#include <algorithm>

namespace UI_Components {

CSpinDatePushButton::CSpinDatePushButton(int iUserParam, const QDate& date, QWidget* parent)
    : QPushButton(parent)
    , m_iUserParam(iUserParam)
{
    connect(this, &QPushButton::clicked, this, qOverload<>(&CSpinDatePushButton::slotClicked));
    connect(this, &QPushButton::clicked, this, qOverload<bool>(&CSpinDatePushButton::slotClicked));
    SetValue(date, false);
}

CSpinDatePushButton::~CSpinDatePushButton() = default;

void CSpinDatePushButton::SetValue(const QDate& date, bool bNotify)
{
    if (date == m_Date)
        return;
    m_Date = date;
    // The C locale: the device shows English day and month names.
    setText(QLocale::c().toString(m_Date, QStringLiteral("ddd MMM d")));
    if (bNotify) {
        emit signalValueChanged(m_iUserParam, m_Date);
        emit signalYearChanged(m_iUserParam, m_Date.year());
    }
}

void CSpinDatePushButton::slotClicked()
{
    emit signalClicked(m_iUserParam);
}

void CSpinDatePushButton::slotClicked(bool bChecked)
{
    emit signalClicked(m_iUserParam, bChecked);
}

void CSpinDatePushButton::slotYearChanged(int, int iYear)
{
    const int iMonth = m_Date.month();
    const int iDay = std::min(m_Date.day(), QDate(iYear, iMonth, 1).daysInMonth());
    SetValue(QDate(iYear, iMonth, iDay), true);
}

} // namespace UI_Components
