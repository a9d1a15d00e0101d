#include "widgets/OneBasedText.h"

namespace UI_Components {

QString OneBasedText(int iIndex)
{
    return QString::number(static_cast<qint64>(iIndex) + 1);
}

} // namespace UI_Components
