#pragma once

// The scrolling of the peering screen's two columns, the device tiles and
// the modules table: flicked with a finger (no scroll bars of Qt's), snapped
// to whole tiles or rows, and a thin bar of their own drawn by the owner.

class QPainter;
class QScrollArea;
class QWidget;

namespace Navigator::Quarna_PeeringWidget_private {

// Transparent and frameless, no vertical bar (nor a horizontal one with
// bNoHorizontal), kinetic scrolling by the left button with no vertical
// overshoot (no horizontal either with bNoHorizontal) and snap positions
// every iSnapStep pixels. A change of the scroll value repaints pOwner.
void SetUpPeeringScrollArea(QScrollArea* pArea, QWidget* pOwner, int iSnapStep, bool bNoHorizontal);

// The owner's background, and the bar when the area's content is taller
// than the owner.
void PaintPeeringScroll(QPainter& painter, const QWidget* pOwner, const QScrollArea* pArea);

// The width of the bar (the tiles and the table leave it free).
int PeeringBarWidth();

} // namespace Navigator::Quarna_PeeringWidget_private
