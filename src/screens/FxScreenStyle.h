#pragma once

// The look that the FX screens share: their palette, dark or inverted, the
// style sheet they hand to their side panels, and the swipe they take.

#include <QColor>
#include <QtGlobal>
#include <QString>

class QWidget;

namespace Navigator {

struct FxScreenPalette {
    // The light palette is the dark one with every colour's RGB inverted.
    explicit FxScreenPalette(bool bDark);

    QColor rowBackground;
    QColor text;
    QColor screenBackground;
};

// The panel style: flat buttons in the row background with the text colour.
QString FxPanelStyleSheet(const QColor& rowBackground, const QColor& text);

// Makes the widget take one-finger swipes; the gesture type they come as.
// The recogniser is registered with Qt once per process: Qt keeps every
// registered recogniser until the application ends.
Qt::GestureType GrabSwipeGesture(QWidget* pWidget);

} // namespace Navigator
