#pragma once

#include "mixer/CPeeringIdentifier.h"

#include "json/RapidJson.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace oem_ui_process::music_engine {

class CBus;
class CMixer;

// The audio paths of the mixer's device: the documents that the mixer sends
// on "$.actions.create_path" and "$.actions.delete_path" for the inputs'
// chains through their EQ units into the gain matrix, the busses' channels
// to their outputs, and the fixed paths of the matrix cascade; and where the
// engine's bus output channels are connected on the device. An endpoint is
// {"io_group_id": the group as decimal text, "channel_id": the channel};
// "ins"[k] is connected to every endpoint of "outs"[k].
//
// Owned by its mixer, which it reads for the elements to route.
class CAudioPaths {
public:
    static constexpr int kBusChannelCount = 24;

    // A device destination of a bus channel: io-group id, channel id.
    using BusOutput = std::pair<std::int32_t, std::int32_t>;
    // A device connection of a bus output channel: channel id, io-group id.
    using DeviceConnection = std::pair<std::int32_t, std::int32_t>;

    explicit CAudioPaths(const CMixer& mixer);
    CAudioPaths(const CAudioPaths&) = delete;
    CAudioPaths& operator=(const CAudioPaths&) = delete;

    // The fixed paths of the matrix cascade and the bus returns.
    void CreateMatrixPaths() const;
    // The combo, jack, peered and talk inputs through their EQ units into
    // the matrix, in one document.
    void CreateInputPaths() const;
    // The AES67 inputs; with the identities they had before, only what
    // changed, and the paths of sources that went away are deleted.
    void UpdateInputPaths(const std::vector<CPeeringIdentifier>* earlier = nullptr) const;
    // Both channels of every bus but the effect busses, in one document;
    // false when none could be described, and then nothing is sent.
    bool CreateBusPaths(bool bDirect) const;
    // One channel (0 left, 1 right) of one bus; nothing when the channel has
    // no output.
    void CreateBusPath(const std::shared_ptr<CBus>& bus, int channel, bool bDirect) const;
    void DeleteBusPath(const std::shared_ptr<CBus>& bus, int channel, bool bDirect) const;
    // Appends one bus channel's chain to "ins" and "outs"; false when
    // nothing was appended.
    bool BuildBusChainPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                           MemoryPoolAllocator& allocator) const;

    // The device's connections of the engine's 24 bus output channels: the
    // busses' outputs follow them and the bus paths are created anew; true
    // when the bus output lists changed.
    bool UpdateBusConnections(const std::vector<std::vector<DeviceConnection>>& lists);
    // The destinations of one bus channel; a column outside 0-23 reads an
    // empty list.
    const std::vector<BusOutput>& GetBusOutputList(int column) const;

private:
    bool BuildBusDirectPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                            MemoryPoolAllocator& allocator) const;
    bool BuildBusConnectionPath(const std::shared_ptr<CBus>& bus, int channel, JsonValue& ins, JsonValue& outs,
                                MemoryPoolAllocator& allocator) const;
    bool BusOutputListsEqual(const std::vector<std::vector<BusOutput>>& lists) const;
    void CollectRemovedDestinations(const std::vector<std::vector<BusOutput>>& lists,
                                    std::vector<BusOutput>& removed) const;

    using Builder = bool (CAudioPaths::*)(const std::shared_ptr<CBus>&, int, JsonValue&, JsonValue&,
                                          MemoryPoolAllocator&) const;
    static Builder BusBuilder(bool bDirect);

    const CMixer& m_mixer;
    std::array<std::vector<BusOutput>, kBusChannelCount> m_busOutputs;
};

} // namespace oem_ui_process::music_engine
