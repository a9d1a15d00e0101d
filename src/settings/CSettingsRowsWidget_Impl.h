#pragma once

// The settings page itself: it keeps its rows in display order, lays them
// out top-down (rows below a collapsed title hidden), passes every change
// and status notification to every row, and turns what rows and parameters
// emit into device changes, commands, encoder configurations and
// navigation. Every change goes out with bNotifySelf set: the page shows a
// value when its echo arrives.

#include "settings/CSettingsRowsWidget.h"

#include "devicelink/JsonDocumentMetaTypes.h"

#include <QColor>
#include <QRect>
#include <QVector>

namespace Navigator::SettingsRows {

class CSettingsRowsWidget_Impl : public CSettingsRowsWidget {
    Q_OBJECT

public:
    // Connects signalMakeRegionVisible to the parent's slotMakeRegionVisible
    // when the parent has one (the navigator does).
    CSettingsRowsWidget_Impl(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);

    // The modal Yes/No box of the settings side, asked by the row pOpener:
    // QMessageBox::Yes or No.
    static int MessageBox(const QString& qsText, const QString& qsInformativeText, QWidget* pOpener);

    // Wakes up (the whole configuration through onSet), then lays out; false,
    // with no layout, when waking up fails.
    bool Init() override;

    QWidget* addTitle(const QString& qsText, bool bCollapsible, bool bCollapsed) override;
    QWidget* addNote(const QString& qsText) override;
    QWidget* addRowParams(const QString& qsTitle, const QImage& icon, bool bLegend,
                          const QImage& legendIcon) override;
    QWidget* addRowGoto(const QString& qsTitle, const CWidgetInfo& target, const QImage& icon) override;
    QWidget* addRowAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                          const QString& qsTitle, const QImage& icon, int iAfterAction,
                          const CConfirmInfo& confirmation) override;
    QWidget* addRowCommand(const QString& qsTitle, const QString& qsCommand, const QImage& icon,
                           const CConfirmInfo& confirmation) override;
    QWidget* addRowDateTime(const QString& qsStyleSheet) override;
    // In CSettingsRowsWidget_Network.cpp.
    QWidget* addRowIPAddress(int iInterfaceIndex, const QString& qsSpinStyleSheet,
                             const QString& qsButtonStyleSheet) override;
    QWidget* addRow(CRowBase* pRow) override;

    // Forgets the rows without deleting or hiding them.
    void clearRows();

    const QVector<CRowBase*>& GetRows() const { return m_vecRows; }
    int GetContentHeight() const { return m_iContentHeight; }

signals:
    void signalMakeRegionVisible(QRect rcRegion);

public slots:
    void slotNavigatorBack();
    void slotNavigatorGoto(CWidgetInfo NavigationInfo);
    void slotNavigatorReload();
    void slotNavigatorSetBarTitle(QString qsTitle);
    void slotNavigatorSetBarTitleWithColor(QString qsTitle, QColor qcColor);
    void slotUpdateLayout();
    void slotGoto(CWidgetInfo NavigationInfo);
    void slotCommand(QString sCommand);
    void slotSetParam(QString qsPath, QString qsValueName, bool bValue);
    void slotSetParam(QString qsPath, QString qsValueName, QString qsValue);
    void slotSetParam(QString Path, QString ValueName, int iValue);
    void slotSetParam(QString Path, QString ValueName, double dValue);
    void slotSetParam(QString Path, SharedJsonDocument ptrjsDocument);
    void slotConfigure_RotaryButton(SharedJsonDocument ptrjsDocument);

protected:
    void onSet(const JsonDocument& document) override;
    void onStatus(const JsonDocument& document) override;

private:
    QWidget* Append(CRowBase* pRow);

    QVector<CRowBase*> m_vecRows;
    int m_iContentHeight = 0;
};

// An empty page for a builder to fill.
CSettingsRowsWidget_Impl* CreateSettingsRowsPage(CWidgetBase::DeviceIPC ptrQvenDeviceIPC,
                                                 QList<QVariant> listArguments, QWidget* parent);

} // namespace Navigator::SettingsRows
