#pragma once

// The look of one row class: margins, heights, font and colours, filled by
// the application sheet's "Navigator--SettingsRows--CClassRow_Properties#"
// block named after the row class. One holder per row class, created on
// first use and kept for the rest of the run. The integers start at 0: a
// sheet without a block for a class gives rows of no height.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace Navigator::SettingsRows {

class CClassRow_Properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int TextXPos MEMBER m_iTextXPos)
    Q_PROPERTY(int Gap MEMBER m_iGap)
    Q_PROPERTY(int Height MEMBER m_iHeight)
    Q_PROPERTY(QFont Font MEMBER m_Font)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_BackgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_TextColor)
    Q_PROPERTY(QColor SeparatorColor MEMBER m_SeparatorColor)
    Q_PROPERTY(int LegendHeight MEMBER m_iLegendHeight)

public:
    // The holder of the row class of that name, e.g. "CRow_Title".
    static CClassRow_Properties* Instance(const QString& qsRowClass);

    int TextXPos() const { return m_iTextXPos; }
    int Gap() const { return m_iGap; }
    int Height() const { return m_iHeight; }
    QFont Font() const { return m_Font; }
    QColor BackgroundColor() const { return m_BackgroundColor; }
    QColor TextColor() const { return m_TextColor; }
    QColor SeparatorColor() const { return m_SeparatorColor; }
    int LegendHeight() const { return m_iLegendHeight; }

private:
    int m_iTextXPos = 0;
    int m_iGap = 0;
    int m_iHeight = 0;
    QFont m_Font;
    QColor m_BackgroundColor;
    QColor m_TextColor;
    QColor m_SeparatorColor;
    int m_iLegendHeight = 0;
};

} // namespace Navigator::SettingsRows
