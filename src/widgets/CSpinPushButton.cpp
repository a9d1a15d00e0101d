#include "widgets/CSpinPushButton.h"

#include <QKeyEvent>

#include <climits>

namespace UI_Components {

CSpinPushButton::CSpinPushButton(int iUserParam, int iValue, int iMin, int iMax, int iStep, QWidget* parent)
    : QPushButton(parent)
    , m_iUserParam(iUserParam)
    , m_iValue(iValue)
    , m_iMin(iMin)
    , m_iMax(iMax)
    , m_iStep(iStep)
{
    connect(this, &QPushButton::clicked, this, qOverload<>(&CSpinPushButton::slotClicked));
    connect(this, &QPushButton::clicked, this, qOverload<bool>(&CSpinPushButton::slotClicked));
    setCheckable(true);
    setText(QString::number(m_iValue));
}

CSpinPushButton::~CSpinPushButton() = default;

void CSpinPushButton::SetValue(int iValue, bool bNotify)
{
    if (iValue > m_iMax)
        iValue = m_iMax;
    if (iValue <= m_iMin)
        iValue = m_iMin;
    if (iValue == m_iValue)
        return;
    m_iValue = iValue;
    setText(QString::number(m_iValue));
    if (bNotify)
        emit signalValueChanged(m_iUserParam, m_iValue);
}

void CSpinPushButton::SetLimits(int iMin, int iMax)
{
    m_iMin = iMin;
    m_iMax = iMax;
}

void CSpinPushButton::slotClicked()
{
    emit signalClicked(m_iUserParam);
}

void CSpinPushButton::slotClicked(bool bChecked)
{
    emit signalClicked(m_iUserParam, bChecked);
}

void CSpinPushButton::slotSpinValueChanged(int, int iValue)
{
    SetValue(iValue, true);
}

void CSpinPushButton::keyPressEvent(QKeyEvent* e)
{
    if (!isChecked()) {
        e->ignore();
        return;
    }
    // Computed in 64 bits: a step near the int limits must clamp, not wrap.
    const auto Stepped = [this](long long llValue) {
        return static_cast<int>(qBound<long long>(INT_MIN, llValue, INT_MAX));
    };
    switch (e->key()) {
    case Qt::Key_Up:
        SetValue(Stepped(static_cast<long long>(m_iValue) + m_iStep), true);
        break;
    case Qt::Key_Down:
        SetValue(Stepped(static_cast<long long>(m_iValue) - m_iStep), true);
        break;
    default:
        break;
    }
}

void CSpinPushButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    setChecked(false);
    emit signalClicked(m_iUserParam, false);
}

} // namespace UI_Components
