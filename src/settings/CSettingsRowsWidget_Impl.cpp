#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/Json.h"

#include "settings/CRow_Action.h"
#include "settings/CRow_Command.h"
#include "settings/CRow_Goto.h"
#include "settings/CRow_Note.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Title.h"
#include "widgets/CSettingsMessageBox.h"
#include "widgets/SetValueDouble.h"

#include <utility>

namespace Navigator::SettingsRows {

namespace {

std::string RowsUtf8(const QString& qsText)
{
    return qsText.toUtf8().toStdString();
}

} // namespace

CSettingsRowsWidget_Impl* CreateSettingsRowsPage(CWidgetBase::DeviceIPC ptrQvenDeviceIPC,
                                                 QList<QVariant> listArguments, QWidget* parent)
{
    return new CSettingsRowsWidget_Impl(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent);
}

CSettingsRowsWidget_Impl::CSettingsRowsWidget_Impl(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                                   QWidget* parent)
    : CSettingsRowsWidget(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    CRowBase::ConnectIfPresent(this, "signalMakeRegionVisible(QRect)", parent, "slotMakeRegionVisible(QRect)");
}

int CSettingsRowsWidget_Impl::MessageBox(const QString& qsText, const QString& qsInformativeText, QWidget* pOpener)
{
    return UI_Components::CSettingsMessageBox::MessageBox(qsText, qsInformativeText, pOpener);
}

bool CSettingsRowsWidget_Impl::Init()
{
    if (!CSettingsRowsWidget::Init())
        return false;
    slotUpdateLayout();
    return true;
}

QWidget* CSettingsRowsWidget_Impl::Append(CRowBase* pRow)
{
    if (!pRow)
        return nullptr;
    pRow->show();
    m_vecRows.append(pRow);
    return pRow;
}

QWidget* CSettingsRowsWidget_Impl::addTitle(const QString& qsText, bool bCollapsible, bool bCollapsed)
{
    return Append(new CRow_Title(qsText, bCollapsible, bCollapsed, this));
}

QWidget* CSettingsRowsWidget_Impl::addNote(const QString& qsText)
{
    return Append(new CRow_Note(qsText, this));
}

QWidget* CSettingsRowsWidget_Impl::addRowParams(const QString& qsTitle, const QImage& icon, bool bLegend,
                                                const QImage& legendIcon)
{
    return Append(new CRow_Params(qsTitle, icon, bLegend, legendIcon, this));
}

QWidget* CSettingsRowsWidget_Impl::addRowGoto(const QString& qsTitle, const CWidgetInfo& target, const QImage& icon)
{
    auto* pRow = new CRow_Goto(qsTitle, target, icon, this);
    connect(pRow, &CRow_Goto::signalGoto, this, &CSettingsRowsWidget_Impl::slotGoto);
    return Append(pRow);
}

QWidget* CSettingsRowsWidget_Impl::addRowAction(const QString& qsPath, const QString& qsValueName,
                                                const QString& qsValueText, const QString& qsTitle,
                                                const QImage& icon, int iAfterAction,
                                                const CConfirmInfo& confirmation)
{
    auto* pRow = new CRow_Action(qsPath, qsValueName, qsValueText, qsTitle, icon, iAfterAction, confirmation, this);
    connect(pRow, &CRow_Action::signalSet, this,
            qOverload<QString, SharedJsonDocument>(&CSettingsRowsWidget_Impl::slotSetParam));
    return Append(pRow);
}

QWidget* CSettingsRowsWidget_Impl::addRowCommand(const QString& qsTitle, const QString& qsCommand,
                                                 const QImage& icon, const CConfirmInfo& confirmation)
{
    auto* pRow = new CRow_Command(qsTitle, qsCommand, icon, confirmation, this);
    connect(pRow, &CRow_Command::signalCommand, this, &CSettingsRowsWidget_Impl::slotCommand);
    return Append(pRow);
}

QWidget* CSettingsRowsWidget_Impl::addRow(CRowBase* pRow)
{
    if (!pRow)
        return nullptr;
    CRowBase::ConnectIfPresent(pRow, "signalSet(QString,SharedJsonDocument)", this,
                               "slotSetParam(QString,SharedJsonDocument)");
    pRow->setParent(this);
    return Append(pRow);
}

void CSettingsRowsWidget_Impl::clearRows()
{
    m_vecRows.clear();
}

void CSettingsRowsWidget_Impl::onSet(const JsonDocument& document)
{
    for (CRowBase* pRow : m_vecRows)
        pRow->onSet(document);
}

void CSettingsRowsWidget_Impl::onStatus(const JsonDocument& document)
{
    for (CRowBase* pRow : m_vecRows)
        pRow->onStatus(document);
}

void CSettingsRowsWidget_Impl::slotUpdateLayout()
{
    int y = 0;
    bool bHiding = false;
    CRowBase* pTitle = nullptr;
    CRowBase* pSelected = nullptr;
    CRowBase* pSelectedTitle = nullptr;
    for (CRowBase* pRow : m_vecRows) {
        if (pRow->IsTitle()) {
            pTitle = pRow;
            bHiding = false;
        }
        if (bHiding) {
            pRow->hide();
        } else {
            pRow->show();
            if (pRow->isSelected()) {
                pSelected = pRow;
                pSelectedTitle = pTitle;
            }
            pRow->setGeometry(0, y, width(), pRow->height());
            y += pRow->height();
        }
        if (pRow->IsTitle())
            bHiding = pRow->isCollapsed();
    }
    if (y != height()) {
        m_iContentHeight = y;
        resize(width(), y);
    }
    if (pSelected) {
        QRect rcRegion = pSelected->geometry();
        if (pSelectedTitle)
            rcRegion.setTop(pSelectedTitle->geometry().top());
        emit signalMakeRegionVisible(rcRegion);
    }
}

void CSettingsRowsWidget_Impl::slotNavigatorBack()
{
    emit signalBack();
}

void CSettingsRowsWidget_Impl::slotNavigatorGoto(CWidgetInfo NavigationInfo)
{
    emit signalGoto(NavigationInfo);
}

void CSettingsRowsWidget_Impl::slotNavigatorReload()
{
    emit signalReload();
}

void CSettingsRowsWidget_Impl::slotNavigatorSetBarTitle(QString qsTitle)
{
    emit signalSetBarTitle(qsTitle);
}

void CSettingsRowsWidget_Impl::slotNavigatorSetBarTitleWithColor(QString qsTitle, QColor qcColor)
{
    emit signalSetBarTitleWithColor(qsTitle, qcColor);
}

void CSettingsRowsWidget_Impl::slotGoto(CWidgetInfo NavigationInfo)
{
    emit signalGoto(NavigationInfo);
}

void CSettingsRowsWidget_Impl::slotCommand(QString sCommand)
{
    SendCommand(RowsUtf8(sCommand));
}

void CSettingsRowsWidget_Impl::slotSetParam(QString qsPath, QString qsValueName, bool bValue)
{
    SetValue_AbsolutePath(RowsUtf8(qsPath), RowsUtf8(qsValueName), bValue, true);
}

void CSettingsRowsWidget_Impl::slotSetParam(QString qsPath, QString qsValueName, QString qsValue)
{
    SetValue_AbsolutePath(RowsUtf8(qsPath), RowsUtf8(qsValueName), RowsUtf8(qsValue), true);
}

void CSettingsRowsWidget_Impl::slotSetParam(QString Path, QString ValueName, int iValue)
{
    SetValue_AbsolutePath(RowsUtf8(Path), RowsUtf8(ValueName), iValue, true);
}

void CSettingsRowsWidget_Impl::slotSetParam(QString Path, QString ValueName, double dValue)
{
    SetValueDouble(this, RowsUtf8(Path), RowsUtf8(ValueName), dValue, true);
}

void CSettingsRowsWidget_Impl::slotSetParam(QString Path, SharedJsonDocument ptrjsDocument)
{
    // A missing document writes null, as a value text that does not parse
    // does.
    const JsonValue jsNull;
    SetValue_AbsolutePath(RowsUtf8(Path), ptrjsDocument ? static_cast<const JsonValue&>(*ptrjsDocument) : jsNull, true);
}

void CSettingsRowsWidget_Impl::slotConfigure_RotaryButton(SharedJsonDocument ptrjsDocument)
{
    if (ptrjsDocument)
        Configure_RotaryButton(ptrjsDocument);
}

} // namespace Navigator::SettingsRows
