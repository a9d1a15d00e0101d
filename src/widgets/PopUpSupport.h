#pragma once

// What the pop-ups of the mixing screens share: the white-framed rounded
// panel, its centred title, and where a press that their application-wide
// filters see lands on the screen.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QEvent;
class QPainter;
class QWidget;

namespace UI_Components {

// The rectangle filled white with radius 4, the rectangle inset by 2 px
// filled with the panel colour.
void PaintPopUpPanel(QPainter& painter, const QRect& rc, const QColor& panel);

// The title in Arial at the pixel size with a 4 px white pen, centred in
// the rectangle.
void PaintPopUpTitle(QPainter& painter, const QRect& rc, int iPixelSize, const QString& qsTitle);

// The global position of a mouse press or double click, or of the first
// point of a touch begin; nothing for any other event. A touch that lands on
// a touch-accepting widget never becomes a mouse press, so a filter that
// shields the screen must take both.
std::optional<QPoint> PressPosition(const QEvent* e);

// The widget's own rectangle, and a rectangle given in the coordinates of
// the widget's parent, in global coordinates.
QRect GlobalRect(const QWidget* pWidget);
QRect GlobalRectInParent(const QWidget* pWidget, const QRect& rcInParent);

// A pop-up that lives outside the screen that opened it (a parentless box, a
// keyboard over the navigator's scroll area) still belongs to it: the screen
// that holds the opener, and each screen that holds that one, count it as
// their open pop-up, so that the home key closes it before it leaves.
void CountOnScreenOf(QWidget* pOpener, QWidget* pPopUp);

} // namespace UI_Components
