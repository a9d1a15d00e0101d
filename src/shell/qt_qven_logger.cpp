#include "shell/qt_qven_logger.h"

#include "devicelink/DeviceErrorCode.h"
#include "devicelink/LogEntry.h"
#include "devicelink/device_errors_client.h"
#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <QList>
#include <QLocale>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTime>

#include <stdexcept>

namespace oem_ui_process {

namespace {

bool IsErrorSeverity(std::uint32_t severity)
{
    return severity <= 2 || severity == 4;
}

bool IsWarningSeverity(std::uint32_t severity)
{
    return severity == 3;
}

} // namespace

qt_qven_logger::qt_qven_logger(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrQvenDeviceIPC, QObject* parent)
    : QObject(parent), m_ptrQvenDeviceIPC(std::move(ptrQvenDeviceIPC))
{
    if (!m_ptrQvenDeviceIPC)
        throw std::runtime_error("error: ptrQvenDeviceIPC empty!");
}

qt_qven_logger::~qt_qven_logger()
{
    Stop();
    m_ptrDeviceErrors.reset();
}

bool qt_qven_logger::Init()
{
    if (!m_ptrQvenDeviceIPC)
        return false;

    // A second Init must not deliver every document twice.
    Disconnect();
    using Link = qt_oem_qven_device_ipc_interface;
    Link* link = m_ptrQvenDeviceIPC.get();
    m_connections[0] = connect(link, &Link::signalSet, this, &qt_qven_logger::slotSet, Qt::QueuedConnection);
    m_connections[1] = connect(link, &Link::signalStatus, this, &qt_qven_logger::slotStatus, Qt::QueuedConnection);
    m_connections[2] = connect(link, &Link::signalLogs, this, &qt_qven_logger::slotLogs, Qt::QueuedConnection);
    bool bConnected = true;
    for (const QMetaObject::Connection& connection : m_connections)
        bConnected = bConnected && static_cast<bool>(connection);
    if (!bConnected)
        return false;

    m_ptrModel = new QStandardItemModel(0, Column_Count, this);
    m_ptrModel->setHorizontalHeaderLabels({QString(), tr("Time"), tr("Message")});

    m_ptrDeviceErrors = std::make_unique<device_errors_client>();
    return true;
}

void qt_qven_logger::Stop()
{
    Disconnect();
    m_ptrQvenDeviceIPC.reset();
}

void qt_qven_logger::Disconnect()
{
    for (QMetaObject::Connection& connection : m_connections) {
        if (connection)
            disconnect(connection);
        connection = QMetaObject::Connection();
    }
}

void qt_qven_logger::Clear()
{
    if (m_ptrDeviceErrors)
        m_ptrDeviceErrors->reset();
    if (m_ptrModel)
        m_ptrModel->removeRows(0, m_ptrModel->rowCount());
    m_bErrorPresent = false;
    m_bWarningPresent = false;
    m_bNewEntries = false;
    emit signalLoggerChanged();
}

void qt_qven_logger::MarkEntriesRead()
{
    m_bNewEntries = false;
}

bool qt_qven_logger::IsErrorPresent() const
{
    return m_bErrorPresent || (m_ptrDeviceErrors && m_ptrDeviceErrors->HasError());
}

bool qt_qven_logger::IsWarningPresent() const
{
    return m_bWarningPresent || (m_ptrDeviceErrors && m_ptrDeviceErrors->HasWarning());
}

bool qt_qven_logger::HasNewEntries() const
{
    return m_bNewEntries;
}

void qt_qven_logger::slotSet(const SharedConstJsonDocument&)
{
}

void qt_qven_logger::slotLogs(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    const JsonMember* logs = JsonLocateMember(*ptrjsDocument, "logs");
    if (!logs || !logs->value.IsArray())
        return;

    bool bAnyUserEntry = false;
    std::vector<PendingRow> rows;
    for (const JsonValue& element : logs->value.GetArray()) {
        LogEntry entry;
        if (!LogEntry::Read(element, entry)) {
            TRACE(3, "Invalid json log: %s\n", JsonToString(element).c_str());
            continue;
        }
        if (!entry.user)
            continue;
        bAnyUserEntry = true;
        if (IsErrorSeverity(entry.severity))
            m_bErrorPresent = true;
        else if (IsWarningSeverity(entry.severity))
            m_bWarningPresent = true;
        const QString text = entry.message.empty()
                                 ? QString::fromUtf8(LogCodeText(entry.code))
                                 : ScreenBounds::ShownName(entry.message, ScreenBounds::kMaxMessageLength);
        rows.push_back({LogSeverityIconKind(entry.severity), text});
    }
    if (!bAnyUserEntry)
        return;
    AppendRows(rows);
    m_bNewEntries = true;
    emit signalLoggerChanged();
}

void qt_qven_logger::slotStatus(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!m_ptrDeviceErrors || !ptrjsDocument)
        return;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    m_ptrDeviceErrors->update(*ptrjsDocument, errors, warnings);
    if (errors.empty() && warnings.empty())
        return;
    AddDeviceErrors(errors, warnings);
    m_bNewEntries = true;
    emit signalLoggerChanged();
}

void qt_qven_logger::AddDeviceErrors(const std::vector<std::string>& errors, const std::vector<std::string>& warnings)
{
    if (!m_ptrModel)
        return;
    std::vector<PendingRow> rows;
    rows.reserve(errors.size() + warnings.size());
    for (const std::string& text : errors)
        rows.push_back({LogIconKind::Error, ScreenBounds::ShownName(text, ScreenBounds::kMaxMessageLength)});
    for (const std::string& text : warnings)
        rows.push_back({LogIconKind::Warning, ScreenBounds::ShownName(text, ScreenBounds::kMaxMessageLength)});
    AppendRows(rows);
}

void qt_qven_logger::AppendRows(std::vector<PendingRow>& rows)
{
    if (!m_ptrModel || rows.empty())
        return;
    // Rows of a batch beyond the limit would be removed again at once.
    std::size_t first = 0;
    if (rows.size() > static_cast<std::size_t>(kMaxRows))
        first = rows.size() - kMaxRows;
    const int adding = static_cast<int>(rows.size() - first);
    const int excess = m_ptrModel->rowCount() + adding - kMaxRows;
    if (excess > 0)
        m_ptrModel->removeRows(0, excess);

    const QString time = QLocale::c().toString(QTime::currentTime(), QStringLiteral("hh:mm:ss"));
    for (std::size_t i = first; i < rows.size(); ++i) {
        auto* icon = new QStandardItem(LogIcon(rows[i].icon), QString());
        auto* stamp = new QStandardItem(time);
        auto* text = new QStandardItem(rows[i].text);
        m_ptrModel->appendRow(QList<QStandardItem*>{icon, stamp, text});
    }
}

} // namespace oem_ui_process
