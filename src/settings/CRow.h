#pragma once

// One row of a settings page: a widget of the page's width whose height its
// class fixes. The page reads the collapse and selection state through this
// interface; parameters are added through it, and only the parameter row
// takes them.

#include <QWidget>

namespace Navigator::SettingsRows {

class CParamBase;

class CRow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void setCollapsed(bool bCollapsed) = 0;
    virtual bool isCollapsed() = 0;
    virtual void setSelected(bool bSelected) = 0;
    virtual bool isSelected() = 0;

    // Takes a ready-made parameter widget; false when the row carries no
    // parameters or the parameter is null.
    virtual bool addParam(CParamBase* pParam);
};

} // namespace Navigator::SettingsRows
