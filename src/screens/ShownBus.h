#pragma once

// Which bus a mixing screen shows for the monitor page's "send_id". The
// record may name a bus the mixer does not have (another client's write, an
// old file): the screens then show bus 0, or the first bus, so that the
// encoder and every write drive a bus that exists and that the screen shows.

#include "json/Json.h"

#include <QVector>

namespace Monitoring_Helpers {

class ShownBus {
public:
    // The "id" of every bus object among the first ScreenBounds::kMaxBusses
    // elements of a "busses" array, in its order; none when the value is no
    // array.
    static QVector<int> Ids(const JsonValue& busses);
    // iBusId when it is one of ids; otherwise 0 when that is one of them,
    // else the first id; -1 when there are none.
    static int Pick(const QVector<int>& ids, int iBusId);
};

} // namespace Monitoring_Helpers
