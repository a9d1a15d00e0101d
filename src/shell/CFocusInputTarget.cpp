#include "shell/CFocusInputTarget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

void CFocusInputTarget::PostWheel(int iDelta)
{
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus)
        return;
    QCoreApplication::postEvent(pFocus, new QWheelEvent(QPointF(0, 0), QPointF(0, 0), QPoint(0, 0), QPoint(0, iDelta),
                                                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
}

void CFocusInputTarget::PostKeyStroke(int iKey)
{
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus)
        return;
    QCoreApplication::postEvent(pFocus, new QKeyEvent(QEvent::KeyPress, iKey, Qt::NoModifier, QString(), false, 1));
    QCoreApplication::postEvent(pFocus, new QKeyEvent(QEvent::KeyRelease, iKey, Qt::NoModifier, QString(), false, 1));
}
