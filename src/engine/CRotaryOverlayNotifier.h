#pragma once

// The signal by which the rotary overlay reports a new configuration. The
// overlay is a widget above the engine and cannot expose a Qt signal through
// a plain interface, so it owns one of these and emits through it.

#include <QObject>

namespace oem_ui_process::music_engine {

class CRotaryOverlayNotifier : public QObject {
    Q_OBJECT

public:
    explicit CRotaryOverlayNotifier(QObject* parent = nullptr);
    ~CRotaryOverlayNotifier() override;

    void NotifyChanged(bool bStorage);

signals:
    void signalRotaryChanged(bool bStorage);
};

} // namespace oem_ui_process::music_engine
