#pragma once

// One row of a settings page: a widget of the page's width whose height its
// class fixes. The page reads the collapse and selection state through this
// interface; parameters are added through it, and only the parameter row
// takes them.

#include "shell/CWidgetInfo.h"
#include "widgets/CConfirmInfo.h"
#include "widgets/CMultiChoiceWidget_Item.h"

#include <QString>
#include <QVector>
#include <QWidget>

namespace Navigator::SettingsRows {

class CParamAction;
class CParamBase;
class CParamMultiChoice;

class CRow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void setCollapsed(bool bCollapsed) = 0;
    virtual bool isCollapsed() = 0;
    virtual void setSelected(bool bSelected) = 0;
    virtual bool isSelected() = 0;

    // The add-param operations: each builds (or takes) a parameter, wires it
    // to the page and answers whether it was added. Only the parameter row
    // takes parameters; every other row answers false and adds nothing.
    using MultiChoiceItems = QVector<UI_Components::CMultiChoiceWidget_Item>;

    virtual bool addParamOnOff(const QString& qsPath, const QString& qsValueName, const QString& qsCaption,
                               const QString& qsStyleSheet, const CConfirmInfo& confirmation, bool bReadOnly,
                               bool bInverted);
    virtual bool addParamString(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                const QString& qsStyleSheet, bool bReadOnly);
    // Integer values, shown divided by iDivisor.
    virtual bool addParamValue(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, int iMin,
                               int iMax, int iStep, int iDefault, int iOff, int iDivisor, const QString& qsFormat,
                               const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone);
    // Real values.
    virtual bool addParamValue(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, double min,
                               double max, double step, double defaultValue, double off, const QString& qsFormat,
                               const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone);
    virtual bool addParamMultiChoice(CParamMultiChoice* pParam);
    virtual bool addParamMultiChoice(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                     const MultiChoiceItems& items, const QString& qsStyleSheet,
                                     const CConfirmInfo& confirmation, bool bDisabled);
    virtual bool addParamMultiChoiceBool(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                         const MultiChoiceItems& items, const QString& qsStyleSheet,
                                         const CConfirmInfo& confirmation, bool bDisabled);
    // Takes a ready-made parameter widget and wires the signals it has by
    // name.
    virtual bool addParam(CParamBase* pParam);
    virtual bool addParamAction(CParamAction* pParam);
    // After-action: 0 nothing, 1 reload the page, 2 go back.
    virtual bool addParamAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                                const QString& qsStyleSheet, int iAfterAction, const CConfirmInfo& confirmation,
                                bool bDisabled);
    virtual bool addParamCommand(const QString& qsCommand, const QString& qsStyleSheet,
                                 const CConfirmInfo& confirmation, bool bDisabled);
    virtual bool addParamGoto(const CWidgetInfo& target, const QString& qsStyleSheet);
};

} // namespace Navigator::SettingsRows
