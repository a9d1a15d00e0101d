#include "widgets/CMeterWidgetBase.h"

#include "widgets/CMeterBarStyleHolder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace UI_Components {

CMeterWidgetBase::CMeterWidgetBase(int iUserId, bool bClickable, QWidget* parent)
    : QWidget(parent)
    , m_iUserId(iUserId)
    , m_bClickable(bClickable)
{
    setGeometry(0, 0, 9, 100);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_bClickable)
        qApp->installEventFilter(this);
}

void CMeterWidgetBase::SetHotLevel(float fDb)
{
    m_fHotLevel = fDb;
}

void CMeterWidgetBase::SetAlignmentLevel(float fDb)
{
    m_fAlignmentLevel = fDb;
}

void CMeterWidgetBase::SetLowLevel(float fDb)
{
    m_fLowLevel = fDb;
}

void CMeterWidgetBase::SetDecay(unsigned int updatePeriod, unsigned int decayIntegrationTime)
{
    m_uDecayTime = decayIntegrationTime;
    if (decayIntegrationTime == 0) {
        m_fDecayStep = 144.5f;
        return;
    }
    m_fDecayStep = static_cast<float>(static_cast<std::uint32_t>(updatePeriod)) /
                   static_cast<float>(static_cast<std::uint32_t>(decayIntegrationTime));
}

void CMeterWidgetBase::SetLevel(float fDb)
{
    m_fLevel = fDb;
    update();
}

void CMeterWidgetBase::SetHoldLevel(float fDb)
{
    m_fHoldLevel = fDb;
    update();
}

bool CMeterWidgetBase::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != this && isEnabled() && isVisible()) {
        const QEvent::Type type = pEvent->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            const auto* pMouse = static_cast<const QMouseEvent*>(pEvent);
            const QRect area =
                QRect(mapToGlobal(QPoint(0, 0)), size()).adjusted(-m_nClickMargin, 0, m_nClickMargin, 0);
            if (pMouse->button() == Qt::LeftButton && area.contains(pMouse->globalPos())) {
                if (type == QEvent::MouseButtonRelease)
                    emit signalClicked(m_iUserId);
                return true;
            }
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CMeterWidgetBase::mousePressEvent(QMouseEvent*)
{
}

void CMeterWidgetBase::mouseReleaseEvent(QMouseEvent*)
{
}

void CMeterWidgetBase::StepShownLevel()
{
    m_fShownLevel = std::max(m_fShownLevel - m_fDecayStep, m_fLevel);
    if (m_bPeakHold)
        m_fPeakLevel = std::max(m_fPeakLevel, m_fShownLevel);
}

void CMeterWidgetBase::PaintBands(QPainter& painter, int nInnerWidth, int nBarRow, int nHotRow, int nAlignmentRow,
                                  const QColor& noSignal, const QColor* pZone, const QColor& high,
                                  const QColor& low) const
{
    const int nWidth = width();
    const int nBottom = height();
    painter.fillRect(0, 0, nInnerWidth, nBarRow, noSignal);
    int nRow = nBarRow;
    if (nRow < nHotRow) {
        if (pZone)
            painter.fillRect(0, nRow, nWidth, nHotRow - nRow, *pZone);
        nRow = nHotRow;
    }
    if (nRow < nAlignmentRow) {
        painter.fillRect(0, nRow, nWidth, nAlignmentRow - nRow, high);
        nRow = nAlignmentRow;
    }
    painter.fillRect(0, nRow, nWidth, nBottom - nRow, low);
}

const QColor& CMeterWidgetBase::BandColor(int nRow, int nHotRow, int nAlignmentRow, const QColor& hot,
                                          const QColor& high, const QColor& low)
{
    if (nRow < nHotRow)
        return hot;
    if (nRow < nAlignmentRow)
        return high;
    return low;
}

CMeterWidgetBase::BarColors CMeterWidgetBase::MusicBarColors(const CMeterBarStyleHolder& style)
{
    return {style.m_musicNoSignalColor, style.m_musicSignalLowColor, style.m_musicSignalHighColor,
            style.m_musicSignalHotColor, style.m_musicClipColor,     style.m_musicOverloadColor,
            style.m_musicBorderColor};
}

void CMeterWidgetBase::PaintScaledBar(QPainter& painter, const BarColors& colors, bool bBorder,
                                      std::optional<int> barRow, int nHotRow, int nAlignmentRow,
                                      int nHoldRow) const
{
    const int nWidth = width();
    const int nInner = InnerWidth(bBorder);
    if (bBorder) {
        painter.setPen(colors.border);
        painter.drawLine(nWidth - 1, 0, nWidth - 1, height());
    }
    if (barRow)
        PaintBands(painter, nInner, *barRow, nHotRow, nAlignmentRow, colors.noSignal, &colors.hot, colors.high,
                   colors.low);
    else
        painter.fillRect(0, 0, nInner, height(), colors.noSignal);
    painter.fillRect(0, nHoldRow, nWidth, 2,
                     BandColor(nHoldRow, nHotRow, nAlignmentRow, colors.hot, colors.high, colors.low));
    if (m_fShownLevel >= 0.0f) {
        if (m_bOverload)
            painter.fillRect(0, 0, nWidth, 12, colors.overload);
        else if (m_bClip)
            painter.fillRect(0, 0, nWidth, 12, colors.clip);
        else
            painter.fillRect(0, 0, nWidth - 1, 12, colors.noSignal);
    }
}

} // namespace UI_Components
