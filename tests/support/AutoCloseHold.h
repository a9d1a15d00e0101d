#pragma once

// Holds the gain and pan pop-ups' closing after five quiet seconds while it
// lives: their timers' events are dropped. On a loaded machine those seconds
// can pass between the tap that opens a pop-up and the look that finds it,
// and the pop-up goes under the test. Tests of that closing drive the timer
// through its slot.

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace quarna_test {

class AutoCloseHold : public QObject {
public:
    AutoCloseHold();
    ~AutoCloseHold() override;
    AutoCloseHold(const AutoCloseHold&) = delete;
    AutoCloseHold& operator=(const AutoCloseHold&) = delete;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // A pop-up shown, and its timer, a member of it.
    using Held = std::pair<QPointer<QObject>, const QObject*>;
    std::vector<Held> m_Held;
};

} // namespace quarna_test
