#pragma once

// The audio-path documents that the mixer sends the device on
// "$.actions.create_path" and "$.actions.delete_path": the inputs' chains
// through their EQ units into the gain matrix, the busses' channels to
// their outputs, and the fixed paths of the matrix cascade. An endpoint is
// {"io_group_id": the group as decimal text, "channel_id": the channel};
// "ins"[k] is connected to every endpoint of "outs"[k].
//
// The mixer's operations of the same names call these.

#include "mixer/CMixer.h"

#include "json/RapidJson.h"

#include <memory>
#include <vector>

namespace oem_ui_process::music_engine::mixer_paths {

void CreateMatrixPaths(const CMixer& mixer);
void CreateInputPaths(const CMixer& mixer);
void UpdateInputPaths(const CMixer& mixer, const std::vector<CPeeringIdentifier>* earlier);
bool CreateBusPaths(const CMixer& mixer, bool bDirect);
void CreateBusPath(const CMixer& mixer, const std::shared_ptr<CBus>& bus, int channel, bool bDirect);
void DeleteBusPath(const CMixer& mixer, const std::shared_ptr<CBus>& bus, int channel, bool bDirect);
bool BuildBusChainPath(const CMixer& mixer, const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins,
                       JsonValue& outs, MemoryPoolAllocator& allocator);
bool BuildBusDirectPath(const CMixer& mixer, const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins,
                        JsonValue& outs, MemoryPoolAllocator& allocator);
bool BuildBusConnectionPath(const CMixer& mixer, const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins,
                            JsonValue& outs, MemoryPoolAllocator& allocator);
bool UpdateBusConnections(CMixer& mixer, const std::vector<std::vector<CMixer::DeviceConnection>>& lists);
bool BusOutputListsEqual(const CMixer& mixer, const std::vector<std::vector<CMixer::BusOutput>>& lists);
void CollectRemovedDestinations(const CMixer& mixer, const std::vector<std::vector<CMixer::BusOutput>>& lists,
                                std::vector<CMixer::BusOutput>& removed);

} // namespace oem_ui_process::music_engine::mixer_paths
