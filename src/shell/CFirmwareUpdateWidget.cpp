#include "shell/CFirmwareUpdateWidget.h"

#include "shell/ScreenBounds.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTouchEvent>

#include <utility>

namespace Navigator {

namespace {

constexpr int kTimerMs = 1000;
constexpr int kStateRunning = 1;
constexpr int kStateCritical = 2;
constexpr int kStateSucceeded = 4;
constexpr int kRebootButtonWidth = 300;
constexpr int kRebootPercent = 10;

bool IsFailedState(int nState)
{
    return nState == 3 || nState >= 5;
}

} // namespace

CFirmwareUpdateWidget::CFirmwareUpdateWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                             QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent), m_Timer(this)
{
    SetupForm("FirmwareUpdate", QSize(400, 300));
    setStyleSheet(QStringLiteral("background-color: rgb(85, 170, 255);"));

    // Nothing else on the screen may be touched while the update runs.
    qApp->installEventFilter(this);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_SetWindowModality);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->hide();
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setStyleSheet(QStringLiteral(
        "QProgressBar { font: 24px \"Arial\"; text-align: center; color: #FFFFFF; background-color: #333333;}"
        "QProgressBar::chunk { background-color: #555555; width: 20px; margin: 2px;}"));

    m_pRebootButton = new QPushButton(this);
    m_pRebootButton->hide();
    m_pRebootButton->setText(tr("Reboot"));
    m_pRebootButton->setCheckable(false);
    m_pRebootButton->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #303030;border-radius: 6px;outline: none; background-color:#333333;"
        "color: #dddddd;font: 30px \"Arial\";}QPushButton:pressed {background-color:#555555;}"));
    connect(m_pRebootButton, &QPushButton::clicked, this, &CFirmwareUpdateWidget::slotReboot);

    hide();
    connect(&m_Timer, &QTimer::timeout, this, &CFirmwareUpdateWidget::slotTimeout);
}

CFirmwareUpdateWidget::~CFirmwareUpdateWidget()
{
    qApp->removeEventFilter(this);
}

std::string CFirmwareUpdateWidget::GetRootPath()
{
    return "$._firmware_update";
}

void CFirmwareUpdateWidget::onSet(const JsonDocument& document)
{
    if (m_bRebooting)
        return;
    const JsonValue* state = FindInDocument(document, GetRootPath() + ".state");
    if (!state || !state->IsObject())
        return;

    bool bChanged = false;
    std::int32_t nValue = 0;
    if (JsonHasMember(*state, "state") && JsonTryReadNullableInt32(JsonFindMember(*state, "state"), nValue) &&
        nValue != m_State) {
        m_State = static_cast<std::uint8_t>(nValue & 0xFF);
        bChanged = true;
    }
    if (JsonHasMember(*state, "percent") && JsonTryReadNullableInt32(JsonFindMember(*state, "percent"), nValue) &&
        nValue != m_nPercent) {
        m_nPercent = nValue;
        bChanged = true;
    }
    if (JsonHasMember(*state, "text")) {
        const JsonValue& text = JsonFindMember(*state, "text");
        if (text.IsString()) {
            const QString qsText = ScreenBounds::ShownName(text);
            if (qsText != m_qsText) {
                m_qsText = qsText;
                bChanged = true;
            }
        }
    }

    if (bChanged) {
        m_pProgressBar->setVisible(m_State == kStateRunning || m_State == kStateCritical);
        m_pProgressBar->setFormat(QStringLiteral("%1: %p%").arg(m_qsText));
        m_pProgressBar->setValue(m_nPercent);
        m_pRebootButton->setVisible(m_State == kStateSucceeded);
        update();
    }
    if (m_State != 0 && isHidden()) {
        raise();
        show();
        m_Timer.start(kTimerMs);
    }
}

void CFirmwareUpdateWidget::slotTimeout()
{
    raise();
    m_bBlinkOn = !m_bBlinkOn;
    if (m_State != 0)
        update();
}

void CFirmwareUpdateWidget::slotReboot()
{
    m_bRebooting = true;
    m_pProgressBar->show();
    m_pProgressBar->setFormat(QStringLiteral("Rebooting: %p%"));
    m_pProgressBar->setValue(kRebootPercent);
    m_pRebootButton->hide();
    update();
    SendCommand("reboot");
}

QString CFirmwareUpdateWidget::TitleText() const
{
    if (m_State == kStateSucceeded)
        return tr("Firmware update successful!");
    if (IsFailedState(m_State))
        return tr("Firmware update error!");
    return tr("Firmware update in progress...");
}

QColor CFirmwareUpdateWidget::CurrentTitleColor() const
{
    if (m_State == kStateSucceeded)
        return QColor(Qt::green);
    if (IsFailedState(m_State))
        return QColor(Qt::red);
    return m_TitleColor;
}

QColor CFirmwareUpdateWidget::CurrentTextColor() const
{
    if (m_State == kStateSucceeded)
        return QColor(Qt::green);
    if (IsFailedState(m_State))
        return QColor(Qt::red);
    return m_TextColor;
}

QColor CFirmwareUpdateWidget::WarningColor() const
{
    return m_bBlinkOn ? QColor(Qt::red) : QColor(Qt::white);
}

void CFirmwareUpdateWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(panel, m_BackgroundColor);

    painter.setFont(m_TitleFont);
    painter.setPen(CurrentTitleColor());
    painter.drawText(m_rcTitle, Qt::AlignCenter, TitleText());
    painter.setFont(m_TextFont);
    painter.setPen(CurrentTextColor());
    painter.drawText(m_rcText, Qt::AlignCenter, m_qsText);
    if (IsWarningShown()) {
        painter.setPen(WarningColor());
        painter.drawText(m_rcWarning, Qt::AlignCenter, tr("DO NOT TURN OFF!!!"));
    }
}

void CFirmwareUpdateWidget::resizeEvent(QResizeEvent* event)
{
    CWidgetBase::resizeEvent(event);
    const int nWidth = width();
    m_rcTitle = QRect(0, m_nTitleTop, nWidth, m_nTitleHeight);
    m_rcText = QRect(0, m_nTextTop, nWidth, m_nTextHeight);
    m_rcWarning = QRect(0, m_nTextTop + m_nTextHeight, nWidth, height() - m_nTextHeight - m_nTextTop);
    m_pProgressBar->setGeometry(m_nProgressBarXGap, m_nProgressBarTop, nWidth - 2 * m_nProgressBarXGap,
                                m_nProgressBarHeight);
    m_pRebootButton->setGeometry((nWidth - kRebootButtonWidth) / 2, m_nProgressBarTop, kRebootButtonWidth,
                                 m_nProgressBarHeight);
}

bool CFirmwareUpdateWidget::IsOutside(const QPoint& globalPosition) const
{
    return !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(globalPosition);
}

bool CFirmwareUpdateWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this || !isVisible())
        return CWidgetBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (IsOutside(static_cast<QMouseEvent*>(event)->globalPos()))
            return true;
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const QList<QTouchEvent::TouchPoint>& points = static_cast<QTouchEvent*>(event)->touchPoints();
        if (!points.isEmpty() && IsOutside(points.first().screenPos().toPoint()))
            return true;
        break;
    }
    default:
        break;
    }
    return CWidgetBase::eventFilter(watched, event);
}

} // namespace Navigator
