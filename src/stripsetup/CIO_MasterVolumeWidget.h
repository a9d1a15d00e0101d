#pragma once

// The master volume strip beside every analog-input page of the music
// mission: the master gain of the bus the monitor screen shows (its
// "send_id"), the bus's label, two buttons that depend on the bus's kind
// (DIM and MONO on the monitor busses, TALK and C>M on cue busses, inert SET
// and PRESET on effect busses, none on inserts), SOLO CLEAR, a MENU of jumps
// to other screens and the bus's two meters. A tap on the gain read-out
// opens the gain pop-up. The strip writes nothing itself: every write leaves
// through its signals, which the inputs screen carries to the device link.

#include "screens/CQuarna_MasterVolumeWidgetBase.h"

#include "shell/COpenedPopUps.h"
#include "shell/CWidgetBase.h"
#include "shell/CWidgetInfo.h"
#include "widgets/CGainPopUpWidget.h"

#include <QPointer>
#include <QString>
#include <QVector>

#include <string>

class QPushButton;

namespace UI_Components {
class CMasterGainWidget;
class CMusic_MeterWidget;
class CMixButtonWidget;
} // namespace UI_Components

namespace Monitoring_Helpers {

class CIO_MasterVolumeWidget : public CQuarna_MasterVolumeWidgetBase {
    Q_OBJECT

public:
    static constexpr const char* kSendIdPath = "$._oem_ui_process_engine.onboard_pages.Music_MonitorWidget.send_id";
    // The read-out's area, where a press opens the gain pop-up.
    static const QRect kReadOutRect;

    CIO_MasterVolumeWidget(CWidgetBase::DeviceIPC ptrQvenDeviceIPC, QWidget* parent);
    ~CIO_MasterVolumeWidget() override;

    void Update(const JsonDocument& document, bool& bChanged) override;
    void UpdateMeters(const JsonDocument& document) override;
    void UpdateMonitoringMeters(const JsonDocument& document) override;

    // "$._oem_ui_process_engine.music.mixer.busses[?(@.id==" id ")][0]".
    static std::string BusPath(int iBusId);

    int GetBusId() const { return m_iBusId; }
    int GetBusType() const { return m_iBusType; }
    const QString& GetBusName() const { return m_qsBusName; }
    bool IsMuted() const { return m_bMuted; }
    int GetMasterGain() const { return m_iMasterGain; }
    bool IsTalkLatch() const { return m_bTalkLatch; }
    UI_Components::CMasterGainWidget* GetReadOut() const { return m_pReadOut; }
    UI_Components::CGainPopUpWidget* GetGainPopUp() const { return m_pGainPopUp.data(); }
    UI_Components::CMixButtonWidget* GetMixButton() const { return m_pMixButton; }
    const QVector<UI_Components::CMusic_MeterWidget*>& GetMeters() const { return m_Meters; }
    QPushButton* GetButton1() const { return m_pButton1; }
    QPushButton* GetButton2() const { return m_pButton2; }
    QPushButton* GetSoloClearButton() const { return m_pSoloClear; }
    QPushButton* GetMenuButton() const { return m_pMenu; }
    QObject* GetMenuPopUp() const { return m_pMenuPopUp.data(); }

signals:
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, std::string strText);
    void signalSetValue_AbsolutePath(std::string strAbsolutePath, SharedConstJsonDocument ptrjsValue);
    void signalConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig);
    void signalJump(CWidgetInfo NavigationInfo);
    void signalGotoSettingsNavigator(CWidgetInfo NavigationInfo);

public slots:
    void slotMasterGainChanged(int iUser, int iGain);
    void slotRef(bool bRef);
    void slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine);
    void slotMute(int iUser, bool bMute);
    void slotMix(bool bChecked);
    void slotButton1(bool bEnabled);
    void slotButton1_Pressed();
    void slotButton1_Released();
    void slotButton2(bool bEnabled);
    void slotSoloClear();
    void slotMenu();
    void slotMenuEntryClicked(int iValue);
    void slotMenuPopUpClosed();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void BuildControls();
    void ApplyBusKind();
    // SOLO CLEAR's text and "_C2M" from the bus type and bus 0's C>M.
    void ShowSoloClearMode();
    void Repolish(QPushButton* pButton);

    bool m_bBuilt = false;
    bool m_bMuted = false;
    int m_iMasterGain = 0;
    int m_iBusId = -1;
    QString m_qsBusName;
    int m_iBusType = 0;
    bool m_bTalkLatch = true;
    // The ids of the mixer's "busses" array, in its order.
    QVector<int> m_busIds;
    // Bus 0's "cue_to_monitoring" as last read; -1 for none.
    int m_iCueToMonitoring = -1;
    CWidgetBase::DeviceIPC m_ptrQvenDeviceIPC;
    UI_Components::CMasterGainWidget* m_pReadOut = nullptr;
    QPointer<UI_Components::CGainPopUpWidget> m_pGainPopUp;
    QVector<UI_Components::CMusic_MeterWidget*> m_Meters;
    UI_Components::CMixButtonWidget* m_pMixButton = nullptr;
    QPushButton* m_pButton1 = nullptr;
    QPushButton* m_pButton2 = nullptr;
    QPushButton* m_pSoloClear = nullptr;
    QPushButton* m_pMenu = nullptr;
    QPointer<QObject> m_pMenuPopUp;
    COpenedPopUps m_OpenedPopUps{this};
};

} // namespace Monitoring_Helpers
