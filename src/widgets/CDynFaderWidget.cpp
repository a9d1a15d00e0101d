#include "widgets/CDynFaderWidget.h"

#include "widgets/CDynFaderWidget_Properties.h"
#include "widgets/MeterLevels.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTapAndHoldGesture>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kDynCapWidth = 60;
constexpr int kDynCapHeight = 26;

} // namespace

CDynFaderWidget::CDynFaderWidget(int iUserId, int width, int height, int iMinGain, int iMaxGain, int, bool bLinear,
                                 QWidget* parent, QWidget* popUpParent)
    : CCheckedFineWidget(parent)
    , m_iUserId(iUserId)
    , m_bLinear(bLinear)
    , m_iMinGain(iMinGain)
    , m_iMaxGain(iMaxGain)
    , m_iGain(iMinGain)
    , m_nSegment(std::max(0, static_cast<int>(static_cast<float>(height) / 17.0f)))
    , m_nTopRow(m_nSegment)
    , m_nBottomRow((bLinear ? 17 : 16) * m_nSegment)
    , m_pPopUpParent(popUpParent)
{
    setGeometry(0, 0, width, height);
    m_nCapRow = GainToPosition(m_iGain);
    connect(&m_FaderTimer, &QTimer::timeout, this, &CDynFaderWidget::slotFaderTimeout);
    const int nLongClick = CDynFaderWidget_Properties::Instance()->m_dynLongClickDuration;
    // Without a value from the sheet the toolkit's own delay stays: a zero
    // delay would take every tap for a long press.
    if (nLongClick > 0)
        QTapAndHoldGesture::setTimeout(nLongClick);
    grabGesture(Qt::TapAndHoldGesture);
}

int CDynFaderWidget::ClampGain(int iGain) const
{
    return std::max(m_iMinGain, std::min(iGain, m_iMaxGain));
}

int CDynFaderWidget::ClampRow(int iRow) const
{
    return std::max(m_nTopRow, std::min(iRow, m_nBottomRow));
}

int CDynFaderWidget::GainToPosition(int iGain) const
{
    const int d = m_nSegment;
    if (m_bLinear) {
        // Single precision throughout: the range's rows land exactly on
        // whole rows (-60.0 dB of -120..0 on 303 px is row 153).
        const float fSlope = static_cast<float>(m_nBottomRow - m_nTopRow) /
                             static_cast<float>((m_iMinGain - m_iMaxGain) / 10.0f);
        const float fRow = static_cast<float>(m_nTopRow) +
                           fSlope * (static_cast<float>(iGain) / 10.0f - static_cast<float>(m_iMaxGain) / 10.0f);
        return ClampRow(TruncateRow(fRow));
    }
    const double g = iGain;
    double row;
    if (iGain >= -179)
        row = 10.0 * d + ((10.0 * d - d) / 18.0) * (-g - 180.0) / 10.0;
    else if (iGain >= -360)
        row = 13.0 * d + ((13.0 * d - 10.0 * d) / 18.0) * (-g - 360.0) / 10.0;
    else
        row = 16.0 * d + ((16.0 * d - 13.0 * d) / 36.0) * (-g - 720.0) / 10.0;
    return ClampRow(TruncateRow(row));
}

int CDynFaderWidget::PositionToGain(int iRow) const
{
    const int d = m_nSegment;
    if (m_bLinear) {
        const float fSlope = static_cast<float>(m_iMinGain - m_iMaxGain) / static_cast<float>(m_nBottomRow - m_nTopRow);
        return ClampGain(
            TruncateRow(fSlope * static_cast<float>(iRow - m_nTopRow) + static_cast<float>(m_iMaxGain)));
    }
    const double row = iRow;
    double gain;
    if (iRow < 10 * d)
        gain = (10.0 * d - row) * 10.0 / ((10.0 * d - d) / 18.0) - 180.0;
    else if (iRow > 13 * d)
        gain = (16.0 * d - row) * 10.0 / ((16.0 * d - 13.0 * d) / 36.0) - 720.0;
    else
        gain = (13.0 * d - row) * 10.0 / ((13.0 * d - 10.0 * d) / 18.0) - 360.0;
    return ClampGain(TruncateRow(gain));
}

QString CDynFaderWidget::ValueText(int iGain)
{
    if (iGain < -1000)
        return QString::number(iGain / 10);
    if (iGain == 0)
        return QStringLiteral("0");
    const QString qsValue = QString::number(iGain / 10.0, 'f', 1);
    return iGain > 0 ? QStringLiteral("+") + qsValue : qsValue;
}

void CDynFaderWidget::SetRange(int iMinGain, int iMaxGain)
{
    m_iMinGain = iMinGain;
    m_iMaxGain = iMaxGain;
    m_iGain = ClampGain(m_iGain);
    if (m_Drag.IsDragging()) {
        // The owner sets the range again on every echo of the drag's own
        // reports: the cap stays under the finger, and the dragged gain
        // only moves when the new range no longer holds it (the next report
        // then writes the bound).
        m_Drag.MoveTo(ClampGain(m_Drag.Dragged()));
    } else {
        m_nCapRow = GainToPosition(m_iGain);
    }
    update();
}

void CDynFaderWidget::slotSetGain(int iGain)
{
    if (m_Drag.IsDragging())
        return;
    m_iGain = ClampGain(iGain);
    m_nCapRow = GainToPosition(m_iGain);
    update();
}

void CDynFaderWidget::slotFaderTimeout()
{
    if (m_Drag.TakeReport())
        emit signalGainChanged(m_iUserId, m_Drag.Dragged());
}

void CDynFaderWidget::slotLongClickTimeout()
{
    ResetToZero();
}

void CDynFaderWidget::slotGainChanged(int iUserId, int iGain)
{
    emit signalGainChanged(iUserId, iGain);
}

void CDynFaderWidget::slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine)
{
    emit signalGainPopUpOpened(iUserId, bOpened, bFine);
}

void CDynFaderWidget::ResetToZero()
{
    if (m_bMoved)
        return;
    // The owner's bounds hold for the reset too: the dynamics screen's
    // neighbouring thresholds must not be crossed.
    const int iReset = ClampGain(0);
    m_Drag.MoveTo(iReset);
    m_iGain = iReset;
    m_nCapRow = GainToPosition(iReset);
    update();
}

bool CDynFaderWidget::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Gesture) {
        auto* pGestures = static_cast<QGestureEvent*>(pEvent);
        if (QGesture* pHold = pGestures->gesture(Qt::TapAndHoldGesture))
            if (pHold->state() == Qt::GestureFinished)
                ResetToZero();
        return true;
    }
    return QWidget::event(pEvent);
}

void CDynFaderWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton && pEvent->button() != Qt::RightButton)
        return;
    m_bPressed = true;
    m_nPressY = pEvent->pos().y();
    m_nPressRow = m_nCapRow;
    m_Drag.Start(m_iGain);
    m_FaderTimer.start(50);
}

void CDynFaderWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_bMoved = true;
    if (!m_bPressed || pEvent->buttons() == Qt::NoButton)
        return;
    int dy = pEvent->pos().y() - m_nPressY;
    if (m_bFine)
        dy /= 2;
    const int nRow = m_nPressRow + dy;
    const int iGain = PositionToGain(nRow);
    if (!m_Drag.MoveTo(iGain))
        return;
    m_nCapRow = ClampRow(nRow);
    update();
}

void CDynFaderWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bPressed)
        return;
    m_bPressed = false;
    m_bMoved = false;
    m_FaderTimer.stop();
    const bool bReportDue = m_Drag.Finish(m_iGain);
    // The cap comes to rest at the value written, whatever moved the shown
    // gain during the drag; a different echo moves it later. Set before the
    // report, so that an echo delivered within it is not overwritten.
    m_iGain = m_Drag.Dragged();
    m_nCapRow = GainToPosition(m_iGain);
    update();
    if (bReportDue)
        slotFaderTimeout();
}

void CDynFaderWidget::paintEvent(QPaintEvent*)
{
    const auto* p = CDynFaderWidget_Properties::Instance();
    const QColor color = m_qsColorName.isEmpty() ? p->m_dynGainColor : QColor(m_qsColorName);
    const int iShown = Gain();
    const QRect cap(width() / 2 - kDynCapWidth / 2, m_nCapRow - kDynCapHeight / 2, kDynCapWidth, kDynCapHeight);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (iShown >= m_iMinGain) {
        const int x = cap.center().x();
        painter.setPen(QPen(p->m_dynGainLineColor, 2));
        painter.drawLine(x, cap.bottom() + 2, x, height());
        painter.setPen(QPen(color, 2));
        painter.drawRoundedRect(cap, 8, 6);
    }
    painter.setFont(p->m_dynGainFont);
    painter.setPen(QPen(p->m_dynGainLineColor, 2));
    painter.drawText(cap, Qt::AlignCenter, ValueText(iShown));
}

} // namespace UI_Components
