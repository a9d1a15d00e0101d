#pragma once

// The pop-ups that run an event loop of their own (the Yes/No boxes, the
// on-screen keyboard) hold the screen that opened them on the stack below
// that loop, and everything the program does meanwhile runs inside it. A
// part that is about to delete screens from under such a loop (the main
// window when the remote device goes away) first ends every open loop as
// its cancel, so that the box or keyboard is gone before its screen and
// each caller resumes with No or Cancel.
//
// Ending a loop does not unwind its opener at once: the loop returns only
// once control comes back to it, and the opener (a click handler of a
// table row, a button, a settings row) then goes on with its own widget.
// Screens that go while a loop is open therefore go through DeleteLater
// here, which holds them, hidden, until no loop is open and control is
// back in the event loop below the last one. A loop that something inside
// them opened could never be answered once they are hidden: DeleteLater
// ends it as a cancel first (a navigator rebuilding its screens for a new
// engine state, or leaving with them).
//
// Main thread only.

#include <QObject>
#include <QPointer>

#include <functional>

namespace Navigator {

class CLocalLoops {
public:
    // Registers the way to end one loop as a cancel for as long as it
    // lives; its owner keeps one around the loop's exec.
    class Scope {
    public:
        // pOpener: the widget whose tap opened the loop (a row, a strip, a
        // screen); the loop ends with it when it goes through DeleteLater.
        explicit Scope(std::function<void()> fnCancel, QObject* pOpener = nullptr);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Whether CancelAll ended the loop. The pop-up may still be there,
        // hidden, when its loop returns, and an answer given to it then
        // must not count: its owner reads the loop's result as the cancel.
        bool IsCancelled() const { return m_bCancelled; }

    private:
        friend class CLocalLoops;
        std::function<void()> m_fnCancel;
        QPointer<QObject> m_pOpener;
        bool m_bCancelled = false;
    };

    // Asks every open loop, the innermost first, to end as a cancel. The
    // loops return once control comes back to them.
    static void CancelAll();
    // The same for the loops opened by pAncestor or by anything inside it.
    static void CancelWithin(const QObject* pAncestor);
    // The loops open now.
    static int Count();

    // Deletes the object at once while no loop is open. Otherwise ends the
    // loops opened inside it as CancelWithin does, hides it
    // (a widget) and deletes it from the event loop once the last open loop
    // has ended and its opener has returned; an object that its parent
    // takes along meanwhile is simply forgotten. Qt's own deleteLater is no
    // substitute: called inside a loop's pass it deletes on that loop's next
    // pass, while the opener is still on the stack.
    static void DeleteLater(QObject* pObject);
    // The objects that DeleteLater still holds.
    static int PendingDeletes();

private:
    // Ends the open loops that fnWhich picks, the innermost first.
    static void Cancel(const std::function<bool(const Scope&)>& fnWhich);
};

} // namespace Navigator
