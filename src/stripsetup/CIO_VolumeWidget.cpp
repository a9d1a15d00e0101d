#include "stripsetup/CIO_VolumeWidget.h"

#include "json/Json.h"
#include "shell/CWidgetBase.h"
#include "widgets/CVolumeWidget.h"

#include <utility>

namespace Navigator {

namespace {

constexpr const char* kButtonIdPath = "$._oem_ui_process_engine.music.controls.button_id";

// What each front-panel output button selects: the colour of the read-out
// and the output module whose volume it shows (-1: none). An unknown button
// takes the first row.
struct OutputButton {
    int iButtonId;
    int iPaletteIndex;
    int iOutputModule;
};
constexpr OutputButton kButtons[] = {
    {0, 11, -1}, {1, 4, 150}, {2, 1, 151}, {3, 3, 152}, {4, 2, 153}, {5, 5, 154},
    {6, 0, -1},  {101, 0, -1}, {102, 5, -1}, {103, 6, -1}, {104, 9, -1},
};

const OutputButton& ButtonRow(int iButtonId)
{
    for (const OutputButton& row : kButtons)
        if (row.iButtonId == iButtonId)
            return row;
    return kButtons[0];
}

} // namespace

CIO_VolumeWidget::CIO_VolumeWidget(DeviceIPC ptrQvenDeviceIPC, QWidget* parent)
    : QWidget(parent)
    , m_ptrQvenDeviceIPC(std::move(ptrQvenDeviceIPC))
{
    resize(136, 88);
    m_pReadOut = new UI_Components::CVolumeWidget(-96, this);
    m_pReadOut->move(8, 19);
    m_pReadOut->show();
    m_bBuilt = true;
}

CIO_VolumeWidget::~CIO_VolumeWidget() = default;

void CIO_VolumeWidget::Update(const JsonDocument& document)
{
    Update(document, false);
}

void CIO_VolumeWidget::Update(const JsonDocument& document, bool bChanged)
{
    const JsonValue* pButtonId = CWidgetBase::FindInDocument(document, kButtonIdPath);
    std::int32_t iButtonId = 0;
    if (pButtonId && pButtonId->IsInt() && JsonTryReadInt32(*pButtonId, iButtonId) && iButtonId != m_iButtonId) {
        m_iButtonId = iButtonId;
        const OutputButton& row = ButtonRow(iButtonId);
        m_iPaletteIndex = row.iPaletteIndex;
        m_iOutputModule = row.iOutputModule;
        // The new output's volume is in the device's tree, not in this
        // change.
        const SharedJsonDocument ptrjsConfig = NewJsonDocument();
        if (m_ptrQvenDeviceIPC && ptrjsConfig && m_ptrQvenDeviceIPC->GetConfig(ptrjsConfig, false)) {
            Update(*ptrjsConfig, true);
            return;
        }
        bChanged = true;
    }

    const JsonValue* pOuts =
        m_iOutputModule < 0
            ? nullptr
            : CWidgetBase::FindInDocument(document, PathWithIdFilter("$._modules", m_iOutputModule) + ".custom.outs");
    // A change may carry one of the two members only: the other keeps its
    // value.
    const bool bAttenuation = pOuts && pOuts->IsObject() && JsonLocateMember(*pOuts, "attenuation");
    const bool bMute = pOuts && pOuts->IsObject() && JsonLocateMember(*pOuts, "mute");
    if (bAttenuation) {
        m_iAttenuation = JsonReadInt32(JsonFindMember(*pOuts, "attenuation"));
        bChanged = true;
    }
    if (bMute)
        m_bMute = JsonToBool(JsonFindMember(*pOuts, "mute"));
    if (!bMute && !bChanged)
        return;
    m_pReadOut->SetValue(m_iAttenuation);
    m_pReadOut->SetButtonVisible(m_bMute ? 1 : 0);
    m_pReadOut->SetColorStyle(m_iPaletteIndex);
}

} // namespace Navigator
