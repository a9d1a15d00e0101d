#include "widgets/CGainPopUpWidget.h"

#include "widgets/MeterLevels.h"
#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace UI_Components {

namespace {

constexpr int kAutoCloseMs = 5000;
const QRect kTrackArea(199, 44, 473, 96);
constexpr int kCursorLeft = 214;
constexpr int kCursorRight = 657;

const char* const kMuteSheet =
    "QPushButton {border: 2px solid #FFFFFF; border-radius: 5px; background-color: #202020; font: 24px \"Arial\";"
    " color: #FFFFFF;}QPushButton {margin-top: 25px; margin-bottom: 13px; margin-left: 12px; margin-right: 6px;}"
    "QPushButton:pressed {background-color: #FF0000;}QPushButton:checked {background-color: #FF0000;}";
const char* const kButton2Sheet =
    "QPushButton {border: 2px solid #FFFFFF; border-radius: 5px; background-color: #202020; font: 25px \"Arial\";"
    " color: #FFFFFF;}QPushButton {margin-top: 25px; margin-bottom: 13px; margin-left: 13px; margin-right: 13px;}"
    "QPushButton:pressed {background-color: #3B3B3B;}";

QFont ArialPx(int nPx)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(nPx);
    return font;
}

} // namespace

CGainPopUpWidget::CGainPopUpWidget(int iUserId, int iMinGain, int iMaxGain, int iStep, int iPresetGain, bool bMute,
                                   QString title, int iButton2Mode, const QRect& openerRect, QWidget* parent)
    : QWidget(parent)
    , m_iUserId(iUserId)
    , m_iMinGain(iMinGain)
    , m_iMaxGain(iMaxGain)
    , m_iStep(iStep)
    , m_iPresetGain(iPresetGain)
    , m_iButton2Mode(iButton2Mode)
    , m_qsTitle(std::move(title))
    , m_openerRect(openerRect)
{
    setGeometry(0, 308, 779, 140);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    qApp->installEventFilter(this);
    connect(&m_CursorTimer, &QTimer::timeout, this, &CGainPopUpWidget::slotCursorTimeout);
    m_AutoCloseTimer.setSingleShot(true);
    connect(&m_AutoCloseTimer, &QTimer::timeout, this, &CGainPopUpWidget::slotAutoCloseTimeout);
    const int nBreak = m_qsTitle.lastIndexOf(QLatin1Char('\n'));
    if (nBreak >= 0)
        m_qsTitle[nBreak] = QLatin1Char(' ');

    m_pMute = new QPushButton(QStringLiteral("MUTE"), this);
    m_pMute->setGeometry(0, 42, 99, 100);
    m_pMute->setCheckable(true);
    m_pMute->setChecked(bMute);
    m_pMute->setStyleSheet(QString::fromLatin1(kMuteSheet));
    connect(m_pMute, &QPushButton::clicked, this, &CGainPopUpWidget::slotMute);

    // Its face is painted by the pop-up.
    m_pMinusInfinity = new QPushButton(this);
    m_pMinusInfinity->setGeometry(99, 42, 99, 100);
    m_pMinusInfinity->setUpdatesEnabled(false);
    connect(m_pMinusInfinity, &QPushButton::pressed, this, &CGainPopUpWidget::slotUpdateButton1);
    connect(m_pMinusInfinity, &QPushButton::released, this, &CGainPopUpWidget::slotUpdateButton1);
    connect(m_pMinusInfinity, &QPushButton::clicked, this, &CGainPopUpWidget::slotButton1);

    m_pButton2 = new QPushButton(m_iButton2Mode == 1 ? QStringLiteral("REF")
                                                     : QString::number(m_iPresetGain / 10.0, 'g', 6) +
                                                           QStringLiteral(" dB"),
                                 this);
    m_pButton2->setGeometry(673, 42, 106, 100);
    m_pButton2->setStyleSheet(QString::fromLatin1(kButton2Sheet));
    connect(m_pButton2, &QPushButton::clicked, this, &CGainPopUpWidget::slotButton2);

    show();
    m_AutoCloseTimer.start(kAutoCloseMs);
}

int CGainPopUpWidget::GainToPosition(int g)
{
    const float fg = static_cast<float>(g);
    float fx;
    if (g >= -59)
        fx = 469.0f - ((-60.0f - fg) * 15.6f) / 10.0f;
    else if (g >= -180)
        fx = 375.0f - ((-180.0f - fg) * 7.8f) / 10.0f;
    else if (g >= -300)
        fx = 328.0f - ((-300.0f - fg) * 3.9f) / 10.0f;
    else
        return TruncateRow((g + 300) * 0.987999963760376 / 10.0 + 328.0);
    return TruncateRow(fx);
}

int CGainPopUpWidget::PositionToGain(int x)
{
    const float fx = static_cast<float>(x);
    float fGain;
    if (x >= 470)
        fGain = 10.0f * (fx - 469.0f) / 15.6f - 60.0f;
    else if (x >= 375)
        fGain = 10.0f * (fx - 375.0f) / 7.8f - 180.0f;
    else if (x >= 328)
        fGain = 10.0f * (fx - 328.0f) / 3.9f - 300.0f;
    else
        fGain = -300.0f - 10.0f * (328.0f - fx) / 0.988f;
    return TruncateRow(fGain);
}

int CGainPopUpWidget::ClampGain(int iGain) const
{
    return std::max(m_iMinGain, std::min(iGain, m_iMaxGain));
}

QString CGainPopUpWidget::TitleText() const
{
    return m_qsTitle + (ShownGain() > m_iMinGain ? QStringLiteral(" : ") : QStringLiteral(" : -"));
}

QString CGainPopUpWidget::ValueText() const
{
    const int iGain = ShownGain();
    if (iGain <= m_iMinGain)
        return QString(QChar(0x221E));
    const QString qsPrefix = iGain > 0 ? QStringLiteral("+") : QString();
    if (iGain == 0)
        return QStringLiteral("0 dB");
    return qsPrefix + QString::number(iGain / 10.0, 'f', 1) + QStringLiteral(" dB");
}

void CGainPopUpWidget::slotSetGain(int iGain)
{
    m_AutoCloseTimer.start(kAutoCloseMs);
    iGain = ClampGain(iGain);
    if (m_Drag.IsDragging() || iGain == m_iGain)
        return;
    m_iGain = iGain;
    m_nCursorX = GainToPosition(iGain);
    update();
}

void CGainPopUpWidget::slotCursorTimeout()
{
    if (m_Drag.TakeReport())
        emit signalGainChanged(m_iUserId, m_Drag.Dragged());
}

void CGainPopUpWidget::CloseWith(bool bReport)
{
    if (m_bClosing)
        return;
    QPointer<CGainPopUpWidget> self(this);
    End(bReport);
    if (self)
        close();
}

void CGainPopUpWidget::End(bool bReport)
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    qApp->removeEventFilter(this);
    m_AutoCloseTimer.stop();
    m_CursorTimer.stop();
    if (bReport)
        emit signalGainPopUpOpened(m_iUserId, false, m_bFine);
}

void CGainPopUpWidget::closeEvent(QCloseEvent* pEvent)
{
    QWidget::closeEvent(pEvent);
    End(true);
}

void CGainPopUpWidget::slotAutoCloseTimeout()
{
    CloseWith(true);
}

void CGainPopUpWidget::slotMute(bool bChecked)
{
    emit signalMute(m_iUserId, bChecked);
    CloseWith(true);
}

void CGainPopUpWidget::slotUpdateButton1()
{
    update();
}

void CGainPopUpWidget::slotButton1()
{
    emit signalGainChanged(m_iUserId, m_iMinGain);
    CloseWith(true);
}

void CGainPopUpWidget::slotButton2()
{
    if (m_iButton2Mode == 1) {
        emit signalSetRef(true);
    } else {
        emit signalGainChanged(m_iUserId, m_iPresetGain);
        emit signalResetPeak();
    }
    CloseWith(true);
}

bool CGainPopUpWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const std::optional<QPoint> press = m_bClosing ? std::nullopt : PressPosition(pEvent);
    if (press) {
        if (GlobalRectInParent(this, m_openerRect).contains(*press) || !GlobalRect(this).contains(*press)) {
            CloseWith(true);
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CGainPopUpWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if ((pEvent->button() != Qt::LeftButton && pEvent->button() != Qt::RightButton) ||
        !kTrackArea.contains(pEvent->pos()))
        return;
    m_bPressed = true;
    m_nPressX = pEvent->pos().x();
    m_nPressCursorX = m_nCursorX;
    m_Drag.Start(m_iGain);
    m_CursorTimer.start(50);
}

void CGainPopUpWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bPressed || pEvent->buttons() == Qt::NoButton)
        return;
    int dx = pEvent->pos().x() - m_nPressX;
    if (m_bFine)
        dx /= 4;
    const int x = m_nPressCursorX + dx;
    const int iGain = ClampGain(PositionToGain(x));
    if (!m_Drag.MoveTo(iGain))
        return;
    m_nCursorX = std::clamp(x, kCursorLeft, kCursorRight);
    update();
}

void CGainPopUpWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bPressed)
        return;
    m_bPressed = false;
    m_CursorTimer.stop();
    if (m_Drag.Finish(m_iGain))
        slotCursorTimeout();
}

void CGainPopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 4, 4);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawRoundedRect(QRect(2, 2, width() - 4, height() - 4), 4, 4);

    const QRect track(199, 69, 473, 58);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(track, 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(track, 3, 3);
    painter.setBrush(QColor(0x3B, 0x3B, 0x3B));
    painter.drawRoundedRect(QRect(205, 92, m_nCursorX - 205, 12), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(m_nCursorX - 12, 72, 24, 52), 4, 4);

    // The minus-infinity button's face.
    painter.setBrush(m_pMinusInfinity->isDown() ? QColor(0x3B, 0x3B, 0x3B) : QColor(0x20, 0x20, 0x20));
    painter.drawRoundedRect(QRect(106, 67, 79, 60), 4, 4);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(106, 68, 79, 60), 4, 4);
    painter.setFont(ArialPx(26));
    painter.drawText(QRect(110, 68, 30, 58), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("-"));
    painter.setFont(ArialPx(34));
    painter.drawText(QRect(119, 69, 67, 60), Qt::AlignCenter, QString(QChar(0x221E)));

    // The read-out: title, then the value; long titles push it right.
    const int iGain = ShownGain();
    const int c = m_qsTitle.size() < 7 ? 0 : 4 * m_qsTitle.size();
    const bool bAtMinimum = iGain <= m_iMinGain;
    painter.setFont(ArialPx(26));
    painter.setPen(Qt::white);
    painter.drawText(QRect(bAtMinimum ? c + 8 : c, 2, 389, 65), Qt::AlignRight | Qt::AlignVCenter, TitleText());
    if (bAtMinimum) {
        painter.setFont(ArialPx(34));
        painter.drawText(QRect(c + 398, 4, 389, 65), Qt::AlignLeft | Qt::AlignVCenter, ValueText());
        return;
    }
    QString qsValue = ValueText();
    if (iGain > 0) {
        // The sign in the second button's colour: red for REF, orange for a preset.
        painter.setPen(QPen(m_iButton2Mode == 1 ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0x80, 0x00), 4));
        painter.drawText(QRect(c + 389, 2, 389, 65), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("+"));
        const int nSign = painter.fontMetrics().horizontalAdvance(QStringLiteral("+"));
        qsValue.remove(0, 1);
        painter.setPen(Qt::white);
        painter.drawText(QRect(c + 389 + nSign, 2, 389, 65), Qt::AlignLeft | Qt::AlignVCenter, qsValue);
        return;
    }
    painter.drawText(QRect(c + 389, 2, 389, 65), Qt::AlignLeft | Qt::AlignVCenter, qsValue);
}

} // namespace UI_Components
