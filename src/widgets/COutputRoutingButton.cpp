#include "widgets/COutputRoutingButton.h"

#include <QDebug>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace UI_Components {

COutputRoutingButton::COutputRoutingButton(const QRect& rcGeometry, const QString& qsStereoName, int iLeftOutputId,
                                           int iRightOutputId, const QString& qsLeftName, const QString& qsRightName,
                                           bool bOffline, QWidget* parent)
    : QWidget(parent)
    , m_iLeftOutputId(iLeftOutputId)
    , m_iRightOutputId(iRightOutputId)
    , m_qsStereoName(qsStereoName)
    , m_qsLeftName(qsLeftName)
    , m_qsRightName(qsRightName)
    , m_bOffline(bOffline)
{
    m_qsLabel = DefaultLabel();
    setGeometry(rcGeometry);
    // The widget paints everything; the push button only takes the taps.
    m_pClickTarget = new QPushButton(this);
    m_pClickTarget->setGeometry(0, 0, width(), height());
    m_pClickTarget->setFlat(true);
    m_pClickTarget->setFocusPolicy(Qt::NoFocus);
    m_pClickTarget->setStyleSheet(QStringLiteral("QPushButton {background: transparent; border: none;}"));
    // A pair without a name has nothing to route to.
    m_pClickTarget->setCheckable(!m_qsStereoName.isEmpty());
    connect(m_pClickTarget, &QPushButton::clicked, this, &COutputRoutingButton::slotClick);
    m_pClickTarget->show();
    show();
}

COutputRoutingButton::~COutputRoutingButton() = default;

QString COutputRoutingButton::DefaultLabel() const
{
    return m_qsStereoName.isEmpty() ? QStringLiteral("N/A") : m_qsStereoName;
}

void COutputRoutingButton::ComposeRouteText(const QString& qsBusName)
{
    const bool bLeft = m_iLeftRouteMark != kNoRoute;
    const bool bRight = m_iRightRouteMark != kNoRoute;
    if (m_qsLeftBusName == m_qsRightBusName && MarkBus(m_iLeftRouteMark) == MarkBus(m_iRightRouteMark))
        m_qsRouteText = QLatin1Char('(') + qsBusName + QLatin1Char(')');
    else if (bLeft && bRight)
        m_qsRouteText = QLatin1Char('(') + m_qsLeftBusName + QLatin1Char(',') + m_qsRightBusName + QLatin1Char(')');
    else if (bLeft)
        m_qsRouteText = QLatin1Char('(') + m_qsLeftBusName + QLatin1Char(')');
    else if (bRight)
        m_qsRouteText = QLatin1Char('(') + m_qsRightBusName + QLatin1Char(')');
}

void COutputRoutingButton::Set_Route(int iOutputId, int iRouteMark, const QString& qsBusName)
{
    if (iOutputId == m_iLeftOutputId) {
        m_iLeftRouteMark = iRouteMark;
        m_qsLeftBusName = qsBusName;
    } else if (iOutputId == m_iRightOutputId) {
        m_iRightRouteMark = iRouteMark;
        m_qsRightBusName = qsBusName;
    } else {
        qDebug() << "ERROR: Set_Route() did not be called";
        return;
    }
    ComposeRouteText(qsBusName);
    update();
}

void COutputRoutingButton::Clear_Route(int iRouteMark)
{
    if (m_iLeftRouteMark == iRouteMark) {
        m_iLeftRouteMark = kNoRoute;
        m_qsLeftBusName.clear();
        m_qsRouteText = m_iRightRouteMark != kNoRoute ? QLatin1Char('(') + m_qsRightBusName + QLatin1Char(')')
                                                      : QString();
        m_qsLabel = DefaultLabel();
    }
    if (m_iRightRouteMark == iRouteMark) {
        m_iRightRouteMark = kNoRoute;
        m_qsRightBusName.clear();
        m_qsRouteText = m_iLeftRouteMark != kNoRoute ? QLatin1Char('(') + m_qsLeftBusName + QLatin1Char(')')
                                                     : QString();
        m_qsLabel = DefaultLabel();
    }
    update();
}

void COutputRoutingButton::ClearRoutes()
{
    m_iLeftRouteMark = kNoRoute;
    m_iRightRouteMark = kNoRoute;
    m_qsLeftBusName.clear();
    m_qsRightBusName.clear();
    m_qsRouteText.clear();
    m_qsLabel = DefaultLabel();
    m_bHighlighted = false;
    update();
}

void COutputRoutingButton::SetHighlighted(bool bHighlighted)
{
    if (bHighlighted == m_bHighlighted)
        return;
    m_bHighlighted = bHighlighted;
    update();
}

void COutputRoutingButton::SetOffline(bool bOffline)
{
    m_bOffline = bOffline;
    update();
}

void COutputRoutingButton::slotClick(bool)
{
    if (!m_qsStereoName.isEmpty())
        emit signalOpenRoutingPopUp(m_qsStereoName, m_iLeftOutputId, m_iRightOutputId, m_qsLeftName, m_qsRightName,
                                    m_bOffline);
}

void COutputRoutingButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), QColor(QStringLiteral("#000000")));
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 5, w - 10, h - 10), 4, 4);
    painter.fillPath(body, QColor(m_bHighlighted ? QStringLiteral("#FFFFFF") : QStringLiteral("#181818")));

    QRect rcLabel(5, h / 2 - 23, w - 10, 25);
    QRect rcRoute(5, h / 2, w - 10, 25);
    if (m_qsLabel.contains(QLatin1Char('\n'))) {
        rcLabel = QRect(5, 5, w - 10, (2 * h - 20) / 3);
        rcRoute = QRect(5, (2 * h - 20) / 3 + 5, w - 10, (h - 10) / 3);
    }
    if (m_qsRouteText.isEmpty())
        rcLabel = QRect(5, 5, w - 10, h - 10);

    QColor labelColor;
    QColor routeColor;
    if (m_bHighlighted) {
        labelColor = routeColor = QColor(QStringLiteral("#181818"));
    } else {
        labelColor = QColor(m_bOffline ? QStringLiteral("#4B4B4B") : QStringLiteral("#FFFFFF"));
        routeColor = QColor(m_bOffline ? QStringLiteral("#4B4B4B") : QStringLiteral("#6A6A6A"));
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(labelColor);
    painter.drawText(rcLabel, Qt::AlignCenter, m_qsLabel);
    if (!m_qsRouteText.isEmpty()) {
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(routeColor);
        painter.drawText(rcRoute, Qt::AlignCenter, m_qsRouteText);
    }
}

} // namespace UI_Components
