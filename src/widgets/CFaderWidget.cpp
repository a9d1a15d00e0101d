#include "widgets/CFaderWidget.h"

#include "widgets/CFaderWidget_Properties.h"
#include "widgets/MeterLevels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace UI_Components {

namespace {

constexpr int kTopRow = 37;
constexpr int kCapWidth = 48;
constexpr int kCapHeight = 14;
// -30.0 dB: below it the fader shows a triangle at the bottom, not the cap.
constexpr int kCapFloor = -300;

} // namespace

CFaderWidget::CFaderWidget(int iUserId, int iMinGain, int iMaxGain, int iStep, const char*, QWidget* parent,
                           QWidget* popUpParent)
    : CCheckedFineWidget(parent)
    , m_iUserId(iUserId)
    , m_iMinGain(iMinGain)
    , m_iMaxGain(iMaxGain)
    , m_iStep(iStep)
    , m_pPopUpParent(popUpParent ? popUpParent : parent)
{
    CFaderWidget_Properties::Instance();
    connect(&m_FaderTimer, &QTimer::timeout, this, &CFaderWidget::slotFaderTimeout);
    connect(&m_ClickTimer, &QTimer::timeout, this, &CFaderWidget::slotClickTimeout);
}

int CFaderWidget::GainToPosition(int g)
{
    if (g >= -59)
        return 181 - (12 * (g + 60)) / 10;
    if (g >= -180)
        return 253 - (6 * (g + 180)) / 10;
    if (g >= -300)
        return 289 - (3 * (g + 300)) / 10;
    return TruncateRow(289.0 - (g + 300) * 1.05 / 10.0);
}

int CFaderWidget::PositionToGain(int y)
{
    if (y <= 180)
        return (10 * (181 - y)) / 12 - 60;
    if (y <= 253)
        return (10 * (253 - y)) / 6 - 180;
    if (y <= 289)
        return (10 * (289 - y)) / 3 - 300;
    return TruncateRow(-300.0 - 10.0 * (y - 289) / 1.05);
}

void CFaderWidget::PaintScale(const QRect& rect, QWidget* target)
{
    if (!target)
        return;
    const auto* p = CFaderWidget_Properties::Instance();
    QPainter painter(target);
    painter.setPen(QPen(p->m_scaleColor, 2));
    painter.setFont(p->m_scaleFont);
    for (int i = 0; i <= 14; ++i) {
        const int y = rect.top() + 18 * i;
        const char* pszLabel = nullptr;
        switch (i) {
        case 0:
            painter.drawText(QRect(rect.left(), rect.top(), rect.width(), 36), Qt::AlignCenter, QStringLiteral("6"));
            continue;
        case 1:
        case 5:
        case 9:
        case 13:
            continue;
        case 4:
            pszLabel = "0";
            break;
        case 8:
            pszLabel = "6";
            break;
        case 12:
            pszLabel = "18";
            break;
        case 14:
            pszLabel = "30";
            break;
        default:
            break;
        }
        if (pszLabel)
            painter.drawText(QRect(rect.left(), y, rect.width(), 36), Qt::AlignCenter, QString::fromLatin1(pszLabel));
        painter.drawLine(rect.left() + 2, y, rect.left() + rect.width() - 2, y);
    }
}

int CFaderWidget::ClampGain(int iGain) const
{
    return std::max(m_iMinGain, std::min(iGain, m_iMaxGain));
}

void CFaderWidget::slotSetGain(int iGain)
{
    if (m_Drag.IsDragging())
        return;
    m_iGain = ClampGain(iGain);
    m_nCapRow = GainToPosition(m_iGain);
    update();
    if (m_pPopUp)
        m_pPopUp->slotSetGain(m_iGain);
}

void CFaderWidget::slotFaderTimeout()
{
    if (!m_Drag.TakeReport())
        return;
    emit signalGainChanged(m_iUserId, m_Drag.Dragged());
    if (m_pPopUp)
        m_pPopUp->slotSetGain(m_Drag.Dragged());
}

void CFaderWidget::slotClickTimeout()
{
    m_ClickTimer.stop();
    m_bClickArmed = false;
}

void CFaderWidget::slotGainChanged(int iUserId, int iGain)
{
    emit signalGainChanged(iUserId, iGain);
}

void CFaderWidget::slotMute(int iUserId, bool bMute)
{
    emit signalMute(iUserId, bMute);
}

void CFaderWidget::slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine)
{
    emit signalGainPopUpOpened(iUserId, bOpened, bFine);
}

void CFaderWidget::slotResetPeak()
{
    emit signalResetPeak();
}

void CFaderWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton && pEvent->button() != Qt::RightButton)
        return;
    m_bPressed = true;
    m_bClickArmed = true;
    m_nPressY = pEvent->pos().y();
    m_nPressRow = m_nCapRow;
    m_Drag.Start(m_iGain);
    m_FaderTimer.start(50);
    m_ClickTimer.start(150);
}

void CFaderWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bPressed || pEvent->buttons() == Qt::NoButton)
        return;
    m_bMoved = true;
    int dy = pEvent->pos().y() - m_nPressY;
    if (m_bFine)
        dy /= 4;
    const int nRow = m_nPressRow + dy;
    const int iGain = ClampGain(PositionToGain(nRow));
    if (!m_Drag.MoveTo(iGain))
        return;
    m_nCapRow = std::max(nRow, kTopRow);
    update();
}

void CFaderWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!m_bPressed || (pEvent->button() != Qt::LeftButton && pEvent->button() != Qt::RightButton))
        return;
    // A tap ends the press as a drag does: otherwise the fader would go on
    // taking itself for dragged and ignore every later gain from its owner.
    m_FaderTimer.stop();
    const bool bReportDue = m_Drag.Finish(m_iGain);
    if (m_bMoved || !m_bClickArmed) {
        if (bReportDue)
            slotFaderTimeout();
    } else {
        m_ClickTimer.stop();
        OpenPopUp();
    }
    m_bPressed = false;
    m_bMoved = false;
}

void CFaderWidget::OpenPopUp()
{
    QWidget* pParent = m_pPopUpParent ? m_pPopUpParent.data() : parentWidget();
    QRect opener = rect();
    if (pParent)
        opener.moveTopLeft(pParent->mapFromGlobal(mapToGlobal(QPoint(0, 0))));
    m_pPopUp = new CGainPopUpWidget(m_iUserId, m_iMinGain, m_iMaxGain, m_iStep, 0, m_bMuted, m_qsTitle, 0, opener,
                                    pParent);
    m_pPopUp->SetFine(m_bFine);
    m_pPopUp->slotSetGain(m_iGain);
    connect(m_pPopUp, &CGainPopUpWidget::signalMute, this, &CFaderWidget::slotMute);
    connect(m_pPopUp, &CGainPopUpWidget::signalGainChanged, this, &CFaderWidget::slotGainChanged);
    connect(m_pPopUp, &CGainPopUpWidget::signalGainPopUpOpened, this, &CFaderWidget::slotGainPopUpOpened);
    connect(m_pPopUp, &CGainPopUpWidget::signalResetPeak, this, &CFaderWidget::slotResetPeak);
    m_OpenedPopUps.Add(m_pPopUp);
    emit signalGainPopUpOpened(m_iUserId, true, m_bFine);
}

void CFaderWidget::paintEvent(QPaintEvent*)
{
    const auto* p = CFaderWidget_Properties::Instance();
    const int iShown = ShownGain();
    QColor capColor = m_qsColorName.isEmpty() ? p->m_gainColor : QColor(m_qsColorName);
    if (!m_qsOverrideColorName.isEmpty() && m_qsOverrideColorName != QLatin1String("#000000"))
        capColor = QColor(m_qsOverrideColorName);
    if (m_bInactive)
        capColor = p->m_gainColor_disabled;
    const QRect cap(40 - kCapWidth / 2, m_nCapRow - kCapHeight / 2, kCapWidth, kCapHeight);
    const int nCentreX = cap.left() + kCapWidth / 2;
    const int nBottom = height();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (iShown >= kCapFloor) {
        const int nCapBottom = cap.top() + kCapHeight;
        if (nCapBottom + 4 <= 293) {
            painter.setPen(QPen(p->m_gainLineColor, 2));
            painter.drawLine(nCentreX, nCapBottom + 4, nCentreX, 293);
        }
        painter.setPen(QPen(capColor, 4));
        painter.setBrush(iShown == 0 ? QBrush(capColor) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(cap, 2, 2);
        painter.setBrush(Qt::NoBrush);
    } else if (iShown > m_iMinGain) {
        QPainterPath triangle;
        triangle.moveTo(nCentreX, nBottom - 4);
        triangle.lineTo(nCentreX - 13, nBottom - 26.5);
        triangle.lineTo(nCentreX + 13, nBottom - 26.5);
        triangle.closeSubpath();
        painter.fillPath(triangle, capColor);
    }

    painter.setFont(p->m_gainFont);
    const QRect readOut(16, 0, 42, 24);
    if (iShown <= m_iMinGain) {
        painter.setPen(QPen(capColor, 2));
        painter.drawText(QRect(0, nBottom - 21, width() - 36, 14), Qt::AlignCenter, QStringLiteral("-"));
        painter.setPen(QPen(p->m_gainLineColor, 2));
        painter.drawText(QRect(16, 0, 20, 24), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("-"));
        painter.setFont(p->m_infiniteFont);
        painter.setPen(QPen(capColor, 2));
        painter.drawText(QRect(0, nBottom - 20, width() - 8, 18), Qt::AlignCenter, QString(QChar(0x221E)));
        painter.setPen(QPen(p->m_gainLineColor, 2));
        painter.drawText(QRect(16, 10, 42, 24), Qt::AlignRight | Qt::AlignBottom, QString(QChar(0x221E)));
    } else {
        QString qsText;
        painter.setPen(QPen(p->m_gainLineColor, 2));
        if (iShown > 0) {
            painter.setPen(QPen(p->m_gainOver0dBColor, 2));
            qsText = QStringLiteral("+") + QString::number(iShown / 10.0, 'f', 1);
        } else if (iShown <= kCapFloor) {
            qsText = QString::number(iShown / 10);
        } else if (iShown != 0) {
            qsText = QString::number(iShown / 10.0, 'f', 1);
        } else {
            qsText = QStringLiteral("0");
        }
        painter.drawText(readOut, Qt::AlignRight | Qt::AlignBottom, qsText);
    }

    painter.setFont(p->m_gaindBFont);
    painter.setPen(iShown > 0 ? p->m_gainOver0dBColor : p->m_gainLineColor);
    painter.drawText(QRect(15, 0, 63, 23), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("dB"));

    if (m_bClipLedShown) {
        const QColor red(0xFF, 0x00, 0x00);
        if (m_bClip) {
            painter.setPen(red);
            painter.setBrush(red);
            painter.drawEllipse(QRect(3, 7, 13, 13));
            painter.setBrush(Qt::NoBrush);
        }
        if (m_bClipHoldEnabled && m_bClipHeld) {
            painter.setPen(QPen(red, 2));
            painter.drawEllipse(QRect(5, 9, 9, 9));
        }
    }
}

} // namespace UI_Components
