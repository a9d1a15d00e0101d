#pragma once

// The right side panel of the FX screens: the main monitor bus's master
// gain with its pop-up, the edited block's ON switch, bus 0's DIM and MONO,
// the block's LINK, SNAP for the snapshots of blocks of the same kind, and
// bus 0's two meters. It writes only through SetValue_AbsolutePath and
// draws only from the notifications that come back. Made through its
// creator, which the FX jump lists carry.

#include "shell/COpenedPopUps.h"
#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxSidePanel.h"

#include "widgets/CGainPopUpWidget.h"
#include "widgets/CSnapshotsWidget.h"

#include <QPointer>
#include <QString>
#include <QVector>

#include <string>

class QPushButton;

namespace UI_Components {
class CMasterGainWidget;
class CMusic_MeterWidget;
} // namespace UI_Components

namespace Navigator {

class CRightMusicWidget : public CFxSidePanel {
    Q_OBJECT

public:
    class CRightMusicWidgetCreator : public CCustomWidgetCreator {
    public:
        CFxSidePanel* create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                             const QString& qsStyleSheet, QWidget* pParent) const override;
    };

    static constexpr int kMinimumHeight = 448;
    static constexpr const char* kBus0Path = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==0)][0]";

    // Tells the hosting FX screen at once that it shows neither its trim
    // nor the volume overlay, puts bus 0's master gain on the encoder's main
    // set, then reads the whole configuration.
    CRightMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CRightMusicWidget() override;

    // The block this panel switches: the reverb kind edits the REVERB bus.
    const std::string& GetSwitchedPath() const { return m_strBlockPath; }
    QPushButton* GetOnButton() const { return m_pOn; }
    QPushButton* GetDimButton() const { return m_pDim; }
    QPushButton* GetMonoButton() const { return m_pMono; }
    QPushButton* GetLinkButton() const { return m_pLink; }
    QPushButton* GetSnapButton() const { return m_pSnap; }
    UI_Components::CGainPopUpWidget* GetGainPopUp() const { return m_pGainPopUp; }
    UI_Components::CSnapshotsWidget* GetSnapshots() const { return m_pSnapshots; }
    int GetMasterGain() const { return m_iMasterGain; }

public slots:
    void slotMasterGainChanged(int iUser, int iGain);
    void slotRef(bool bRef);
    void slotGainPopUpOpened(int iUserId, bool bOpened, bool bFine);
    void slotButtonOn(bool bEnabled);
    void slotButtonDim(bool bEnabled);
    void slotButtonMono(bool bEnabled);
    void slotButtonLinkEq(bool bEnabled);
    void slotSnap();
    void slotRecallSnapshot(QString qsCategory, QString qsTargetPath, int iNumber, bool bActive);
    void slotStoreSnapshot(QString qsCategory, QString qsSourcePath, int iNumber, QString qsName, QString qsComment,
                           QString qsColor);
    void slotUpdateSnapshot(QString qsCategory, int iNumber, QString qsName, QString qsComment, QString qsColor);
    void slotDeleteSnapshot(QString qsCategory, int iNumber);
    void slotInitRequest() override;
    void slotClosePresetsPopUp() override;

protected:
    void onSet(const JsonDocument& document) override;
    void onMonitoringMeters(const JsonDocument& document) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    QPushButton* AddButton(const QString& qsText, const QRect& rect, bool bCheckable, const QString& qsStyle);
    void OpenGainPopUp();
    void UpdateOnAvailability(int iAllocated, int iMax);
    bool WriteAction(const char* pszAction, const JsonValue& object);

    std::string m_strBlockPath;
    UI_Components::CMasterGainWidget* m_pReadOut = nullptr;
    QPointer<UI_Components::CGainPopUpWidget> m_pGainPopUp;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
    QPushButton* m_pOn = nullptr;
    QPushButton* m_pDim = nullptr;
    QPushButton* m_pMono = nullptr;
    QPushButton* m_pLink = nullptr;
    QPushButton* m_pSnap = nullptr;
    QVector<UI_Components::CMusic_MeterWidget*> m_Meters;
    QPointer<UI_Components::CSnapshotsWidget> m_pSnapshots;
    bool m_bLinked = false;
    int m_iMasterGain = 0;
};

} // namespace Navigator
