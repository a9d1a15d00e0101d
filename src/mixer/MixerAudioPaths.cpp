#include "mixer/MixerAudioPaths.h"

namespace oem_ui_process::music_engine::mixer_paths {

void CreateMatrixPaths(const CMixer& /*mixer*/) {}
void CreateInputPaths(const CMixer& /*mixer*/) {}
void UpdateInputPaths(const CMixer& /*mixer*/, const std::vector<CPeeringIdentifier>* /*earlier*/) {}
bool CreateBusPaths(const CMixer& /*mixer*/, bool /*bDirect*/)
{
    return false;
}
void CreateBusPath(const CMixer& /*mixer*/, const std::shared_ptr<CBus>& /*bus*/, int /*channel*/, bool /*bDirect*/)
{
}
void DeleteBusPath(const CMixer& /*mixer*/, const std::shared_ptr<CBus>& /*bus*/, int /*channel*/, bool /*bDirect*/)
{
}
bool BuildBusChainPath(const CMixer& /*mixer*/, const std::shared_ptr<CBus>& /*bus*/, int /*channel*/,
                       JsonValue& /*ins*/, JsonValue& /*outs*/, MemoryPoolAllocator& /*allocator*/)
{
    return false;
}
bool BuildBusDirectPath(const CMixer& /*mixer*/, const std::shared_ptr<CBus>& /*bus*/, int /*channel*/,
                        JsonValue& /*ins*/, JsonValue& /*outs*/, MemoryPoolAllocator& /*allocator*/)
{
    return false;
}
bool BuildBusConnectionPath(const CMixer& /*mixer*/, const std::shared_ptr<CBus>& /*bus*/, int /*channel*/,
                            JsonValue& /*ins*/, JsonValue& /*outs*/, MemoryPoolAllocator& /*allocator*/)
{
    return false;
}
bool UpdateBusConnections(CMixer& /*mixer*/, const std::vector<std::vector<CMixer::DeviceConnection>>& /*lists*/)
{
    return false;
}
bool BusOutputListsEqual(const CMixer& /*mixer*/, const std::vector<std::vector<CMixer::BusOutput>>& /*lists*/)
{
    return true;
}
void CollectRemovedDestinations(const CMixer& /*mixer*/, const std::vector<std::vector<CMixer::BusOutput>>& /*lists*/,
                                std::vector<CMixer::BusOutput>& /*removed*/)
{
}

} // namespace oem_ui_process::music_engine::mixer_paths
