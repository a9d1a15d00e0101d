#include "mixer/CSends.h"

namespace oem_ui_process::music_engine {

namespace {

const CMixerCollectionBase::SDescription kSendsDescription = {
    EMCK_send_added, EMCK_send_removed, EMCK_sends_changed, "Unable to create source\n", "Send"};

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

void CSends::UpdateByPath(bool /*bStorage*/, std::string_view /*path*/, const JsonValue& /*value*/,
                          const SharedJsonDocument& /*publishList*/, CChangeSet& /*changeSet*/)
{
}

} // namespace oem_ui_process::music_engine
