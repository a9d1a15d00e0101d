#pragma once

// A bar meter over any dB range [minimum, maximum] in 17 equal segments,
// with a matching scale painter: the dynamics screen's input meters.

#include "widgets/CMeterWidgetBase.h"

class QRect;

namespace UI_Components {

class CMeterScalableWidget : public CMeterWidgetBase {
    Q_OBJECT

public:
    // heightPx is the height the law is laid out on; owners give the widget
    // that height.
    CMeterScalableWidget(int iUserId, int minDb, int maxDb, int heightPx, bool bClickable, QWidget* parent);

    void SetHotLevel(float fDb) override;
    void SetAlignmentLevel(float fDb) override;

    // New ends of the range in whole dB; the colour rows follow.
    void SetRange(int minDb, int maxDb);
    int GetMinDb() const { return m_nMinDb; }
    int GetMaxDb() const { return m_nMaxDb; }

    // A border line at the right edge.
    void SetBorder(bool bBorder) { m_bBorder = bBorder; }

    // The maximum maps to the top row s, the minimum to the bottom row 17s.
    int LevelToRow(float fDb) const;
    int GetTopRow() const { return m_nSegment; }
    int GetBottomRow() const { return 17 * m_nSegment; }
    int GetHotRow() const { return m_nHotRow; }
    int GetAlignmentRow() const { return m_nAlignmentRow; }

    // A 17-step scale for a meter of that range, painted into the target from
    // its paint event.
    static void PaintScale(int minDb, int maxDb, const QRect& rect, QWidget* target);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int m_nMinDb;
    int m_nMaxDb;
    int m_nHeight;
    int m_nSegment;
    int m_nHotRow;
    int m_nAlignmentRow;
    bool m_bBorder = false;
};

} // namespace UI_Components
