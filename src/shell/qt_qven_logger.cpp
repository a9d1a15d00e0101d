#include "shell/qt_qven_logger.h"

#include "devicelink/DeviceErrorCode.h"
#include "devicelink/LogEntry.h"
#include "devicelink/device_errors_client.h"
#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <QLocale>
#include <QTime>

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace oem_ui_process {

namespace {

// How much of a broken log entry the trace shows.
constexpr std::size_t kMaxTracedEntryBytes = 256;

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

    m_ptrModel = new CLogRowsModel(this);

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
        m_ptrModel->Clear();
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

    // Every user entry counts for the flags; only the newest that the bound
    // keeps are held and become rows.
    std::deque<LogEntry> entries;
    std::size_t nUserEntries = 0;
    // A device in trouble may send thousands of broken entries, each of any
    // size: the first is shown (cut), the rest only counted.
    std::size_t nInvalid = 0;
    for (const JsonValue& element : logs->value.GetArray()) {
        LogEntry entry;
        if (!LogEntry::Read(element, entry)) {
            if (nInvalid++ == 0) {
                const std::string text = JsonToString(element);
                const std::size_t shown = JsonCutAtCharacter(text.data(), text.size(), kMaxTracedEntryBytes);
                TRACE(3, "Invalid json log: %.*s%s\n", static_cast<int>(shown), text.data(),
                      shown < text.size() ? "..." : "");
            }
            continue;
        }
        if (!entry.user)
            continue;
        if (IsErrorSeverity(entry.severity))
            m_bErrorPresent = true;
        else if (IsWarningSeverity(entry.severity))
            m_bWarningPresent = true;
        ++nUserEntries;
        entries.push_back(std::move(entry));
        if (entries.size() > static_cast<std::size_t>(ScreenBounds::kMaxLogRows))
            entries.pop_front();
    }
    if (nInvalid > 1)
        TRACE(3, "Invalid json log: %zu more invalid entries left out\n", nInvalid - 1);
    if (entries.empty())
        return;
    std::vector<CLogRowsModel::Row> rows;
    rows.reserve(entries.size());
    for (const LogEntry& entry : entries) {
        const QString text = entry.message.empty()
                                 ? QString::fromUtf8(LogCodeText(entry.code))
                                 : ScreenBounds::ShownName(entry.message, ScreenBounds::kMaxMessageLength);
        rows.push_back({LogSeverityIconKind(entry.severity), QString(), text});
    }
    AppendRows(std::move(rows), nUserEntries - entries.size());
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
    // Errors first, then warnings; of both together the newest are kept.
    const std::size_t nAll = errors.size() + warnings.size();
    const std::size_t nKept = std::min<std::size_t>(nAll, ScreenBounds::kMaxLogRows);
    std::vector<CLogRowsModel::Row> rows;
    rows.reserve(nKept);
    for (std::size_t i = nAll - nKept; i < nAll; ++i) {
        const bool bError = i < errors.size();
        const std::string& text = bError ? errors[i] : warnings[i - errors.size()];
        rows.push_back({bError ? LogIconKind::Error : LogIconKind::Warning, QString(),
                        ScreenBounds::ShownName(text, ScreenBounds::kMaxMessageLength)});
    }
    AppendRows(std::move(rows), nAll - nKept);
}

void qt_qven_logger::AppendRows(std::vector<CLogRowsModel::Row> rows, std::size_t nLeftOut)
{
    if (!m_ptrModel || rows.empty())
        return;
    const int nExcess = m_ptrModel->rowCount() + static_cast<int>(rows.size()) - ScreenBounds::kMaxLogRows;
    const std::size_t nDropped = nLeftOut + static_cast<std::size_t>(std::max(nExcess, 0));
    if (nDropped > 0)
        TRACE(4, "log: %zu oldest rows dropped, the newest %d kept\n", nDropped, ScreenBounds::kMaxLogRows);
    if (nExcess > 0)
        m_ptrModel->RemoveOldest(nExcess);

    const QString time = QLocale::c().toString(QTime::currentTime(), QStringLiteral("hh:mm:ss"));
    for (CLogRowsModel::Row& row : rows)
        row.time = time;
    m_ptrModel->Append(std::move(rows));
}

} // namespace oem_ui_process
