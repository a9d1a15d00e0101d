#include "settings/CRow.h"

namespace Navigator::SettingsRows {

bool CRow::addParamOnOff(const QString& /*qsPath*/, const QString& /*qsValueName*/, const QString& /*qsCaption*/,
                         const QString& /*qsStyleSheet*/, const CConfirmInfo& /*confirmation*/, bool /*bReadOnly*/,
                         bool /*bInverted*/)
{
    return false;
}

bool CRow::addParamString(const QString& /*qsPath*/, const QString& /*qsValueName*/, const QString& /*qsLabel*/,
                          const QString& /*qsStyleSheet*/, bool /*bReadOnly*/)
{
    return false;
}

bool CRow::addParamValue(const QString& /*qsPath*/, const QString& /*qsValueName*/, const QString& /*qsLabel*/,
                         int /*iMin*/, int /*iMax*/, int /*iStep*/, int /*iDefault*/, int /*iOff*/, int /*iDivisor*/,
                         const QString& /*qsFormat*/, const QString& /*qsStyleSheet*/, bool /*bReadOnly*/,
                         bool /*bDefaultDeadZone*/)
{
    return false;
}

bool CRow::addParamValue(const QString& /*qsPath*/, const QString& /*qsValueName*/, const QString& /*qsLabel*/,
                         double /*min*/, double /*max*/, double /*step*/, double /*defaultValue*/, double /*off*/,
                         const QString& /*qsFormat*/, const QString& /*qsStyleSheet*/, bool /*bReadOnly*/,
                         bool /*bDefaultDeadZone*/)
{
    return false;
}

bool CRow::addParamMultiChoice(CParamMultiChoice* /*pParam*/)
{
    return false;
}

bool CRow::addParamMultiChoice(const QString& /*qsPath*/, const QString& /*qsValueName*/, const QString& /*qsLabel*/,
                               const MultiChoiceItems& /*items*/, const QString& /*qsStyleSheet*/,
                               const CConfirmInfo& /*confirmation*/, bool /*bDisabled*/)
{
    return false;
}

bool CRow::addParamMultiChoiceBool(const QString& /*qsPath*/, const QString& /*qsValueName*/,
                                   const QString& /*qsLabel*/, const MultiChoiceItems& /*items*/,
                                   const QString& /*qsStyleSheet*/, const CConfirmInfo& /*confirmation*/,
                                   bool /*bDisabled*/)
{
    return false;
}

bool CRow::addParam(CParamBase* /*pParam*/)
{
    return false;
}

bool CRow::addParamAction(CParamAction* /*pParam*/)
{
    return false;
}

bool CRow::addParamAction(const QString& /*qsPath*/, const QString& /*qsValueName*/, const QString& /*qsValueText*/,
                          const QString& /*qsStyleSheet*/, int /*iAfterAction*/, const CConfirmInfo& /*confirmation*/,
                          bool /*bDisabled*/)
{
    return false;
}

bool CRow::addParamCommand(const QString& /*qsCommand*/, const QString& /*qsStyleSheet*/,
                           const CConfirmInfo& /*confirmation*/, bool /*bDisabled*/)
{
    return false;
}

bool CRow::addParamGoto(const CWidgetInfo& /*target*/, const QString& /*qsStyleSheet*/)
{
    return false;
}

} // namespace Navigator::SettingsRows
