#include "shell/ScreenGrids.h"

const QVector<int> g_HomeGridRows(3, 142);
const QVector<int> g_HomeGridColumns(5, 142);
const QVector<int> g_MissionsGridRows(3, 142);
const QVector<int> g_MissionsGridColumns(5, 142);

QVector<QRect> ScreenGridRects(const QVector<int>& rows, const QVector<int>& columns)
{
    constexpr int kLeft = 43;
    constexpr int kTop = 11;
    constexpr int kColumnGap = 2;
    constexpr int kRowGap = 1;
    QVector<QRect> cells;
    int nTop = kTop;
    for (const int nHeight : rows) {
        int nLeft = kLeft;
        for (const int nWidth : columns) {
            cells.push_back(QRect(nLeft, nTop, nWidth, nHeight));
            nLeft += nWidth + kColumnGap;
        }
        nTop += nHeight + kRowGap;
    }
    return cells;
}
