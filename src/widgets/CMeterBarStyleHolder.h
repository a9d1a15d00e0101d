#pragma once

// The 21 colours and fonts shared by the segment and scalable meters' style
// holders: LED colours, the music-look bar colours and the scale pens and
// fonts. Each meter class has its own holder class deriving from this one,
// so the application sheet can give the two families different values.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace UI_Components {

class CMeterBarStyleHolder : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font MEMBER m_font)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_textColor)
    Q_PROPERTY(QColor ScaleColor MEMBER m_scaleColor)
    Q_PROPERTY(int ScaleTicWidth MEMBER m_scaleTicWidth)
    Q_PROPERTY(QFont ScaleFont MEMBER m_scaleFont)
    Q_PROPERTY(QColor OverloadColor MEMBER m_overloadColor)
    Q_PROPERTY(QColor ClipColor MEMBER m_clipColor)
    Q_PROPERTY(QColor BarHotColor MEMBER m_barHotColor)
    Q_PROPERTY(QColor BarHoldColor MEMBER m_barHoldColor)
    Q_PROPERTY(QColor BarHighColor MEMBER m_barHighColor)
    Q_PROPERTY(QColor BarLowColor MEMBER m_barLowColor)
    Q_PROPERTY(QColor MusicBorderColor MEMBER m_musicBorderColor)
    Q_PROPERTY(QColor MusicNoSignalColor MEMBER m_musicNoSignalColor)
    Q_PROPERTY(QColor MusicSignalLowColor MEMBER m_musicSignalLowColor)
    Q_PROPERTY(QColor MusicSignalHighColor MEMBER m_musicSignalHighColor)
    Q_PROPERTY(QColor MusicSignalHotColor MEMBER m_musicSignalHotColor)
    Q_PROPERTY(QColor MusicClipColor MEMBER m_musicClipColor)
    Q_PROPERTY(QColor MusicOverloadColor MEMBER m_musicOverloadColor)
    Q_PROPERTY(QFont MusicScaleFont MEMBER m_musicScaleFont)
    Q_PROPERTY(QColor MusicScaleColor MEMBER m_musicScaleColor)

public:
    QFont m_font;
    QColor m_backgroundColor;
    QColor m_textColor;
    QColor m_scaleColor;
    int m_scaleTicWidth = 0;
    QFont m_scaleFont;
    QColor m_overloadColor;
    QColor m_clipColor;
    QColor m_barHotColor;
    QColor m_barHoldColor;
    QColor m_barHighColor;
    QColor m_barLowColor;
    QColor m_musicBorderColor;
    QColor m_musicNoSignalColor;
    QColor m_musicSignalLowColor;
    QColor m_musicSignalHighColor;
    QColor m_musicSignalHotColor;
    QColor m_musicClipColor;
    QColor m_musicOverloadColor;
    QFont m_musicScaleFont;
    QColor m_musicScaleColor;
};

} // namespace UI_Components
