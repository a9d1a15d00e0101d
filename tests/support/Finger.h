#pragma once

// A finger on the touch screen, or the mouse held down on it, as the screen
// delivers it: every event goes through the window, and between two of them
// the event loop runs for a frame of the screen's (a move every 16 ms), so
// that the scrollers' and gestures' timers see a hand's pace. Sent back to
// back, a drag lets the wall clock run while no timer can fire, and a
// machine that stalls between the press and the first move turns it into a
// held press.

#include <QPoint>
#include <QTest>
#include <QTouchDevice>
#include <QWidget>
#include <QWindow>

namespace quarna_test {

class Finger {
public:
    enum class Input { Mouse, Touch };

    static constexpr int kFrameMs = 16;

    // Positions are in pWindow's coordinates; pWindow is a shown top-level
    // widget.
    Finger(QWidget* pWindow, Input input)
        : m_pWindow(pWindow)
        , m_Input(input)
    {
    }

    static const char* Name(Input input) { return input == Input::Mouse ? "mouse" : "touch"; }

    void Press(const QPoint& pos)
    {
        m_At = pos;
        if (m_Input == Input::Mouse)
            QTest::mousePress(m_pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
        else
            QTest::touchEvent(m_pWindow, TouchScreen()).press(0, pos, m_pWindow);
    }

    // To `to` in `steps` even moves, a frame before each.
    void MoveTo(const QPoint& to, int steps = 1)
    {
        const QPoint from = m_At;
        for (int i = 1; i <= steps; ++i) {
            QTest::qWait(kFrameMs);
            m_At = from + (to - from) * i / steps;
            if (m_Input == Input::Mouse)
                QTest::mouseMove(m_pWindow->windowHandle(), m_At);
            else
                QTest::touchEvent(m_pWindow, TouchScreen()).move(0, m_At, m_pWindow);
        }
    }

    // Lifted where it is, a frame after the last move.
    void Release()
    {
        QTest::qWait(kFrameMs);
        if (m_Input == Input::Mouse)
            QTest::mouseRelease(m_pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, m_At);
        else
            QTest::touchEvent(m_pWindow, TouchScreen()).release(0, m_At, m_pWindow);
    }

    // A press at from, `steps` moves to to, and the release there.
    void Drag(const QPoint& from, const QPoint& to, int steps = 10)
    {
        Press(from);
        MoveTo(to, steps);
        Release();
    }

private:
    static QTouchDevice* TouchScreen()
    {
        static QTouchDevice* s_pDevice = QTest::createTouchDevice(QTouchDevice::TouchScreen);
        return s_pDevice;
    }

    QWidget* m_pWindow;
    Input m_Input;
    QPoint m_At;
};

} // namespace quarna_test
