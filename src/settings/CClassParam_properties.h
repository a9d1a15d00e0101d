#pragma once

// The look of one parameter class: its size, font and colours, filled by the
// application sheet's "Navigator--SettingsRows--CClassParam_properties#"
// block named after the parameter class. One holder per class, created on
// first use and kept for the rest of the run.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

namespace Navigator::SettingsRows {

class CClassParam_properties : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QSize Size MEMBER m_Size)
    Q_PROPERTY(QFont Font MEMBER m_Font)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_BackgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_TextColor)
    Q_PROPERTY(QColor ReadOnlyTextColor MEMBER m_ReadOnlyTextColor)

public:
    // The holder of the parameter class of that name, e.g. "CParamValue".
    static CClassParam_properties* Instance(const QString& qsParamClass);

    QSize Size() const { return m_Size; }
    QFont Font() const { return m_Font; }
    QColor BackgroundColor() const { return m_BackgroundColor; }
    QColor TextColor() const { return m_TextColor; }
    QColor ReadOnlyTextColor() const { return m_ReadOnlyTextColor; }

    // The size a parameter of this class takes: the holder's, its width
    // replaced by the style sheet's row param width when that is not 0.
    QSize ParamSize(int iRowParamWidth) const;

private:
    QSize m_Size;
    QFont m_Font;
    QColor m_BackgroundColor;
    QColor m_TextColor;
    QColor m_ReadOnlyTextColor;
};

} // namespace Navigator::SettingsRows
