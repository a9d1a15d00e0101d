#include "DevicePageDescription.h"

#include "settings/CParamMultiChoice.h"
#include "settings/CParamOnOff.h"
#include "settings/CParamString.h"
#include "settings/CParamValue.h"
#include "settings/CRow_Note.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Pressable.h"
#include "settings/CRow_Title.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/Json.h"

namespace quarna_test {

using namespace Navigator::SettingsRows;

namespace {

std::string Text(const QString& qsText)
{
    return qsText.toUtf8().toStdString();
}

std::string ClassName(const QObject* pObject)
{
    const std::string name = pObject->metaObject()->className();
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// What a touch on an editable read-out hands the encoder:
// "[min max step default off] /divider type t".
std::string EncoderLimits(CParamValue* pValue, CRecordingDeviceLink& link)
{
    link.ClearRecords();
    pValue->click();
    const auto sets = link.Sets();
    link.ClearRecords();
    if (sets.empty())
        return "no encoder";
    const JsonDocument& change = *sets.back().document;
    const std::string alternate = "$._oem_ui_process_engine.rotary_button.control.alternate";
    const JsonValue* pValues = CWidgetBase::FindInDocument(change, alternate + ".values[0]");
    const JsonValue* pDivider = CWidgetBase::FindInDocument(change, alternate + ".display.divider");
    const JsonValue* pType = CWidgetBase::FindInDocument(change, alternate + ".value_settings.type");
    if (!pValues || !pDivider || !pType)
        return "bad encoder configuration";
    std::string text;
    for (const char* pszMember : {"min", "max", "step", "default", "off"})
        text += (text.empty() ? "[" : " ") +
                Text(QString::number(JsonToDouble(JsonFindMember(*pValues, pszMember)), 'g', 6));
    return text + "] /" + JsonToString(*pDivider) + " type " + JsonToString(*pType);
}

} // namespace

std::string Describe(CParamBase* pParam, CRecordingDeviceLink& link)
{
    QWidget* pWidget = pParam->GetOwner();
    std::string text = ClassName(pWidget) + " " + Text(pParam->GetPath()) + " " + Text(pParam->GetValueName());
    if (!pParam->GetLabel().isEmpty())
        text += " '" + Text(pParam->GetLabel()) + "'";
    if (auto* pOnOff = qobject_cast<CParamOnOff*>(pWidget)) {
        text += " '" + Text(pOnOff->text()) + "'";
        if (pOnOff->IsReadOnly())
            text += " ro";
        if (pOnOff->IsInverted())
            text += " inv";
    } else if (auto* pString = qobject_cast<CParamString*>(pWidget)) {
        if (pString->IsReadOnly())
            text += " ro";
    } else if (auto* pValue = qobject_cast<CParamValue*>(pWidget)) {
        text += pValue->IsInteger() ? " int" : " real";
        text += " '" + Text(pValue->Text()) + "'";
        text += pValue->IsReadOnly() ? " ro" : " " + EncoderLimits(pValue, link);
    } else if (auto* pChoice = qobject_cast<CParamMultiChoice*>(pWidget)) {
        if (pChoice->IsBoolean())
            text += " bool";
        std::string items;
        for (const auto& item : pChoice->GetItems())
            items += (items.empty() ? "" : ", ") + Text(item.qsLabel) + "=" + std::to_string(item.iValue);
        text += " {" + items + "}";
    }
    if (!pWidget->isEnabled())
        text += " disabled";
    return text;
}

std::vector<std::string> DescribeRows(CSettingsRowsWidget_Impl* pPage, CRecordingDeviceLink& link)
{
    std::vector<std::string> lines;
    for (CRowBase* pRow : pPage->GetRows()) {
        if (auto* pTitle = dynamic_cast<CRow_Title*>(pRow)) {
            lines.push_back("title:" + Text(pTitle->GetText()));
        } else if (dynamic_cast<CRow_Note*>(pRow)) {
            lines.push_back("note");
        } else if (auto* pParams = dynamic_cast<CRow_Params*>(pRow)) {
            lines.push_back("params:" + Text(pParams->GetTitle()));
            for (CParamBase* pParam : pParams->GetParams())
                lines.push_back("  " + Describe(pParam, link));
        } else if (auto* pPressable = dynamic_cast<CRow_Pressable*>(pRow)) {
            const std::string name = ClassName(pRow);
            lines.push_back(name.substr(name.rfind('_') + 1) + ":" + Text(pPressable->GetTitle()));
        } else {
            lines.push_back(ClassName(pRow));
        }
    }
    return lines;
}

} // namespace quarna_test
