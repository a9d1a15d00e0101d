#include "CFxHostScreen.h"

#include "CCustomWidgetCreator.h"

#include "engine/CRotaryConfig.h"
#include "json/JsonReads.h"

#include <utility>

namespace Navigator {

CFxHostScreen::CFxHostScreen(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent), m_JumpArgs(GetArguments()),
      m_strBlockPath(m_JumpArgs.BlockPath().toStdString())
{
}

CFxHostScreen::~CFxHostScreen()
{
    // The navigator deletes a screen it leaves without calling Exit, and the
    // base destructor runs only the base Exit.
    CFxHostScreen::Exit();
}

bool CFxHostScreen::Init()
{
    if (!CWidgetBase::Init())
        return false;
    WriteOverlaySetting();
    return true;
}

void CFxHostScreen::Exit()
{
    if (m_bExited)
        return;
    m_bExited = true;
    WriteOverlaySetting();
    CWidgetBase::Exit();
}

void CFxHostScreen::AddNextWidgets(QVector<CWidgetInfo>* pNext)
{
    if (pNext)
        pNext->append(CWidgetInfo(m_JumpArgs.m_qsBackClass, m_JumpArgs.m_qsBackTitle, {}, 0));
}

bool CFxHostScreen::IsScrollable()
{
    return false;
}

bool CFxHostScreen::HasBarTitle()
{
    return true;
}

bool CFxHostScreen::KeepAlive()
{
    return false;
}

bool CFxHostScreen::HasOpenedPopUp()
{
    return CWidgetBase::HasOpenedPopUp() || (m_pRightPanel && m_bPresetsPopUpOpened);
}

void CFxHostScreen::ClosePopUps()
{
    CWidgetBase::ClosePopUps();
    if (m_pRightPanel && m_bPresetsPopUpOpened)
        emit signalClosePresetsPopUp();
}

std::string CFxHostScreen::GetRootPath()
{
    return std::string();
}

void CFxHostScreen::slotShowTrimControl(bool bShow)
{
    m_bShowTrim = bShow;
}

void CFxHostScreen::slotShowVolumeOverlay(bool bShowOverlay)
{
    m_bShowVolumeOverlay = bShowOverlay;
    Configure_RotaryButton(CRotaryConfig::MakeOverlayConfig(bShowOverlay));
}

void CFxHostScreen::slotPresetsPopUpOpened(bool bOpened)
{
    m_bPresetsPopUpOpened = bOpened;
}

void CFxHostScreen::slotNavigator_Jump(CWidgetInfo NavigationInfo)
{
    emit signalJump(std::move(NavigationInfo));
}

void CFxHostScreen::CreatePanels(const JsonDocument& document, const QString& qsStyleSheet,
                                 const QColor& colorBackground, const QColor& colorText)
{
    const bool bWhole = document.IsObject() && document.HasMember("path") && JsonReadString(document["path"]) == "$";
    m_pHandedConfiguration = bWhole ? &document : nullptr;
    if (m_JumpArgs.m_ptrLeftCreator && !m_pLeftPanel) {
        m_pLeftPanel = m_JumpArgs.m_ptrLeftCreator->create(m_ptrQvenDeviceIPC, GetArguments(), qsStyleSheet, this);
        if (m_pLeftPanel) {
            connect(this, &CFxHostScreen::signalColorsUpdate, m_pLeftPanel, &CFxSidePanel::slotColorsUpdate);
            connect(this, &CFxHostScreen::signalEqCurvePosUpdate, m_pLeftPanel, &CFxSidePanel::slotEqCurvePosUpdate);
            connect(m_pLeftPanel, &CFxSidePanel::signalNavigator_Jump, this, &CFxHostScreen::slotNavigator_Jump);
        }
    }
    if (m_JumpArgs.m_ptrRightCreator && !m_pRightPanel) {
        m_pRightPanel = m_JumpArgs.m_ptrRightCreator->create(m_ptrQvenDeviceIPC, GetArguments(), qsStyleSheet, this);
        if (m_pRightPanel) {
            connect(this, &CFxHostScreen::signalBandCountUpdate, m_pRightPanel, &CFxSidePanel::slotBandCountUpdate);
            connect(this, &CFxHostScreen::signalColorsUpdate, m_pRightPanel, &CFxSidePanel::slotColorsUpdate);
            connect(m_pRightPanel, &CFxSidePanel::signalPresetsPopUpOpened, this,
                    &CFxHostScreen::slotPresetsPopUpOpened);
            connect(this, &CFxHostScreen::signalClosePresetsPopUp, m_pRightPanel,
                    &CFxSidePanel::slotClosePresetsPopUp);
        }
    }
    m_pHandedConfiguration = nullptr;
    emit signalColorsUpdate(colorBackground, colorText);
}

void CFxHostScreen::PlacePanels()
{
    if (m_pLeftPanel)
        m_pLeftPanel->setGeometry(0, 0, 90, height());
    if (m_pRightPanel)
        m_pRightPanel->setGeometry(704, 0, 96, height());
}

void CFxHostScreen::WriteOverlaySetting()
{
    const SharedJsonDocument ptrConfig = CRotaryConfig::MakeOverlayConfig(m_bShowVolumeOverlay);
    if (ptrConfig)
        SetValue_AbsolutePath(CRotaryConfig::kRotaryPath, *ptrConfig, true);
}

} // namespace Navigator
