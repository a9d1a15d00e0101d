#pragma once

// The music mission's main mixing screen and the music navigator's home
// page. It shows one bus at a time (the send): the strips area on the left
// 704 x 448 pixels, and on the right the bus's master section: master-gain
// read-out, MIX button, two buttons whose meaning depends on the kind of
// bus, SOLO CLEAR, MENU and the two bus meters.
//
// Everything is built from the first whole-state document; the bus changes
// only when the engine echoes a new "send_id" in the screen's page record,
// and every control redraws from the echo of what it wrote. The screen
// stays alive between visits; each return replays the whole state.

#include "shell/CWidgetBase.h"
#include "widgets/MenuEntry.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <string>

class QPushButton;
class CQuarna_Trigger;

namespace UI_Components {
class CColorPopUpWidget;
class CGainPopUpWidget;
class CMasterGainWidget;
class CMenuPopUpWidget;
class CMixButtonWidget;
class CMusic_MeterWidget;
class COutputRoutingWidget;
class CSnapshotsWidget;
} // namespace UI_Components

namespace Navigator {

namespace Music_MonitorWidget_private {
class CStripsWidget;
}

class CMusic_MonitorWidget : public CWidgetBase {
    Q_OBJECT

public:
    // Where the screen keeps its page record in the engine tree.
    static constexpr const char* kPagePath = "$._oem_ui_process_engine.onboard_pages.Music_MonitorWidget";
    static constexpr const char* kMixerPath = "$._oem_ui_process_engine.music.mixer";
    // The device module that holds the meter settings and the peak resets.
    static constexpr const char* kMeterModulePath = "$._modules[?(@.id==3)][0]";
    // The master-gain read-out's area, which opens the gain pop-up.
    static const QRect kMasterGainArea;

    CMusic_MonitorWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CMusic_MonitorWidget() override;

    bool IsScrollable() override;
    bool HasBarTitle() override;
    bool KeepAlive() override;
    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;
    bool HasOpenedPopUp() override;
    void ClosePopUps() override;
    std::string GetRootPath() override;

    // "$._oem_ui_process_engine.music.mixer.busses[?(@.id==" n ")][0]".
    static std::string BusPath(int iBusId);
    // The status-bar title and the MIX button's text of a bus.
    static QString BusTitle(int iSendId, const QVector<QString>& busNames);
    static QString BusShortLabel(int iSendId, const QVector<QString>& busNames);

    bool IsBuilt() const { return m_bBuilt; }
    int GetSendId() const { return m_iSendId; }
    int GetBusKind() const { return m_iBusKind; }
    int GetMixDisplayMode() const { return m_iMixDisplayMode; }
    const QString& GetBusColor() const { return m_qsBusColor; }
    bool IsPanLinked() const { return m_bPanLinked; }
    bool IsFinePrecision() const { return m_bFinePrecision; }
    bool IsTalkLatch() const { return m_bTalkLatch; }
    bool IsMuted() const { return m_bMute; }
    int GetMasterGain() const { return m_iMasterGain; }
    const QVector<QString>& GetBusNames() const { return m_busNames; }
    const QVector<QString>& GetBusColors() const { return m_busColors; }
    const QVector<QString>& GetGroupNames() const { return m_groupNames; }
    const QVector<QString>& GetGroupColors() const { return m_groupColors; }
    bool AreMutedDawsShown() const { return m_bMutedDawsShown; }
    bool AreCuesShown() const { return m_bCuesShown; }
    bool AreTalksShown() const { return m_bTalksShown; }

    Music_MonitorWidget_private::CStripsWidget* GetStripsArea() const { return m_pStrips; }
    UI_Components::CMusic_MeterWidget* GetMasterMeter(int i) const;
    UI_Components::CMasterGainWidget* GetMasterGainWidget() const { return m_pMasterGain; }
    UI_Components::CMixButtonWidget* GetMixButton() const { return m_pMixButton; }
    QPushButton* GetButton1() const { return m_pButton1; }
    QPushButton* GetButton2() const { return m_pButton2; }
    QPushButton* GetSoloClearButton() const { return m_pSoloClear; }
    QPushButton* GetMenuButton() const { return m_pMenu; }
    UI_Components::CGainPopUpWidget* GetGainPopUp() const;
    UI_Components::CMenuPopUpWidget* GetBusMenu() const;
    UI_Components::CMenuPopUpWidget* GetMainMenu() const;
    UI_Components::COutputRoutingWidget* GetRoutingPage() const;
    UI_Components::CColorPopUpWidget* GetColorPopUp() const;

    // The entries the two menus open with now.
    QVector<UI_Components::MenuEntry> BusMenuEntries() const;
    QVector<UI_Components::MenuEntry> MainMenuEntries() const;

    // Snapshots: the presets page ("SNAPSHOTS" in the main menu) and the
    // subsets page of the shown effect bus (SNAP). Each opens at most once.
    void OpenPresetsPage();
    void OpenSubsetsPage();
    UI_Components::CSnapshotsWidget* GetPresetsPage() const;
    UI_Components::CSnapshotsWidget* GetSubsetsPage() const;

signals:
    // Declared for the navigator's trigger lookup; the screen never emits it.
    void signalGetQuarnaTriggers(const QMap<int, CQuarna_Trigger*>** ppTriggers);

public slots:
    void slotRef(bool bRef);
    void slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine);
    void slotMute(int iUser, bool bMute);
    void slotMasterGainChanged(int iUserId, int iGain);
    void slotSetSendId(int iSendId);
    void slotSaveStripsScrollPos(int iPos);
    void slotButton1(bool bEnabled);
    void slotButton1_Pressed();
    void slotButton1_Released();
    void slotButton2(bool bEnabled);
    void slotSoloClear();
    void slotResetBarTitle();
    void slotUpdateOutputRouting(int iBusId);
    void slotShowStripEq(int iStripId);
    void slotShowStripDynamics(int iStripId);
    void slotEditReverb(int iSendId);
    void slotEditDynamics();
    void slotMix(bool bChecked);
    void slotMixEntryClicked(int iValue);
    void slotMixPopUpClosed();
    void slotMenu();
    void slotMenuEntryClicked(int iValue);
    void slotMenuPopUpClosed();
    void slotSetBusColor(QString qsColor, bool bChecked);
    void slotResetBus();
    void slotSetBarTitle(QString qsTitle);
    void slotSetBarTitleWithColor(QString qsTitle, QColor qcColor);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                   const std::string& strText);
    void slotNavigator_Jump(CWidgetInfo NavigationInfo);
    void slotConfigure_RotaryButton(SharedJsonDocument ptrjsConfig);

    // Snapshots: the presets page's requests, then the subsets page's.
    void slotRecallSnapshot(int iNumber, bool bActive);
    void slotStoreSnapshot(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotUpdateSnapshot(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotDeleteSnapshot(int iNumber);
    void slotRecallSnapshot(const QString& qsCategory, const QString& qsTargetPath, int iNumber, bool bActive);
    void slotStoreSnapshot(const QString& qsCategory, const QString& qsSourcePath, int iNumber,
                           const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotUpdateSnapshot(const QString& qsCategory, int iNumber, const QString& qsName, const QString& qsComment,
                            const QString& qsColor);
    void slotDeleteSnapshot(const QString& qsCategory, int iNumber);

protected:
    void onSet(const JsonDocument& document) override;
    void onMonitoringMeters(const JsonDocument& document) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void Build();
    void ConfigureEncoder(int iBusId);
    void SelectBus(int iBusId);
    void SetUpButtonsForKind();
    void UpdateBusTitle();
    void ApplyBusses(const JsonValue& busses);
    void ApplyGroups(const JsonValue& groups);
    void ApplySettings(const JsonValue& settings);
    // The shown bus's part of the document, steps in the order that the
    // read-out, the buttons and the strips expect.
    void ApplyShownBus(std::string_view prefix, const JsonValue& value);
    void SetSoloClearProperty(const char* pszName, bool bValue);
    // SOLO CLEAR's text and "_C2M" from the bus kind and bus 0's C>M.
    void ShowSoloClearMode();
    void HandPanLink();
    QString BusNameAt(int iBusId) const;
    // Snapshots: the whole state for a page, null (traced) when unreadable.
    SharedJsonDocument SnapshotsState();
    bool WriteAction(const char* pszAction, const JsonValue& value);
    // The MIX button and its inner button together, repainted.
    void SetMixButtonEnabled(bool bEnabled);
    // The menus' actions.
    void ResetPeaks();
    void OpenRoutingPage(bool bFromMainMenu);
    void OpenBusColorPopUp();
    void EditBusName();

    bool m_bBuilt = false;
    int m_iSendId = -1;
    int m_iBusKind = 0;
    int m_iMixDisplayMode = 0;
    QString m_qsBusColor;
    bool m_bPanLinked = false;
    bool m_bFinePrecision = false;
    bool m_bTalkLatch = true;
    bool m_bMute = false;
    bool m_bMutedDawsShown = false;
    bool m_bCuesShown = false;
    bool m_bTalksShown = false;
    int m_iMasterGain = 0;
    // The MIX button's EQ and dynamics marks as last set.
    bool m_bMixEq = false;
    bool m_bMixDynamics = false;
    // Bus 0's "cue_to_monitoring" as last read; -1 for none.
    int m_iCueToMonitoring = -1;
    QVector<QString> m_busNames;
    QVector<QString> m_busColors;
    // The ids of the "busses" array, in its order.
    QVector<int> m_busIds;
    QVector<QString> m_groupNames;
    QVector<QString> m_groupColors;
    // What the strips' pan controls were last given, so that documents that
    // change neither do not repaint every pan control.
    bool m_bPanLinkHanded = false;
    bool m_bHandedPanLinked = false;
    QString m_qsHandedPanBus;

    Music_MonitorWidget_private::CStripsWidget* m_pStrips = nullptr;
    QVector<UI_Components::CMusic_MeterWidget*> m_masterMeters;
    UI_Components::CMasterGainWidget* m_pMasterGain = nullptr;
    UI_Components::CMixButtonWidget* m_pMixButton = nullptr;
    QPushButton* m_pButton1 = nullptr;
    QPushButton* m_pButton2 = nullptr;
    QPushButton* m_pSoloClear = nullptr;
    QPushButton* m_pMenu = nullptr;

    QPointer<UI_Components::CGainPopUpWidget> m_pGainPopUp;
    QPointer<UI_Components::COutputRoutingWidget> m_pRoutingPage;
    QPointer<UI_Components::CSnapshotsWidget> m_pPresetsPage;
    QPointer<UI_Components::CSnapshotsWidget> m_pSubsetsPage;
    QPointer<UI_Components::CColorPopUpWidget> m_pColorPopUp;
    QPointer<UI_Components::CMenuPopUpWidget> m_pBusMenu;
    QPointer<UI_Components::CMenuPopUpWidget> m_pMainMenu;
};

} // namespace Navigator
