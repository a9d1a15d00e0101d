#pragma once

// What a parameter row knows of each parameter widget it carries: where its
// value lives, how to show a value found there, and what a touch on the row
// around it does. Not a QObject and not deletable through this base: the
// parameter is always a widget, which owns it.

#include "json/RapidJson.h"

#include <QString>

class QWidget;

namespace Navigator::SettingsRows {

class CParamBase {
public:
    // The row feeds every change document to onSet when bWholeChange is set.
    // The style sheet may carry "qproperty-row_param_width: <n>px;", the
    // parameter's width in its row.
    CParamBase(QWidget* pOwner, QString qsPath, QString qsValueName, QString qsLabel, const QString& qsStyleSheet,
               bool bWholeChange);
    CParamBase(const CParamBase&) = delete;
    CParamBase& operator=(const CParamBase&) = delete;

    // A whole change document {"path", "value"}; only with bWholeChange.
    virtual void onSet(const JsonDocument& document);
    // Shows a value that the row found for this parameter.
    virtual void setValue(const JsonValue& jsValue) = 0;
    // The row holding only this parameter was touched outside it.
    virtual void click();

    bool IsWholeChange() const { return m_bWholeChange; }
    const QString& GetPath() const { return m_qsPath; }
    const QString& GetValueName() const { return m_qsValueName; }
    // The path ends in "!": the row falls back to the "!others" member.
    bool HasOthers() const { return m_bOthers; }
    const QString& GetLabel() const { return m_qsLabel; }
    int GetRowParamWidth() const { return m_iRowParamWidth; }
    QWidget* GetOwner() const { return m_pOwner; }

    // The width that "qproperty-row_param_width" gives; 0 when the sheet
    // has none or it is no decimal number.
    static int ParseRowParamWidth(const QString& qsStyleSheet);

    // Space kept free to the left and right of the parameter in its row;
    // -1 when not set. The page may set both before the row lays it out.
    int m_iLeftSpacing = -1;
    int m_iRightSpacing = -1;

    // The parameter widgets declare "row_param_width" as a property of these
    // two accessors, so that a sheet applied to them sets it without a
    // warning; the width itself is read from the sheet's text.
    QString GetSheetRowParamWidth() const { return QString(); }
    void SetSheetRowParamWidth(const QString& /*qsWidth*/) {}

protected:
    ~CParamBase() = default;

    // For kinds that follow every change although their base kind does not.
    void SetWholeChange(bool bWholeChange) { m_bWholeChange = bWholeChange; }

    // The owner takes the size of the parameter class's style holder (its
    // width replaced by the row param width), the style sheet when there is
    // one and, with bFont, the holder's font.
    void ApplyClassLook(const QString& qsParamClass, const QString& qsStyleSheet, bool bFont);

private:
    bool m_bWholeChange;
    QString m_qsPath;
    QString m_qsValueName;
    bool m_bOthers;
    QString m_qsLabel;
    int m_iRowParamWidth;
    QWidget* m_pOwner;
};

} // namespace Navigator::SettingsRows
