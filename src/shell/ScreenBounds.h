#pragma once

// How much of a list or a text from the device's documents a screen takes.
// A device that misbehaves, or a peer in remote mode, may list any number
// of elements and send names of any length; the screens build a widget per
// element and measure every text they draw, so each takes at most what the
// device's own configuration can hold (with room to spare) and leaves the
// rest out, traced once at level 4. Every screen, pop-up and widget that
// builds per element of a device list, or draws a device-supplied text,
// reads it through here.

#include "json/RapidJson.h"

#include <QString>

#include <string_view>

namespace ScreenBounds {

// Strips and groups: about twice what the mixer builds (132 strips, 8
// groups).
constexpr int kMaxStrips = 256;
constexpr int kMaxGroups = 16;
// The displayed-strips list: every strip and group header once.
constexpr int kMaxDisplayedEntries = kMaxStrips + kMaxGroups;
// EQ and dynamics bands of one section.
constexpr int kMaxBands = 64;
// The I/O pages: modules and channels of one page, channels of one module.
constexpr int kMaxModulesPerPage = 128;
constexpr int kMaxChannelsPerPage = 2048;
constexpr int kMaxChannelsPerModule = 512;
// The peering screen: the device's peer modules (16, ids 2000-2015), the
// converters it lists, and a peered converter's modules, rows per module
// and rows of its whole table (channels of a group as per module above).
constexpr int kMaxPeerModules = 64;
constexpr int kMaxPeerDevices = 256;
constexpr int kMaxPeerRowsPerModule = 64;
constexpr int kMaxPeerTableRows = 1024;
// Characters of a name or any other device text a widget draws.
constexpr int kMaxNameLength = 64;
// Snapshot slots of one kind (the engine keeps 18 presets and 18 of each
// subset category), busses (the mixer has 12), triggers (the actuator
// engine keeps up to 100) and actions of one actuator (up to 32).
constexpr int kMaxSnapshots = 64;
constexpr int kMaxBusses = 32;
constexpr int kMaxTriggers = 128;
constexpr int kMaxActions = 64;
// Choices of one device list a chooser offers (the sample rates a device
// can run at: about ten).
constexpr int kMaxChoices = 32;
// Characters of a log message the log screen shows.
constexpr int kMaxMessageLength = 512;
// Rows the device log keeps, the newest: the log screen sizes every row
// when it opens, and each row of a batch as it comes. A row of a message at
// its bound in the costliest characters (right-to-left marks) takes about a
// millisecond to size.
constexpr int kMaxLogRows = 500;

// The number of elements of a list of nListed that a screen takes: at most
// nMax. When some are left out, a level-4 trace says how many, naming the
// list by `what`.
rapidjson::SizeType Taken(rapidjson::SizeType nListed, int nMax, const char* what);
// The same for a JSON array (0 for anything else).
rapidjson::SizeType Taken(const JsonValue& list, int nMax, const char* what);

// The UTF-8 text, held to nMaxLength characters and cut on whole
// characters before anything converts or measures the rest.
QString ShownName(std::string_view text, int nMaxLength = kMaxNameLength);
// A JSON string as ShownName; an empty text for anything else.
QString ShownName(const JsonValue& text);
// A text already converted (one a caller hands on), held the same way.
QString ShownName(const QString& text, int nMaxLength = kMaxNameLength);

} // namespace ScreenBounds
