#pragma once

// The device's periodic documents for the music engine, generated from the
// simulated device tree. Levels and codes move with the sequence number, so
// consecutive documents differ as a running device's do.

#include "SimDeviceTree.h"

#include "json/Json.h"

#include <cstdint>

// A "/ravenna/meter" document: {"path": "$", "value": {"state": {"_modules":
// [...]}}} with "meters"."ins" levels and holds for the matrix returns
// (53-55), the combo, jack and talk inputs (154, 155, 158), the EQ and
// dynamics modules (40-42, 70) and every peer IO group of "$.ios" that has
// inputs.
SharedJsonDocument SimMeterDocument(const SimDeviceTree& tree, std::uint64_t sequence);

// A "/ravenna/status" document: {"path": "$", "value": {"_modules": [...]}}
// with the temperature of module 0 and the peering state code of the peer
// modules 2000-2015.
SharedJsonDocument SimStatusDocument(std::uint64_t sequence);
