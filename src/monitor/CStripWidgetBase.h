#pragma once

// The common base of the 88 x 448 px widgets in the monitor screen's row:
// the single strip, the collapsed link pair and the group header. It owns
// the children they share (meters, the cue, talk, DAW, solo and mute
// buttons, the menu button, the gain disc and the fader), lays them out,
// and turns every user action into a write signal. It never talks to the
// device link itself: the strips area feeds it the model's state and
// re-emits its writes, and the controls follow the model's echo.

#include "json/RapidJson.h"
#include "shell/COpenedPopUps.h"
#include "shell/CWidgetInfo.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/MenuEntry.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <string>

class QPainter;
class QPushButton;

namespace UI_Components {
class CFaderWidget;
class CGainWidget;
class CMusic_MeterWidget;
class CPanWidget;
class CPushButton_int;
class CStripButtonMenuWidget;
} // namespace UI_Components

namespace Navigator::Music_MonitorWidget_private {

// The mixer's strip and bus type codes as the widgets compare them.
enum EStripType : int {
    kStripPhysicalInput = 1,
    kStripTalk = 2,
    kStripRemoteTalk = 3,
    kStripDawPlayback = 4,
    kStripMixReturn = 5,
    kStripCueReturn = 6,
    kStripFxReturn = 7,
};
enum EBusType : int {
    kBusBase = 0,
    kBusMonitor = 1,
    kBusCue = 2,
    kBusEffect = 3,
    kBusInsert = 4,
};

class CStripWidgetBase : public QWidget {
    Q_OBJECT

public:
    // The buttons every widget of the row has, in creation order.
    enum class EButton {
        M2C,
        DawToAll,
        Set,
        Talk,
        Preset,
        Isol,
        C2M,
        Solo,
        SoloLarge,
        MuteLarge,
        Mute,
    };
    static constexpr int kButtonCount = 11;

    static constexpr int kWidth = 88;
    static constexpr int kHeight = 448;
    static constexpr int kGainMin = -1445;
    static constexpr int kGainMax = 60;

    // A child of the strips area's inner widget; pop-ups open on
    // popUpParent. Creates no children: CreateControls does.
    CStripWidgetBase(int id, int meterCount, QWidget* parent, QWidget* popUpParent);
    ~CStripWidgetBase() override;

    virtual void SetDisplayMode(int mode);
    virtual void UpdateMeters(const JsonValue& meters);
    virtual void CreateControls();

    // Rewires TALK: with the latch it talks while held, without it each
    // click toggles.
    void SetTalkLatch(bool bLatch);
    // The device's "vumeter" settings object, for every meter.
    void ConfigureMeter(const JsonValue& vumeter);

    // The strip paths of the mixer tree.
    static std::string StripPath(int iStripId);
    static std::string SendPath(int iStripId, int iBusId);
    static std::string InputPath(int iInputId);
    // The gain disc's text for a gain in tenths of a dB ("-6.5", "0").
    static QString GainText(int iGain);
    static float GainPosition(int iGain);

    int GetId() const { return m_iId; }
    int GetMeterCount() const { return m_iMeterCount; }
    QWidget* GetPopUpParent() const { return m_pPopUpParent; }

    // Written by the strips area.
    void SetSendId(int iSendId) { m_iSendId = iSendId; }
    void SetSendType(int iSendType) { m_iSendType = iSendType; }
    // Also on the fader and the pan control.
    void SetFinePrecision(bool bFine);
    void SetReOpenArmed(bool bArmed) { m_bReOpenArmed = bArmed; }

    int GetSendId() const { return m_iSendId; }
    int GetSendType() const { return m_iSendType; }
    int GetDisplayMode() const { return m_iDisplayMode; }
    bool GetFinePrecision() const { return m_bFinePrecision; }
    bool IsFaderLayout() const { return m_bFaderLayout; }
    bool GetTalkLatch() const { return m_bTalkLatch; }
    bool IsReOpenArmed() const { return m_bReOpenArmed; }

    // The children; null where the widget has none.
    QPushButton* GetButton(EButton button) const;
    UI_Components::CPushButton_int* GetM2CButton() const { return m_pM2C; }
    UI_Components::CPanWidget* GetPan() const { return m_pPan; }
    UI_Components::CGainWidget* GetGainDisc() const { return m_pGainDisc; }
    UI_Components::CFaderWidget* GetFader() const { return m_pFader; }
    UI_Components::CStripButtonMenuWidget* GetMenuButton() const { return m_pMenuButton; }
    const QVector<UI_Components::CMusic_MeterWidget*>& GetMeters() const { return m_Meters; }
    UI_Components::CMenuPopUpWidget* GetMenuPopUp() const { return m_pMenuPopUp; }
    UI_Components::CGroupPopUpWidget* GetGroupPopUp() const { return m_pGroupPopUp; }
    UI_Components::CColorPopUpWidget* GetColorPopUp() const { return m_pColorPopUp; }

    // The fader's overload indicators as last set (the fader draws them
    // only with its preamp indicators enabled).
    bool GetFaderOverload() const { return m_bFaderOverload; }
    bool GetFaderOverloadHold() const { return m_bFaderOverloadHold; }

    // The entries of the menu the button opens now; none by default.
    virtual QVector<UI_Components::MenuEntry> MenuEntries() const;

signals:
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                     const std::string& strText);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);
    void signalNavigator_Jump(CWidgetInfo NavigationInfo);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsConfig);
    void signalSetSendId(int iSendId);
    void signalShowStripEq(int iId);
    void signalShowStripDynamics(int iId);
    void signalEditReverb(int iSendId);
    void signalEditDynamics();
    void signalSetSelfCueInfos(int iStripId, int iBusId);
    void signalEnableReOpenPopUp(bool bOpenGroupPoPup, bool bOpenColorPopUp);
    void signalReOpenPopUp(int iId, bool bIsStrip, bool bIsLink);
    void signalDisableReOpenPopUp();
    void signalOpenGroupPopUp(int iId, bool bIsStrip, bool bIsLink);
    void signalOpenColorPopUp(int iId, bool bIsStrip, bool bIsLink);
    void signalSetAllCues_M2C(bool bChecked);

public slots:
    virtual void slotPanRotaryControlled(bool bChecked);
    virtual void slotSetPan(int iPan);
    virtual void slotM2C_LongPressed(int iValue);
    virtual void slotTalk(bool bChecked);
    virtual void slotTalkLatch_Pressed();
    virtual void slotTalkLatch_Released();
    virtual void slotDAWToAll(bool bChecked);
    virtual void slotIsol(bool bChecked);
    virtual void slotC2M(bool bChecked);
    virtual void slotSolo(bool bChecked);
    virtual void slotUnmute();
    virtual void slotMenu(bool bChecked);
    virtual void slotMenuEntryClicked(int iValue);
    virtual void slotMenuPopUpClosed();
    virtual void slotGroupPopUpClosed(bool bReOpenPopUp);
    virtual void slotColorPopUpClosed(bool bReOpenPopUp);
    virtual void slotGainRotaryControlled(int iUser, bool bChecked, bool bFine);
    virtual void slotGainChanged(int iUser, int iGain);
    virtual void slotMute(int iUser, bool bMute);
    virtual void slotResetPeak();
    virtual void slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors);
    virtual void slotOpenColorPopUp(QVector<QString> vColors);
    virtual void slotM2C(int iValue, bool bChecked);

    void slotSetEffect();
    void slotPresetEffect();

protected:
    // The menus this widget has open.
    COpenedPopUps& OpenedPopUps() { return m_OpenedPopUps; }

    void paintEvent(QPaintEvent* pEvent) override;

    // What a tap on the menu button does while the strips area keeps the
    // re-open window armed: nothing by default.
    virtual void ReOpenRequested();
    // Whether an empty entry list still opens the menu.
    virtual bool OpensEmptyMenu() const { return true; }

    // The anchor of pop-ups: the menu button's place, x in the pop-up
    // parent, y in this widget.
    QRect MenuButtonAnchor() const;
    // Opens the group or colour chooser at the menu button, centred on the
    // pop-up parent's strip area, with its choice sent to the given slots.
    void OpenGroupChooser(const QString& qsTitle, int iSelected, const QVector<QString>& names,
                          const QVector<QString>& colors);
    void OpenColorChooser(const QString& qsTitle, const QString& qsSelected, const QVector<QString>& colors);
    // Chooser choices; the link and the strip write them their own way.
    virtual void OnGroupChosen(int iGroupId, bool bChecked);
    virtual void OnColorChosen(const QString& qsColor, bool bChecked);

    // The writes, one per value type; a text never goes out as a bool.
    void WriteBool(const std::string& strPath, const std::string& strName, bool bValue);
    void WriteInt(const std::string& strPath, const std::string& strName, int iValue);
    void WriteText(const std::string& strPath, const std::string& strName, const QString& qsText);

    // The same for the send of strip iStripId to the shown bus; nothing
    // for -1 (a link or group without members).
    void WriteSendBool(int iStripId, const char* pszName, bool bValue);
    void WriteSendInt(int iStripId, const char* pszName, int iValue);

    // The cue return's face: gain disc, M>C, TALK and C>M, no fader and no
    // SOLO.
    void ShowCueReturnFace(int iDiscGain);
    // Hides the button layout's controls.
    void HideButtonFace();
    // The layouts that links and groups share: the fader, or the gain disc
    // with M>C and TALK; MUTE instead of SOLO when every member is muted.
    void ApplyHeaderLayout(int mode, bool bAllMuted, int iDiscGain);
    // The button layout's own buttons of FX returns (SET, PRESET) and DAW
    // playbacks (D>A, ISOL) in place of M>C and TALK.
    void ShowReturnButtons(int iStripType);
    // MUTE takes SOLO's place while muted; the SOLO buttons and the large
    // MUTE only where the face has them.
    void ShowMuteState(bool bMuted, bool bLargeMute, bool bLargeSolo, bool bSolo = true);

    // The on-screen keyboard over the strips area, the menu pop-up hidden
    // first; true when the user confirmed, with the text in qsName.
    bool EditName(QString& qsName);

    // The menu actions strips and links share: the choosers, the FX
    // returns' screens and busses.
    void SharedMenuAction(int iValue, bool bIsStrip);

    // Shows the gain disc with the gain's text and position.
    void SetGainDisc(int iGain, bool bShow);
    // The rotary configuration for a gain or pan at path.member, or the
    // release document.
    void ConfigureGainRotary(const std::string& strPath, const std::string& strMember, bool bChecked, bool bFine);
    // Sets the fader's overload indicators, repainting only on change.
    void SetFaderOverload(bool bOverload, bool bOverloadHold);
    // The rounded outline that link and group headers draw where a strip
    // has its pan control.
    void PaintHeaderOutline(QPainter& painter) const;
    // The level and hold level of a strip's first meter; the floor without
    // one.
    static float FirstMeterLevel(const CStripWidgetBase* pStrip);
    static float FirstMeterHold(const CStripWidgetBase* pStrip);

    // Shows or hides a child that may be absent.
    static void Show(QWidget* pChild, bool bShown);
    static void Check(QPushButton* pButton, bool bChecked);

    QWidget* m_pPopUpParent;
    int m_iId;
    int m_iMeterCount;
    int m_iSendId = 0;
    int m_iSendType = 0;
    int m_iDisplayMode = 0;
    bool m_bFinePrecision = false;
    bool m_bFaderLayout = true;
    bool m_bTalkLatch = true;
    bool m_bReOpenArmed = false;
    bool m_bFaderOverload = false;
    bool m_bFaderOverloadHold = false;

    UI_Components::CPanWidget* m_pPan = nullptr;
    UI_Components::CGainWidget* m_pGainDisc = nullptr;
    UI_Components::CFaderWidget* m_pFader = nullptr;
    UI_Components::CPushButton_int* m_pM2C = nullptr;
    QPushButton* m_pDawToAll = nullptr;
    QPushButton* m_pSet = nullptr;
    QPushButton* m_pTalk = nullptr;
    QPushButton* m_pPreset = nullptr;
    QPushButton* m_pIsol = nullptr;
    QPushButton* m_pC2M = nullptr;
    QPushButton* m_pSolo = nullptr;
    QPushButton* m_pSoloLarge = nullptr;
    QPushButton* m_pMuteLarge = nullptr;
    QPushButton* m_pMute = nullptr;
    UI_Components::CStripButtonMenuWidget* m_pMenuButton = nullptr;
    QPointer<UI_Components::CMenuPopUpWidget> m_pMenuPopUp;
    QPointer<UI_Components::CGroupPopUpWidget> m_pGroupPopUp;
    QPointer<UI_Components::CColorPopUpWidget> m_pColorPopUp;
    QVector<UI_Components::CMusic_MeterWidget*> m_Meters;
    COpenedPopUps m_OpenedPopUps{this};
};

} // namespace Navigator::Music_MonitorWidget_private
