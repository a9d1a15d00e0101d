#include "widgets/CMeterScalableWidget.h"

#include "widgets/CMeterScalableWidget_Properties.h"
#include "widgets/MeterScale.h"

#include <QByteArray>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace UI_Components {

CMeterScalableWidget::CMeterScalableWidget(int iUserId, int minDb, int maxDb, int heightPx, bool bClickable,
                                           QWidget* parent)
    : CMeterWidgetBase(iUserId, bClickable, parent)
    , m_nMinDb(minDb)
    , m_nMaxDb(maxDb)
    , m_nHeight(heightPx)
    , m_nSegment(std::max(0, static_cast<int>(static_cast<float>(heightPx) / 17.0f)))
{
    m_nHotRow = LevelToRow(GetHotLevel());
    m_nAlignmentRow = LevelToRow(GetAlignmentLevel());
    CMeterScalableWidget_Properties::Instance();
}

void CMeterScalableWidget::SetHotLevel(float fDb)
{
    CMeterWidgetBase::SetHotLevel(fDb);
    m_nHotRow = LevelToRow(fDb);
}

void CMeterScalableWidget::SetAlignmentLevel(float fDb)
{
    CMeterWidgetBase::SetAlignmentLevel(fDb);
    m_nAlignmentRow = LevelToRow(fDb);
}

void CMeterScalableWidget::SetRange(int minDb, int maxDb)
{
    m_nMinDb = minDb;
    m_nMaxDb = maxDb;
    m_nHotRow = LevelToRow(GetHotLevel());
    m_nAlignmentRow = LevelToRow(GetAlignmentLevel());
    update();
}

int CMeterScalableWidget::LevelToRow(float fDb) const
{
    const int nTop = m_nSegment;
    const int nBottom = 17 * m_nSegment;
    // An empty range divides by zero; the row then lands at one end.
    const float fSlope = static_cast<float>(nBottom - nTop) / static_cast<float>(m_nMinDb - m_nMaxDb);
    const float fRow = fSlope * (fDb - static_cast<float>(m_nMaxDb)) + static_cast<float>(nTop);
    return std::clamp(TruncateRow(fRow), nTop, nBottom);
}

void CMeterScalableWidget::PaintScale(int minDb, int maxDb, const QRect& rect, QWidget* target)
{
    const int q = static_cast<int>((maxDb - minDb) * 0.25);
    const QByteArray labels[] = {QByteArray::number(std::abs(maxDb)), QByteArray::number(std::abs(maxDb - q)),
                                 QByteArray::number(std::abs(maxDb - 2 * q)),
                                 QByteArray::number(std::abs(maxDb - 3 * q)), QByteArray::number(std::abs(minDb))};
    PaintMusicScale(target, *CMeterScalableWidget_Properties::Instance(), rect,
                    static_cast<int>(rect.height() / 17.0),
                    {{0, labels[0].constData(), false},  {2, nullptr, true},  {3, nullptr, true},
                     {4, labels[1].constData(), true},   {6, nullptr, true},  {7, nullptr, true},
                     {8, labels[2].constData(), true},   {10, nullptr, true}, {11, nullptr, true},
                     {12, labels[3].constData(), true},  {14, nullptr, true}, {15, nullptr, true},
                     {16, labels[4].constData(), true}});
}

void CMeterScalableWidget::paintEvent(QPaintEvent*)
{
    StepShownLevel();
    const BarColors colors = MusicBarColors(*CMeterScalableWidget_Properties::Instance());
    const float fShown = GetShownLevel();
    std::optional<int> barRow;
    if (fShown >= static_cast<float>(m_nMinDb))
        barRow = std::max(LevelToRow(fShown), m_nSegment);
    const float fHold = HoldMarkerLevel();
    const int nHoldRow = static_cast<float>(m_nMinDb) >= fHold ? m_nHeight : LevelToRow(fHold);
    QPainter painter(this);
    PaintScaledBar(painter, colors, m_bBorder, barRow, m_nHotRow, m_nAlignmentRow, nHoldRow);
}

} // namespace UI_Components
