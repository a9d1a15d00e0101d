#pragma once

// The fonts and colours of every strip fader, filled by the application
// sheet's "UI_Components--CFaderWidget_Properties" block.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace UI_Components {

class CFaderWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont GainFont MEMBER m_gainFont)
    Q_PROPERTY(QFont GaindBFont MEMBER m_gaindBFont)
    Q_PROPERTY(QFont ScaleFont MEMBER m_scaleFont)
    Q_PROPERTY(QFont InfiniteFont MEMBER m_infiniteFont)
    Q_PROPERTY(QColor GainColor MEMBER m_gainColor)
    Q_PROPERTY(QColor GainColor_disabled MEMBER m_gainColor_disabled)
    Q_PROPERTY(QColor GainOver0dBColor MEMBER m_gainOver0dBColor)
    Q_PROPERTY(QColor GainLineColor MEMBER m_gainLineColor)
    Q_PROPERTY(QColor ScaleColor MEMBER m_scaleColor)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)

public:
    // Created (object name "FaderGain") and polished on first use; never
    // deleted, as paint code may read it until the process ends.
    static CFaderWidget_Properties* Instance();

    QFont m_gainFont;
    QFont m_gaindBFont;
    QFont m_scaleFont;
    QFont m_infiniteFont;
    QColor m_gainColor;
    QColor m_gainColor_disabled;
    QColor m_gainOver0dBColor;
    QColor m_gainLineColor;
    QColor m_scaleColor;
    QColor m_backgroundColor;
};

} // namespace UI_Components
