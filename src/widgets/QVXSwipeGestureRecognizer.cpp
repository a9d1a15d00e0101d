#include "widgets/QVXSwipeGestureRecognizer.h"

#include "widgets/QVXSwipeGesture.h"

#include <QLineF>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace UI_Components {

namespace {

constexpr int kSwipeDistance = 50;

} // namespace

QVXSwipeGestureRecognizer::QVXSwipeGestureRecognizer(int iTouchPoints)
    // Zero points would divide by zero, more than the gesture keeps would
    // run past its positions.
    : m_iTouchPoints(std::clamp(iTouchPoints, 1, QVXSwipeGesture::kMaxTouchPoints))
{
}

QVXSwipeGestureRecognizer::~QVXSwipeGestureRecognizer() = default;

QGesture* QVXSwipeGestureRecognizer::create(QObject* pTarget)
{
    if (pTarget && pTarget->isWidgetType())
        static_cast<QWidget*>(pTarget)->setAttribute(Qt::WA_AcceptTouchEvents);
    return new QVXSwipeGesture(pTarget);
}

QGestureRecognizer::Result QVXSwipeGestureRecognizer::recognize(QGesture* pGesture, QObject*, QEvent* e)
{
    auto* pSwipe = static_cast<QVXSwipeGesture*>(pGesture);
    const int N = m_iTouchPoints;
    const bool bActive = pSwipe->state() == Qt::GestureStarted || pSwipe->state() == Qt::GestureUpdated;

    switch (e->type()) {
    case QEvent::TouchBegin:
        pSwipe->m_iState = 1;
        return MayBeGesture;

    case QEvent::TouchUpdate: {
        if (pSwipe->m_iState == 0)
            return CancelGesture;
        const auto* pTouch = static_cast<const QTouchEvent*>(e);
        const QList<QTouchEvent::TouchPoint>& points = pTouch->touchPoints();
        if (points.size() > N)
            return CancelGesture;
        if (points.size() < N) {
            if (pSwipe->m_iState == 2 && (pTouch->touchPointStates() & Qt::TouchPointPressed))
                return CancelGesture;
            return Ignore;
        }

        pSwipe->m_iState = 2;
        pSwipe->setHotSpot(points.first().screenPos());
        QPoint* last = pSwipe->m_LastPositions;
        if (last[0].isNull()) {
            for (int i = 0; i < N; ++i)
                last[i] = points.at(i).startScreenPos().toPoint();
        }
        int dx = 0;
        int dy = 0;
        for (int i = 0; i < N; ++i) {
            dx = static_cast<int>(dx + (points.at(i).screenPos().x() - last[i].x()));
            dy = static_cast<int>(dy + (points.at(i).screenPos().y() - last[i].y()));
        }
        dx /= N;
        dy /= N;
        pSwipe->m_dSwipeAngle = QLineF(points.first().startScreenPos(), points.first().screenPos()).angle();

        if (std::abs(dx) <= kSwipeDistance && std::abs(dy) <= kSwipeDistance)
            return bActive ? TriggerGesture : MayBeGesture;

        for (int i = 0; i < N; ++i)
            last[i] = points.at(i).screenPos().toPoint();
        Result result = TriggerGesture;
        if (std::abs(dy) > kSwipeDistance) {
            const int iDirection = dy > 0 ? QVXSwipeGesture::Direction_Down : QVXSwipeGesture::Direction_Up;
            if (pSwipe->m_iVerticalDirection != QVXSwipeGesture::Direction_None &&
                pSwipe->m_iVerticalDirection != iDirection)
                result = CancelGesture;
            pSwipe->m_iVerticalDirection = iDirection;
        }
        if (std::abs(dx) > kSwipeDistance) {
            const int iDirection = dx > 0 ? QVXSwipeGesture::Direction_Right : QVXSwipeGesture::Direction_Left;
            if (pSwipe->m_iHorizontalDirection != QVXSwipeGesture::Direction_None &&
                pSwipe->m_iHorizontalDirection != iDirection)
                result = CancelGesture;
            pSwipe->m_iHorizontalDirection = iDirection;
        }
        return result;
    }

    case QEvent::TouchEnd:
        return bActive ? FinishGesture : CancelGesture;

    default:
        return Ignore;
    }
}

void QVXSwipeGestureRecognizer::reset(QGesture* pGesture)
{
    auto* pSwipe = static_cast<QVXSwipeGesture*>(pGesture);
    pSwipe->m_iHorizontalDirection = QVXSwipeGesture::Direction_None;
    pSwipe->m_iVerticalDirection = QVXSwipeGesture::Direction_None;
    pSwipe->m_dSwipeAngle = 0.0;
    for (QPoint& last : pSwipe->m_LastPositions)
        last = QPoint();
    pSwipe->m_iState = 0;
    QGestureRecognizer::reset(pGesture);
}

} // namespace UI_Components
