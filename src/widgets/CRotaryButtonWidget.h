#pragma once

// The rotary encoder's overlay: one widget for the whole program that turns
// encoder steps (mouse-wheel detents) into writes of the values that the
// current screen handed to it, and shows them in a translucent rounded panel
// while the set in use asks for it. In key-navigation mode steps become up
// and down arrow keys for the focused widget instead.
//
// Configurations reach it through the engine (IRotaryOverlay::Configure);
// its state goes back into the engine tree through ToJson whenever
// signalRotaryChanged fires. Values are written through the device link and
// their echoes refresh the shown values, except during the move window
// (500 ms after the last step), so that the echoes of the values just
// written do not pull them back.
//
// Everything runs on the GUI thread, except that the engine may ask for
// ToJson from the device link's thread. The sets lock (recursive) guards the
// mode and both sets; the move lock guards the move window. The move lock is
// taken alone or inside the sets lock, never the other way round, and never
// held while calling out.

#include "shell/CWidgetBase.h"

#include "engine/CRotaryOverlayNotifier.h"
#include "engine/CRotaryState.h"
#include "engine/IRotaryOverlay.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Navigator {

class CRotaryButtonWidget : public CWidgetBase, public oem_ui_process::music_engine::IRotaryOverlay {
    Q_OBJECT
    Q_PROPERTY(int TitleYOffset MEMBER m_iTitleYOffset)
    Q_PROPERTY(int InactivityTimeout MEMBER m_iInactivityTimeout)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_BackgroundColor)
    Q_PROPERTY(QColor ValueColor MEMBER m_ValueColor)
    Q_PROPERTY(QFont ValueFont MEMBER m_ValueFont)
    Q_PROPERTY(QFont TitleFont MEMBER m_TitleFont)

public:
    // The value records as screens name them, through the overlay.
    using CControlValueInfo = ::Navigator::CControlValueInfo;
    using CControlValue = ::Navigator::CControlValue;

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr int kMoveWindowMs = 500;

    // Throws std::runtime_error without a device link. The overlay takes no
    // arguments. Hidden until a set asks for the overlay; a child of the
    // parent, never a window of its own.
    CRotaryButtonWidget(std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrDeviceIPC,
                        QList<QVariant> arguments, QWidget* parent);
    ~CRotaryButtonWidget() override;

    std::string GetRootPath() override;

    // The painted area, in widget coordinates.
    void SetOverlayRect(const QRect& rect);
    QRect GetOverlayRect() const { return m_OverlayRect; }

    // One encoder movement; positive steps raise the values. A count of 0
    // (a wheel delta below one detent) does nothing at all.
    void RotaryStep(int iSteps);

    // IRotaryOverlay.
    bool Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value) override;
    void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator) override;
    oem_ui_process::music_engine::CRotaryOverlayNotifier& GetRotaryNotifier() override { return m_Notifier; }

    // Hides the overlay when shown; with bRevert the mode returns to the main
    // set (or to none when it is not valid) and signalRotaryChanged(false)
    // fires.
    void HideOverlay(bool bRevert);
    void ShowOverlay();

    // The clock of the move window (the steady clock unless a test moves
    // time itself).
    void SetMoveClock(Clock clock);
    bool IsMoving() const;

    // A copy of the mode and the sets, taken under the sets lock.
    CRotaryState GetState() const;

    // The text shown for one value of a set: the set's format applied to
    // current / divider; a lone value below zero shows a minus sign (U+2212)
    // before the format of its magnitude, and a lone value named "volume"
    // at its minimum shows minus infinity.
    static QString ValueText(const CControlSet& set, std::size_t index);

signals:
    void signalRotaryChanged(bool bStorage);

public slots:
    void slotInactivityTimeout();
    void slotRotaryMoveTimeout();

protected:
    // A change notification {"path", "value"} or the whole configuration:
    // refreshes the current values of the set in use, except during the
    // move window.
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void EndMoveWindow();
    // Reads the whole configuration and takes the current values from it.
    void RefreshFromConfig();
    // Refreshes the set in use from a change; true when a value changed.
    bool RefreshValues(const JsonValue& change);
    void Step(int iSteps);
    void PostArrowKey(int iSteps);
    void Write(const CControlSet& set, const CControlValue& value, double x);

    oem_ui_process::music_engine::CRotaryOverlayNotifier m_Notifier;

    int m_iTitleYOffset = 10;
    int m_iInactivityTimeout = 3000;
    QColor m_BackgroundColor;
    QColor m_ValueColor;
    QFont m_ValueFont;
    QFont m_TitleFont;

    QRect m_OverlayRect;
    mutable std::recursive_mutex m_SetsLock;
    QTimer m_InactivityTimer{this};
    CRotaryState m_State;

    mutable std::mutex m_MoveLock;
    QTimer m_MoveTimer{this};
    bool m_bMoving = false;
    std::chrono::steady_clock::time_point m_MoveEnd;
    Clock m_MoveClock;

    // Steps left during which the values stay at a dead-zone default.
    int m_iDeadZoneCounter = 0;
};

} // namespace Navigator
