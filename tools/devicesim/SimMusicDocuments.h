#pragma once

// The device's periodic documents for the music engine, generated from the
// simulated device tree. Levels and codes move with the sequence number, so
// consecutive documents differ as a running device's do.

#include "SimDeviceTree.h"

#include "json/Json.h"

#include <cstdint>

// A "/ravenna/meter" document as the device's metering module sends it:
// {"path": "$._modules[?(@.id==3)][0]", "value": {"state": {"_modules":
// [{"id", "meters": {"ins", "outs"}}, ...]}}}, each direction with
// "levels", "levels_hold", "ov_clips" and "ov_clips_hold", one entry per
// channel. Levels are linear 16-bit magnitudes (65535 is full scale), each
// channel sweeping slowly between -60 dB and the top of its sweep, which
// every fourth sweep reaches 0 dB and clips (bits 0 and 1 of "ov_clips").
// Modules: the matrix returns (53-55), the EQ and dynamics modules (40-42,
// 70), every module of "$._modules" with inputs or outputs in its
// "state.ios_info", and every peer IO group of "$.ios" that has inputs.
SharedJsonDocument SimMeterDocument(const SimDeviceTree& tree, std::uint64_t sequence);

// A "/ravenna/status" document: {"path": "$", "value": {"_modules": [...]}}
// with the temperature of module 0 and the peering state code of the peer
// modules 2000-2015.
SharedJsonDocument SimStatusDocument(std::uint64_t sequence);
