#pragma once

// The base of the modules tables that the peering screen shows for a chosen
// converter: one row per I/O group of the converter with its name, an input
// cell and an output cell, a peering button where the group can be peered
// in that direction, and "CLEAR PEERING" below the rows. The base keeps the
// converter's identity and the button maps, follows the device's changes,
// opens the channel-range and clear-all pop-ups and writes the device's
// peer modules; each variant builds its rows and marks its peered buttons.
//
// The table reads the device only through signalGetConfig and writes only
// through signalSetValue_AbsolutePath; its owner connects both. It never
// changes a button on a user action: the device's echo re-marks it.

#include "shell/COpenedPopUps.h"
#include "screens/PeerAssignment.h"
#include "screens/PeerModule.h"

#include "json/Json.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <map>
#include <set>
#include <string>

#include "widgets/CPeeringIOButtonWidget.h"
#include "widgets/CPeeringPopUpWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

class QLabel;
class QPushButton;

namespace Navigator::Quarna_PeeringWidget_private {

class PeerModuleList;

class CDeviceModulesWidgetBase : public QWidget {
    Q_OBJECT

public:
    using Button = UI_Components::CPeeringIOButtonWidget;
    using ButtonMap = std::map<unsigned int, Button*>;

    static constexpr int kRowHeight = 68;
    static constexpr int kInputX = 450;
    static constexpr int kOutputX = 550;
    static constexpr int kCellWidth = 94;

    CDeviceModulesWidgetBase(std::string strHostName, std::string strName, std::string strAddress,
                             std::string strPort, QWidget* parent);
    ~CDeviceModulesWidgetBase() override;

    virtual bool Load() = 0;
    virtual QString GetCaption();
    // With the device's own "$._modules" array.
    virtual void BuildModules(const JsonValue& jsModules) = 0;
    virtual void UpdatePeering(const JsonValue& jsModules) = 0;
    // With a value that stands at the device's root "$".
    virtual void UpdatePeerStates(const JsonValue& jsValue) = 0;

    // Every change of the device, and the whole configuration once when the
    // table is shown.
    void OnSet(const std::string& strPath, const JsonValue& jsValue);

    // Null, with a trace, when the id is unknown.
    Button* InputButton(unsigned int id) const;
    Button* OutputButton(unsigned int id) const;

    int FindFreePeerModule(bool bInput);
    void AssignPeerModule(int id, const PeerAssignment& assignment);
    void ClearPeerModule(int id);
    // Keeps the first of peer modules that carry the same group of the same
    // converter in the same direction and clears each later one, once per
    // peering it holds; a module that a write by id cannot reach alone is
    // reported once and left alone.
    void CheckDuplicatePeers(const JsonValue& jsModules);

    const std::string& GetHostName() const { return m_strHostName; }
    const std::string& GetName() const { return m_strName; }
    bool IsBuilt() const { return m_bBuilt; }
    const ButtonMap& InputButtons() const { return m_InputButtons; }
    const ButtonMap& OutputButtons() const { return m_OutputButtons; }
    QPushButton* GetClearButton() const { return m_pClearButton; }
    UI_Components::CPeeringPopUpWidget* GetPopUp() const { return m_pPopUp; }
    UI_Components::CValidationChoicePopUpWidget* GetConfirmation() const { return m_pConfirmation; }

signals:
    void signalGetConfig(const SharedJsonDocument& ptrConfig, bool bAddEngineConfig);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);

public slots:
    void slotInputOpenPopUp(int iButtonId, bool bChecked);
    void slotOutputOpenPopUp(int iButtonId, bool bChecked);
    void slotInputClicked(int iButtonId, int iChannelOffset, int iNbChannels, bool bChecked);
    void slotOutputClicked(int iButtonId, int iChannelOffset, int iNbChannels, bool bChecked);
    void slotClearPeering_OpenPopUp();
    virtual void slotClearPeering();

protected:
    // The device configuration without the engine; an empty handle when it
    // could not be read.
    SharedJsonDocument ReadDeviceConfig();

    // What a peering button knows of the group it stands for.
    struct GroupProperties {
        QString qsFullName;
        QString qsGroupId;
        int iGroupType = 0;
        int iGroupSubType = 0;
        int iChannelOffset = 0;
        int iNbChannels = 0;
        bool bAnalog = false;
        bool bQVENFamily = false;
        QString qsIoName;
    };

    // A button captioned with the group's full name, in the direction's map.
    Button* AddButton(unsigned int id, const GroupProperties& group, const QRect& rc, bool bInput);
    QLabel* AddLabel(const QString& qsText, const QRect& rc, bool bDim);
    // The clear button below the rows, the table's size, and built.
    void FinishRows(int y, bool bShowClear);
    // Built without rows: nothing to show, nothing to build again.
    void MarkBuilt();
    // Every button unchecked; with bFull also back to its own caption and
    // without a peer module.
    void ResetButtons(bool bFull);
    static void MarkButton(Button* pButton, int iPeerModuleId, int iOffset, int iNbChannels);
    // The state icon of every peered button from the value (the device's
    // root "$").
    void ShowPeerStates(const JsonValue& jsValue);

    const std::string m_strHostName;
    const std::string m_strName;
    const std::string m_strAddress;
    const std::string m_strPort;

private:
    void OpenPopUp(int iButtonId, bool bChecked, bool bInput);
    void Choose(int iButtonId, int iChannelOffset, int iNbChannels, bool bChecked, bool bInput);
    void Refresh(const JsonValue& jsModules);
    // The module's id when a write filtered by it reaches this peer module
    // and no other element; -1, reported once per id, otherwise.
    int AddressablePeerId(const JsonValue& module, const PeerModuleList& peers);

    ButtonMap m_InputButtons;
    ButtonMap m_OutputButtons;
    QPushButton* m_pClearButton = nullptr;
    QPointer<UI_Components::CPeeringPopUpWidget> m_pPopUp;
    QPointer<UI_Components::CValidationChoicePopUpWidget> m_pConfirmation;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
    bool m_bBuilt = false;
    // Module id -> its "peering" as it stood when the check cleared it.
    std::map<int, std::string> m_ClearedPeerings;
    // The id texts already reported as not addressable.
    std::set<std::string> m_UnaddressableIds;
};

} // namespace Navigator::Quarna_PeeringWidget_private
