#pragma once

// The pop-ups that a widget opened and that are still there. A pop-up lives
// on a parent of its own and tells its opener when it goes (a menu releases
// the button that opened it), but the opener often goes first: a screen left
// or built again for a new engine state, the navigators dropped for the
// settings look or a lost device, a strip of a row laid out anew. A pop-up
// that went after it, or while its widgets were being torn down, would call
// into what is no longer there.
//
// Held by the opener (every screen has one, CWidgetBase::GetOpenedPopUps),
// the list ends the pop-ups still open when the opener goes, before any of
// the opener is torn down and without telling it. Each screen that holds
// the opener counts the pop-up as one of its own open pop-ups, so that the
// home key closes it before it leaves that screen.
//
// Main thread only.

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class COpenedPopUps {
public:
    // The widget that opens the pop-ups and holds the list.
    explicit COpenedPopUps(QWidget* pOwner);
    ~COpenedPopUps();
    COpenedPopUps(const COpenedPopUps&) = delete;
    COpenedPopUps& operator=(const COpenedPopUps&) = delete;

    // Watches a pop-up that the owner has just opened: fnClosed runs once it
    // has gone, unless the owner went first. The screens that hold the owner
    // count it too.
    void Add(QWidget* pPopUp, std::function<void()> fnClosed = {});
    // Whether one of them is open: there and not closed.
    bool IsAnyOpen() const;
    // Closes every open one as a press beside it does; each tells its opener
    // as it goes.
    void CloseAll();

private:
    struct Entry {
        QPointer<QWidget> pPopUp;
        QMetaObject::Connection connection;
    };

    void Watch(QWidget* pPopUp, std::function<void()> fnClosed);

    QWidget* m_pOwner;
    // Bounded by the pop-ups that exist: an entry leaves with its pop-up.
    std::vector<Entry> m_Entries;
};
