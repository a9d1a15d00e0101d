#include "mixer/CMixer.h"

#include "mixer/CBus.h"
#include "mixer/CBusDynamics.h"
#include "mixer/CBusEQ.h"
#include "mixer/CBusses.h"
#include "mixer/CInput.h"
#include "mixer/CInputDynamics.h"
#include "mixer/CInputEQ.h"
#include "mixer/CStrip.h"
#include "mixer/CStrips.h"
#include "mixer/MixerJson.h"
#include "mixer/MixerPath.h"

#include "json/JsonMembers.h"

namespace oem_ui_process::music_engine {

std::vector<std::shared_ptr<CInput>> CMixer::InputsInStripOrder() const
{
    std::vector<std::shared_ptr<CInput>> inputs;
    if (!m_ptrStrips)
        return inputs;
    inputs.reserve(m_ptrStrips->GetCount());
    for (const std::shared_ptr<CStrip>& strip : m_ptrStrips->GetElements()) {
        if (std::shared_ptr<CInput> input = strip->GetInput())
            inputs.push_back(std::move(input));
    }
    return inputs;
}

std::vector<std::shared_ptr<CBus>> CMixer::BussesInOrder() const
{
    if (!m_ptrBusses)
        return {};
    return m_ptrBusses->GetElements();
}

std::vector<CDspUnitPool::SEQClaim> CMixer::EnabledEQClaims() const
{
    std::vector<CDspUnitPool::SEQClaim> claims;
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        const std::shared_ptr<CInputEQ> eq = input->GetEQ();
        if (eq && eq->IsEnabled())
            claims.push_back({&eq->GetDspUnit(), input->GetId()});
    }
    // The busses' units are served after every strip's.
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        const std::shared_ptr<CBusEQ> eq = bus->GetEQ();
        if (!eq || !eq->IsEnabled())
            continue;
        for (int channel = 0; channel < CBusEQ::kChannelCount; ++channel)
            claims.push_back({&eq->GetDspUnit(channel), 2 * bus->GetId() + channel});
    }
    return claims;
}

std::vector<CDspUnitPool::SDynamicsClaim> CMixer::EnabledDynamicsClaims() const
{
    std::vector<CDspUnitPool::SDynamicsClaim> claims;
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics();
        if (dynamics && dynamics->IsEnabled())
            claims.push_back({&dynamics->GetDspUnit(), input->GetId()});
    }
    // The busses' units are served after every strip's.
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics();
        if (!dynamics || !dynamics->IsEnabled())
            continue;
        for (int channel = 0; channel < CBusDynamics::kChannelCount; ++channel)
            claims.push_back({&dynamics->GetDspUnit(channel), 2 * bus->GetId() + channel});
    }
    return claims;
}

bool CMixer::AllocateEQs(bool bReallocateAll)
{
    if (bReallocateAll)
        ReleaseAllEQs();
    return m_dspUnits.AllocateEQs(EnabledEQClaims(), bReallocateAll,
                                  CDspUnitPool::UsesCrossover(m_settings.mixAltMode, m_settings.bMixAltCrossover));
}

bool CMixer::AllocateDynamics(bool bReallocateAll)
{
    if (bReallocateAll)
        ReleaseAllDynamics();
    return m_dspUnits.AllocateDynamics(EnabledDynamicsClaims(), bReallocateAll);
}

bool CMixer::AllocateUnits(EDspUnitKind kind, bool bReallocateAll)
{
    return kind == EDspUnitKind::eq ? AllocateEQs(bReallocateAll) : AllocateDynamics(bReallocateAll);
}

void CMixer::ReleaseEQ(const std::array<std::int32_t, kEQBandCount>& moduleIds,
                       const std::array<std::int32_t, kEQBandCount>& slotIndexes)
{
    m_dspUnits.ReleaseEQ(moduleIds, slotIndexes);
}

void CMixer::ReleaseDynamics(std::int32_t module, std::int32_t slot)
{
    m_dspUnits.ReleaseDynamics(module, slot);
}

void CMixer::ReleaseAllEQs()
{
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ())
            eq->ReleaseDspUnits();
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusEQ> eq = bus->GetEQ())
            eq->ReleaseDspUnits();
    }
    m_dspUnits.ReleaseAllEQs();
}

void CMixer::ReleaseAllDynamics()
{
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics())
            dynamics->ReleaseDspUnits();
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics())
            dynamics->ReleaseDspUnits();
    }
    m_dspUnits.ReleaseAllDynamics();
}

void CMixer::ReleaseCrossoverEQ()
{
    m_dspUnits.ReleaseCrossover();
}

void CMixer::PublishDspResources(const SharedJsonDocument& publishList, EDspUnitKind kind) const
{
    AppendObjectChange(publishList, m_path + ".dsp_ressources",
                       [this, kind](JsonValue& object, MemoryPoolAllocator& allocator) {
                           m_dspUnits.ToJson(kind, object, allocator);
                       });
}

void CMixer::SendDspToDevice()
{
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ())
            eq->SendToDevice(-1);
        if (const std::shared_ptr<CInputDynamics> dynamics = input->GetDynamics())
            dynamics->SendToDevice(-1);
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusEQ> eq = bus->GetEQ())
            eq->SendToDevice(-1);
        if (const std::shared_ptr<CBusDynamics> dynamics = bus->GetDynamics())
            dynamics->SendToDevice(-1);
    }
    SendCrossoverToDevice();
}

void CMixer::ReallocateEQsForCrossover()
{
    std::vector<SEQUnit> before;
    for (const CDspUnitPool::SEQClaim& claim : EnabledEQClaims())
        before.push_back(*claim.unit);
    ReleaseCrossoverEQ();
    AllocateEQs(true);
    m_audioPaths.CreateBusPaths(false);
    // Units that were handed out one at a time as sections were switched on
    // come back packed in serving order, so some may now sit in other slots:
    // the inputs' paths would still run through the old slots, which now
    // hold other units' bands, and the new slots would hold no bands at
    // all. Both follow the units when any moved.
    const std::vector<CDspUnitPool::SEQClaim> after = EnabledEQClaims();
    bool bMoved = after.size() != before.size();
    for (std::size_t i = 0; !bMoved && i < after.size(); ++i) {
        bMoved = after[i].unit->moduleIds != before[i].moduleIds
                 || after[i].unit->slotIndexes != before[i].slotIndexes;
    }
    if (!bMoved)
        return;
    m_audioPaths.CreateInputPaths();
    m_audioPaths.UpdateInputPaths();
    for (const std::shared_ptr<CInput>& input : InputsInStripOrder()) {
        if (const std::shared_ptr<CInputEQ> eq = input->GetEQ())
            eq->SendToDevice(-1);
    }
    for (const std::shared_ptr<CBus>& bus : BussesInOrder()) {
        if (const std::shared_ptr<CBusEQ> eq = bus->GetEQ())
            eq->SendToDevice(-1);
    }
}

void CMixer::SendCrossoverToDevice()
{
    const auto& modules = m_dspUnits.GetCrossoverModules();
    const auto& slots = m_dspUnits.GetCrossoverSlots();
    const std::int32_t module = modules[0];
    if (module == -1 || slots[0] == -1)
        return;
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue channels(rapidjson::kArrayType);
    for (std::int32_t slot = 0; slot < CDspUnitPool::kEQSlotsPerModule; ++slot)
        channels.PushBack(JsonValue(rapidjson::kObjectType), allocator);
    // The filter of each of the crossover's four slots, in slot order.
    static constexpr std::array<std::int32_t, kEQBandCount> kFilterTypes = {0, 0, 4, 4};
    for (std::size_t band = 0; band < kFilterTypes.size(); ++band) {
        const std::int32_t slot = slots[band];
        // The document addresses one module: a slot elsewhere would land on
        // another unit's slot of the same index.
        if (modules[band] != module || slot < 0 || slot >= CDspUnitPool::kEQSlotsPerModule)
            continue;
        JsonValue& channel = channels[static_cast<rapidjson::SizeType>(slot)];
        JsonAddBoolMember(channel, "bypass", false, allocator);
        JsonAddIntMember(channel, "freq", m_settings.mixAltCrossoverFreq, allocator);
        JsonGetOrAddMember(channel, "gain", allocator).SetDouble(0.0);
        JsonGetOrAddMember(channel, "Q", allocator).SetDouble(10.0);
        JsonAddIntMember(channel, "type", kFilterTypes[band], allocator);
    }
    JsonValue value(rapidjson::kObjectType);
    JsonGetOrAddMember(value, "channels", allocator) = channels;
    SetOnDevice(MixerElementPath("$._modules", module), value);
}

} // namespace oem_ui_process::music_engine
