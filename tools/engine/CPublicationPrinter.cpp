#include "CPublicationPrinter.h"

#include "json/Json.h"

#include <QAbstractEventDispatcher>
#include <QThread>

using oem_ui_process::qt_oem_qven_device_ipc_interface;

CPublicationPrinter::CPublicationPrinter(std::FILE* output)
    : m_pOutput(output)
{
    if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { std::fflush(m_pOutput); });
}

void CPublicationPrinter::Watch(const std::shared_ptr<qt_oem_qven_device_ipc_interface>& ptrLink)
{
    using I = qt_oem_qven_device_ipc_interface;
    const auto direct = Qt::DirectConnection;
    connect(ptrLink.get(), &I::signalSet, this,
            [this](const SharedConstJsonDocument& d) { Print("/ravenna/settings", d); }, direct);
    connect(ptrLink.get(), &I::signalMonitoringMeters, this,
            [this](const SharedConstJsonDocument& d) { Print("/ravenna/monitoring_meters", d); }, direct);
    connect(ptrLink.get(), &I::signalLogs, this,
            [this](const SharedConstJsonDocument& d) { Print("/ravenna/logs", d); }, direct);
}

void CPublicationPrinter::Print(const char* strChannel, const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument || QThread::currentThread() != thread())
        return;
    JsonDocument line;
    line.SetObject();
    MemoryPoolAllocator& allocator = line.GetAllocator();
    JsonAddStringMember(line, "channel", strChannel, allocator);
    JsonValue change;
    JsonCopyFrom(change, *ptrjsDocument, allocator);
    line.AddMember(rapidjson::StringRef("change"), change, allocator);
    Append(JsonToString(line));
}

void CPublicationPrinter::WriteLine(const std::string& line)
{
    Append(line);
    std::fflush(m_pOutput);
}

void CPublicationPrinter::Append(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), m_pOutput);
    std::fputc('\n', m_pOutput);
}
