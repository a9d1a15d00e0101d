#include "settings/CQuarna_TriggersWidget.h"

#include "settings/CParamMultiChoice_GPIO_MIDI_ConnectorMode.h"
#include "settings/CRow.h"

#include "json/Json.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CWidgetInfo.h"
#include "shell/ScreenBounds.h"

#include <QImage>

#include <utility>

namespace Navigator::SettingsRows {

namespace {

constexpr const char* kModulePath = "$._modules[?(@.id==%1)][0]";
constexpr const char* kTalkbackOptionPath = "$._oem_ui_process_engine.quarna_settings.button_option";
constexpr const char* kTalkPath = "$._oem_ui_process_engine.monitoring.talks[?(@.id==%1)][0]";
constexpr int kFirstTalkId = 1489;

using Items = CRow::MultiChoiceItems;

Items TalkbackLatchItems()
{
    Items items;
    items.append(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("No Latch"), QStringLiteral("No Latch"), 0));
    items.append(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("Latch"), QStringLiteral("Latch"), 1));
    items.append(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("Auto-Latch"), QStringLiteral("Auto-Latch"), 2));
    return items;
}

Items TalkTriggerItems(int iTalk)
{
    const QString qsTalk = QStringLiteral("Talk ") + QString::number(iTalk);
    Items items;
    items.append(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("None"), QStringLiteral("None"), 0));
    items.append(UI_Components::CMultiChoiceWidget_Item(qsTalk, qsTalk, 1));
    return items;
}

const char* TriggerIcon(int iType)
{
    switch (iType) {
    case 1:
        return ":/GPI";
    case 2:
        return ":/GPO";
    default:
        return ":/Undefined";
    }
}

} // namespace

CQuarna_TriggersWidget::CQuarna_TriggersWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                               QWidget* parent)
    : CSettingsRowsWidget_Impl(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
}

std::string CQuarna_TriggersWidget::ConnectorFlagPath()
{
    return "$._modules[?(@.id==" + std::to_string(kConnectorModuleId) + ")][0].enabled";
}

QString CQuarna_TriggersWidget::ContextWord() const
{
    return GetArguments().value(0).toString();
}

void CQuarna_TriggersWidget::onSet(const JsonDocument& document)
{
    const JsonValue* pTriggers = FindInDocument(document, kTriggersPath);
    const JsonValue* pFlag = FindInDocument(document, ConnectorFlagPath());
    const bool bGpio = !pFlag || !JsonToBool(*pFlag);

    if (pTriggers) {
        if (m_bBuilt) {
            // The whole array again (another client republished the tree):
            // rows added below the present ones would list every trigger
            // twice, so the navigator builds the page anew.
            emit signalReload();
            return;
        }
        BuildRows(*pTriggers, bGpio);
        // The rows take their values from the change they were built from.
        CSettingsRowsWidget_Impl::onSet(document);
        return;
    }
    if (pFlag && bGpio != m_bGpioMode) {
        // The connector changed its use: the trigger rows appear or go.
        emit signalReload();
        return;
    }
    CSettingsRowsWidget_Impl::onSet(document);
}

void CQuarna_TriggersWidget::BuildRows(const JsonValue& jsTriggers, bool bGpio)
{
    m_bGpioMode = bGpio;
    m_bBuilt = true;

    auto* pConnector = qobject_cast<CRow*>(
        addRowParams(QStringLiteral("GPIO/MIDI connector mode"), QImage(QStringLiteral(":/Chip")), false, QImage()));
    auto* pMode = new CParamMultiChoice_GPIO_MIDI_ConnectorMode(QString::fromLatin1(kModulePath).arg(kConnectorModuleId),
                                                                QStringLiteral("enabled"), QString(),
                                                                g_pDefs->GetToggleButtonStyleSheet(true));
    if (!pConnector || !pConnector->addParam(pMode))
        delete pMode;

    if (ContextWord() == QLatin1String("monitoring"))
        AddTalkbackRows();

    addTitle(QStringLiteral("I/O"), true, false);
    if (bGpio && jsTriggers.IsArray()) {
        const rapidjson::SizeType nTriggers =
            ScreenBounds::Taken(jsTriggers, ScreenBounds::kMaxTriggers, "triggers page: triggers");
        for (rapidjson::SizeType i = 0; i < nTriggers; ++i)
            AddTriggerRow(jsTriggers[i]);
    }
    slotUpdateLayout();
}

void CQuarna_TriggersWidget::AddTalkbackRows()
{
    const QString qsStyle = g_pDefs->GetToggleButtonStyleSheet(true);
    const QImage talks(QStringLiteral(":/Talks"));
    if (auto* pRow = qobject_cast<CRow*>(addRowParams(QStringLiteral("Talkback button type"), talks, false, QImage())))
        pRow->addParamMultiChoice(QString::fromLatin1(kTalkbackOptionPath), QStringLiteral("talkback_latch_option"),
                                  QString(), TalkbackLatchItems(), qsStyle, CConfirmInfo(), false);
    if (auto* pRow = qobject_cast<CRow*>(addRowParams(QStringLiteral("Talkback button trigs"), talks, false, QImage()))) {
        for (int i = 1; i <= 2; ++i)
            pRow->addParamMultiChoice(QString::fromLatin1(kTalkPath).arg(kFirstTalkId + i) +
                                          QStringLiteral(".triggers[0]"),
                                      QStringLiteral("trigger_enum"), QStringLiteral("Trigger"), TalkTriggerItems(i),
                                      qsStyle, CConfirmInfo(), false);
    }
}

void CQuarna_TriggersWidget::AddTriggerRow(const JsonValue& jsTrigger)
{
    const int iType = JsonReadInt32(JsonFindMember(jsTrigger, "type"));
    if (iType == 2 && ContextWord() == QLatin1String("music"))
        return;
    const QString qsName = ScreenBounds::ShownName(JsonFindMember(jsTrigger, "name"));
    const int iId = JsonReadInt32(JsonFindMember(jsTrigger, "id"));
    const CWidgetInfo target(QStringLiteral("_SettingsTrigger"), qsName,
                             {GetArguments().value(0), QVariant(iId)}, 0);
    addRowGoto(qsName, target, QImage(QString::fromLatin1(TriggerIcon(iType))));
}

} // namespace Navigator::SettingsRows
