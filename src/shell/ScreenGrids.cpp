#include "shell/ScreenGrids.h"

const QVector<int> g_HomeGridRows(3, 142);
const QVector<int> g_HomeGridColumns(5, 142);
const QVector<int> g_MissionsGridRows(3, 142);
const QVector<int> g_MissionsGridColumns(5, 142);
