#pragma once

// What the screen tests show: the device tree (the project's device fixture,
// tests/fixtures/device-tree.json, with the changes a test makes) and the
// music engine's tree with a mixer built by the mixer model itself.
//
// The device fixture already holds what every screen reads: the analog-in
// modules 154 and 155 (schemas, io_hidden, ios_info, capabilities, channels,
// inputs_name), the output modules 150-154, module 3 (vumeter, meter
// states), module 70's capabilities, the peer modules 2000-2015 (type 252,
// "peering", "state.peering.code") and the sample rate in "$.ios[0]".

#include "json/Json.h"

#include "SimDeviceTree.h"

#include <string>

namespace quarna_test {

class DeviceTreeBuilder {
public:
    // The project's device fixture; a test failure when it cannot be read.
    DeviceTreeBuilder();

    // A change placed as the simulator places a device write: objects merged
    // member by member, a missing member or id-filtered element created. A
    // test failure when the JSON does not parse or the change finds no place.
    DeviceTreeBuilder& Set(const std::string& path, const std::string& json);

    DeviceTreeBuilder& SampleRate(int hz);
    // Another analog-in module, a copy of COMBO (154) with its own id, name
    // and channel count.
    DeviceTreeBuilder& AnalogInputModule(int id, const std::string& name, int channels);
    DeviceTreeBuilder& Hidden(int moduleId, bool bHidden);
    // The stream state of a peer module.
    DeviceTreeBuilder& PeerState(int moduleId, int code);
    // Assigns a peer module to channels of a remote converter's group.
    DeviceTreeBuilder& Peer(int moduleId, const std::string& hostname, const std::string& group, int offset,
                            int channels, bool bInput);
    // The engine tree under "$._oem_ui_process_engine" (see MusicEngineTree).
    DeviceTreeBuilder& Engine(const JsonValue& engineTree);

    // The whole tree, engine tree included.
    SharedJsonDocument Build() const;
    // Writes the tree into the test's home as `name` (for the simulator's
    // --tree) and answers the file's path; empty after a test failure.
    std::string WriteFile(const std::string& name) const;

private:
    SimDeviceTree m_tree;
};

// The ids the mixer fixture arranges: strips of every type stand in the
// default mixer already (input, talk, talk return, DAW and aux returns,
// mix, cue and effect returns); the fixture adds these.
struct MixerFixture {
    // Strips 1002 and 1003 are members of group 0.
    static constexpr int kGroup = 0;
    static constexpr int kGroupedStrips[2] = {1002, 1003};
    // Inputs 1000 and 1001 are linked (a soft link the user made).
    static constexpr int kLinkedStrips[2] = {1000, 1001};
    static constexpr int kBusCount = 12;
};

// The music engine's tree as the screens read it: "music" with the mixer
// of MixerFixture, the default onboard page records' container, no presets
// and no music meters yet. The mixer is the model's own JSON form (as the
// engine publishes it).
SharedJsonDocument MusicEngineTree();

} // namespace quarna_test
