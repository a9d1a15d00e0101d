#pragma once

// Recognises a swipe made with a given number of touch points: a direction
// is set by a movement of more than 50 px on its axis since the last
// trigger, and a swipe that turns back on an axis, or that another finger
// joins, is cancelled. Screens register one with
// QGestureRecognizer::registerRecognizer and grab the type it answers.

#include <QGestureRecognizer>

namespace UI_Components {

class QVXSwipeGestureRecognizer : public QGestureRecognizer {
public:
    // Bounded to 1..QVXSwipeGesture::kMaxTouchPoints.
    explicit QVXSwipeGestureRecognizer(int iTouchPoints);
    ~QVXSwipeGestureRecognizer() override;

    int TouchPoints() const { return m_iTouchPoints; }

    // The target widget accepts touch events from then on.
    QGesture* create(QObject* pTarget) override;
    Result recognize(QGesture* pGesture, QObject* pWatched, QEvent* e) override;
    void reset(QGesture* pGesture) override;

private:
    int m_iTouchPoints;
};

} // namespace UI_Components
