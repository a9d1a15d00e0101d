#pragma once

// The style values of the music mixing screens' own paint code (monitor and
// strip setup): background, text and scale colours and the text font, from
// the standard application sheet.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace Navigator {

class CMusic_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_textColor)
    Q_PROPERTY(QFont Font MEMBER m_font)
    Q_PROPERTY(QColor ScaleColor MEMBER m_scaleColor)

public:
    // Created and polished on first use; never deleted, as paint code may
    // read it until the process ends.
    static CMusic_Properties* Instance();

    QColor BackgroundColor() const { return m_backgroundColor; }
    QColor TextColor() const { return m_textColor; }
    QFont Font() const { return m_font; }
    QColor ScaleColor() const { return m_scaleColor; }

private:
    QColor m_backgroundColor;
    QColor m_textColor;
    QFont m_font;
    QColor m_scaleColor;
};

} // namespace Navigator
