#pragma once

// The fonts, colours and long-press time of every gain gauge, filled by the
// application sheet's "UI_Components--CGainWidget_Properties" block.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace UI_Components {

class CGainWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont GainFont MEMBER m_gainFont)
    Q_PROPERTY(QFont ChannelNbFont MEMBER m_channelNbFont)
    Q_PROPERTY(QFont FineGainFont MEMBER m_fineGainFont)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor DiscBackgroundColor MEMBER m_discBackgroundColor)
    Q_PROPERTY(QColor DiscBackgroundColor_Active MEMBER m_discBackgroundColor_Active)
    Q_PROPERTY(QColor DiscTextColor MEMBER m_discTextColor)
    Q_PROPERTY(QColor DiscTextColorDisabled MEMBER m_discTextColorDisabled)
    Q_PROPERTY(QColor DiscTextColor_Active MEMBER m_discTextColor_Active)
    Q_PROPERTY(QColor CircleBackGroundColor MEMBER m_circleBackGroundColor)
    Q_PROPERTY(QColor CircleColor MEMBER m_circleColor)
    Q_PROPERTY(QColor CircleColorDisabled MEMBER m_circleColorDisabled)
    Q_PROPERTY(QColor CircleBackGroundColor_Fine MEMBER m_circleBackGroundColor_Fine)
    Q_PROPERTY(QColor CircleColor_Fine MEMBER m_circleColor_Fine)
    Q_PROPERTY(QColor ChannelNbTextColor MEMBER m_channelNbTextColor)
    Q_PROPERTY(QColor ChannelNbTextColorDisabled MEMBER m_channelNbTextColorDisabled)
    Q_PROPERTY(int LongClickDuration MEMBER m_longClickDuration)

public:
    // Created (without an object name) and polished on first use; never
    // deleted, as paint code may read it until the process ends.
    static CGainWidget_Properties* Instance();

    QFont m_gainFont;
    QFont m_channelNbFont;
    QFont m_fineGainFont;
    QColor m_backgroundColor;
    QColor m_discBackgroundColor;
    QColor m_discBackgroundColor_Active;
    QColor m_discTextColor;
    QColor m_discTextColorDisabled;
    QColor m_discTextColor_Active;
    QColor m_circleBackGroundColor;
    QColor m_circleColor;
    QColor m_circleColorDisabled;
    QColor m_circleBackGroundColor_Fine;
    QColor m_circleColor_Fine;
    QColor m_channelNbTextColor;
    QColor m_channelNbTextColorDisabled;
    int m_longClickDuration = 0;
};

} // namespace UI_Components
