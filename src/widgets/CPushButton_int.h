#pragma once

// A push button that carries an integer id and reports press, click, long
// press and release with it, by mouse or by touch. Inside a plain
// QScrollArea it gives up a press as soon as the area's scroller starts
// dragging, so that scrolling a list never clicks the entry under the
// finger. Inside a list that flicks, a touch is taken as the mouse press it
// becomes, so that the list's scroller sees it.

#include <QPointer>
#include <QPushButton>
#include <QScroller>
#include <QTimer>

namespace UI_Components {

class CPushButton_int : public QPushButton {
    Q_OBJECT

public:
    // A long-press time of 0 means no long press: the button then only
    // clicks.
    explicit CPushButton_int(int iId, QWidget* parent = nullptr, int iLongPressTime = 0);
    ~CPushButton_int() override;

    int GetId() const { return m_iId; }
    int GetLongPressTime() const { return m_iLongPressTime; }

signals:
    void signalClicked(int iValue);
    void signalClicked(int iValue, bool bChecked);
    void signalKeyPressed(int iValue);
    void signalKeyLongPressed(int iValue);
    void signalKeyReleased(int iValue, bool bLongPressed);

public slots:
    void slotTimeout();
    void slotScrollerStateChanged(QScroller::State newState);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Press();
    void Release(const QPoint& qpPos);
    void DropScroller();
    bool InFlickableList() const;

    int m_iId;
    int m_iLongPressTime;
    QTimer m_LongPressTimer;
    bool m_bPressed = false;
    QPointer<QScroller> m_pScroller;
};

} // namespace UI_Components
