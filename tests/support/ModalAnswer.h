#pragma once

// Answers a modal pop-up that a screen is about to open: the box runs its
// own event loop, so the answer has to come from inside that loop. From
// construction on, every event-loop turn looks for the pop-up (no sleeping);
// the first time it is visible the action runs once. A pop-up that never
// shows leaves Answered() false when the deadline has passed, instead of
// hanging the test.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

namespace quarna_test {

class ModalAnswer {
public:
    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget*)>;

    ModalAnswer(Find find, Act act, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool Answered() const { return m_bAnswered; }

    // The confirmation box "CSettingsRowsWidget_MessageBox": Yes or No.
    static Find MessageBox();
    static Act PressYes(bool bYes);
    // The YES/NO validation pop-up of the widget library.
    static Find Validation();
    static Act ChooseYes(bool bYes);
    // The on-screen keyboard: types the whole text, then OK or cancel.
    static Find Keyboard();
    static Act Type(const QString& qsText, bool bConfirm);

private:
    void Look();

    Find m_find;
    Act m_act;
    std::chrono::steady_clock::time_point m_deadline;
    QTimer m_Timer;
    bool m_bAnswered = false;
};

} // namespace quarna_test
