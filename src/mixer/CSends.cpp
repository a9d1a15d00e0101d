#include "mixer/CSends.h"

#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CMixer.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kSendsDescription = {
    EMCK_send_added, EMCK_send_removed, EMCK_sends_changed, "Unable to create source\n", "Send"};

// The members by which a send change reaches both monitor busses.
const char* const kMirroredKeys[] = {"solo",      "group_solo", "link_solo", "mute",      "group_mute",
                                     "link_mute", "gain",       "group_gain", "link_gain", "pan"};

bool HoldsSendKey(const JsonValue& value)
{
    for (const char* key : kMirroredKeys) {
        if (JsonHasMember(value, key))
            return true;
    }
    return false;
}

} // namespace

CSends::CSends(std::string path, const std::shared_ptr<CMixer>& mixer)
    : CMixerCollection<CSend>(std::move(path), mixer, kSendsDescription)
{
}

CSends::~CSends() = default;

std::shared_ptr<CSend> CSends::Add(std::int32_t id, const std::shared_ptr<CStrip>& strip,
                                   const std::shared_ptr<CBus>& bus, CChangeSet& changeSet)
{
    return AddElement(id, changeSet, strip, bus);
}

std::shared_ptr<CSend> CSends::Find(std::int32_t id) const
{
    if (id >= 0) {
        if (const std::shared_ptr<CSend> send = GetAt(static_cast<std::size_t>(id)))
            return send;
    }
    return CMixerCollection<CSend>::Find(id);
}

std::shared_ptr<CSend> CSends::FindEntry(std::int32_t id) const
{
    return Find(id);
}

void CSends::UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                          const SharedJsonDocument& publishList, CChangeSet& changeSet)
{
    const SElementAddress address = LocateElement(path);
    if (path.empty() || address.form != SElementAddress::ById) {
        // The array and the index forms, which spread nothing.
        CMixerCollection<CSend>::UpdateByPath(bStorage, path, value, publishList, changeSet);
        return;
    }
    if (!address.bValid)
        return;
    const std::int32_t id = address.number;
    if (const std::shared_ptr<CSend> send = Find(id))
        send->UpdateByPath(bStorage, address.remainder, value, publishList, changeSet);
    if (bStorage)
        return;
    // A stored file holds both monitor sends and every linked pan itself;
    // only a live change spreads.
    if ((id == 0 || id == 1) && HoldsSendKey(value)) {
        if (const std::shared_ptr<CSend> mirror = Find(1 - id))
            mirror->UpdateByPath(false, address.remainder, value, publishList, changeSet);
    }
    if (!JsonHasMember(value, "pan"))
        return;
    const std::shared_ptr<CMixer> mixer = GetMixer();
    const std::shared_ptr<CBusses> busses = mixer ? mixer->GetBusses() : nullptr;
    if (!busses)
        return;
    for (const std::shared_ptr<CBus>& bus : busses->GetElements()) {
        if (bus->GetId() == id || bus->GetPanLink() != id)
            continue;
        if (const std::shared_ptr<CSend> follower = Find(bus->GetId()))
            follower->UpdateByPath(false, address.remainder, value, publishList, changeSet);
    }
}

} // namespace oem_ui_process::music_engine
