#include "widgets/MeterScale.h"

#include "widgets/CMeterBarStyleHolder.h"

#include <QDebug>
#include <QPainter>

namespace UI_Components {

bool IsScaleTarget(const QWidget* target)
{
    if (target)
        return true;
    qDebug() << "pWidget is null";
    return false;
}

void PaintMusicScale(QWidget* target, const CMeterBarStyleHolder& style, const QRect& rect, int nStepHeight,
                     std::initializer_list<ScaleMark> marks)
{
    if (!IsScaleTarget(target))
        return;
    QPainter painter(target);
    painter.setPen(QPen(style.m_musicScaleColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setFont(style.m_musicScaleFont);
    const int nTickX = rect.left() + rect.width() / 2 - 7;
    for (const ScaleMark& mark : marks) {
        const int y = rect.top() + nStepHeight * mark.nStep;
        if (mark.pszLabel)
            painter.drawText(QRect(rect.left(), y, rect.width(), 2 * nStepHeight), Qt::AlignCenter,
                             QString::fromLatin1(mark.pszLabel));
        if (mark.bTick)
            painter.drawLine(nTickX, y, nTickX + 14, y);
    }
}

} // namespace UI_Components
