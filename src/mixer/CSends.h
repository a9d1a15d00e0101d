#pragma once

#include "mixer/CMixerCollection.h"
#include "mixer/CSend.h"

namespace oem_ui_process::music_engine {

// A strip's sends, one per bus in bus order, at the strip's path + ".sends".
class CSends : public CMixerCollection<CSend> {
public:
    CSends(std::string path, const std::shared_ptr<CMixer>& mixer);
    ~CSends() override;

    // A new send of the strip to the bus, with the creation values; empty on
    // failure.
    std::shared_ptr<CSend> Add(std::int32_t id, const std::shared_ptr<CStrip>& strip,
                               const std::shared_ptr<CBus>& bus, CChangeSet& changeSet);
    // The send at position id when there is one, else the first with that
    // id.
    std::shared_ptr<CSend> Find(std::int32_t id) const;
    // The array, the id filter (mirrored between the monitor busses and to
    // the pan-linked busses) and the index forms.
    void UpdateByPath(bool bStorage, std::string_view path, const JsonValue& value,
                      const SharedJsonDocument& publishList, CChangeSet& changeSet);

protected:
    // The array form finds its entries as Find does.
    std::shared_ptr<CSend> FindEntry(std::int32_t id) const override;
};

} // namespace oem_ui_process::music_engine
