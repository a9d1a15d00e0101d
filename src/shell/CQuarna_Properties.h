#pragma once

// The style values shared by the plain device screens: background, text and
// spotlight colours and the text font, from the standard application sheet.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace Navigator {

class CQuarna_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackgroundColor MEMBER m_backgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_textColor)
    Q_PROPERTY(QColor SpotlightColor MEMBER m_spotlightColor)
    Q_PROPERTY(QFont Font MEMBER m_font)

public:
    // Created and polished on first use; never deleted, as paint code may
    // read it until the process ends.
    static CQuarna_Properties* Instance();

    QColor BackgroundColor() const { return m_backgroundColor; }
    QColor TextColor() const { return m_textColor; }
    QColor SpotlightColor() const { return m_spotlightColor; }
    QFont Font() const { return m_font; }

private:
    QColor m_backgroundColor;
    QColor m_textColor;
    QColor m_spotlightColor;
    QFont m_font;
};

} // namespace Navigator
