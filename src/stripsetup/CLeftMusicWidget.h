#pragma once

// The left side panel of the FX screens: the mixer strip whose block the
// screen edits, made of the monitor's strip widgets so that its gain, mute,
// solo, meter and menu work as on the monitor. An input's EQ or dynamics
// shows that input's strip, whose menu jumps between its EQ and dynamics
// screens; the reverb shows its two return strips as one linked strip whose
// menu chooses the send it shows. Made through its creator, which the FX
// jump lists carry.

#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxSidePanel.h"

#include "json/RapidJson.h"

#include <QString>

#include <string>

namespace Navigator {

namespace Music_MonitorWidget_private {
class CStripWidget;
class CStripWidgetBase;
} // namespace Music_MonitorWidget_private

class CFxLinkWidget;

class CLeftMusicWidget : public CFxSidePanel {
    Q_OBJECT

public:
    class CLeftMusicWidgetCreator : public CCustomWidgetCreator {
    public:
        CFxSidePanel* create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                             const QString& qsStyleSheet, QWidget* pParent) const override;
    };

    // Reads the whole configuration at once (an unconnected link leaves the
    // panel empty until notifications come).
    CLeftMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CLeftMusicWidget() override;

    int GetId() const { return m_iId; }
    int GetSendId() const { return m_iSendId; }
    // The input's strip (kinds other than the reverb), the reverb's hidden
    // return strips and their shown link; null where the kind has none.
    Music_MonitorWidget_private::CStripWidget* GetStrip() const { return m_pStrip; }
    Music_MonitorWidget_private::CStripWidget* GetFirstFxStrip() const { return m_pFirstFxStrip; }
    Music_MonitorWidget_private::CStripWidget* GetSecondFxStrip() const { return m_pSecondFxStrip; }
    CFxLinkWidget* GetFxLinkStrip() const { return m_pFxLinkStrip; }

public slots:
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                   const std::string& strText);
    void slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);
    void slotConfigure_RotaryButton(SharedJsonDocument ptrjsConfig);
    void slotNavigator_Jump(CWidgetInfo NavigationInfo);
    // Refused from a screen of the same kind.
    void slotShowStripEq(int iStripId);
    void slotShowStripDynamics(int iStripId);
    // Reverb only: the send the return strips show, then everything re-read.
    void slotSetSendId(int iSendId);

protected:
    void onSet(const JsonDocument& document) override;
    void onMonitoringMeters(const JsonDocument& document) override;

private:
    Music_MonitorWidget_private::CStripWidget* NewStrip(int iId, int iStripType, bool bShown);
    void ConnectWrites(Music_MonitorWidget_private::CStripWidgetBase* pStrip);
    // Applies a part of the mixer object at relPath ("" for all of it).
    void UpdateStrips(const std::string& relPath, const JsonValue& value);
    // The strip of the matching kind for an element id; null when none.
    Music_MonitorWidget_private::CStripWidget* StripFor(int iId) const;
    void RefreshLink();
    // The FX link strip's menu button names the shown send.
    void ShowSendName();

    int m_iId;
    int m_iSendId;
    std::string m_strMetersPath;
    Music_MonitorWidget_private::CStripWidget* m_pStrip = nullptr;
    Music_MonitorWidget_private::CStripWidget* m_pFirstFxStrip = nullptr;
    Music_MonitorWidget_private::CStripWidget* m_pSecondFxStrip = nullptr;
    CFxLinkWidget* m_pFxLinkStrip = nullptr;
    bool m_bMembersAdded = false;
};

} // namespace Navigator
