#pragma once

// A row of parameter widgets: a title (with an icon) on the left, the
// parameters at the right end, optionally a legend band above them with
// each parameter's label. The row wires its parameters to the page, finds
// each parameter's value in the changes and status documents the page
// passes on, and hands a touch on the row to its only parameter.

#include "settings/CRowBase.h"

#include "shell/CWidgetInfo.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

namespace Navigator::SettingsRows {

class CParamBase;

class CRow_Params : public CRowBase {
    Q_OBJECT

public:
    CRow_Params(QString qsTitle, QImage icon, bool bLegend, QImage legendIcon, QWidget* parent);

    bool addParamOnOff(const QString& qsPath, const QString& qsValueName, const QString& qsCaption,
                       const QString& qsStyleSheet, const CConfirmInfo& confirmation, bool bReadOnly,
                       bool bInverted) override;
    bool addParamString(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                        const QString& qsStyleSheet, bool bReadOnly) override;
    bool addParamValue(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, int iMin, int iMax,
                       int iStep, int iDefault, int iOff, int iDivisor, const QString& qsFormat,
                       const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone) override;
    bool addParamValue(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, double min,
                       double max, double step, double defaultValue, double off, const QString& qsFormat,
                       const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone) override;
    bool addParamMultiChoice(CParamMultiChoice* pParam) override;
    bool addParamMultiChoice(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                             const MultiChoiceItems& items, const QString& qsStyleSheet,
                             const CConfirmInfo& confirmation, bool bDisabled) override;
    bool addParamMultiChoiceBool(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                 const MultiChoiceItems& items, const QString& qsStyleSheet,
                                 const CConfirmInfo& confirmation, bool bDisabled) override;
    // Re-parents the parameter's widget to the row and wires every signal
    // of the page's interface it offers, by name (connectByName).
    bool addParam(CParamBase* pParam) override;
    bool addParamAction(CParamAction* pParam) override;
    bool addParamAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                        const QString& qsStyleSheet, int iAfterAction, const CConfirmInfo& confirmation,
                        bool bDisabled) override;
    bool addParamCommand(const QString& qsCommand, const QString& qsStyleSheet, const CConfirmInfo& confirmation,
                         bool bDisabled) override;
    bool addParamGoto(const CWidgetInfo& target, const QString& qsStyleSheet) override;

    void onSet(const JsonDocument& document) override;
    void onStatus(const JsonDocument& document) override;

    // Connects every overload of the widget's signal of that name to the
    // page's slot of the same signature with the slot's name; answers how
    // many connections were made (a signature the page lacks makes none).
    int connectByName(QWidget* pParam, const char* pszSignal, const char* pszSlot);

    const QString& GetTitle() const { return m_qsTitle; }
    const QImage& GetIcon() const { return m_Icon; }
    const QVector<CParamBase*>& GetParams() const { return m_vecParams; }
    int GetParamsLeft() const { return m_iParamsLeft; }
    // Where the title is painted: right of the icon, up to the parameters.
    QRect TitleRect() const;
    bool IsSinglePath() const { return m_bSinglePath; }
    bool HasStatus() const { return m_bStatus; }

signals:
    void signalGoto(CWidgetInfo NavigationInfo);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool registerParam(CParamBase* pParam);
    // Connects the parameter's signal to the page's slot, both given by
    // their normalised signatures.
    void ConnectToPage(QObject* pParam, const char* pszSignal, const char* pszSlot);
    void LayoutParams();
    // Left edge of the title: after the icon when there is one to draw.
    int TitleLeft() const;
    // Feeds the parameters that pass the filter from the change or status
    // document, each from its own path or all from the shared one.
    template <typename Filter>
    void Dispatch(const JsonDocument& document, Filter wanted);

    QString m_qsTitle;
    QImage m_Icon;
    QImage m_LegendIcon;
    bool m_bLegend;
    int m_iParamsLeft = 100;
    bool m_bPressed = false;
    QVector<CParamBase*> m_vecParams;
    bool m_bSinglePath = true;
    bool m_bStatus = false;
};

} // namespace Navigator::SettingsRows
