#include "widgets/CPanPopUpWidget.h"

#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kPanAutoCloseMs = 5000;
constexpr int kCursorMs = 50;
constexpr int kTrackLeft = 104;
constexpr int kTrackRight = 512;
constexpr int kCentreX = 308;
const QRect kPressArea(88, 37, 440, 82);

bool IsDragButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton;
}

} // namespace

CPanPopUpWidget::CPanPopUpWidget(const QRect& knobRect, const QString& qsTitle, bool bFinePrecision, QWidget* parent)
    : QWidget(parent)
    , m_bFinePrecision(bFinePrecision)
    , m_KnobRect(knobRect)
    , m_qsTitle(qsTitle)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    qApp->installEventFilter(this);
    setGeometry(44, 46, 616, 216);
    setStyleSheet(QStringLiteral(
        "QPushButton {border: 2px solid #FFFFFF; border-radius: 5px; background-color: #202020; font: 21px \"Arial\"; "
        "color: #FFFFFF;margin-bottom: 14px; margin-top: 13px; margin-right: 22px; margin-left: 22px}"
        "QPushButton:pressed {background-color: #3B3B3B;}"));
    m_CursorTimer.setInterval(kCursorMs);
    connect(&m_CursorTimer, &QTimer::timeout, this, &CPanPopUpWidget::slotCursorTimeout);
    m_AutoCloseTimer.setSingleShot(true);
    connect(&m_AutoCloseTimer, &QTimer::timeout, this, &CPanPopUpWidget::slotAutoCloseTimeout);

    const auto makeButton = [this](const QString& qsText, int x, void (CPanPopUpWidget::*slot)()) {
        auto* pButton = new QPushButton(qsText, this);
        pButton->setGeometry(x, 118, 146, 95);
        connect(pButton, &QPushButton::clicked, this, slot);
        return pButton;
    };
    m_pLeft = makeButton(QStringLiteral("LEFT"), 64, &CPanPopUpWidget::slotLeft);
    m_pCenter = makeButton(QStringLiteral("CENTER"), 235, &CPanPopUpWidget::slotCenter);
    m_pRight = makeButton(QStringLiteral("RIGHT"), 406, &CPanPopUpWidget::slotRight);
    show();
    m_AutoCloseTimer.start(kPanAutoCloseMs);
}

CPanPopUpWidget::~CPanPopUpWidget()
{
    qApp->removeEventFilter(this);
}

int CPanPopUpWidget::PanToCursorX(int iPan)
{
    if (iPan <= -100)
        return kTrackLeft;
    if (iPan >= 100)
        return kTrackRight;
    return 2 * iPan + kCentreX;
}

int CPanPopUpWidget::CursorXToPan(int iX)
{
    if (iX <= kTrackLeft)
        return -100;
    if (iX >= kTrackRight)
        return 100;
    const float f = static_cast<float>(iX) * 0.4901960790157318f - 150.9803924560547f;
    return std::clamp(static_cast<int>(f), -100, 100);
}

QString CPanPopUpWidget::LeftReadOut(int iPan)
{
    const int p = std::clamp(iPan, -100, 100);
    // Half of 100 - p, rounded down for a pan to the left and up otherwise,
    // so that the two sides always add up to 100.
    const int iLeft = p < 0 ? (100 - p) / 2 : (101 - p) / 2;
    return QString::number(iLeft) + QLatin1Char('L');
}

QString CPanPopUpWidget::RightReadOut(int iPan)
{
    const int p = std::clamp(iPan, -100, 100);
    const int iLeft = p < 0 ? (100 - p) / 2 : (101 - p) / 2;
    return QString::number(100 - iLeft) + QLatin1Char('R');
}

void CPanPopUpWidget::SetPan(int iPan)
{
    m_iPan = std::clamp(iPan, -100, 100);
    m_iCursorX = PanToCursorX(m_iPan);
    m_AutoCloseTimer.start(kPanAutoCloseMs);
    update();
}

void CPanPopUpWidget::RepaintParent()
{
    if (parentWidget())
        parentWidget()->update();
}

void CPanPopUpWidget::Dismiss(bool bStopControlled)
{
    QPointer<CPanPopUpWidget> self(this);
    End(bStopControlled);
    if (self)
        close();
}

void CPanPopUpWidget::End(bool bStopControlled)
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    // Removed at once: between close() and the deferred delete a second
    // press of the same tap (a double click) must not end the pop-up again.
    qApp->removeEventFilter(this);
    m_CursorTimer.stop();
    m_AutoCloseTimer.stop();
    RepaintParent();
    if (bStopControlled)
        emit signalPanRotaryStopControlled();
}

void CPanPopUpWidget::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    End(true);
}

void CPanPopUpWidget::Choose(int iPan)
{
    qApp->removeEventFilter(this);
    emit signalSetPan(iPan);
    Dismiss(true);
}

void CPanPopUpWidget::slotLeft()
{
    Choose(-100);
}

void CPanPopUpWidget::slotCenter()
{
    Choose(0);
}

void CPanPopUpWidget::slotRight()
{
    Choose(100);
}

void CPanPopUpWidget::slotCursorTimeout()
{
    if (m_iDraggedPan != m_iLastSentPan) {
        m_iLastSentPan = m_iDraggedPan;
        emit signalSetPan(m_iLastSentPan);
    }
}

void CPanPopUpWidget::slotAutoCloseTimeout()
{
    Dismiss(false);
}

bool CPanPopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    const std::optional<QPoint> press = PressPosition(e);
    if (!press)
        return QWidget::eventFilter(pWatched, e);
    const QPoint pos = *press;
    const QRect own = GlobalRect(this);
    const QRect knob = GlobalRectInParent(this, m_KnobRect);
    if (knob.contains(pos)) {
        // Swallowed, or the knob's click target would open a new pop-up.
        Dismiss(true);
        return true;
    }
    if (own.contains(pos))
        return QWidget::eventFilter(pWatched, e);
    // Above the pop-up lie the strip's other controls; the press reaches
    // them. Beside or below it the pop-up covers what the user meant.
    const bool bAbove = pos.y() < own.top();
    Dismiss(true);
    return !bAbove;
}

void CPanPopUpWidget::mousePressEvent(QMouseEvent* e)
{
    emit signalPanRotaryStopControlled();
    if (!kPressArea.contains(e->pos()) || !IsDragButton(e->button()))
        return;
    m_bDragging = true;
    m_iPressX = e->pos().x();
    m_iCursorXAtPress = m_iCursorX;
    m_CursorTimer.start(kCursorMs);
    m_iDraggedPan = m_iPan;
    m_iLastSentPan = m_iPan;
}

void CPanPopUpWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_bDragging || !(e->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    int iDelta = e->pos().x() - m_iPressX;
    if (m_bFinePrecision)
        iDelta /= 4;
    const int iPan = CursorXToPan(m_iCursorXAtPress + iDelta);
    if (iPan != m_iDraggedPan) {
        m_iDraggedPan = iPan;
        update();
    }
}

void CPanPopUpWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_bDragging && IsDragButton(e->button())) {
        m_bDragging = false;
        m_CursorTimer.stop();
        // Only a pan not sent yet goes out: the pop-up's own pan may still
        // be older than the drag, and sending it would pull the pan back.
        if (m_iDraggedPan != m_iLastSentPan) {
            m_iLastSentPan = m_iDraggedPan;
            emit signalSetPan(m_iLastSentPan);
        }
    }
    emit signalPanRotaryControlled();
}

void CPanPopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto fillRounded = [&painter](const QRectF& r, const QColor& c) {
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        painter.fillPath(path, c);
    };
    fillRounded(QRectF(rect()), QColor(Qt::white));
    fillRounded(QRectF(rect().adjusted(2, 2, -2, -2)), QColor(QStringLiteral("#202020")));

    QPainterPath track;
    track.addRoundedRect(QRectF(88, 53, 440, 62), 4, 4);
    painter.fillPath(track, QColor(Qt::black));
    painter.setPen(QPen(QColor(Qt::white), 4));
    painter.drawPath(track);

    if (m_iPan < 0)
        fillRounded(QRectF(m_iCursorX, 59, kCentreX - m_iCursorX, 50), QColor(QStringLiteral("#3B3B3B")));
    else
        fillRounded(QRectF(kCentreX, 59, m_iCursorX - kCentreX, 50), QColor(QStringLiteral("#3B3B3B")));
    fillRounded(QRectF(m_iCursorX - 13, 56, 26, 56), QColor(Qt::white));

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QPen(QColor(Qt::white)));
    painter.drawText(QRect(0, 53, 88, 62), Qt::AlignCenter, LeftReadOut(m_iPan));
    painter.drawText(QRect(528, 53, 88, 62), Qt::AlignCenter, RightReadOut(m_iPan));
    painter.drawText(QRect(0, 2, 616, 50), Qt::AlignCenter, m_qsTitle);
}

} // namespace UI_Components
