#include "engine/COSCRemoteControl.h"

#include "engine/CQuarnaMusic_Engine.h"
#include "engine/osc/CVXOSCFloat32.h"
#include "engine/osc/CVXOSCInt32.h"
#include "engine/osc/CVXOSCMessage.h"
#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CMixer.h"
#include "mixer/CSend.h"
#include "mixer/CSends.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"

#include "json/JsonMembers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace oem_ui_process::music_engine {

namespace {

// The mixer's ranges: gains in dB, pans, and gains in tenths of a dB.
constexpr double kMinGainDb = -144.5;
constexpr double kMaxGainDb = 6.0;
constexpr double kMinTenths = -1445.0;
constexpr double kMaxTenths = 60.0;
// Playback sends moved as a group never go below this, so that they stay
// in the group (a send at the floor is no longer counted as playing).
constexpr double kMinAuxTenths = -1440.0;

enum EStripType : std::int32_t { kPhysical = 1, kPlayback = 4, kFxReturn = 7 };

std::optional<std::int32_t> IntArgument(const CVXOSCMessage& message, std::size_t index)
{
    const CVXOSCMessage::Arguments& arguments = message.GetArguments();
    if (index >= arguments.size() || arguments[index]->GetTypeTag() != 'i')
        return std::nullopt;
    return static_cast<const CVXOSCInt32&>(*arguments[index]).GetValue();
}

// Only finite floats: NaN and infinities have no place in the mixer and no
// defined conversion to an integer.
std::optional<float> FloatArgument(const CVXOSCMessage& message, std::size_t index)
{
    const CVXOSCMessage::Arguments& arguments = message.GetArguments();
    if (index >= arguments.size() || arguments[index]->GetTypeTag() != 'f')
        return std::nullopt;
    const float value = static_cast<const CVXOSCFloat32&>(*arguments[index]).GetValue();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Held to the range in floating point first, so that the conversion is
// always defined; then truncated toward zero.
int TruncatedWithin(double value, double low, double high)
{
    return static_cast<int>(std::trunc(std::clamp(value, low, high)));
}

int GainTenths(float gainDb)
{
    return TruncatedWithin(std::clamp(static_cast<double>(gainDb), kMinGainDb, kMaxGainDb) * 10.0, kMinTenths,
                           kMaxTenths);
}

// Strip and bus commands send nothing for a value already in place.
std::optional<int> ChangedGain(const CVXOSCMessage& message, std::size_t index, float current)
{
    const std::optional<float> gain = FloatArgument(message, index);
    if (!gain || *gain == current)
        return std::nullopt;
    return GainTenths(*gain);
}

std::optional<bool> ChangedFlag(const CVXOSCMessage& message, std::size_t index, bool current)
{
    const std::optional<std::int32_t> flag = IntArgument(message, index);
    if (!flag || (*flag != 0) == current)
        return std::nullopt;
    return *flag != 0;
}

// The member a flag command sets, always a constant text: the change
// document names its member with it and may outlive the message.
const char* FlagMember(const std::string& command)
{
    if (command == "solo")
        return "solo";
    if (command == "mute")
        return "mute";
    if (command == "dim")
        return "dim";
    return "downmix";
}

} // namespace

COSCRemoteControl::COSCRemoteControl(CQuarnaMusic_Engine& engine)
    : m_Engine(engine)
    , m_ptrMixer(engine.GetMixer())
{
}

int COSCRemoteControl::HandleOSCMessage(const CVXOSCMessage& message)
{
    if (!m_ptrMixer || !m_ptrMixer->GetBusses())
        return 0;
    std::vector<std::string> parts;
    const int count = message.SplitAddress(parts, true);
    if (count < 3 || parts[0] != "music")
        return 0;
    const std::optional<std::int32_t> sendNumber = IntArgument(message, 0);
    if (!sendNumber)
        return 0;
    // Tested before subtracting: the smallest int32 has no predecessor.
    const std::int32_t busId = *sendNumber < 1 ? m_Engine.GetShownBusId() : *sendNumber - 1;
    const std::shared_ptr<CBus> bus = m_ptrMixer->GetBusses()->Find(busId);
    if (!bus)
        return 0;
    if (parts[1] == "strip")
        return HandleStrip(parts[2], message, busId);
    if (parts[1] == "bus")
        return HandleBus(parts[2], message, bus);
    if (parts[1] == "me" && count >= 4) {
        if (parts[2] == "mymonitor")
            return HandleMonitor(parts[3], message, bus);
        return HandleGroup(parts[2], parts[3], message, busId);
    }
    return 0;
}

int COSCRemoteControl::HandleStrip(const std::string& command, const CVXOSCMessage& message, std::int32_t busId)
{
    const std::shared_ptr<CStrips> strips = m_ptrMixer->GetStrips();
    const std::optional<std::int32_t> number = IntArgument(message, 1);
    if (!strips || !number || *number < 1 ||
        static_cast<std::size_t>(*number) > strips->GetDisplayedStrips().size())
        return 0;
    const std::shared_ptr<CStrip> shown = strips->GetDisplayedStrips()[static_cast<std::size_t>(*number - 1)];
    const std::shared_ptr<CStrip> strip = shown ? strips->Find(shown->GetId()) : nullptr;
    if (!strip || (strip->GetType() != kPhysical && strip->GetType() != kPlayback && strip->GetType() != kFxReturn))
        return 0;
    const std::shared_ptr<CSends> sends = strip->GetSends();
    const std::shared_ptr<CSend> send = sends ? sends->Find(busId) : nullptr;
    if (!send)
        return 0;

    JsonDocument value;
    value.SetObject();
    MemoryPoolAllocator& allocator = value.GetAllocator();
    if (command == "gain") {
        const std::optional<int> tenths = ChangedGain(message, 2, send->GetGain());
        if (!tenths)
            return 0;
        JsonAddIntMember(value, "gain", *tenths, allocator);
    } else if (command == "pan") {
        const std::optional<float> pan = FloatArgument(message, 2);
        if (!pan || *pan == send->GetPan())
            return 0;
        JsonAddIntMember(value, "pan", TruncatedWithin(std::clamp(static_cast<double>(*pan), -1.0, 1.0) * 100.0,
                                                       -100.0, 100.0),
                         allocator);
    } else if (command == "solo" || command == "mute") {
        const std::optional<bool> flag =
            ChangedFlag(message, 2, command == "solo" ? send->GetSolo() : send->GetMute());
        if (!flag)
            return 0;
        JsonAddBoolMember(value, FlagMember(command), *flag, allocator);
    } else {
        return 0;
    }
    m_Engine.SetOnDevice(SendPath(strip->GetId(), busId), value);
    return 1;
}

int COSCRemoteControl::HandleBus(const std::string& command, const CVXOSCMessage& message,
                                 const std::shared_ptr<CBus>& bus)
{
    JsonDocument value;
    value.SetObject();
    MemoryPoolAllocator& allocator = value.GetAllocator();
    if (command == "master_gain") {
        const std::optional<int> tenths = ChangedGain(message, 1, bus->GetMasterGain());
        if (!tenths)
            return 0;
        JsonAddIntMember(value, "master_gain", *tenths, allocator);
    } else if (command == "ref") {
        if (bus->GetMasterGain() == m_ptrMixer->GetSettings().refLevel)
            return 0;
        JsonAddBoolMember(value, "ref", true, allocator);
    } else if (command == "mute" || command == "dim" || command == "mono") {
        const bool bCurrent = command == "mute" ? bus->GetMute() : command == "dim" ? bus->GetDim() : bus->GetDownmix();
        const std::optional<bool> flag = ChangedFlag(message, 1, bCurrent);
        if (!flag)
            return 0;
        JsonAddBoolMember(value, FlagMember(command), *flag, allocator);
    } else {
        return 0;
    }
    m_Engine.SetOnDevice(BusPath(bus->GetId()), value);
    return 1;
}

int COSCRemoteControl::HandleMonitor(const std::string& command, const CVXOSCMessage& message,
                                     const std::shared_ptr<CBus>& bus)
{
    JsonDocument value;
    value.SetObject();
    MemoryPoolAllocator& allocator = value.GetAllocator();
    if (command == "master_gain") {
        const std::optional<float> gain = FloatArgument(message, 1);
        if (!gain)
            return 0;
        const float held = static_cast<float>(std::clamp(static_cast<double>(*gain), kMinGainDb, kMaxGainDb));
        bus->SetMasterGain(held, true);
        JsonAddIntMember(value, "master_gain", GainTenths(held), allocator);
    } else if (command == "ref") {
        bus->SetRefGain(true);
        JsonAddBoolMember(value, "ref", true, allocator);
    } else if (command == "mute" || command == "dim" || command == "mono") {
        const std::optional<std::int32_t> flag = IntArgument(message, 1);
        if (!flag)
            return 0;
        const bool b = *flag != 0;
        if (command == "mute")
            bus->SetMute(b, true);
        else if (command == "dim")
            bus->SetDim(b, true);
        else
            bus->SetDownmix(b, true);
        JsonAddBoolMember(value, FlagMember(command), b, allocator);
    }
    if (value.MemberCount() == 0)
        return 0;
    m_Engine.PublishChange("/ravenna/settings", BusPath(bus->GetId()), value);
    return 1;
}

std::vector<std::shared_ptr<CStrip>> COSCRemoteControl::GroupStrips(const std::string& group,
                                                                    std::int32_t busId) const
{
    std::vector<std::shared_ptr<CStrip>> members;
    const std::shared_ptr<CStrips> strips = m_ptrMixer->GetStrips();
    if (!strips)
        return members;
    for (const std::shared_ptr<CStrip>& strip : strips->GetElements()) {
        bool bMember = false;
        if (group == "myself") {
            bMember = strip->GetSelfCue() == busId;
        } else if (group == "myband") {
            bMember = strip->GetType() == kPhysical && strip->GetSelfCue() != busId;
        } else if (group == "myaux" && strip->GetType() == kPlayback && strip->GetSends()) {
            const std::shared_ptr<CSend> send = strip->GetSends()->Find(busId);
            bMember = send && send->GetGain() > kMinGainDb;
        }
        if (bMember)
            members.push_back(strip);
    }
    return members;
}

int COSCRemoteControl::HandleGroup(const std::string& group, const std::string& command,
                                   const CVXOSCMessage& message, std::int32_t busId)
{
    if (group != "myself" && group != "myband" && group != "myaux")
        return 0;
    const std::vector<std::shared_ptr<CStrip>> members = GroupStrips(group, busId);
    int sent = 0;
    auto sendOf = [busId](const CStrip& strip) {
        return strip.GetSends() ? strip.GetSends()->Find(busId) : nullptr;
    };

    if (command == "gain") {
        const std::optional<float> gain = FloatArgument(message, 1);
        if (!gain)
            return 0;
        // The loudest send of the group lands on the gain, the others keep
        // their distance to it.
        double loudest = kMinGainDb;
        for (const std::shared_ptr<CStrip>& strip : members) {
            if (const std::shared_ptr<CSend> send = sendOf(*strip))
                loudest = std::max(loudest, static_cast<double>(send->GetGain()));
        }
        const double low = group == "myaux" ? kMinAuxTenths : kMinTenths;
        for (const std::shared_ptr<CStrip>& strip : members) {
            const std::shared_ptr<CSend> send = sendOf(*strip);
            if (!send)
                continue;
            JsonDocument value;
            value.SetObject();
            const double tenths = (static_cast<double>(*gain) - loudest + send->GetGain()) * 10.0;
            JsonAddIntMember(value, "gain", TruncatedWithin(tenths, low, kMaxTenths), value.GetAllocator());
            m_Engine.SetOnDevice(SendPath(strip->GetId(), busId), value);
            ++sent;
        }
    } else if (command == "solo" || command == "mute") {
        const std::optional<std::int32_t> flag = IntArgument(message, 1);
        if (!flag)
            return 0;
        for (const std::shared_ptr<CStrip>& strip : members) {
            JsonDocument value;
            value.SetObject();
            JsonAddBoolMember(value, FlagMember(command), *flag != 0, value.GetAllocator());
            m_Engine.SetOnDevice(SendPath(strip->GetId(), busId), value);
            ++sent;
        }
    }
    return sent;
}

std::string COSCRemoteControl::SendPath(std::int32_t stripId, std::int32_t busId) const
{
    return m_Engine.GetEngineRootPath() + ".music.mixer.strips[?(@.id==" + std::to_string(stripId) +
           ")][0].sends[?(@.id==" + std::to_string(busId) + ")][0]";
}

std::string COSCRemoteControl::BusPath(std::int32_t busId) const
{
    return m_Engine.GetEngineRootPath() + ".music.mixer.busses[?(@.id==" + std::to_string(busId) + ")][0]";
}

} // namespace oem_ui_process::music_engine
