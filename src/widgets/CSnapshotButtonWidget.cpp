#include "widgets/CSnapshotButtonWidget.h"

#include "widgets/CPushButton_int.h"
#include "widgets/OneBasedText.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace UI_Components {

namespace {

const QString kNoColor = QStringLiteral("#000000");

} // namespace

CSnapshotButtonWidget::CSnapshotButtonWidget(int iNumber, bool bActive, bool bReadOnly, const QString& qsName,
                                             const QString& qsComment, const QString& qsColor, const QRect& rcGeometry,
                                             QWidget* parent)
    : QWidget(parent)
    , m_Slot{qsName, iNumber, qsComment, qsColor, bReadOnly, bActive}
{
    setGeometry(rcGeometry);
    m_pClickTarget = new CPushButton_int(m_Slot.iNumber, this);
    m_pClickTarget->setGeometry(rect());
    m_pClickTarget->setCheckable(true);
    m_pClickTarget->setChecked(false);
    // The tile paints itself; the button only takes the taps.
    m_pClickTarget->setUpdatesEnabled(false);
    connect(m_pClickTarget, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
            &CSnapshotButtonWidget::slotChecked);
    m_pClickTarget->show();
    show();
}

CSnapshotButtonWidget::~CSnapshotButtonWidget() = default;

bool CSnapshotButtonWidget::IsRecalled() const
{
    return m_pClickTarget->isChecked();
}

void CSnapshotButtonWidget::SetRecalled(bool bRecalled)
{
    m_pClickTarget->setChecked(bRecalled);
    update();
}

void CSnapshotButtonWidget::slotChecked(int, bool)
{
    QPointer<CSnapshotButtonWidget> self(this);
    emit signalOpenPopUp(m_Slot.iNumber, m_Slot.qsName, m_Slot.qsComment, m_Slot.qsColor, m_Slot.bActive, m_Slot.bReadOnly);
    if (!self)
        return;
    // The tap itself toggled the button; the mark only follows recalls.
    m_pClickTarget->setChecked(!m_pClickTarget->isChecked());
}

void CSnapshotButtonWidget::slotRecall(int iNumber, bool)
{
    emit signalButtonChecked(iNumber, true);
}

void CSnapshotButtonWidget::TakeInfo(const QString& qsName, const QString& qsComment, const QString& qsColor)
{
    m_Slot.qsName = qsName;
    m_Slot.qsComment = qsComment;
    m_Slot.qsColor = qsColor.isEmpty() ? kNoColor : qsColor;
}

void CSnapshotButtonWidget::slotStore(int, const QString& qsName, const QString& qsComment, const QString& qsColor)
{
    TakeInfo(qsName, qsComment, qsColor);
    // A stored slot holds the present settings, not the recalled ones.
    m_pClickTarget->setChecked(false);
    m_Slot.bActive = true;
    update();
}

void CSnapshotButtonWidget::slotUpdate(int, const QString& qsName, const QString& qsComment, const QString& qsColor)
{
    TakeInfo(qsName, qsComment, qsColor);
    update();
}

void CSnapshotButtonWidget::slotDelete(int)
{
    m_Slot.bActive = false;
    m_Slot.qsName.clear();
    m_Slot.qsComment.clear();
    m_Slot.qsColor = kNoColor;
    update();
}

void CSnapshotButtonWidget::slotSnapshotPopUpClosed()
{
    update();
}

void CSnapshotButtonWidget::paintEvent(QPaintEvent*)
{
    if (!m_pClickTarget)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_Font.setFamily(QStringLiteral("Arial"));
    m_Font.setPixelSize(20);
    painter.setFont(m_Font);

    const QRectF rcFrame(4, 4, width() - 7, height() - 8);
    QPainterPath frame;
    frame.addRoundedRect(rcFrame, 4, 4);
    painter.fillPath(frame, QColor(m_Slot.qsColor));
    painter.strokePath(frame, QPen(QColor(m_Slot.bActive ? QStringLiteral("#A9A9A9") : QStringLiteral("#3B3B3B")), 2));
    if (m_Slot.bActive && IsRecalled())
        painter.strokePath(frame, QPen(QColor(QStringLiteral("#FFFFFF")), 4));

    QString qsText = QStringLiteral("#3B3B3B");
    if (m_Slot.bActive)
        qsText = m_Slot.qsColor == kNoColor ? QStringLiteral("#C1C1C1") : QStringLiteral("#000000");
    painter.setPen(QPen(QColor(qsText), 2));

    painter.drawText(QRect(m_Slot.iNumber >= 9 ? 8 : 10, 6, 26, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     OneBasedText(m_Slot.iNumber));
    if (!m_Slot.qsName.isEmpty() || m_Slot.bActive)
        painter.drawText(QRect(10, 32, 220, 40), Qt::AlignLeft | Qt::AlignVCenter, m_Slot.qsName);
    else
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("N/A"));

    QFont comment(QStringLiteral("Arial"));
    comment.setPixelSize(16);
    painter.setFont(comment);
    painter.drawText(QRect(34, 10, 192, 32), Qt::AlignRight | Qt::AlignTop, m_Slot.qsComment);
}

} // namespace UI_Components
