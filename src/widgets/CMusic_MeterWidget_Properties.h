#pragma once

// The colours and fonts that every music meter paints with, filled by the
// application sheet's "UI_Components--CMusic_MeterWidget_Properties" block.
// One hidden holder is shared by all music meters so that no meter is
// polished by the style on its own; it holds no values of its own.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace UI_Components {

class CMusic_MeterWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font MEMBER m_font)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_textColor)
    Q_PROPERTY(int TicWidth MEMBER m_ticWidth)
    Q_PROPERTY(QColor BorderColor MEMBER m_borderColor)
    Q_PROPERTY(QColor NoSignalColor MEMBER m_noSignalColor)
    Q_PROPERTY(QColor SignalLowColor MEMBER m_signalLowColor)
    Q_PROPERTY(QColor SignalHighColor MEMBER m_signalHighColor)
    Q_PROPERTY(QColor SignalHotColor MEMBER m_signalHotColor)
    Q_PROPERTY(QColor ClipColor MEMBER m_clipColor)
    Q_PROPERTY(QColor OverloadColor MEMBER m_overloadColor)
    Q_PROPERTY(QColor NoSignalColor_disabled MEMBER m_noSignalColor_disabled)
    Q_PROPERTY(QColor SignalLowColor_disabled MEMBER m_signalLowColor_disabled)
    Q_PROPERTY(QColor SignalHighColor_disabled MEMBER m_signalHighColor_disabled)
    Q_PROPERTY(QColor SignalHotColor_disabled MEMBER m_signalHotColor_disabled)
    Q_PROPERTY(QColor ClipColor_disabled MEMBER m_clipColor_disabled)
    Q_PROPERTY(QColor OverloadColor_disabled MEMBER m_overloadColor_disabled)
    Q_PROPERTY(int LedHeight MEMBER m_ledHeight)
    Q_PROPERTY(QColor SignalLowColor_Muted MEMBER m_signalLowColor_Muted)
    Q_PROPERTY(QColor SignalHighColor_Muted MEMBER m_signalHighColor_Muted)
    Q_PROPERTY(QColor SignalHotColor_Muted MEMBER m_signalHotColor_Muted)
    Q_PROPERTY(QColor ClipColor_Muted MEMBER m_clipColor_Muted)
    Q_PROPERTY(QColor OverloadColor_Muted MEMBER m_overloadColor_Muted)

public:
    // Created (object name "Music_Meter") and polished on first use; never
    // deleted, as paint code may read it until the process ends.
    static CMusic_MeterWidget_Properties* Instance();

    QFont m_font;
    QColor m_backgroundColor;
    QColor m_textColor;
    int m_ticWidth = 0;
    QColor m_borderColor;
    QColor m_noSignalColor;
    QColor m_signalLowColor;
    QColor m_signalHighColor;
    QColor m_signalHotColor;
    QColor m_clipColor;
    QColor m_overloadColor;
    QColor m_noSignalColor_disabled;
    QColor m_signalLowColor_disabled;
    QColor m_signalHighColor_disabled;
    QColor m_signalHotColor_disabled;
    QColor m_clipColor_disabled;
    QColor m_overloadColor_disabled;
    int m_ledHeight = 0;
    QColor m_signalLowColor_Muted;
    QColor m_signalHighColor_Muted;
    QColor m_signalHotColor_Muted;
    QColor m_clipColor_Muted;
    QColor m_overloadColor_Muted;
};

} // namespace UI_Components
