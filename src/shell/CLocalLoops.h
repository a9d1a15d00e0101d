#pragma once

// The pop-ups that run an event loop of their own (the Yes/No boxes, the
// on-screen keyboard) hold the screen that opened them on the stack below
// that loop, and everything the program does meanwhile runs inside it. A
// part that is about to delete screens from under such a loop (the main
// window when the remote device goes away) first ends every open loop as
// its cancel, so that the box or keyboard is gone before its screen and
// each caller resumes with No or Cancel.
//
// Main thread only.

#include <functional>

namespace Navigator {

class CLocalLoops {
public:
    // Registers the way to end one loop as a cancel for as long as it
    // lives; its owner keeps one around the loop's exec.
    class Scope {
    public:
        explicit Scope(std::function<void()> fnCancel);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class CLocalLoops;
        std::function<void()> m_fnCancel;
    };

    // Asks every open loop, the innermost first, to end as a cancel. The
    // loops return once control comes back to them.
    static void CancelAll();
    // The loops open now.
    static int Count();
};

} // namespace Navigator
