#pragma once

// Drives an on-screen keyboard edit from a test. The edit runs its own
// loop, so the test acts on the open keyboard from a zero timer that fires
// inside that loop.

#include "widgets/CVirtualKeyboardWidget.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace quarna_test {

// Runs fnStart, which opens a keyboard edit among pHost's children, and
// runs fnAct on that keyboard from inside the edit's loop; fnAct must end
// the edit. Fails when no keyboard opened or one outlived its edit.
inline void DriveKeyboardEdit(QWidget* pHost, const std::function<void()>& fnStart,
                              const std::function<void(UI_Components::CVirtualKeyboardWidget*)>& fnAct)
{
    using UI_Components::CVirtualKeyboardWidget;
    bool bActed = false;
    QTimer::singleShot(0, pHost, [&] {
        auto* pKeyboard = pHost->findChild<CVirtualKeyboardWidget*>(QStringLiteral("CVirtualKeyboardWidget"));
        ASSERT_NE(pKeyboard, nullptr);
        bActed = true;
        fnAct(pKeyboard);
    });
    // A safety net, not a timing: an edit that never ends fails here
    // instead of hanging the run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, pHost, [pHost] {
        ADD_FAILURE() << "the edit did not end";
        if (auto* pKeyboard = pHost->findChild<CVirtualKeyboardWidget*>())
            pKeyboard->slotCancel();
    });
    guard.start(20000);
    fnStart();
    EXPECT_TRUE(bActed);
    EXPECT_EQ(pHost->findChild<CVirtualKeyboardWidget*>(), nullptr) << "the keyboard outlived its edit";
}

} // namespace quarna_test
