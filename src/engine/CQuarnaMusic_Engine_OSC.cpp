// The engine's OSC traffic: datagrams from the input port, handed over to
// the main thread for the remote control, and the mixer's echo messages
// encoded and sent through the output port.

#include "engine/CQuarnaMusic_Engine.h"

#include "devicelink/LogEntry.h"
#include "engine/COSCInbox.h"
#include "engine/COSCRemoteControl.h"
#include "engine/IOSCPort.h"
#include "engine/osc/CVXOSCMessage.h"

#include "json/TraceLog.h"

#include <QMetaObject>

#include <algorithm>
#include <vector>

namespace oem_ui_process::music_engine {

namespace {

// An encoded echo must stay below this many bytes.
constexpr int kMaxOSCSendSize = 4092;
// How many changes one round of the OSC inbox hands on at most.
constexpr int kOSCChangesPerRound = 64;
// The log code of an engine error shown to the user.
constexpr std::int32_t kEngineLogCode = -2100;

} // namespace

void CQuarnaMusic_Engine::OnPacket(const char* pData, int length)
{
    if (!pData || length <= 0)
        return;
    // The I/O thread never touches the model and never waits for the main
    // thread (Destroy waits for it there): the messages are decoded into
    // the inbox, which merges and bounds them, and the main thread is woken
    // once per round. An engine destroyed meanwhile drops the queued call
    // with its QObject.
    const COSCInbox::PutResult put = m_ptrOSCInbox->PutDatagram(pData, length, COSCInbox::Clock::now());
    TraceOSCDrops(put.reportDropped);
    if (put.bWake)
        QueueOSCRound();
}

void CQuarnaMusic_Engine::QueueOSCRound()
{
    QMetaObject::invokeMethod(this, [this] { HandleOSCRound(); }, Qt::QueuedConnection);
}

void CQuarnaMusic_Engine::HandleOSCRound()
{
    // A round hands a bounded number of changes on, and the next round is
    // queued behind the configure calls that this one caused: the event
    // queue never holds more than one round's work however fast datagrams
    // come, and the device's own changes are served in between.
    int changes = 0;
    while (changes < kOSCChangesPerRound) {
        const std::unique_ptr<CVXOSCMessage> message = m_ptrOSCInbox->Take();
        if (!message)
            break;
        std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
        changes += std::max(COSCRemoteControl(*this).HandleOSCMessage(*message), 1);
    }
    const COSCInbox::RoundEnd end = m_ptrOSCInbox->EndRound(COSCInbox::Clock::now());
    TraceOSCDrops(end.reportDropped);
    if (end.bMore)
        QueueOSCRound();
}

void CQuarnaMusic_Engine::TraceOSCDrops(std::uint64_t dropped)
{
    if (dropped > 0)
        TRACE(4, "OSC input overloaded: %llu messages dropped\n", static_cast<unsigned long long>(dropped));
}

void CQuarnaMusic_Engine::SendOSCText(const std::string& text)
{
    if (!m_bOSCOutputEnabled)
        return;
    CVXOSCMessage message;
    if (message.FromText(text.c_str()))
        SendOSCPacket(message);
}

bool CQuarnaMusic_Engine::SendOSCPacket(const CVXOSCPacketContent& content)
{
    if (!m_ptrOSCOutput)
        return false;
    const int size = content.GetSize();
    if (size >= kMaxOSCSendSize)
        return false;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    int written = 0;
    if (!content.Encode(buffer.data(), size, &written))
        return false;
    const std::uint32_t address = ParseIPv4(m_strOSCOutputAddress.c_str());
    const int port = ParsePort(m_strOSCOutputPort.c_str());
    if (address == kInvalidAddress || port == -1)
        return false;
    return m_ptrOSCOutput->SendPacket(address, static_cast<std::uint16_t>(port), buffer.data(), written);
}

void CQuarnaMusic_Engine::ReportOSCPortFailure(const char* strName, int port)
{
    // The setting stays as the user made it; the log tells that it has no
    // effect.
    const std::shared_ptr<qt_oem_qven_device_ipc_interface> link = GetDeviceIPC();
    if (!link)
        return;
    const std::string message = std::string(strName) + ": unable to open UDP port " + std::to_string(port);
    if (const SharedJsonDocument logs = MakeLogsDocument(true, "Engine", kEngineLogCode, 4, message))
        link->Publish("/ravenna/logs", logs);
}

} // namespace oem_ui_process::music_engine
