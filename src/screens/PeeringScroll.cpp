#include "screens/PeeringScroll.h"

#include "shell/CQuarna_Defs.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>

namespace Navigator::Quarna_PeeringWidget_private {

void SetUpPeeringScrollArea(QScrollArea* pArea, QWidget* pOwner, int iSnapStep, bool bNoHorizontal)
{
    pArea->setStyleSheet(QStringLiteral("QScrollArea  { background-color: transparent;} QScrollArea > QWidget > "
                                        "QWidget { background-color: transparent; }"));
    pArea->setFrameShape(QFrame::NoFrame);
    pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (bNoHorizontal)
        pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::grabGesture(pArea->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* pScroller = QScroller::scroller(pArea->viewport());
    QScrollerProperties properties = pScroller->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    if (bNoHorizontal)
        properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    pScroller->setScrollerProperties(properties);
    pScroller->setSnapPositionsY(0, iSnapStep);
    QObject::connect(pArea->verticalScrollBar(), &QScrollBar::valueChanged, pOwner,
                     [pOwner](int) { pOwner->update(); });
}

void PaintPeeringScroll(QPainter& painter, const QWidget* pOwner, const QScrollArea* pArea)
{
    QColor background;
    QColor track;
    QColor thumb;
    int iBar = 0;
    g_pDefs->GetPeeringColors(background, track, thumb, iBar);
    painter.fillRect(pOwner->rect(), background);
    const QWidget* pContent = pArea ? pArea->widget() : nullptr;
    if (!pContent || pContent->height() <= pOwner->height() || pContent->height() <= 0)
        return;
    const int iContent = pContent->height();
    const int iArea = pArea->height();
    const int iValue = pArea->verticalScrollBar()->value();
    painter.fillRect(pOwner->width() - iBar, 0, iBar, pOwner->height(), track);
    painter.fillRect(pOwner->width() - iBar, iValue * iArea / iContent, iBar, iArea * iArea / iContent, thumb);
}

int PeeringBarWidth()
{
    QColor background;
    QColor track;
    QColor thumb;
    int iBar = 0;
    g_pDefs->GetPeeringColors(background, track, thumb, iBar);
    return iBar;
}

} // namespace Navigator::Quarna_PeeringWidget_private
