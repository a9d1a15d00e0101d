#include "widgets/CGainWidget.h"

#include "widgets/CGainWidget_Properties.h"

#include <QFocusEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTapAndHoldGesture>

#include <algorithm>
#include <cmath>
#include <utility>

namespace UI_Components {

namespace {

constexpr int kStart = 240 * 16;
constexpr int kSpan = 300 * 16;
constexpr int kTop = (240 - 150) * 16;
constexpr int kEnd = (240 - 300) * 16;

QColor Inverted(const QColor& color, bool bInvert)
{
    if (!bInvert)
        return color;
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

} // namespace

CGainWidget::CGainWidget(int iUserId, int iChannelNb, int iMin, int iMax, int iStep, QString format,
                         QWidget* parent, bool bNormalColours, bool bFocusOnClick)
    : CCheckedFineWidget(parent)
    , m_iUserId(iUserId)
    , m_iChannelNb(iChannelNb)
    , m_iMin(iMin)
    , m_iMax(iMax)
    , m_iStep(iStep)
    , m_qsFormat(std::move(format))
    , m_bFocusOnClick(bFocusOnClick)
{
    const auto* p = CGainWidget_Properties::Instance();
    const bool bInvert = !bNormalColours;
    m_backgroundColor = Inverted(p->m_backgroundColor, bInvert);
    m_circleColorFine = Inverted(p->m_circleColor_Fine, bInvert);
    m_circleColorDisabled = Inverted(p->m_circleColorDisabled, bInvert);
    m_circleBackgroundColor = Inverted(p->m_circleBackGroundColor, bInvert);
    m_circleBackgroundColorFine = Inverted(p->m_circleBackGroundColor_Fine, bInvert);
    m_discBackgroundColor = Inverted(p->m_discBackgroundColor, bInvert);
    m_discBackgroundColorActive = Inverted(p->m_discBackgroundColor_Active, bInvert);
    m_discTextColor = Inverted(p->m_discTextColor, bInvert);
    m_discTextColorDisabled = Inverted(p->m_discTextColorDisabled, bInvert);
    m_discTextColorActive = Inverted(p->m_discTextColor_Active, bInvert);

    m_LongClickTimer.setSingleShot(true);
    connect(&m_LongClickTimer, &QTimer::timeout, this, &CGainWidget::slotLongClickTimeout);
    // Without a value from the sheet the toolkit's own delay stays: a zero
    // delay would take every tap for a long press.
    if (p->m_longClickDuration > 0)
        QTapAndHoldGesture::setTimeout(p->m_longClickDuration);
    grabGesture(Qt::TapAndHoldGesture);
}

QVector<CGainWidget::Arc> CGainWidget::Arcs(int iArcMode, float fPosition, double dMarkerRoom)
{
    QVector<Arc> arcs;
    auto add = [&arcs](int nStart, int nSpan, bool bValue) {
        if (nSpan != 0)
            arcs.append({nStart, nSpan, bValue});
    };
    const double p = fPosition;
    switch (iArcMode) {
    case 1: {
        const int g = static_cast<int>(std::floor(dMarkerRoom * 0.25));
        const int o = static_cast<int>(-16.0 * 300.0 * p);
        int nLength = g * 128;
        const int t = nLength / 2;
        if (o + t < 0)
            add(kStart, o + t, false);
        const int nUnclipped = o + kStart - t;
        int u = nUnclipped;
        if (o + t < 1 && t - kSpan - o > 0) {
            nLength += o + kSpan - t;
            u = kEnd;
        } else if (o + t >= 1) {
            nLength -= t + o;
        }
        add(u, nLength, true);
        if (t - kSpan - o < 0)
            add(nUnclipped, t - kSpan - o, false);
        break;
    }
    case 2: {
        const int o = static_cast<int>((0.5 - p) * 16.0 * 300.0);
        add(kTop, o, true);
        add(kStart, -std::min(2400, 2400 - o), false);
        add(kEnd, 2400 + std::min(o, 0), false);
        break;
    }
    case 3: {
        const int m = static_cast<int>(std::fabs(1.0 - p) * 16.0 * 150.0);
        add(kTop, m, true);
        add(kTop, -m, true);
        const int mRest = 2400 - m;
        add(kStart - mRest, mRest, false);
        add(kEnd + mRest, -mRest, false);
        break;
    }
    default: {
        const int v = static_cast<int>(-16.0 * 300.0 * p);
        add(kStart, v, true);
        add(kStart + v, -v - kSpan, false);
        break;
    }
    }
    return arcs;
}

QString CGainWidget::ChannelNumberText(int iChannelNb)
{
    if (iChannelNb == -1)
        return QString();
    return iChannelNb == 9 ? QStringLiteral("TB") : QString::number(iChannelNb);
}

void CGainWidget::SetPosition(float fPosition)
{
    m_fPosition = fPosition;
    update();
}

void CGainWidget::SetRingSize(int nSize)
{
    m_fRingSize = static_cast<float>(std::clamp(nSize, 10, 90));
    update();
}

void CGainWidget::SetText(const QString& qsText, float fScale)
{
    m_qsText = qsText;
    m_fTextScale = fScale;
}

void CGainWidget::slotLongClickTimeout()
{
    LongPress();
}

void CGainWidget::LongPress()
{
    if (IsFineGain())
        return;
    SetChecked(true);
    SetFineGain(true);
    emit signalClicked(m_iUserId, true, true);
}

bool CGainWidget::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Gesture: {
        auto* pGestures = static_cast<QGestureEvent*>(pEvent);
        if (QGesture* pHold = pGestures->gesture(Qt::TapAndHoldGesture))
            if (pHold->state() == Qt::GestureFinished)
                LongPress();
        return true;
    }
    case QEvent::FocusOut:
        if (m_bFocusOnClick) {
            SetChecked(false);
            emit signalClicked(m_iUserId, false, IsFineGain());
        }
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}

void CGainWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = true;
        const int nLongClick = CGainWidget_Properties::Instance()->m_longClickDuration;
        if (nLongClick > 0)
            m_LongClickTimer.start(nLongClick);
    } else if (pEvent->button() == Qt::RightButton) {
        m_bPressed = true;
    }
}

void CGainWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bPressed && pEvent->buttons() != Qt::NoButton && !rect().contains(pEvent->pos())) {
        m_LongClickTimer.stop();
        m_bPressed = false;
    }
}

void CGainWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton && pEvent->button() != Qt::RightButton)
        return;
    m_LongClickTimer.stop();
    if (m_bPressed && rect().contains(pEvent->pos())) {
        if (!IsFineGain())
            SetChecked(!IsChecked());
        SetFineGain(false);
        if (m_bFocusOnClick)
            setFocus(Qt::OtherFocusReason);
        emit signalClicked(m_iUserId, IsChecked(), IsFineGain());
    }
    m_bPressed = false;
}

void CGainWidget::paintEvent(QPaintEvent*)
{
    const auto* p = CGainWidget_Properties::Instance();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), m_backgroundColor);

    QRect r = rect();
    if (r.width() % 2 == 0)
        r.setWidth(r.width() - 1);
    if (r.height() % 2 == 0)
        r.setHeight(r.height() - 1);
    r.translate(1, 1);
    const QPointF centre = QRectF(r).center();

    QRectF disc(0.0, 0.0, r.width() * 2.0 / 3.0, r.height() * 2.0 / 3.0);
    disc.moveCenter(centre);
    const QColor& discColor = IsChecked() ? m_discBackgroundColorActive : m_discBackgroundColor;
    painter.setPen(discColor);
    painter.setBrush(discColor);
    painter.drawEllipse(disc);

    const double d = r.height() * 0.06 * ((100.0 - m_fRingSize) / 50.0);
    QRectF ring(0.0, 0.0, r.width() - d - 1.0, r.height() - d - 1.0);
    ring.moveCenter(centre);
    const QColor& ringBackground = IsFineGain() ? m_circleBackgroundColorFine : m_circleBackgroundColor;
    QColor arcColor;
    if (!isEnabled())
        arcColor = m_bRingBackgroundShown ? m_circleBackgroundColor : m_circleColorDisabled;
    else if (m_ringColor.isValid())
        arcColor = m_ringColor;
    else
        arcColor = IsFineGain() ? m_circleColorFine : p->m_circleColor;
    painter.setBrush(Qt::NoBrush);
    for (const Arc& arc : Arcs(m_iArcMode, m_fPosition, r.width() - 2.0 * d - disc.width())) {
        painter.setPen(QPen(arc.bValue ? arcColor : ringBackground, d, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, arc.nStart, arc.nSpan);
    }

    const double m = std::floor((r.width() - 2.0 * d - disc.width()) * 0.25);
    const double a = static_cast<int>(240.0 - 300.0 * m_fPosition) * 3.14159 / 180.0;
    const double x = std::round((disc.width() * 0.5 + m) * std::cos(a) + disc.center().x());
    const double y = std::round(disc.center().y() - (disc.height() * 0.5 + m) * std::sin(a));
    const QColor& dotColor = IsChecked() ? m_discBackgroundColorActive
                                        : (m_dotColor.isValid() ? m_dotColor : m_discBackgroundColor);
    painter.setPen(dotColor);
    painter.setBrush(dotColor);
    painter.drawEllipse(QRectF(x - m, y - m, 2.0 * m, 2.0 * m));

    QFont font = p->m_gainFont;
    font.setPixelSize(std::max(1, static_cast<int>(r.height() * m_fTextScale * 0.25)));
    painter.setFont(font);
    painter.setPen(!isEnabled() ? m_discTextColorDisabled : IsChecked() ? m_discTextColorActive : m_discTextColor);
    painter.drawText(r, Qt::AlignCenter, m_qsText);

    if (m_iChannelNb != -1) {
        painter.setFont(p->m_channelNbFont);
        painter.setPen(isEnabled() ? p->m_channelNbTextColor : p->m_channelNbTextColorDisabled);
        const int nTop = static_cast<int>(disc.bottom() + 5.0);
        painter.drawText(QRect(0, nTop, width(), static_cast<int>(height() - disc.bottom())), Qt::AlignCenter,
                         ChannelNumberText(m_iChannelNb));
    }
}

} // namespace UI_Components
