#pragma once

// What an analog-input page needs of the widget that stands beside it: a
// fixed-size strip that follows the same device documents as the page. The
// page hands it every change, meter and monitoring-meter document it
// receives; the strip itself lives in a higher layer (the music mission's
// master volume), which is why the page knows it only through this base.

#include "json/RapidJson.h"

#include <QWidget>

namespace Monitoring_Helpers {

class CQuarna_MasterVolumeWidgetBase : public QWidget {
    Q_OBJECT

public:
    explicit CQuarna_MasterVolumeWidgetBase(QWidget* parent = nullptr);
    ~CQuarna_MasterVolumeWidgetBase() override;

    // A change document {"path", "value"} or the whole configuration;
    // bChanged tells whether what the strip shows changed.
    virtual void Update(const JsonDocument& document, bool& bChanged) = 0;
    virtual void UpdateMeters(const JsonDocument& document) = 0;
    virtual void UpdateMonitoringMeters(const JsonDocument& document) = 0;
};

} // namespace Monitoring_Helpers
