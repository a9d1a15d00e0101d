#include "widgets/CPushButton_int.h"

#include <QMouseEvent>
#include <QTouchEvent>

#include <cstring>

namespace UI_Components {

CPushButton_int::CPushButton_int(int iId, QWidget* parent, int iLongPressTime)
    : QPushButton(parent)
    , m_iId(iId)
    , m_iLongPressTime(iLongPressTime)
{
    // Without this a touch reaches the button only as a synthesized mouse
    // press, after the touch-aware widgets around it have had their say.
    setAttribute(Qt::WA_AcceptTouchEvents);
    if (m_iLongPressTime != 0) {
        m_LongPressTimer.setSingleShot(true);
        connect(&m_LongPressTimer, &QTimer::timeout, this, &CPushButton_int::slotTimeout);
    }
}

CPushButton_int::~CPushButton_int() = default;

void CPushButton_int::Press()
{
    // Only a plain scroll area: its subclasses manage their own scrolling.
    for (QWidget* pAncestor = parentWidget(); pAncestor; pAncestor = pAncestor->parentWidget()) {
        if (std::strcmp(pAncestor->metaObject()->className(), "QScrollArea") == 0) {
            DropScroller();
            m_pScroller = QScroller::scroller(pAncestor);
            connect(m_pScroller.data(), &QScroller::stateChanged, this,
                    &CPushButton_int::slotScrollerStateChanged);
            break;
        }
    }
    m_bPressed = true;
    QPointer<CPushButton_int> self(this);
    emit signalKeyPressed(m_iId);
    if (!self)
        return;
    if (m_iLongPressTime != 0)
        m_LongPressTimer.start(m_iLongPressTime);
    setDown(true);
}

void CPushButton_int::Release(const QPoint& qpPos)
{
    m_LongPressTimer.stop();
    if (!isDown())
        return;
    const bool bHit = hitButton(qpPos);
    setDown(false);
    QPointer<CPushButton_int> self(this);
    if (m_bPressed && bHit) {
        if (isCheckable()) {
            setChecked(!isChecked());
            const bool bChecked = isChecked();
            emit clicked(bChecked);
            if (!self)
                return;
            emit signalClicked(m_iId, bChecked);
        } else {
            click();
        }
        if (!self)
            return;
        emit signalClicked(m_iId);
        if (!self)
            return;
    }
    emit signalKeyReleased(m_iId, !m_bPressed);
    if (!self)
        return;
    m_bPressed = false;
    DropScroller();
}

bool CPushButton_int::InFlickableList() const
{
    for (const QWidget* pAncestor = parentWidget(); pAncestor; pAncestor = pAncestor->parentWidget()) {
        if (QScroller::grabbedGesture(const_cast<QWidget*>(pAncestor)) != Qt::GestureType(0))
            return true;
        if (pAncestor->isWindow())
            break;
    }
    return false;
}

void CPushButton_int::DropScroller()
{
    if (m_pScroller)
        disconnect(m_pScroller.data(), nullptr, this, nullptr);
    m_pScroller.clear();
}

void CPushButton_int::slotTimeout()
{
    m_bPressed = false;
    emit signalKeyLongPressed(m_iId);
}

void CPushButton_int::slotScrollerStateChanged(QScroller::State newState)
{
    if (newState != QScroller::Dragging || !isDown())
        return;
    m_LongPressTimer.stop();
    setDown(false);
    const bool bLongPressed = !m_bPressed;
    m_bPressed = false;
    DropScroller();
    emit signalKeyReleased(m_iId, bLongPressed);
}

void CPushButton_int::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(e);
        return;
    }
    e->accept();
    Press();
}

void CPushButton_int::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(e);
        return;
    }
    e->accept();
    Release(e->pos());
}

bool CPushButton_int::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
        // A list's kinetic scroller reads mouse events only. Turned down here,
        // the touch comes back as the mouse press Qt makes of it, which the
        // scroller sees first: a finger then flicks the list from any entry
        // and a tap still presses the entry through the handlers above.
        if (InFlickableList()) {
            e->ignore();
            return false;
        }
        if (isEnabled())
            Press();
        e->accept();
        return true;
    case QEvent::TouchEnd: {
        const auto* pTouch = static_cast<QTouchEvent*>(e);
        if (isEnabled() && !pTouch->touchPoints().isEmpty())
            Release(pTouch->touchPoints().first().pos().toPoint());
        e->accept();
        return true;
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchCancel:
        e->accept();
        return true;
    default:
        // The push button's own handling would arm its own press tracking
        // beside ours; the press and release handlers above stand in for it.
        return QWidget::event(e);
    }
}

} // namespace UI_Components
