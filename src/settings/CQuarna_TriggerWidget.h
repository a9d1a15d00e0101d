#pragma once

// The page of one trigger of the engine's actuator tree: the trigger's mode
// (the input signal type of an input trigger, the output mode of an output
// trigger) and the actions of its actuator. Each action row chooses what
// the action does through a menu of three levels (group, component,
// function) and the action's option; the menu comes from the action
// catalogue "<context>/Actuators.json", read relative to the working folder
// once per page.
//
// Arguments: the context word (it names the catalogue's folder) and the
// trigger id. The rows are built from the first change, the whole
// configuration handed over at wake-up. Creating or deleting an action
// reloads the page; so does a later change that holds the whole actuator
// (or shows the trigger on another actuator or of another type), since the
// rows would no longer match the tree.

#include "settings/CActionDescriptor.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "json/RapidJson.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Navigator::SettingsRows {

class CParamMultiChoice;

class CQuarna_TriggerWidget : public CSettingsRowsWidget_Impl {
    Q_OBJECT

public:
    static constexpr const char* kActionsPath = "$._oem_ui_process_engine.actuatoring.actions";
    static constexpr int kActionOptionCount = 6;

    CQuarna_TriggerWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_TriggerWidget() override;

    // The label of an action option code 0..5 ("", "On", "Off", "Toggle",
    // "Do", "Range"); empty for any other code.
    static QString ActionOptionName(int iCode);
    static std::string TriggerPath(int iTriggerId);
    static std::string ActuatorPath(int iActuatorId);
    static std::string ActionPath(int iActuatorId, int iAction);

    // Appends the entries that a catalogue node yields, reading "name_path"
    // arrays in the change's value; false when the node yields nothing.
    bool ExpandCatalogueNode(std::vector<CActionDescriptor>& descriptors, const JsonValue& jsNode,
                             const JsonDocument& change);
    // Options, assign path and compare path of an entry, from its node.
    void ReadDescriptorDetails(CActionDescriptor& descriptor, const JsonValue& jsNode);
    // Replaces the items of action n's option chooser with the options that
    // the function of that menu key offers, the first selected.
    void SetActionOptions(const std::string& strMenuKey, int iAction);

    bool HasCatalogue() const { return !m_jsCatalogue.IsNull(); }
    bool IsBuilt() const { return m_bBuilt; }
    int GetActuatorId() const { return m_iActuatorId; }
    std::uint8_t GetTriggerType() const { return m_iTriggerType; }
    const SharedJsonDocument& GetMenuDocument() const { return m_ptrMenuDocument; }
    const std::vector<CParamMultiChoice*>& GetActionChoosers() const { return m_vActionChoosers; }
    const std::unordered_map<std::string, std::vector<std::string>>& GetTargetMenu() const { return m_mapTargetMenu; }
    const std::unordered_map<std::string, std::string>& GetMenuPaths() const { return m_mapMenuPath; }
    const std::unordered_map<std::string, std::string>& GetMenuValueNames() const { return m_mapMenuValueName; }
    const std::unordered_map<std::string, std::string>& GetMenuAssignPaths() const { return m_mapMenuAssignPath; }
    const std::unordered_map<std::string, std::string>& GetMenuComparePaths() const { return m_mapMenuComparePath; }
    const std::unordered_map<std::string, int>& GetMenuAssignedValues() const { return m_mapMenuAssignedValue; }
    const std::unordered_map<std::string, std::vector<std::uint8_t>>& GetMenuOptions() const
    {
        return m_mapMenuOptions;
    }

public slots:
    // The function chooser of action n: the action takes that function.
    void slotActionMenuChanged(const QStringList& qslMenuPath, const int nActionIndex);

protected:
    void onSet(const JsonDocument& document) override;

private:
    void LoadCatalogue();
    void BuildMenu(const JsonDocument& change);
    // Enters one function entry into the tables; the parent path is the
    // group's and component's paths joined.
    void AddFunction(const JsonValue& jsFunctionNode, const CActionDescriptor& group,
                     const CActionDescriptor& component, const CActionDescriptor& function,
                     const std::string& strParentPath);
    void BuildTypeRow(const std::string& strTriggerPath);
    void BuildActionRow(const JsonValue& jsAction, int iAction);
    void BuildCreateRow(int nActions);

    bool m_bBuilt = false;
    int m_iActuatorId = -1;
    std::vector<CParamMultiChoice*> m_vActionChoosers;
    std::uint8_t m_iTriggerType = 0;
    JsonDocument m_jsCatalogue;
    SharedJsonDocument m_ptrMenuDocument;
    std::unordered_map<std::string, std::vector<std::string>> m_mapTargetMenu;
    std::unordered_map<std::string, std::string> m_mapMenuPath;
    std::unordered_map<std::string, std::string> m_mapMenuValueName;
    std::unordered_map<std::string, std::string> m_mapMenuAssignPath;
    std::unordered_map<std::string, std::string> m_mapMenuComparePath;
    std::unordered_map<std::string, int> m_mapMenuAssignedValue;
    std::unordered_map<std::string, std::vector<std::uint8_t>> m_mapMenuOptions;
};

} // namespace Navigator::SettingsRows
