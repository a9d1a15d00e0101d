#include "settings/CQuarna_PresetsWidget.h"

#include "settings/CRow.h"

#include "json/Json.h"
#include "json/TraceLog.h"
#include "shell/CQuarna_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CConfirmInfo.h"

#include <QImage>

#include <cstdint>
#include <utility>

namespace Navigator::SettingsRows {

namespace {

constexpr const char* kPresetPathTemplate = "$._oem_ui_process_engine.presets[?(@.id==%1)][0]";
constexpr const char* kActionsPath = "$.actions";

CConfirmInfo Confirm(const QString& qsText)
{
    CConfirmInfo confirmation;
    confirmation.bAsk = true;
    confirmation.text = qsText;
    return confirmation;
}

// A preset without a usable id counts as preset 0, as it always has; the
// trace says that its row acts on preset 0.
int PresetId(const JsonValue& jsPreset)
{
    const JsonMember* pId = JsonLocateMember(jsPreset, "id");
    std::int32_t nId = 0;
    if (!pId || !JsonTryReadInt32(pId->value, nId)) {
        TRACE(4, "Preset without an id: its row acts on preset 0\n");
        return 0;
    }
    return nId;
}

bool IsPresetEmpty(const JsonValue& jsPreset)
{
    const JsonMember* pEmpty = JsonLocateMember(jsPreset, "empty");
    return pEmpty && JsonReadBool(pEmpty->value);
}

} // namespace

CQuarna_PresetsWidget::CQuarna_PresetsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                             QWidget* parent)
    : CSettingsRowsWidget_Impl(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
}

CQuarna_PresetsWidget::~CQuarna_PresetsWidget() = default;

void CQuarna_PresetsWidget::onSet(const JsonDocument& document)
{
    const JsonMember* pPath = JsonLocateMember(document, "path");
    if (pPath && JsonReadString(pPath->value) == kPresetsPath) {
        // The whole array was republished: the rows may no longer match it,
        // so the navigator builds the page anew.
        emit signalReload();
        return;
    }
    if (!m_bRowsBuilt) {
        const JsonValue* pPresets = FindInDocument(document, kPresetsPath);
        if (pPresets && pPresets->IsArray()) {
            BuildRows(*pPresets);
            m_bRowsBuilt = true;
        }
    }
    CSettingsRowsWidget_Impl::onSet(document);
}

void CQuarna_PresetsWidget::BuildRows(const JsonValue& jsPresets)
{
    auto* pName = qobject_cast<CRow*>(addRowParams(tr("Config Name"), QImage(QStringLiteral(":/Name")), false, QImage()));
    if (pName)
        pName->addParamString(QStringLiteral("$._config_properties"), QStringLiteral("name"), QString(),
                              g_pDefs->GetPresetValueStyleSheet(), false);
    addTitle(tr("Presets"), false, false);
    const rapidjson::SizeType nPresets =
        ScreenBounds::Taken(jsPresets, ScreenBounds::kMaxSnapshots, "presets page: presets");
    for (rapidjson::SizeType i = 0; i < nPresets; ++i)
        AddPresetRow(jsPresets[i]);
    slotUpdateLayout();
}

void CQuarna_PresetsWidget::AddPresetRow(const JsonValue& jsPreset)
{
    const int nId = PresetId(jsPreset);
    const bool bEmpty = IsPresetEmpty(jsPreset);
    const QString qsId = QString::number(nId);
    const QString qsLabel = QStringLiteral("%1:").arg(static_cast<qint64>(nId) + 1);

    auto* pRow = qobject_cast<CRow*>(addRowParams(qsLabel, QImage(QStringLiteral(":/Preset")), false, QImage()));
    if (!pRow)
        return;
    if (!bEmpty)
        pRow->addParamString(QString::fromLatin1(kPresetPathTemplate).arg(qsId), QStringLiteral("name"), QString(),
                             g_pDefs->GetPresetNameStyleSheet(), false);
    const QString qsActions = QString::fromLatin1(kActionsPath);
    pRow->addParamAction(qsActions, QStringLiteral("load_from_preset"), qsId, g_pDefs->GetLoadButtonStyleSheet(), 0,
                         Confirm(tr("Are you sure you want to load settings from %1?").arg(qsLabel)), bEmpty);
    pRow->addParamAction(qsActions, QStringLiteral("save_to_preset"), qsId, g_pDefs->GetStoreButtonStyleSheet(), 0,
                         Confirm(tr("Are you sure you want to save settings to %1?").arg(qsLabel)), false);
    pRow->addParamAction(qsActions, QStringLiteral("delete_preset"), qsId, g_pDefs->GetDeleteButtonStyleSheet(), 0,
                         Confirm(tr("Are you sure you want to erase settings %1?").arg(qsLabel)), bEmpty);
}

} // namespace Navigator::SettingsRows
