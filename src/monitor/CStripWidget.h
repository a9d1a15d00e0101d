#pragma once

// One mixer strip on the monitor screen: its send to the shown bus (gain on
// the fader or the gain disc, pan, solo, mute), its cue, talk and DAW
// functions, its meter and its menu button. It mirrors the strip, its input
// and the shown send from the objects the strips area hands it, records
// what changed in the caller's change set, and writes only through the
// base's signals.

#include "monitor/CStripWidgetBase.h"

#include "mixer/CChangeSet.h"

#include <QString>

#include <string>

namespace Navigator::Music_MonitorWidget_private {

class CStripWidget : public CStripWidgetBase {
    Q_OBJECT

public:
    using CChangeSet = oem_ui_process::music_engine::CChangeSet;

    CStripWidget(int id, int stripType, QWidget* parent, QWidget* popUpParent);
    ~CStripWidget() override;

    void SetDisplayMode(int mode) override;
    void UpdateMeters(const JsonValue& meters) override;
    void CreateControls() override;

    // A strip object (relPath empty) or a part of one at relPath, relative
    // to the strip object.
    void UpdateStrip(const std::string& relPath, const JsonValue& value, CChangeSet& changes);
    // An input object (relPath empty), or its "eq" or "dynamics" object.
    void UpdateInput(const std::string& relPath, const JsonValue& value, CChangeSet& changes);
    void UpdateButtonTexts();
    void SetSelfCueInfos(QString busName, QString busColor);
    // The menu button's and the fader's group colour; empty removes it.
    void SetGroupColor(QString color);

    // Written by the strips area; the display number is followed by
    // UpdateButtonTexts, the talk input sets the menu button's mark.
    void SetDisplayNumber(int iDisplayNumber);
    void SetTalkInput(bool bTalkInput);

    // The change-set keys: (group id << 16) | id and
    // (min(linked input id, id) << 16) | id.
    int StripKey() const;
    int LinkKey() const;

    QString GetName() const { return m_qsName; }
    QString GetColor() const { return m_qsColor; }
    QString GetGroupColor() const;
    QString GetSelfCueBusName() const { return m_qsSelfCueBusName; }
    QString GetSelfCueBusColor() const { return m_qsSelfCueBusColor; }

    int GetStripType() const { return m_iStripType; }
    int GetDisplayNumber() const { return m_iDisplayNumber; }
    bool IsAnalog() const { return m_bAnalog; }
    int GetSelfCueId() const { return m_iSelfCueId; }
    int GetGroupId() const { return m_iGroupId; }
    int GetModuleId() const { return m_iModuleId; }
    int GetChannelId() const { return m_iChannelId; }
    int GetConnectionState() const { return m_iConnectionState; }
    bool IsConnected() const { return m_iConnectionState == 1; }
    bool IsTalkInput() const { return m_bTalkInput; }
    int GetLinkedInputId() const { return m_iLinkedInputId; }
    bool IsCollapsedLink() const { return m_bCollapsedLink; }
    int GetSendGain() const { return m_iSendGain; }
    bool GetSendSolo() const { return m_bSendSolo; }
    int GetSendPan() const { return m_iSendPan; }
    bool GetSendMute() const { return m_bSendMute; }
    bool GetGroupSolo() const { return m_bGroupSolo; }
    bool GetGroupMute() const { return m_bGroupMute; }
    int GetGroupGain() const { return m_iGroupGain; }
    bool GetLinkSolo() const { return m_bLinkSolo; }
    bool GetLinkMute() const { return m_bLinkMute; }
    int GetLinkGain() const { return m_iLinkGain; }
    bool OffersLinkWithLeft() const { return m_bLinkWithLeft; }
    bool OffersLinkWithRight() const { return m_bLinkWithRight; }
    bool OffersUnlink() const { return m_bUnlink; }
    bool IsEqEnabled() const { return m_bEqEnabled; }
    bool IsDynamicsEnabled() const { return m_bDynamicsEnabled; }
    bool IsSendVisible() const { return m_bSendVisible; }

    QVector<UI_Components::MenuEntry> MenuEntries() const override;

public slots:
    void slotPanRotaryControlled(bool bChecked) override;
    void slotSetPan(int iPan) override;
    void slotM2C_LongPressed(int iValue) override;
    void slotTalk(bool bChecked) override;
    void slotTalkLatch_Pressed() override;
    void slotTalkLatch_Released() override;
    void slotDAWToAll(bool bChecked) override;
    void slotIsol(bool bChecked) override;
    void slotC2M(bool bChecked) override;
    void slotSolo(bool bChecked) override;
    void slotUnmute() override;
    void slotMenuEntryClicked(int iValue) override;
    void slotGainRotaryControlled(int iUser, bool bChecked, bool bFine) override;
    void slotGainChanged(int iUser, int iGain) override;
    void slotMute(int iUser, bool bMute) override;
    void slotResetPeak() override;
    void slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors) override;
    void slotOpenColorPopUp(QVector<QString> vColors) override;
    void slotM2C(int iValue, bool bChecked) override;

    void slotUnlinkPan();
    void slotOpenPreamp();
    void slotSetGroup(int iGroupId, bool bChecked);
    void slotSetColor(QString qsColor, bool bChecked);

protected:
    void ReOpenRequested() override;
    void OnGroupChosen(int iGroupId, bool bChecked) override;
    void OnColorChosen(const QString& qsColor, bool bChecked) override;

private:
    // M>C and TALK write only for a cue return or an input with a self cue.
    bool WritesCue() const;
    void ApplyMuteRule();
    void ApplyStripMembers(const JsonValue& value, CChangeSet& changes);
    void ApplySend(const JsonValue& send, CChangeSet& changes);
    void ApplyEqMark(const JsonValue* pObject, bool bDynamics, CChangeSet& changes);
    void SetConnectedLook();
    void SetLinkBars();

    int m_iStripType;
    int m_iDisplayNumber = 0;
    QString m_qsName;
    bool m_bAnalog = false;
    int m_iSelfCueId = -1;
    QString m_qsSelfCueBusName;
    QString m_qsSelfCueBusColor;
    int m_iGroupId = -1;
    QString m_qsColor = QStringLiteral("#000000");
    int m_iModuleId = -1;
    int m_iChannelId = 0;
    int m_iConnectionState = -1;
    bool m_bTalkInput = false;
    int m_iLinkedInputId = -1;
    bool m_bCollapsedLink = false;
    int m_iSendGain = 0;
    bool m_bSendSolo = false;
    int m_iSendPan = -100;
    bool m_bSendMute = false;
    bool m_bGroupSolo = false;
    bool m_bGroupMute = false;
    int m_iGroupGain = 0;
    bool m_bLinkSolo = false;
    bool m_bLinkMute = false;
    int m_iLinkGain = 0;
    bool m_bLinkWithLeft = false;
    bool m_bLinkWithRight = false;
    bool m_bUnlink = false;
    bool m_bEqEnabled = false;
    bool m_bDynamicsEnabled = false;
    bool m_bSendVisible = true;
};

} // namespace Navigator::Music_MonitorWidget_private
