#pragma once

// What the EQ, dynamics and reverb screens share as hosts of the two FX
// side panels: the parsed argument list (FxScreenJumpArgs), the building of
// the panels through the list's creators and the signals and slots between
// host and panels, the rotary overlay setting written by Init and Exit, and
// the navigation answers of a screen that is deleted when left.

#include "CFxSidePanel.h"
#include "FxScreenJumpArgs.h"

#include "shell/CWidgetBase.h"
#include "shell/CWidgetInfo.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

#include <string>

namespace Navigator {

class CFxHostScreen : public CWidgetBase {
    Q_OBJECT

public:
    CFxHostScreen(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CFxHostScreen() override;

    // The base Init, then the overlay setting; false when the base fails.
    bool Init() override;
    // The overlay setting, then the base Exit; once, also when the screen
    // is deleted without it.
    void Exit() override;
    // The page of arguments [6] and [7].
    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;
    bool IsScrollable() override;
    bool HasBarTitle() override;
    bool KeepAlive() override;
    // The right panel's snapshot pop-up as well as the pop-ups opened on
    // the screen.
    bool HasOpenedPopUp() override;
    void ClosePopUps() override;
    // Empty: every change notification reaches onSet.
    std::string GetRootPath() override;

    const FxScreenJumpArgs& GetJumpArgs() const { return m_JumpArgs; }
    // The edited block's path, the template with the ids substituted.
    const std::string& GetBlockPath() const { return m_strBlockPath; }
    CFxSidePanel* GetLeftPanel() const { return m_pLeftPanel; }
    CFxSidePanel* GetRightPanel() const { return m_pRightPanel; }
    bool IsShowTrim() const { return m_bShowTrim; }
    bool IsShowVolumeOverlay() const { return m_bShowVolumeOverlay; }
    bool IsPresetsPopUpOpened() const { return m_bPresetsPopUpOpened; }
    // The whole configuration while the panels are built from it; null
    // otherwise. The panels take it instead of reading their own: each read
    // copies the whole device tree, every list of any length in it.
    const JsonDocument* HandedConfiguration() const { return m_pHandedConfiguration; }

signals:
    void signalBandCountUpdate(unsigned uBandsCount, unsigned uReservedBandCount);
    void signalColorsUpdate(QColor colorBackground, QColor colorText);
    void signalEqCurvePosUpdate(QRect qrEqCurveArea);
    void signalInitRequest();
    void signalClosePresetsPopUp();

public slots:
    // Stores the flag; hosts with a trim control override it to update it.
    virtual void slotShowTrimControl(bool bShow);
    // Stores the flag and hands the matching overlay document to the
    // encoder.
    virtual void slotShowVolumeOverlay(bool bShowOverlay);
    virtual void slotPresetsPopUpOpened(bool bOpened);
    // A panel's navigation request, passed to the navigator.
    void slotNavigator_Jump(CWidgetInfo NavigationInfo);

protected:
    // Builds the panels whose creators the list carries, with this screen's
    // link and list, makes the host-panel connections and tells both panels
    // the theme colours once. The caller places them. The document is the
    // notification the host is taking; when it is the whole configuration
    // the panels start from it.
    void CreatePanels(const JsonDocument& document, const QString& qsStyleSheet, const QColor& colorBackground,
                      const QColor& colorText);
    // The usual places on the 800 px screen: left (0, 0, 90, h), right
    // (704, 0, 96, h).
    void PlacePanels();
    // {"control": {"main": {"display": {"overlay": show volume overlay}}}}
    // to the rotary configuration, self-notification on.
    void WriteOverlaySetting();

    bool m_bShowTrim = true;
    bool m_bShowVolumeOverlay = true;
    bool m_bPresetsPopUpOpened = false;

private:
    // Holds the creators for the screen's lifetime.
    FxScreenJumpArgs m_JumpArgs;
    std::string m_strBlockPath;
    bool m_bExited = false;
    const JsonDocument* m_pHandedConfiguration = nullptr;
    QPointer<CFxSidePanel> m_pLeftPanel;
    QPointer<CFxSidePanel> m_pRightPanel;
};

} // namespace Navigator
