#pragma once

// The fonts, colours and long-press time of every dynamics fader, filled by
// the application sheet's "UI_Components--CDynFaderWidget_Properties" block.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace UI_Components {

class CDynFaderWidget_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont DynGainFont MEMBER m_dynGainFont)
    Q_PROPERTY(QFont DynGaindBFont MEMBER m_dynGaindBFont)
    Q_PROPERTY(QFont DynScaleFont MEMBER m_dynScaleFont)
    Q_PROPERTY(QFont DynInfiniteFont MEMBER m_dynInfiniteFont)
    Q_PROPERTY(QColor DynGainColor MEMBER m_dynGainColor)
    Q_PROPERTY(QColor DynGainOver0dBColor MEMBER m_dynGainOver0dBColor)
    Q_PROPERTY(QColor DynGainLineColor MEMBER m_dynGainLineColor)
    Q_PROPERTY(QColor DynScaleColor MEMBER m_dynScaleColor)
    Q_PROPERTY(QColor DynBackgroundColor MEMBER m_dynBackgroundColor)
    Q_PROPERTY(int DynLongClickDuration MEMBER m_dynLongClickDuration)

public:
    // Created (object name "DynFaderGain") and polished on first use; never
    // deleted, as paint code may read it until the process ends.
    static CDynFaderWidget_Properties* Instance();

    QFont m_dynGainFont;
    QFont m_dynGaindBFont;
    QFont m_dynScaleFont;
    QFont m_dynInfiniteFont;
    QColor m_dynGainColor;
    QColor m_dynGainOver0dBColor;
    QColor m_dynGainLineColor;
    QColor m_dynScaleColor;
    QColor m_dynBackgroundColor;
    int m_dynLongClickDuration = 0;
};

} // namespace UI_Components
