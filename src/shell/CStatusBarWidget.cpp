#include "shell/CStatusBarWidget.h"

#include "shell/ScreenBounds.h"
#include "shell/qt_qven_logger.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <cstdint>
#include <utility>

namespace Navigator {

namespace {

constexpr int kBlinkMs = 1000;
constexpr int kDxdRate = 352800;
constexpr int kPtpMasterState = 5;

QString SampleRateLabel(int nRate)
{
    if (nRate == kDxdRate)
        return QStringLiteral("DXD/DSD");
    QString qsText = QString::number(nRate / 1000);
    if (nRate % 1000 > 0)
        qsText += QLatin1Char('.') + QString::number((nRate % 1000) / 100);
    return qsText + QStringLiteral("kHz");
}

// A picture by resource name, fitted into the rectangle as an icon would be:
// centred, shrunk to fit but never enlarged. Qt's pixmap cache finds it by
// its name after the first load; a QIcon made afresh at each paint would
// leave an entry of its own there every time (its key is the new icon's
// serial number), and the bar repaints with every screen and every blink of
// the log sign, so the process would grow until the cache's limit.
void PaintStatusPicture(QPainter& painter, const QString& qsName, const QRect& rect)
{
    QPixmap picture;
    if (!picture.load(qsName) || picture.isNull())
        return;
    QSize size = picture.size() / picture.devicePixelRatio();
    if (size.width() > rect.width() || size.height() > rect.height())
        size.scale(rect.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect), picture);
}

// The member's value when the object holds it as a number or a null (read
// as 0); false for anything else, which leaves the caller's value alone.
bool ReadIntMember(const JsonValue& object, const char* pszName, std::int32_t& out)
{
    if (!JsonHasMember(object, pszName))
        return false;
    return JsonTryReadNullableInt32(JsonFindMember(object, pszName), out);
}

} // namespace

CStatusBarWidget::CStatusBarWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent), m_BlinkTimer(this)
{
    ensurePolished();
    setFixedHeight(m_nHeight);
    SetupForm("StatusBar", QSize(800, 32));

    m_nSampleRate = 48000;
    m_qsSampleRate = SampleRateLabel(m_nSampleRate);
    m_bPtpMaster = false;
    m_nPtpLockStatus = 0;
    m_TitleColor = m_TextColor;
    UpdateLayout();
    connect(&m_BlinkTimer, &QTimer::timeout, this, &CStatusBarWidget::slotBlinkTimeout);
}

CStatusBarWidget::~CStatusBarWidget() = default;

void CStatusBarWidget::SetHeight(int nHeight)
{
    if (nHeight == m_nHeight)
        return;
    m_nHeight = nHeight;
    setFixedHeight(m_nHeight);
}

void CStatusBarWidget::SetBarTitle(const QString& qsTitle)
{
    SetBarTitleWithColor(qsTitle, m_TextColor);
}

void CStatusBarWidget::SetBarTitleWithColor(const QString& qsTitle, const QColor& qcColor)
{
    m_qsTitle = ScreenBounds::ShownName(qsTitle);
    m_TitleColor = qcColor;
    update(m_rcTitle);
}

void CStatusBarWidget::SetBackButton(bool bVisible, const QString& qsPreviousName)
{
    m_bBackVisible = bVisible;
    m_qsBack = QChar(0xFF1C) + QStringLiteral(" ") + ScreenBounds::ShownName(qsPreviousName);
    update(m_rcBack);
    UpdateLayout();
}

void CStatusBarWidget::SetLogger(Logger ptrLogger)
{
    if (m_LoggerConnection)
        disconnect(m_LoggerConnection);
    m_ptrLogger = std::move(ptrLogger);
    if (!m_ptrLogger)
        return;
    m_LoggerConnection = connect(m_ptrLogger.get(), &oem_ui_process::qt_qven_logger::signalLoggerChanged, this,
                                 &CStatusBarWidget::slotLoggerChanged);
    slotLoggerChanged();
}

std::string CStatusBarWidget::GetRootPath()
{
    return "$.identity";
}

void CStatusBarWidget::slotLoggerChanged()
{
    if (!m_ptrLogger)
        return;
    if (!m_ptrLogger->HasNewEntries()) {
        m_BlinkTimer.stop();
        m_bBlinkOn = true;
        update(m_rcLog);
        return;
    }
    update(m_rcLog);
    if (!m_BlinkTimer.isActive())
        m_BlinkTimer.start(kBlinkMs);
}

void CStatusBarWidget::slotBlinkTimeout()
{
    m_bBlinkOn = !m_bBlinkOn;
    update(m_rcLog);
}

void CStatusBarWidget::slotBack()
{
    emit signalBack();
}

void CStatusBarWidget::UpdateLayout()
{
    const int nWidth = width();
    const int nHeight = height();
    const int nStatus = m_nStatusHeight;
    int x = nWidth;
    m_rcBack = QRect(4, 0, 240, nHeight);
    if (m_bShowSampleRate) {
        m_rcSampleRate = QRect(x - 120, 0, 120, nStatus);
        x -= 126;
    }
    m_rcPtp = QRect(x - 16, 0, 16, nStatus);
    x -= 22;
    if (m_bShowTemperature) {
        m_rcTemperature = QRect(x - 55, 0, 55, nStatus);
        x -= 61;
    }
    if (m_bShowLog) {
        m_rcLog = QRect(x - 32, 0, 32, nStatus);
        x -= 38;
    }
    m_rcFreeArea = QRect(QPoint(nWidth / 2, 0), QPoint(x, nHeight));
    m_rcTitle = QRect(0, 0, nWidth, nHeight - 4);
}

void CStatusBarWidget::onSet(const JsonDocument& document)
{
    if (const JsonValue* configuration = FindInDocument(document, "$.ios[0].configuration")) {
        std::int32_t nRate = 0;
        if (ReadIntMember(*configuration, "sampleRate", nRate)) {
            m_nSampleRate = nRate;
            m_qsSampleRate = SampleRateLabel(nRate);
            update(m_rcSampleRate);
        }
    }
    onStatus(document);
}

void CStatusBarWidget::onStatus(const JsonDocument& document)
{
    if (const JsonValue* module = FindInDocument(document, "$._modules[?(@.id==0)][0]")) {
        if (JsonHasMember(*module, "state")) {
            std::int32_t nTemperature = 0;
            if (ReadIntMember(JsonFindMember(*module, "state"), "temperature", nTemperature)) {
                // The module reports 20 degrees above what the user is shown.
                m_qsTemperature = QString::number(static_cast<std::int64_t>(nTemperature) - 20) + QChar(0x00B0) +
                                  QLatin1Char('C');
                update(m_rcTemperature);
            }
        }
    }

    const JsonValue* status = FindInDocument(document, "$.network.PTP.Status");
    if (!status)
        return;
    if (JsonHasMember(*status, "Interfaces")) {
        const JsonValue& interfaces = JsonFindMember(*status, "Interfaces");
        std::int32_t nState = 0;
        if (interfaces.IsArray() && !interfaces.Empty() && ReadIntMember(interfaces[0], "State", nState)) {
            const bool bMaster = nState == kPtpMasterState;
            if (bMaster != m_bPtpMaster) {
                m_bPtpMaster = bMaster;
                update(m_rcPtp);
            }
        }
    }
    std::int32_t nLock = 0;
    if (JsonHasMember(*status, "LockStatus") && ReadIntMember(*status, "LockStatus", nLock) &&
        nLock != m_nPtpLockStatus) {
        m_nPtpLockStatus = nLock;
        update(m_rcPtp);
    }
}

QColor CStatusBarWidget::PtpColor() const
{
    switch (m_nPtpLockStatus) {
    case 0:
        return QColor(Qt::lightGray);
    case 1:
        return QColor(QStringLiteral("#FF0000"));
    case 2:
        return QColor(QStringLiteral("#FFE400"));
    case 3:
        return QColor(QStringLiteral("#2fc32f"));
    default:
        return QColor(Qt::red);
    }
}

QString CStatusBarWidget::LogIconName() const
{
    if (!m_bBlinkOn)
        return QStringLiteral(":/Log_Background");
    if (m_ptrLogger->IsErrorPresent())
        return QStringLiteral(":/Log_Error");
    if (m_ptrLogger->IsWarningPresent())
        return QStringLiteral(":/Log_Warning");
    if (m_ptrLogger->HasNewEntries())
        return QStringLiteral(":/Log_Info");
    return QStringLiteral(":/Log_Background");
}

std::vector<CStatusBarWidget::Item> CStatusBarWidget::Items() const
{
    std::vector<Item> items;
    items.push_back({m_rcTitle, m_qsTitle, QString(), m_TitleColor, m_TitleFont, Qt::AlignHCenter | Qt::AlignBottom});
    if (m_bBackVisible)
        items.push_back({m_rcBack, m_qsBack, QString(), m_BackColor, m_TitleFont, Qt::AlignLeft | Qt::AlignVCenter});
    if (m_bShowSampleRate)
        items.push_back({m_rcSampleRate, m_qsSampleRate, QString(), m_TextColor, m_TextFont, Qt::AlignCenter});
    if (m_bShowTemperature)
        items.push_back({m_rcTemperature, m_qsTemperature, QString(), m_TextColor, m_TextFont, Qt::AlignCenter});
    items.push_back({m_rcPtp, m_bPtpMaster ? QStringLiteral("M") : QStringLiteral("S"), QString(), PtpColor(),
                     m_TextFont, Qt::AlignCenter});
    if (m_bShowLog && m_ptrLogger)
        items.push_back({m_rcLog, QString(), LogIconName(), QColor(), m_TextFont, Qt::AlignCenter});
    AppendItems(items);
    return items;
}

void CStatusBarWidget::AppendItems(std::vector<Item>&) const
{
}

void CStatusBarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), m_BackgroundColor);
    if (m_bBottomLine) {
        painter.setPen(m_TextColor);
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
    for (const Item& item : Items()) {
        if (!item.qsIcon.isEmpty()) {
            PaintStatusPicture(painter, item.qsIcon, item.rect);
            continue;
        }
        painter.setFont(item.font);
        painter.setPen(item.color);
        painter.drawText(item.rect, item.alignment, item.qsText);
    }
}

void CStatusBarWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bBackVisible && QRect(4, 0, 240, height()).contains(event->pos()))
        emit signalBack();
    CWidgetBase::mousePressEvent(event);
}

void CStatusBarWidget::resizeEvent(QResizeEvent* event)
{
    CWidgetBase::resizeEvent(event);
    UpdateLayout();
    emit signalResized();
}

} // namespace Navigator
