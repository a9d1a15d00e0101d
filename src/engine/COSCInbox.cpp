#include "engine/COSCInbox.h"

#include "engine/osc/CVXOSCBundle.h"
#include "engine/osc/CVXOSCMessage.h"
#include "engine/osc/CVXOSCPacket.h"

#include <vector>

namespace oem_ui_process::music_engine {

COSCInbox::COSCInbox(std::size_t capacity)
    : m_capacity(capacity)
{
}

COSCInbox::~COSCInbox() = default;

std::string COSCInbox::TargetKey(const CVXOSCMessage& message)
{
    // Strip commands name the send by the send and the strip number, every
    // other command its bus (or the musician's) by the send number alone.
    std::vector<std::string> parts;
    message.SplitAddress(parts, true);
    const std::size_t naming = parts.size() >= 2 && parts[1] == "strip" ? 2 : 1;

    std::string key = message.GetAddress();
    key += '\0';
    key += message.GetTypeTagString();
    const CVXOSCMessage::Arguments& arguments = message.GetArguments();
    for (std::size_t i = 0; i < naming && i < arguments.size(); ++i) {
        const std::size_t start = key.size();
        key.resize(start + static_cast<std::size_t>(arguments[i]->GetSize()));
        int written = 0;
        arguments[i]->Encode(key.data() + start, arguments[i]->GetSize(), &written);
        key.resize(start + static_cast<std::size_t>(written));
    }
    return key;
}

COSCInbox::PutResult COSCInbox::PutDatagram(const char* pData, int length, Clock::time_point now)
{
    CVXOSCPacket packet;
    int consumed = 0;
    if (!packet.Decode(pData, length, &consumed) || packet.GetContents().empty())
        return {};
    std::lock_guard<std::mutex> lock(m_Lock);
    // Only the first content counts, as for the device's own surfaces.
    const CVXOSCPacketContent& content = *packet.GetContents().front();
    if (content.GetTag() == '/')
        PutLocked(static_cast<const CVXOSCMessage&>(content));
    else
        PutBundleLocked(static_cast<const CVXOSCBundle&>(content));
    return EndPutLocked(now);
}

COSCInbox::PutResult COSCInbox::Put(const CVXOSCMessage& message, Clock::time_point now)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    PutLocked(message);
    return EndPutLocked(now);
}

COSCInbox::PutResult COSCInbox::EndPutLocked(Clock::time_point now)
{
    PutResult result;
    if (!m_bWakeOutstanding && !m_entries.empty()) {
        m_bWakeOutstanding = true;
        result.bWake = true;
    }
    result.reportDropped = DropReportLocked(now);
    return result;
}

void COSCInbox::PutLocked(const CVXOSCMessage& message)
{
    std::string key = TargetKey(message);
    const auto found = m_byKey.find(key);
    if (found != m_byKey.end()) {
        *found->second->message = message;
        return;
    }
    if (m_entries.size() >= m_capacity) {
        ++m_unreported;
        ++m_droppedTotal;
        return;
    }
    m_entries.push_back({key, std::make_unique<CVXOSCMessage>(message)});
    m_byKey.emplace(std::move(key), std::prev(m_entries.end()));
}

void COSCInbox::PutBundleLocked(const CVXOSCBundle& bundle)
{
    for (const CVXOSCBundle::ElementPointer& element : bundle.GetElements()) {
        if (element->GetTag() == '/')
            PutLocked(static_cast<const CVXOSCMessage&>(*element));
        else
            PutBundleLocked(static_cast<const CVXOSCBundle&>(*element));
    }
}

std::unique_ptr<CVXOSCMessage> COSCInbox::Take()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_entries.empty())
        return nullptr;
    Entry& oldest = m_entries.front();
    std::unique_ptr<CVXOSCMessage> message = std::move(oldest.message);
    m_byKey.erase(oldest.key);
    m_entries.pop_front();
    return message;
}

COSCInbox::RoundEnd COSCInbox::EndRound(Clock::time_point now)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    RoundEnd end;
    end.bMore = !m_entries.empty();
    m_bWakeOutstanding = end.bMore;
    end.reportDropped = DropReportLocked(now);
    return end;
}

std::uint64_t COSCInbox::DropReportLocked(Clock::time_point now)
{
    if (m_unreported == 0 || (m_bReported && now - m_lastReport < kDropReportInterval))
        return 0;
    const std::uint64_t count = m_unreported;
    m_unreported = 0;
    m_bReported = true;
    m_lastReport = now;
    return count;
}

std::size_t COSCInbox::Size() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_entries.size();
}

std::uint64_t COSCInbox::DroppedTotal() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_droppedTotal;
}

} // namespace oem_ui_process::music_engine
