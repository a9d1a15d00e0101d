#pragma once

// A swipe of the touch screen as a Qt gesture: a horizontal and a vertical
// direction (Qt's swipe direction values: left 1, right 2, up 3, down 4;
// 0 none) and the angle of the movement so far.

#include <QGesture>
#include <QPoint>

namespace UI_Components {

class QVXSwipeGesture : public QGesture {
    Q_OBJECT
    Q_PROPERTY(int HorizontalDirection READ HorizontalDirection)
    Q_PROPERTY(int VerticalDirection READ VerticalDirection)
    Q_PROPERTY(double SwipeAngle READ SwipeAngle)

public:
    enum { Direction_None = 0, Direction_Left = 1, Direction_Right = 2, Direction_Up = 3, Direction_Down = 4 };
    // The recognizer follows at most this many touch points.
    static constexpr int kMaxTouchPoints = 3;

    explicit QVXSwipeGesture(QObject* parent = nullptr);
    ~QVXSwipeGesture() override;

    int HorizontalDirection() const { return m_iHorizontalDirection; }
    int VerticalDirection() const { return m_iVerticalDirection; }
    double SwipeAngle() const { return m_dSwipeAngle; }

private:
    friend class QVXSwipeGestureRecognizer;

    int m_iHorizontalDirection = Direction_None;
    int m_iVerticalDirection = Direction_None;
    double m_dSwipeAngle = 0.0;
    // Per touch point, the screen position the next distance is measured
    // from.
    QPoint m_LastPositions[kMaxTouchPoints];
    int m_iState = 0; // 0 no gesture, 1 started, 2 all touch points present
};

} // namespace UI_Components
