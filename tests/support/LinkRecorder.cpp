#include "LinkRecorder.h"

#include "DocumentSignals.h"

#include "json/Json.h"

#include <QTest>

namespace quarna_test {

using oem_ui_process::qt_oem_qven_device_ipc_remote;

LinkRecorder::LinkRecorder(qt_oem_qven_device_ipc_remote& link)
{
    for (const DocumentSignal& entry : kDeviceTrafficSignals) {
        const std::string name = entry.name;
        QObject::connect(
            &link, entry.signal, &m_context,
            [this, name](const SharedConstJsonDocument& document) {
                m_received[name].push_back(document ? JsonToString(*document) : std::string());
            },
            Qt::QueuedConnection);
    }
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_remote::signalConnected, &m_context,
        [this] { m_received["signalConnected"].emplace_back(); }, Qt::QueuedConnection);
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_remote::signalDisconnected, &m_context,
        [this] { m_received["signalDisconnected"].emplace_back(); }, Qt::QueuedConnection);
}

int LinkRecorder::Count(const std::string& name) const
{
    const auto found = m_received.find(name);
    return found == m_received.end() ? 0 : static_cast<int>(found->second.size());
}

std::vector<std::string> LinkRecorder::Documents(const std::string& name) const
{
    const auto found = m_received.find(name);
    return found == m_received.end() ? std::vector<std::string>() : found->second;
}

bool LinkRecorder::WaitFor(const std::string& name, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return Count(name) >= count; }, timeoutMs);
}

} // namespace quarna_test
