#pragma once

// The strip setup screen's button sheets from the installed style
// definitions; empty (the plain look) when the definitions are not the
// music mission's.

#include <QString>

namespace Navigator::Music_MoveStripsWidget_private {

QString SetupDisableStyleSheet(int nPx);
QString SetupEnableStyleSheet(int nPx);
QString SetupMoveStyleSheet(int nPx);
QString SetupCheckedStyleSheet(int nPx);

} // namespace Navigator::Music_MoveStripsWidget_private
