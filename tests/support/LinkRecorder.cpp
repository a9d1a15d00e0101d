#include "LinkRecorder.h"

#include "DocumentSignals.h"

#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"
#include "json/Json.h"

#include <QTest>

namespace quarna_test {

using oem_ui_process::qt_oem_qven_device_ipc_interface;
using oem_ui_process::qt_oem_qven_device_ipc_remote;

LinkRecorder::LinkRecorder(qt_oem_qven_device_ipc_interface& link)
{
    for (const DocumentSignal& entry : kDeviceTrafficSignals) {
        const std::string name = entry.name;
        const bool bSet = entry.signal == &qt_oem_qven_device_ipc_interface::signalSet;
        QObject::connect(
            &link, entry.signal, &m_context,
            [this, name, bSet](const SharedConstJsonDocument& document) {
                m_received[name].push_back(document ? JsonToString(*document) : std::string());
                if (bSet) {
                    m_sets.push_back(document);
                    m_setTaken.push_back(false);
                }
            },
            Qt::QueuedConnection);
    }
    auto* pRemote = qobject_cast<qt_oem_qven_device_ipc_remote*>(&link);
    if (!pRemote)
        return;
    QObject::connect(
        pRemote, &qt_oem_qven_device_ipc_remote::signalConnected, &m_context,
        [this] { m_received["signalConnected"].emplace_back(); }, Qt::QueuedConnection);
    QObject::connect(
        pRemote, &qt_oem_qven_device_ipc_remote::signalDisconnected, &m_context,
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

SharedConstJsonDocument LinkRecorder::WaitForSetAt(const std::string& path, int timeoutMs)
{
    SharedConstJsonDocument found;
    // Not found by the deadline leaves `found` empty, which says it.
    (void)QTest::qWaitFor(
        [&] {
            for (std::size_t i = 0; i < m_sets.size() && !found; ++i) {
                const JsonValue* pPath = m_sets[i] && m_sets[i]->IsObject() ? &JsonFindMember(*m_sets[i], "path")
                                                                             : nullptr;
                if (!m_setTaken[i] && pPath && pPath->IsString() && JsonReadString(*pPath) == path) {
                    m_setTaken[i] = true;
                    found = m_sets[i];
                }
            }
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

} // namespace quarna_test
