#include "widgets/CPeeringIOButtonWidget.h"

#include "widgets/CPushButton_int.h"

#include <QPainter>
#include <QPainterPath>

namespace UI_Components {

QString CPeeringIOButtonWidget::StateIconName(int iCode)
{
    switch (iCode) {
    case 1:
        return QStringLiteral(":/Peer_AoIPConnected");
    case 2:
        return QStringLiteral(":/Peer_AoIPConnectionError");
    case 3:
        return QStringLiteral(":/Peer_AoIPDisconnected");
    case 4:
        return QStringLiteral(":/Peer_AoIPReceiving");
    case 5:
        return QStringLiteral(":/Peer_AoIPReceivingST2022_7_warning");
    case 6:
        return QStringLiteral(":/Peer_AoIPRTPError");
    default:
        return QString();
    }
}

CPeeringIOButtonWidget::CPeeringIOButtonWidget(int iId, const QString& qsText, const QRect& rcGeometry,
                                               QWidget* parent)
    : QWidget(parent)
    , m_qsText(qsText)
    , m_iId(iId)
    , m_Font(QStringLiteral("Arial"))
    , m_StateIcon(QStringLiteral(":/Peer_AoIPDisconnected"))
{
    m_Font.setPixelSize(22);
    setGeometry(rcGeometry);
    m_pClickTarget = new CPushButton_int(m_iId, this);
    m_pClickTarget->setGeometry(0, 0, width(), height());
    m_pClickTarget->setCheckable(true);
    // The widget paints the button's state itself.
    m_pClickTarget->setUpdatesEnabled(false);
    connect(m_pClickTarget, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
            &CPeeringIOButtonWidget::slotClicked);
    m_pClickTarget->show();
    show();
}

CPeeringIOButtonWidget::~CPeeringIOButtonWidget() = default;

void CPeeringIOButtonWidget::SetChecked(bool bChecked)
{
    m_pClickTarget->setChecked(bChecked);
    update();
}

bool CPeeringIOButtonWidget::IsChecked() const
{
    return m_pClickTarget->isChecked();
}

void CPeeringIOButtonWidget::SetText(const QString& qsText)
{
    if (qsText == m_qsText)
        return;
    m_qsText = qsText;
    update();
}

void CPeeringIOButtonWidget::SetState(int iCode)
{
    if (iCode == m_iState)
        return;
    m_iState = iCode;
    if (iCode == 0)
        m_StateIcon = QIcon();
    else if (const QString qsName = StateIconName(iCode); !qsName.isEmpty())
        m_StateIcon = QIcon(qsName);
    update();
}

void CPeeringIOButtonWidget::slotClicked(int iButtonId, bool bChecked)
{
    emit signalClicked(iButtonId, bChecked);
}

void CPeeringIOButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_Font);
    const QRect r = rect();
    QPainterPath body;
    body.addRoundedRect(QRectF(r.left() + 4, r.top() + 4, r.width() - 7, r.height() - 8), 4, 4);
    if (IsChecked()) {
        const QColor white(QStringLiteral("#FFFFFF"));
        painter.fillPath(body, white);
        painter.strokePath(body, QPen(white, 3));
        m_StateIcon.paint(&painter, QRect(width() / 2, 6, width() / 2, height() / 3), Qt::AlignCenter,
                          QIcon::Normal, QIcon::Off);
        painter.setPen(QPen(QColor(QStringLiteral("#282828")), 2));
    } else {
        painter.fillPath(body, QColor(QStringLiteral("#282828")));
        painter.strokePath(body, QPen(QColor(QStringLiteral("#A9A9A9")), 2));
        painter.setPen(QPen(QColor(QStringLiteral("#FFFFFF")), 2));
    }
    painter.drawText(QRect(0, 3, width(), height() - 2), Qt::AlignCenter, m_qsText);
}

} // namespace UI_Components
