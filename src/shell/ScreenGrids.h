#pragma once

// The cell sizes of the two picture grids of the settings side: the home
// screen's buttons and the missions screen's tiles, 3 rows of 5 cells each.
// Both screens lay out from these, so a device with other cells changes them
// here and nowhere else.

#include <QRect>
#include <QVector>

// Row heights and column widths in pixels.
extern const QVector<int> g_HomeGridRows;
extern const QVector<int> g_HomeGridColumns;
extern const QVector<int> g_MissionsGridRows;
extern const QVector<int> g_MissionsGridColumns;

// The cells of a grid from its row heights and column widths, row by row:
// the first cell at (43, 11), 2 px between columns and 1 px between rows.
QVector<QRect> ScreenGridRects(const QVector<int>& rows, const QVector<int>& columns);
