#include "screens/CDeviceModulesWidgetBase.h"

#include "screens/PeerModuleList.h"
#include "screens/PeeringJson.h"

#include "shell/CQuarna_Defs.h"
#include "shell/CWidgetBase.h"
#include "shell/ScreenBounds.h"
#include "widgets/CPeeringIOButtonWidget.h"
#include "widgets/CPeeringPopUpWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

using UI_Components::CPeeringPopUpWidget;
using UI_Components::CValidationChoicePopUpWidget;

#define PEERING_TRACE(level, ...) ::TraceLog((level), kPeeringTraceFile, __LINE__, __VA_ARGS__)

const JsonValue& ValueOrNull(const JsonValue* pValue)
{
    return pValue ? *pValue : JsonSharedNull();
}

// A peer module that carries channels: neither free nor a duplicate.
bool IsBusyPeer(const JsonValue& module)
{
    const JsonValue* pCount = PeeringAt(module, "$.peering.io_nb_channels");
    return pCount && JsonReadInt64(*pCount) != 0;
}

// What two busy peer modules must share to carry the same remote group in
// the same direction, as one text: a map key.
std::string TargetKey(const JsonValue& module)
{
    std::string key;
    for (const char* pszPath : {"$.peering.peer_input", "$.peering.remote.device_hostname",
                                "$.peering.remote.device_io_group"}) {
        key += JsonToString(ValueOrNull(PeeringAt(module, pszPath)));
        key += '\n';
    }
    return key;
}

} // namespace

CDeviceModulesWidgetBase::CDeviceModulesWidgetBase(std::string strHostName, std::string strName,
                                                   std::string strAddress, std::string strPort, QWidget* parent)
    : QWidget(parent)
    , m_strHostName(std::move(strHostName))
    , m_strName(std::move(strName))
    , m_strAddress(std::move(strAddress))
    , m_strPort(std::move(strPort))
{
}

CDeviceModulesWidgetBase::~CDeviceModulesWidgetBase() = default;

QString CDeviceModulesWidgetBase::GetCaption()
{
    return QString();
}

void CDeviceModulesWidgetBase::OnSet(const std::string& strPath, const JsonValue& jsValue)
{
    if (!m_bBuilt) {
        if (const JsonValue* pModules = JsonPathFind(strPath, &jsValue, "$._modules"))
            BuildModules(*pModules);
    }
    const SPathNumberMatch match = PathSearchNumber(strPath, "$._modules[?(@.id==", kIdFilterClose);
    if (match.found) {
        int id = 0;
        if (!PathParseDecimal(match.digits, id))
            throw std::out_of_range("peer module id out of range: " + std::string(match.digits));
        // A change below another module (a meter, a state) re-marks nothing.
        if (id < PeerModuleList::kFirstId || id > PeerModuleList::kLastId)
            return;
        const SharedJsonDocument ptrjsConfig = ReadDeviceConfig();
        if (const JsonValue* pModules = ptrjsConfig ? CWidgetBase::FindInDocument(*ptrjsConfig, "$._modules") : nullptr)
            Refresh(*pModules);
        return;
    }
    if (const JsonValue* pModules = JsonPathFind(strPath, &jsValue, "$._modules"))
        Refresh(*pModules);
}

void CDeviceModulesWidgetBase::Refresh(const JsonValue& jsModules)
{
    CheckDuplicatePeers(jsModules);
    UpdatePeering(jsModules);
}

CDeviceModulesWidgetBase::Button* CDeviceModulesWidgetBase::InputButton(unsigned int id) const
{
    const auto it = m_InputButtons.find(id);
    if (it != m_InputButtons.end())
        return it->second;
    PEERING_TRACE(3, "Unable to find matching button\n");
    return nullptr;
}

CDeviceModulesWidgetBase::Button* CDeviceModulesWidgetBase::OutputButton(unsigned int id) const
{
    const auto it = m_OutputButtons.find(id);
    if (it != m_OutputButtons.end())
        return it->second;
    PEERING_TRACE(3, "Unable to find matching button\n");
    return nullptr;
}

SharedJsonDocument CDeviceModulesWidgetBase::ReadDeviceConfig()
{
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig)
        return nullptr;
    emit signalGetConfig(ptrjsConfig, false);
    if (!ptrjsConfig->IsObject() || !PeeringMember(ptrjsConfig.get(), "path") ||
        !PeeringMember(ptrjsConfig.get(), "value"))
        return nullptr;
    return ptrjsConfig;
}

int CDeviceModulesWidgetBase::FindFreePeerModule(bool bInput)
{
    const SharedJsonDocument ptrjsConfig = ReadDeviceConfig();
    const JsonValue* pModules = ptrjsConfig ? CWidgetBase::FindInDocument(*ptrjsConfig, "$._modules") : nullptr;
    if (!pModules || !pModules->IsArray())
        return -1;
    const PeerModuleList peers(*pModules);
    for (const JsonValue* pModule : peers.Elements()) {
        if (IsBusyPeer(*pModule))
            continue;
        // A module may be reserved for one direction.
        const JsonValue* pDirection = PeeringMember(PeeringMember(pModule, "peering"), "peer_direction");
        if (pDirection && JsonToBool(*pDirection) != bInput)
            continue;
        // The assignment is written by id: a module whose id is malformed,
        // or shared with another element, cannot be reached alone.
        if (const int id = peers.AddressableId(*pModule); id != -1)
            return id;
        const std::string idText = JsonToString(ValueOrNull(PeeringMember(pModule, "id")));
        PEERING_TRACE(4, "free peer module id %s is not a single peer module's: passed over\n", idText.c_str());
    }
    return -1;
}

void CDeviceModulesWidgetBase::AssignPeerModule(int id, const PeerAssignment& assignment)
{
    JsonDocument document;
    const JsonValue value = PeerAssignment::MakeValue(&assignment, document.GetAllocator());
    emit signalSetValue_AbsolutePath(PathWithIdFilter("$._modules", id), value);
}

void CDeviceModulesWidgetBase::ClearPeerModule(int id)
{
    JsonDocument document;
    const JsonValue value = PeerAssignment::MakeValue(nullptr, document.GetAllocator());
    emit signalSetValue_AbsolutePath(PathWithIdFilter("$._modules", id), value);
}

int CDeviceModulesWidgetBase::AddressablePeerId(const JsonValue& module, const PeerModuleList& peers)
{
    const int id = peers.AddressableId(module);
    if (id != -1)
        return id;
    // A write by that id would land on another element than this one, or
    // on no peer module at all.
    const std::string idText = JsonToString(ValueOrNull(PeeringMember(&module, "id")));
    if (m_UnaddressableIds.insert(idText).second)
        PEERING_TRACE(3, "peer module id %s is not a single peer module's: left alone\n", idText.c_str());
    return -1;
}

void CDeviceModulesWidgetBase::CheckDuplicatePeers(const JsonValue& jsModules)
{
    if (!jsModules.IsArray())
        return;
    const PeerModuleList peers(jsModules);
    // The first module of a conflicting set in array order keeps its
    // peering; every later one is cleared. Clearing both sides of a pair
    // would lose the user's peering.
    std::unordered_map<std::string, const JsonValue*> keepers;
    // Every echo runs the check again, and a device may echo a clear
    // without applying it: a module is cleared again only once its peering
    // is no longer what it was when it was cleared.
    std::map<int, std::string> cleared;
    for (const JsonValue* pModule : peers.Elements()) {
        const JsonValue& module = *pModule;
        if (!IsBusyPeer(module))
            continue;
        const auto keeper = keepers.emplace(TargetKey(module), &module);
        if (keeper.second)
            continue;
        const JsonValue& kept = *keeper.first->second;
        if (ValueOrNull(PeeringMember(&kept, "id")) == ValueOrNull(PeeringMember(&module, "id")))
            continue;
        const int id = AddressablePeerId(module, peers);
        if (id == -1)
            continue;
        std::string peering = JsonToString(ValueOrNull(PeeringMember(&module, "peering")));
        const auto before = m_ClearedPeerings.find(id);
        if (before == m_ClearedPeerings.end() || before->second != peering) {
            PEERING_TRACE(3, "Peer[%u] targets same device's group than peer[%u]\n",
                          static_cast<unsigned>(JsonReadInt32(ValueOrNull(PeeringMember(&kept, "id")))),
                          static_cast<unsigned>(id));
            ClearPeerModule(id);
        }
        cleared[id] = std::move(peering);
    }
    m_ClearedPeerings = std::move(cleared);
}

void CDeviceModulesWidgetBase::slotInputOpenPopUp(int iButtonId, bool bChecked)
{
    OpenPopUp(iButtonId, bChecked, true);
}

void CDeviceModulesWidgetBase::slotOutputOpenPopUp(int iButtonId, bool bChecked)
{
    OpenPopUp(iButtonId, bChecked, false);
}

void CDeviceModulesWidgetBase::OpenPopUp(int iButtonId, bool bChecked, bool bInput)
{
    const unsigned int id = static_cast<unsigned int>(iButtonId);
    Button* pButton = bInput ? InputButton(id) : OutputButton(id);
    if (!pButton)
        return;
    // The tap itself changes nothing: only a choice in the pop-up does.
    pButton->SetChecked(!bChecked);
    const QString qsTitle = pButton->property("peer_io_name").toString() +
                            (bInput ? QStringLiteral(" : PEERED INPUT CHANNELS")
                                    : QStringLiteral(" : PEERED OUTPUT CHANNELS"));
    QWidget* pParent = parentWidget() ? parentWidget() : this;
    auto* pPopUp = new CPeeringPopUpWidget(qsTitle, QRect(2, 3, 448, 337), iButtonId,
                                           pButton->property("group_channel_offset").toInt(),
                                           pButton->property("group_nb_channels").toInt(),
                                           pButton->property("peer_group_channel_offset").toInt(),
                                           pButton->property("peer_group_nb_channels").toInt(), pParent);
    m_pPopUp = pPopUp;
    m_OpenedPopUps.Add(pPopUp);
    connect(pPopUp, &CPeeringPopUpWidget::signalEntrySelected, this,
            bInput ? &CDeviceModulesWidgetBase::slotInputClicked : &CDeviceModulesWidgetBase::slotOutputClicked);
}

void CDeviceModulesWidgetBase::slotInputClicked(int iButtonId, int iChannelOffset, int iNbChannels, bool bChecked)
{
    Choose(iButtonId, iChannelOffset, iNbChannels, bChecked, true);
}

void CDeviceModulesWidgetBase::slotOutputClicked(int iButtonId, int iChannelOffset, int iNbChannels, bool bChecked)
{
    Choose(iButtonId, iChannelOffset, iNbChannels, bChecked, false);
}

void CDeviceModulesWidgetBase::Choose(int iButtonId, int iChannelOffset, int iNbChannels, bool bChecked, bool bInput)
{
    const unsigned int id = static_cast<unsigned int>(iButtonId);
    Button* pButton = bInput ? InputButton(id) : OutputButton(id);
    if (!pButton) {
        PEERING_TRACE(3, "Unable to find matching button\n");
        return;
    }
    const QVariant peerModule = pButton->property("peer_module_id");
    if (!bChecked) {
        if (peerModule.isValid())
            ClearPeerModule(peerModule.toInt());
        else
            PEERING_TRACE(3, "unable to get module id associated to this peer\n");
        return;
    }
    // A peered group is re-assigned on its own module.
    const int iModule = peerModule.isValid() ? peerModule.toInt() : FindFreePeerModule(bInput);
    if (iModule == -1) {
        PEERING_TRACE(3, "No peer module available\n");
        pButton->SetChecked(false);
        return;
    }
    const int iGroupOffset = pButton->property("group_channel_offset").toInt();
    const int iGroupCount = pButton->property("group_nb_channels").toInt();
    if (iChannelOffset < iGroupOffset || iNbChannels < 0 ||
        static_cast<long long>(iChannelOffset) + iNbChannels > static_cast<long long>(iGroupOffset) + iGroupCount)
        return;

    PeerAssignment assignment;
    assignment.bPeerInput = bInput;
    assignment.bPeerAnalog = pButton->property("peer_analog").toBool();
    assignment.strIoName = pButton->property("peer_io_name").toString().toStdString();
    assignment.bQVENFamily = pButton->property("peer_QVEN_family").toBool();
    assignment.strDeviceHostName = m_strHostName;
    assignment.strDeviceServiceName = m_strName;
    assignment.strDeviceIoGroup = pButton->property("group_id").toString().toStdString();
    assignment.iGroupType = pButton->property("group_type").toInt();
    assignment.iGroupSubType = pButton->property("group_sub_type").toInt();
    assignment.iChannelOffset = iChannelOffset;
    assignment.iNbChannels = iNbChannels;
    AssignPeerModule(iModule, assignment);
}

void CDeviceModulesWidgetBase::slotClearPeering_OpenPopUp()
{
    QWidget* pParent = parentWidget() ? parentWidget() : this;
    auto* pConfirmation = new CValidationChoicePopUpWidget(
        QStringLiteral("Clear all peered modules\nfor ") + ScreenBounds::ShownName(m_strHostName) +
            QStringLiteral(" ?"),
        pParent, 23);
    m_pConfirmation = pConfirmation;
    m_OpenedPopUps.Add(pConfirmation);
    pConfirmation->move(pParent->width() / 2 - pConfirmation->width() / 2,
                        pParent->height() / 2 - pConfirmation->height() / 2);
    connect(pConfirmation, &CValidationChoicePopUpWidget::signalYes, this,
            &CDeviceModulesWidgetBase::slotClearPeering);
}

void CDeviceModulesWidgetBase::slotClearPeering()
{
    JsonDocument document;
    JsonValue value(rapidjson::kObjectType);
    JsonAddStringMember(value, "device_hostname", m_strHostName, document.GetAllocator());
    emit signalSetValue_AbsolutePath("$.actions.clear_all_peers", value);
}

CDeviceModulesWidgetBase::Button* CDeviceModulesWidgetBase::AddButton(unsigned int id, const GroupProperties& group,
                                                                      const QRect& rc, bool bInput)
{
    auto* pButton = new Button(static_cast<int>(id), group.qsFullName, rc, this);
    pButton->setProperty("group_full_name", group.qsFullName);
    pButton->setProperty("group_id", group.qsGroupId);
    pButton->setProperty("group_type", group.iGroupType);
    pButton->setProperty("group_sub_type", group.iGroupSubType);
    pButton->setProperty("group_channel_offset", group.iChannelOffset);
    pButton->setProperty("group_nb_channels", group.iNbChannels);
    pButton->setProperty("peer_analog", group.bAnalog);
    pButton->setProperty("peer_QVEN_family", group.bQVENFamily);
    pButton->setProperty("peer_io_name", group.qsIoName);
    pButton->setProperty("peer_group_channel_offset", -1);
    pButton->setProperty("peer_group_nb_channels", -1);
    (bInput ? m_InputButtons : m_OutputButtons)[id] = pButton;
    return pButton;
}

QLabel* CDeviceModulesWidgetBase::AddLabel(const QString& qsText, const QRect& rc, bool bDim)
{
    auto* pLabel = new QLabel(this);
    pLabel->setGeometry(rc);
    pLabel->setText(qsText);
    pLabel->setStyleSheet(g_pDefs->GetPeeringModuleStyleSheet(bDim ? 1 : 0));
    pLabel->show();
    return pLabel;
}

void CDeviceModulesWidgetBase::FinishRows(int y, bool bShowClear)
{
    m_pClearButton = new QPushButton(QStringLiteral("CLEAR PEERING"), this);
    m_pClearButton->setGeometry(0, y, 450, kRowHeight);
    m_pClearButton->setStyleSheet(g_pDefs->GetPeeringErrorButtonStyleSheet());
    connect(m_pClearButton, &QPushButton::clicked, this, &CDeviceModulesWidgetBase::slotClearPeering_OpenPopUp);
    m_pClearButton->setVisible(bShowClear);
    setGeometry(150, 0, 650, y + kRowHeight);
    MarkBuilt();
}

void CDeviceModulesWidgetBase::MarkBuilt()
{
    m_bBuilt = true;
}

void CDeviceModulesWidgetBase::ResetButtons(bool bFull)
{
    for (ButtonMap* pMap : {&m_InputButtons, &m_OutputButtons}) {
        for (const auto& entry : *pMap) {
            Button* pButton = entry.second;
            pButton->SetChecked(false);
            if (!bFull)
                continue;
            pButton->SetText(pButton->property("group_full_name").toString());
            pButton->setProperty("peer_module_id", QVariant());
            pButton->setProperty("peer_group_channel_offset", -1);
            pButton->setProperty("peer_group_nb_channels", -1);
        }
    }
}

void CDeviceModulesWidgetBase::MarkButton(Button* pButton, int iPeerModuleId, int iOffset, int iNbChannels)
{
    pButton->SetChecked(true);
    pButton->SetText(QStringLiteral("%1-%2").arg(iOffset + 1).arg(iOffset + iNbChannels));
    pButton->setProperty("peer_module_id", iPeerModuleId);
    pButton->setProperty("peer_group_channel_offset", iOffset);
    pButton->setProperty("peer_group_nb_channels", iNbChannels);
}

void CDeviceModulesWidgetBase::ShowPeerStates(const JsonValue& jsValue)
{
    // The peered buttons by their peer module: a status lists every module
    // of the device, and is read once whatever its length.
    std::map<int, std::vector<Button*>> peered;
    for (const ButtonMap* pMap : {&m_InputButtons, &m_OutputButtons}) {
        for (const auto& entry : *pMap) {
            const QVariant peerModule = entry.second->property("peer_module_id");
            if (peerModule.isValid())
                peered[peerModule.toInt()].push_back(entry.second);
        }
    }
    const JsonValue* pModules = PeeringMember(&jsValue, "_modules");
    if (peered.empty() || !pModules || !pModules->IsArray())
        return;
    for (const JsonValue& module : pModules->GetArray()) {
        const JsonValue* pId = PeeringMember(&module, "id");
        const auto it = pId && pId->IsInt() ? peered.find(pId->GetInt()) : peered.end();
        if (it == peered.end())
            continue;
        // The first element with the id is the one a write by id reaches.
        if (const JsonValue* pCode = PeeringAt(module, "$.state.peering.code")) {
            for (Button* pButton : it->second)
                pButton->SetState(JsonReadInt32(*pCode));
        }
        peered.erase(it);
        if (peered.empty())
            return;
    }
}

} // namespace Navigator::Quarna_PeeringWidget_private
