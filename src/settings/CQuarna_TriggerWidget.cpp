#include "settings/CQuarna_TriggerWidget.h"

#include "settings/CParamAction.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamMultiChoice_Actions.h"
#include "settings/CRow.h"

#include "json/Json.h"
#include "shell/CQuarna_Defs.h"
#include "shell/ScreenBounds.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <string_view>
#include <utility>

namespace Navigator::SettingsRows {

namespace {

constexpr const char* kEngineRoot = "$._oem_ui_process_engine.";
constexpr const char* kCatalogueFile = "/Actuators.json";

// The labels of the action options, by code; label and short label alike.
const char* const kActionOptionNames[CQuarna_TriggerWidget::kActionOptionCount] = {"",   "On", "Off", "Toggle",
                                                                                    "Do", "Range"};

using Items = CRow::MultiChoiceItems;

void ReplaceFirstSlot(std::string& strPath, const std::string& strIdFilter)
{
    if (strIdFilter.empty())
        return;
    const std::size_t i = strPath.find("[]");
    if (i != std::string::npos)
        strPath.replace(i, 2, strIdFilter);
}

// An optional text member of a catalogue node; empty when absent.
std::string NodeText(const JsonValue& jsNode, const char* pszName)
{
    const JsonMember* pMember = JsonLocateMember(jsNode, pszName);
    return pMember ? JsonReadStdString(pMember->value) : std::string();
}

bool NodeHas(const JsonValue& jsNode, const char* pszName)
{
    return jsNode.IsObject() && JsonLocateMember(jsNode, pszName) != nullptr;
}

// The node's "child" array; none when absent or not an array.
const JsonValue* Children(const JsonValue& jsNode)
{
    if (!jsNode.IsObject())
        return nullptr;
    const JsonMember* pChild = JsonLocateMember(jsNode, "child");
    if (!pChild)
        return nullptr;
    if (!pChild->value.IsArray()) {
        TRACE(4, "Actuators catalogue: child must be an array\n");
        return nullptr;
    }
    return &pChild->value;
}

// The object member of that name, added as {} when missing (or always with
// bAppend).
JsonValue& MenuMember(JsonValue& jsObject, const std::string& strName, bool bAppend, MemoryPoolAllocator& allocator)
{
    if (!bAppend) {
        if (JsonMember* pMember = JsonLocateMember(jsObject, std::string_view(strName)))
            return pMember->value;
    }
    JsonValue name;
    name.SetString(strName.c_str(), static_cast<rapidjson::SizeType>(strName.size()), allocator);
    jsObject.AddMember(name, JsonValue(rapidjson::kObjectType), allocator);
    return (jsObject.MemberEnd() - 1)->value;
}

std::string Join(const std::vector<std::string>& names)
{
    std::string strJoined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            strJoined += '.';
        strJoined += names[i];
    }
    return strJoined;
}

void AddString(JsonValue& jsObject, const char* pszName, const std::string& strText, MemoryPoolAllocator& allocator)
{
    JsonAddStringMember(jsObject, pszName, strText, allocator);
}

} // namespace

CQuarna_TriggerWidget::CQuarna_TriggerWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                             QWidget* parent)
    : CSettingsRowsWidget_Impl(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent),
      m_ptrMenuDocument(NewJsonDocument())
{
    LoadCatalogue();
    if (m_ptrMenuDocument)
        m_ptrMenuDocument->SetObject();
}

CQuarna_TriggerWidget::~CQuarna_TriggerWidget() = default;

QString CQuarna_TriggerWidget::ActionOptionName(int iCode)
{
    if (iCode < 0 || iCode >= kActionOptionCount)
        return QString();
    return QString::fromLatin1(kActionOptionNames[iCode]);
}

std::string CQuarna_TriggerWidget::TriggerPath(int iTriggerId)
{
    return "$._oem_ui_process_engine.actuatoring.triggers[?(@.id==" + std::to_string(iTriggerId) + ")][0]";
}

std::string CQuarna_TriggerWidget::ActuatorPath(int iActuatorId)
{
    return "$._oem_ui_process_engine.actuatoring.actuators[?(@.id==" + std::to_string(iActuatorId) + ")][0]";
}

std::string CQuarna_TriggerWidget::ActionPath(int iActuatorId, int iAction)
{
    return ActuatorPath(iActuatorId) + ".actions_list[" + std::to_string(iAction) + "]";
}

void CQuarna_TriggerWidget::LoadCatalogue()
{
    const QString qsFile = GetArguments().value(0).toString() + QLatin1String(kCatalogueFile);
    const QByteArray fileName = qsFile.toLocal8Bit();
    QFile file(qsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        TRACE(3, "Actuators config from storage: %s fails to open\n", fileName.constData());
        return;
    }
    const QByteArray text = file.readAll();
    const JsonParseResult result =
        JsonParse(m_jsCatalogue, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!result) {
        // The parser's own account of the fault: what it met, and where.
        const std::string strWhy = result.message + " at offset " + std::to_string(result.offset);
        TRACE(3, "Unable to parse Json document: %s -> corrupted (%s)\n", fileName.constData(), strWhy.c_str());
        m_jsCatalogue.SetNull();
    }
}

bool CQuarna_TriggerWidget::ExpandCatalogueNode(std::vector<CActionDescriptor>& descriptors, const JsonValue& jsNode,
                                                const JsonDocument& change)
{
    if (JsonHasMember(jsNode, "name")) {
        const JsonValue& jsName = JsonFindMember(jsNode, "name");
        if (!jsName.IsString()) {
            TRACE(4, "Actuators catalogue: name must be a string\n");
            return false;
        }
        CActionDescriptor descriptor;
        descriptor.name = JsonReadStdString(jsName);
        ReadDescriptorDetails(descriptor, jsNode);
        descriptors.push_back(std::move(descriptor));
        return true;
    }
    if (!NodeHas(jsNode, "name_path"))
        return false;

    const std::string strNamePath = NodeText(jsNode, "name_path");
    const std::size_t i = strNamePath.find('[');
    if (i == 0 || i == std::string::npos) {
        if (i == std::string::npos)
            TRACE(4, "Actuators catalogue: name_path %s names no array\n", strNamePath.c_str());
        return false;
    }
    const JsonMember* pValue = JsonLocateMember(change, "value");
    if (!pValue)
        return false;
    const std::string strArrayPath = kEngineRoot + strNamePath.substr(0, i);
    const JsonValue* pArray = JsonPathFind("$", &pValue->value, strArrayPath);
    if (!pArray || !pArray->IsArray())
        return false;

    const std::string strLabelPath = strNamePath.substr(std::min(i + 2, strNamePath.size()));
    // The strips are the longest list of the engine a catalogue may name.
    const rapidjson::SizeType nElements =
        ScreenBounds::Taken(*pArray, ScreenBounds::kMaxStrips, "Actuators catalogue: name_path elements");
    for (rapidjson::SizeType iElement = 0; iElement < nElements; ++iElement) {
        const JsonValue& jsElement = (*pArray)[iElement];
        // Only objects can be told apart by an id filter.
        if (!jsElement.IsObject())
            continue;
        CActionDescriptor descriptor;
        const JsonValue* pLabel = JsonPathFind("", &jsElement, strLabelPath);
        if (pLabel)
            descriptor.name = ScreenBounds::ShownName(*pLabel).toStdString();
        if (const JsonMember* pId = JsonLocateMember(jsElement, "id"))
            descriptor.idFilter = "[?(@.id==" + std::to_string(JsonReadInt32(pId->value)) + ")][0]";
        ReadDescriptorDetails(descriptor, jsNode);
        descriptors.push_back(std::move(descriptor));
    }
    return true;
}

void CQuarna_TriggerWidget::ReadDescriptorDetails(CActionDescriptor& descriptor, const JsonValue& jsNode)
{
    if (NodeHas(jsNode, "action_available")) {
        const JsonValue& jsAvailable = JsonFindMember(jsNode, "action_available");
        if (!jsAvailable.IsArray()) {
            TRACE(4, "action_available must be an array\n");
        } else {
            for (const JsonValue& jsCode : jsAvailable.GetArray()) {
                const int iCode = JsonReadInt32(jsCode);
                // A code without a label would show an empty choice and
                // write a switch mode the actions do not know.
                if (iCode < 0 || iCode >= kActionOptionCount) {
                    TRACE(4, "action_available: %d is no action option, left out\n", iCode);
                    continue;
                }
                descriptor.options.push_back(static_cast<std::uint8_t>(iCode));
            }
        }
    }
    if (NodeHas(jsNode, "assign_path"))
        descriptor.assignPath = NodeText(jsNode, "assign_path");
    if (NodeHas(jsNode, "compare_path"))
        descriptor.comparePath = NodeText(jsNode, "compare_path");
}

void CQuarna_TriggerWidget::BuildMenu(const JsonDocument& change)
{
    if (!m_ptrMenuDocument)
        return;
    JsonDocument& menu = *m_ptrMenuDocument;
    MemoryPoolAllocator& allocator = menu.GetAllocator();
    menu.SetObject();

    const char* pszTree = m_iTriggerType == 1 ? "in" : m_iTriggerType == 2 ? "out" : nullptr;
    if (!pszTree)
        return;
    if (!m_jsCatalogue.IsObject()) {
        TRACE(4, "Actuators catalogue: not an object\n");
        return;
    }
    const JsonMember* pTree = JsonLocateMember(m_jsCatalogue, pszTree);
    const JsonValue* pGroupNodes = pTree ? Children(pTree->value) : nullptr;
    if (!pGroupNodes)
        return;

    for (const JsonValue& jsGroupNode : pGroupNodes->GetArray()) {
        std::vector<CActionDescriptor> groups;
        if (!ExpandCatalogueNode(groups, jsGroupNode, change))
            continue;
        const JsonValue* pComponentNodes = Children(jsGroupNode);
        for (const CActionDescriptor& group : groups) {
            MenuMember(menu, group.name, false, allocator);
            std::string strX = NodeText(jsGroupNode, "path");
            ReplaceFirstSlot(strX, group.idFilter);
            if (!pComponentNodes)
                continue;
            for (const JsonValue& jsComponentNode : pComponentNodes->GetArray()) {
                std::vector<CActionDescriptor> components;
                if (!ExpandCatalogueNode(components, jsComponentNode, change))
                    continue;
                const JsonValue* pFunctionNodes = Children(jsComponentNode);
                for (const CActionDescriptor& component : components) {
                    // Looked up again each time: adding members may move
                    // the members of the level they are added to.
                    JsonValue& jsGroup = MenuMember(menu, group.name, false, allocator);
                    MenuMember(jsGroup, component.name, false, allocator);
                    std::string strY = NodeText(jsComponentNode, "path");
                    if (!strX.empty() && !strY.empty())
                        strY.insert(0, 1, '.');
                    ReplaceFirstSlot(strY, component.idFilter);
                    if (!pFunctionNodes)
                        continue;
                    for (const JsonValue& jsFunctionNode : pFunctionNodes->GetArray()) {
                        std::vector<CActionDescriptor> functions;
                        if (!ExpandCatalogueNode(functions, jsFunctionNode, change))
                            continue;
                        for (const CActionDescriptor& function : functions) {
                            JsonValue& jsComponent = MenuMember(MenuMember(menu, group.name, false, allocator),
                                                                component.name, false, allocator);
                            MenuMember(jsComponent, function.name, true, allocator);
                            AddFunction(jsFunctionNode, group, component, function, strX + strY);
                        }
                    }
                }
            }
        }
    }
}

void CQuarna_TriggerWidget::AddFunction(const JsonValue& jsFunctionNode, const CActionDescriptor& group,
                                        const CActionDescriptor& component, const CActionDescriptor& function,
                                        const std::string& strParentPath)
{
    std::string strZ = NodeText(jsFunctionNode, "path");
    if (!strParentPath.empty() && !strZ.empty())
        strZ.insert(0, 1, '.');
    ReplaceFirstSlot(strZ, function.idFilter);
    const std::string strPath = strParentPath + strZ;
    const std::string strValueName = NodeText(jsFunctionNode, "value_name");
    const bool bHasPath = NodeHas(jsFunctionNode, "path");
    const JsonMember* pAssigned = JsonLocateMember(jsFunctionNode, "assigned_value");

    std::string strTarget = strPath;
    if (!strValueName.empty())
        strTarget += "." + strValueName;
    if (!bHasPath && pAssigned)
        strTarget += std::to_string(JsonReadInt32(pAssigned->value));

    const std::string strKey = group.name + "." + component.name + "." + function.name;
    std::vector<std::string>& names = m_mapTargetMenu[strTarget];
    names.push_back(group.name);
    names.push_back(component.name);
    names.push_back(function.name);

    m_mapMenuPath[strKey] = strPath;
    if (!strValueName.empty())
        m_mapMenuValueName[strKey] = strValueName;
    if (!function.assignPath.empty()) {
        std::string strAssign = function.assignPath;
        ReplaceFirstSlot(strAssign, function.idFilter);
        m_mapMenuAssignPath[strKey] = strAssign;
    }
    if (!function.comparePath.empty())
        m_mapMenuComparePath[strKey] = function.comparePath;
    if (pAssigned)
        m_mapMenuAssignedValue[strKey] = JsonReadInt32(pAssigned->value);
    if (!function.options.empty())
        m_mapMenuOptions[strKey] = function.options;
}

void CQuarna_TriggerWidget::onSet(const JsonDocument& document)
{
    const JsonMember* pPath = JsonLocateMember(document, "path");
    const JsonMember* pValue = JsonLocateMember(document, "value");
    if (!pPath || !pPath->value.IsString() || !pValue)
        return;
    const std::string_view path = JsonReadString(pPath->value);

    int iActuatorId = m_iActuatorId;
    std::uint8_t iTriggerType = m_iTriggerType;
    const std::string strTriggerPath = TriggerPath(GetArguments().value(1).toInt());
    if (const JsonValue* pTrigger = JsonPathFind(path, &pValue->value, strTriggerPath)) {
        iActuatorId = JsonReadInt32(JsonFindMember(*pTrigger, "actuator_id"));
        iTriggerType = static_cast<std::uint8_t>(JsonReadInt32(JsonFindMember(*pTrigger, "type")));
    }

    if (m_bBuilt) {
        // The whole actuator again (its actions created or deleted, or the
        // tree republished), or the trigger moved to another actuator or
        // type: the rows no longer match the tree, and rows kept without
        // their updates would show stale actions and write to the wrong
        // ones. The navigator builds the page anew.
        if (iActuatorId != m_iActuatorId || iTriggerType != m_iTriggerType ||
            JsonPathFind(path, &pValue->value, ActuatorPath(m_iActuatorId))) {
            emit signalReload();
            return;
        }
        slotUpdateLayout();
        CSettingsRowsWidget_Impl::onSet(document);
        return;
    }

    m_iActuatorId = iActuatorId;
    m_iTriggerType = iTriggerType;
    const JsonValue* pActuator = JsonPathFind(path, &pValue->value, ActuatorPath(m_iActuatorId));

    addTitle(QStringLiteral("Trigger Settings"), true, false);
    BuildTypeRow(strTriggerPath);
    if (path == "$" && HasCatalogue())
        BuildMenu(document);

    addTitle(QStringLiteral("Actions"), true, false);
    int nActions = 0;
    if (pActuator) {
        const JsonValue& jsActions = JsonFindMember(*pActuator, "actions_list");
        const rapidjson::SizeType nShown =
            ScreenBounds::Taken(jsActions, ScreenBounds::kMaxActions, "trigger page: actions");
        for (rapidjson::SizeType i = 0; i < nShown; ++i)
            BuildActionRow(jsActions[i], nActions++);
    }
    BuildCreateRow(nActions);

    slotUpdateLayout();
    m_bBuilt = true;
    CSettingsRowsWidget_Impl::onSet(document);
}

void CQuarna_TriggerWidget::BuildTypeRow(const std::string& strTriggerPath)
{
    const QString qsStyle = g_pDefs->GetToggleButtonStyleSheet(true);
    const QString qsPath = QString::fromStdString(strTriggerPath);
    Items items;
    if (m_iTriggerType == 1) {
        items.append(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("Pulse"), QStringLiteral("Pulse"), 0));
        items.append(UI_Components::CMultiChoiceWidget_Item(QStringLiteral("State"), QStringLiteral("State"), 1));
        items.append(
            UI_Components::CMultiChoiceWidget_Item(QStringLiteral("State Inverted"), QStringLiteral("State Inv"), 2));
        if (auto* pRow = qobject_cast<CRow*>(addRowParams(QStringLiteral("Input Signal Type"),
                                                          QImage(QStringLiteral(":/Boost")), false, QImage())))
            pRow->addParamMultiChoice(qsPath + QStringLiteral(".gpi"), QStringLiteral("switch"),
                                      QStringLiteral("Switch"), items, qsStyle, CConfirmInfo(), false);
    } else if (m_iTriggerType == 2) {
        int iValue = 0;
        for (const char* pszLabel : {"Off", "On", "Momentary", "Alternate"}) {
            const QString qsLabel = QString::fromLatin1(pszLabel);
            items.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, iValue++));
        }
        if (auto* pRow = qobject_cast<CRow*>(
                addRowParams(QStringLiteral("Output"), QImage(QStringLiteral(":/Transistor")), false, QImage())))
            pRow->addParamMultiChoice(qsPath + QStringLiteral(".gpo"), QStringLiteral("gate"), QStringLiteral("Gate"),
                                      items, qsStyle, CConfirmInfo(), false);
    }
}

void CQuarna_TriggerWidget::BuildActionRow(const JsonValue& jsAction, int iAction)
{
    const bool bLegend = iAction == 0;
    auto* pRow = qobject_cast<CRow*>(addRowParams(QString::number(iAction + 1), QImage(), bLegend,
                                                  bLegend ? QImage(QStringLiteral(":/Actions")) : QImage()));
    if (!pRow)
        return;
    const QString qsActionPath = QString::fromStdString(ActionPath(m_iActuatorId, iAction));
    const QString qsActuatorPath = QString::fromStdString(ActuatorPath(m_iActuatorId));

    pRow->addParamOnOff(qsActionPath, QStringLiteral("enabled"), QString(), g_pDefs->GetOnOffButtonStyleSheet(),
                        CConfirmInfo(), false, false);

    const auto makeLevel = [&](const char* pszLabel, int iLevel, int iWidth) {
        auto* pLevel = new CParamMultiChoice_Actions(qsActuatorPath, QString(), QString::fromLatin1(pszLabel), Items(),
                                                     g_pDefs->GetMultiChoiceStyleSheet(iWidth), m_ptrMenuDocument,
                                                     iLevel, iAction);
        pLevel->m_iLeftSpacing = 4;
        pLevel->m_iRightSpacing = 4;
        if (!pRow->addParam(pLevel)) {
            delete pLevel;
            return static_cast<CParamMultiChoice_Actions*>(nullptr);
        }
        return pLevel;
    };
    CParamMultiChoice_Actions* pGroup = makeLevel("Group", CParamMultiChoice_Actions::Level_Group, 120);
    CParamMultiChoice_Actions* pComponent = makeLevel("Component", CParamMultiChoice_Actions::Level_Component, 160);
    CParamMultiChoice_Actions* pFunction = makeLevel("Function", CParamMultiChoice_Actions::Level_Function, 140);
    if (!pGroup || !pComponent || !pFunction)
        return;
    connect(pComponent, &CParamMultiChoice_Actions::signalParentItemChange, pFunction,
            &CParamMultiChoice_Actions::slotParentItemChanged);
    connect(pGroup, &CParamMultiChoice_Actions::signalParentItemChange, pComponent,
            &CParamMultiChoice_Actions::slotParentItemChanged);

    // Where in the menu the action stands: found by its target, and for
    // functions told apart only by the value they assign, by that value.
    std::string strTarget = NodeText(jsAction, "path_name");
    const std::string strValueName = NodeText(jsAction, "value_name");
    const bool bNewAction = strTarget.empty() && strValueName.empty();
    if (!strValueName.empty())
        strTarget += "." + strValueName;
    std::vector<std::string> names;
    if (const auto it = m_mapTargetMenu.find(strTarget); it != m_mapTargetMenu.end())
        names = it->second;
    if (names.empty() && NodeHas(jsAction, "options")) {
        const JsonValue& jsOptions = JsonFindMember(jsAction, "options");
        if (const JsonMember* pAssigned = JsonLocateMember(jsOptions, "assigned_value"))
            strTarget += std::to_string(JsonReadInt32(pAssigned->value));
        if (const auto it = m_mapTargetMenu.find(strTarget); it != m_mapTargetMenu.end())
            names = it->second;
    }
    const std::string strKey = Join(names);

    auto* pOption = new CParamMultiChoice(qsActionPath, QStringLiteral("switch"), QStringLiteral("Action"), Items(),
                                          g_pDefs->GetMultiChoiceStyleSheet(100), CConfirmInfo(), false, nullptr);
    pOption->m_iLeftSpacing = 15;
    pOption->m_iRightSpacing = 0;
    if (m_vActionChoosers.size() <= static_cast<std::size_t>(iAction))
        m_vActionChoosers.resize(static_cast<std::size_t>(iAction) + 1, nullptr);
    m_vActionChoosers[static_cast<std::size_t>(iAction)] = pOption;
    // Not wired to the page yet: the first option selected here writes
    // nothing.
    SetActionOptions(strKey, iAction);
    pRow->addParamMultiChoice(pOption);

    const auto connectMenu = [this, pFunction] {
        connect(pFunction, &CParamMultiChoice_Actions::signalActionMenuChange, this,
                &CQuarna_TriggerWidget::slotActionMenuChanged);
    };
    if (names.size() == 3) {
        // Restoring the action's place writes nothing: the page hears the
        // function chooser only afterwards.
        pGroup->SelectChoice(pGroup->FindItem(QString::fromStdString(names[0])));
        pComponent->SelectChoice(pComponent->FindItem(QString::fromStdString(names[1])));
        pFunction->SelectChoice(pFunction->FindItem(QString::fromStdString(names[2])));
        connectMenu();
    } else if (names.empty() && bNewAction) {
        // A new action takes the menu's first function.
        pGroup->SelectChoice(0);
        connectMenu();
        pFunction->SelectChoice(0);
    } else if (names.empty()) {
        // An action set up on a target the catalogue does not offer (any
        // more) keeps it until the user chooses: merely showing the page
        // must not rewrite it.
        TRACE(4, "Action %d: %s is not in the actuators catalogue\n", iAction + 1, strTarget.c_str());
        connectMenu();
    } else {
        TRACE(4, "Menu path: %s is invalid\n", strKey.c_str());
        connectMenu();
    }

    auto* pDelete = new CParamAction(
        QString::fromLatin1(kActionsPath), QStringLiteral("delete_action"),
        QStringLiteral("[{\"id\":%1,\"delete_action\":%2}]").arg(m_iActuatorId).arg(iAction),
        g_pDefs->GetDeleteButtonStyleSheet(), CParamAction::kReload, CConfirmInfo(), false, nullptr);
    pDelete->m_iLeftSpacing = 5;
    pDelete->m_iRightSpacing = 0;
    pRow->addParamAction(pDelete);
}

void CQuarna_TriggerWidget::BuildCreateRow(int nActions)
{
    auto* pRow = qobject_cast<CRow*>(addRowParams(QStringLiteral("Create new action"), QImage(), false, QImage()));
    if (!pRow)
        return;
    // The engine takes the list as the actuator's new length: one more
    // than the actions shown.
    QString qsList;
    for (int i = 0; i <= nActions; ++i)
        qsList += i == 0 ? QStringLiteral("{}") : QStringLiteral(",{}");
    const QString qsValue =
        QStringLiteral("[{\"id\":%1,\"enabled\":true,\"actions_list\":[%2]}]").arg(m_iActuatorId).arg(qsList);
    pRow->addParamAction(QString::fromLatin1(kActionsPath), QStringLiteral("create_action"), qsValue,
                         g_pDefs->GetCreateActionButtonStyleSheet(), CParamAction::kReload, CConfirmInfo(), false);
}

void CQuarna_TriggerWidget::SetActionOptions(const std::string& strMenuKey, int iAction)
{
    if (iAction < 0 || static_cast<std::size_t>(iAction) >= m_vActionChoosers.size())
        return;
    CParamMultiChoice* pChooser = m_vActionChoosers[static_cast<std::size_t>(iAction)];
    if (!pChooser)
        return;
    Items items;
    const auto addItem = [&items](int iCode) {
        const QString qsLabel = ActionOptionName(iCode);
        items.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, iCode));
    };
    if (const auto it = m_mapMenuOptions.find(strMenuKey); it != m_mapMenuOptions.end()) {
        for (const std::uint8_t uCode : it->second)
            addItem(uCode);
    } else {
        for (int iCode = 0; iCode < kActionOptionCount; ++iCode)
            addItem(iCode);
    }
    pChooser->SetItems(items, true);
}

void CQuarna_TriggerWidget::slotActionMenuChanged(const QStringList& qslMenuPath, const int nActionIndex)
{
    const std::string strKey = qslMenuPath.join(QLatin1Char('.')).toStdString();
    const SharedJsonDocument ptrjsChange = NewJsonDocument();
    if (!ptrjsChange)
        return;
    JsonDocument& change = *ptrjsChange;
    MemoryPoolAllocator& allocator = change.GetAllocator();
    change.SetObject();
    AddString(change, "path", ActionPath(m_iActuatorId, nActionIndex), allocator);

    const auto textOf = [&strKey](const std::unordered_map<std::string, std::string>& map) {
        const auto it = map.find(strKey);
        return it != map.end() ? it->second : std::string();
    };
    JsonValue value(rapidjson::kObjectType);
    AddString(value, "path_name", m_mapMenuPath[strKey], allocator);
    AddString(value, "value_name", textOf(m_mapMenuValueName), allocator);
    JsonValue options(rapidjson::kObjectType);
    AddString(options, "assign_with", textOf(m_mapMenuAssignPath), allocator);
    AddString(options, "compare_with", textOf(m_mapMenuComparePath), allocator);
    const auto itAssigned = m_mapMenuAssignedValue.find(strKey);
    JsonAddIntMember(options, "assigned_value", itAssigned != m_mapMenuAssignedValue.end() ? itAssigned->second : -1,
                     allocator);
    value.AddMember(rapidjson::StringRef("options"), options, allocator);
    change.AddMember(rapidjson::StringRef("value"), value, allocator);

    // A new function offers its own options: the first of them is written
    // into the action's switch before the function itself.
    SetActionOptions(strKey, nActionIndex);
    m_ptrQvenDeviceIPC->Set(ptrjsChange);
}

} // namespace Navigator::SettingsRows
