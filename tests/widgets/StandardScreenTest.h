#pragma once

// A fixture for widgets on the program's 800 x 480 screen under the
// standard application sheet. The sheet is installed before the first
// widget of a family exists, so that the style holders take its values.

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace quarna_test {

class StandardScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    }

    // Shows the screen; an active one also takes the keyboard focus, which
    // focus and key tests need.
    void ShowScreen(bool bActive)
    {
        m_Screen.resize(800, 480);
        m_Screen.show();
        if (bActive) {
            m_Screen.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Screen));
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Screen));
        }
    }

    QWidget m_Screen;
};

} // namespace quarna_test
