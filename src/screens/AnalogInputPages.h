#pragma once

// The inputs screen's page list: one page per pair of channels of every
// visible analog-input module of the device tree, in module order. The
// channel counts come from the device (or from a converter peered over the
// network) and are bounded here: a negative count gives no page, and a
// module never gets more than ScreenBounds::kMaxChannelsPerModule channels
// of pages, so that a malformed or hostile count cannot make the screen
// build pages without end. Nor are there more pages in all than the engine
// keeps link settings for. A page's title is the module's name as
// ScreenBounds::ShownName cuts it.

#include "shell/CWidgetInfo.h"

#include "json/RapidJson.h"

#include <QVector>

namespace Navigator {

constexpr const char* kAnalogInSchema = "com.orvelle_technologies.analog_in";
constexpr const char* kAnalogInPageClass = "CQuarna_AnalogInWidget";

// The arguments of a page record, in order.
enum EAnalogInPageArgument { kPageModuleId = 0, kPageFirstChannel, kPageChannelCount, kPageOrdinal };

// Page records {kAnalogInPageClass, module name, [module id, first channel,
// channel count, ordinal], 0} of the "_modules" array; nothing for a value
// that is not an array.
QVector<CWidgetInfo> BuildAnalogInputPages(const JsonValue& modules);

} // namespace Navigator
