#pragma once

// A one-colour bar over 0..-72 dB on the 16-segment law: hanging from the
// top (mode 0) it shows gain reduction, standing on the bottom (mode 1) a
// level. Never clickable; its colours are fixed.

#include "widgets/CMeterWidgetBase.h"

#include <QString>

namespace UI_Components {

class CMeterDeltaWidget : public CMeterWidgetBase {
    Q_OBJECT

public:
    CMeterDeltaWidget(int iUserId, int heightPx, int mode, QString colourName, QWidget* parent);

    void SetBorder(bool bBorder) { m_bBorder = bBorder; }
    // 0 hanging from the top, 1 standing on the bottom.
    void SetMode(int mode);
    int GetMode() const { return m_iMode; }

    int LevelToRow(float fDb) const { return SegmentLawRow(fDb, m_nSegment); }
    int GetSegment() const { return m_nSegment; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int m_iMode;
    QColor m_barColor;
    int m_nHeight;
    int m_nSegment;
    bool m_bBorder = false;
};

} // namespace UI_Components
