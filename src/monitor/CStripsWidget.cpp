#include "monitor/CStripsWidget.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "mixer/CChangeSet.h"
#include "mixer/EMixerChangeKind.h"
#include "shell/ScreenBounds.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CPanWidget.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScrollerProperties>

#include <algorithm>
#include <cstdint>
#include <set>

namespace Navigator::Music_MonitorWidget_private {

using namespace oem_ui_process::music_engine;

namespace {

constexpr int kNoId = -1;

// The upper half of a change-set entry, signed: -1 is kept as 0xFFFF.
int UpperHalf(std::uint32_t entry)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(entry >> 16));
}

int LowerHalf(std::uint32_t entry)
{
    return static_cast<int>(entry & 0xFFFFu);
}

// The link key of a strip: the smaller of its id and its partner's; -1 when
// it is not linked.
int LinkKeyOf(const CStripWidget& strip)
{
    const int partner = strip.GetLinkedInputId();
    if (partner == kNoId || partner == strip.GetId())
        return kNoId;
    return std::min(partner, strip.GetId());
}

// Finds "<name>[?(@.id==" digits ")][0]" anywhere in the path: the first
// occurrence that is followed by digits and the closing text decides. The
// id and the rest of the path after the match, less one leading ".".
bool MatchElement(std::string_view path, std::string_view name, int& id, std::string_view& rest)
{
    static constexpr std::string_view kOpen = "[?(@.id==";
    static constexpr std::string_view kClose = ")][0]";
    for (std::size_t from = 0;;) {
        const std::size_t at = path.find(name, from);
        if (at == std::string_view::npos)
            return false;
        from = at + 1;
        std::size_t pos = at + name.size();
        if (path.substr(pos, kOpen.size()) != kOpen)
            continue;
        pos += kOpen.size();
        const std::size_t digits = pos;
        while (pos < path.size() && path[pos] >= '0' && path[pos] <= '9')
            ++pos;
        if (pos == digits || path.substr(pos, kClose.size()) != kClose)
            continue;
        int value = 0;
        if (!PathParseInt32(path.substr(digits, pos - digits), value))
            continue;
        id = value;
        rest = path.substr(pos + kClose.size());
        if (!rest.empty() && rest.front() == '.')
            rest.remove_prefix(1);
        return true;
    }
}

const JsonValue* ObjectMember(const JsonValue& object, const char* pszName)
{
    if (!object.IsObject())
        return nullptr;
    const JsonMember* pMember = JsonLocateMember(object, pszName);
    return pMember ? &pMember->value : nullptr;
}

} // namespace

CStripsWidget::CStripsWidget(QWidget* parent) : QWidget(parent)
{
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea  { background-color: transparent;} QScrollArea > "
                                                "QWidget > QWidget { background-color: transparent; }"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QScroller::grabGesture(m_pScrollArea, QScroller::LeftMouseButtonGesture);
    QScroller* pScroller = QScroller::scroller(m_pScrollArea);
    QScrollerProperties properties = pScroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.1);
    pScroller->setScrollerProperties(properties);
    // A flick always comes to rest on a strip boundary.
    pScroller->setSnapPositionsX(0, kStripWidth);

    connect(pScroller, &QScroller::stateChanged, this, &CStripsWidget::slotScrollStateChanged);
    connect(m_pScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CStripsWidget::slotSliderValueChanged);
    m_pScrollArea->installEventFilter(this);
    m_ReOpenTimer.setSingleShot(true);
    connect(&m_ReOpenTimer, &QTimer::timeout, this, &CStripsWidget::slotDisableReOpenPopUp);
}

CStripsWidget::~CStripsWidget() = default;

QScrollBar* CStripsWidget::HorizontalScrollBar() const
{
    return m_pScrollArea->horizontalScrollBar();
}

CStripWidget* CStripsWidget::GetStrip(int iId) const
{
    const auto it = m_strips.find(iId);
    return it == m_strips.end() ? nullptr : it->second;
}

CGroupWidget* CStripsWidget::GetGroup(int iId) const
{
    return iId >= 0 && static_cast<std::size_t>(iId) < m_groups.size() ? m_groups[static_cast<std::size_t>(iId)]
                                                                       : nullptr;
}

CLinkWidget* CStripsWidget::GetLink(int iKey) const
{
    const auto it = m_links.find(iKey);
    return it == m_links.end() ? nullptr : it->second;
}

template <typename Visit>
void CStripsWidget::ForEachWidget(Visit visit) const
{
    for (const auto& [id, pStrip] : m_strips)
        visit(static_cast<CStripWidgetBase*>(pStrip));
    for (CGroupWidget* pGroup : m_groups)
        visit(static_cast<CStripWidgetBase*>(pGroup));
    for (const auto& [key, pLink] : m_links)
        visit(static_cast<CStripWidgetBase*>(pLink));
}

void CStripsWidget::SetSendId(int iSendId, int iBusKind)
{
    m_iSendId = iSendId;
    m_iBusKind = iBusKind;
    ForEachWidget([&](CStripWidgetBase* pWidget) {
        pWidget->SetSendId(iSendId);
        pWidget->SetSendType(iBusKind);
    });
}

void CStripsWidget::SetDisplayMode(int iMode)
{
    m_iDisplayMode = iMode;
    ForEachWidget([&](CStripWidgetBase* pWidget) { pWidget->SetDisplayMode(iMode); });
}

void CStripsWidget::SetFinePrecision(bool bFine)
{
    m_bFinePrecision = bFine;
    if (m_strips.empty())
        return;
    ForEachWidget([&](CStripWidgetBase* pWidget) { pWidget->SetFinePrecision(bFine); });
}

void CStripsWidget::SetTalkLatch(bool bLatch)
{
    m_bTalkLatch = bLatch;
    for (const auto& [id, pStrip] : m_strips)
        pStrip->SetTalkLatch(bLatch);
    for (const auto& [key, pLink] : m_links)
        pLink->SetTalkLatch(bLatch);
}

void CStripsWidget::SetTalkInput(int iStripId)
{
    m_iTalkInput = iStripId;
    for (const auto& [id, pStrip] : m_strips)
        MarkTalkInput(*pStrip);
}

void CStripsWidget::MarkTalkInput(CStripWidget& strip) const
{
    const int type = strip.GetStripType();
    strip.SetTalkInput(strip.GetId() == m_iTalkInput && type >= kStripPhysicalInput && type <= kStripRemoteTalk);
}

void CStripsWidget::SetPanLink(bool bLinked, const QString& qsBusName)
{
    for (const auto& [id, pStrip] : m_strips) {
        if (UI_Components::CPanWidget* pPan = pStrip->GetPan()) {
            pPan->SetLinked(bLinked, qsBusName);
            pPan->update();
        }
    }
}

void CStripsWidget::SetFaderColor(const QString& qsColor)
{
    ForEachWidget([&](CStripWidgetBase* pWidget) {
        if (UI_Components::CFaderWidget* pFader = pWidget->GetFader()) {
            pFader->SetOverrideColorName(qsColor);
            pFader->update();
        }
    });
}

void CStripsWidget::UpdateSelfCueColor(int iBusId, int iIndex)
{
    if (iIndex < 0 || iIndex >= m_busColors.size())
        return;
    for (const auto& [id, pStrip] : m_strips) {
        if (pStrip->GetSelfCueId() == iBusId)
            pStrip->SetSelfCueInfos(pStrip->GetSelfCueBusName(), m_busColors.at(iIndex));
    }
    for (const auto& [key, pLink] : m_links)
        pLink->UpdateNames();
}

void CStripsWidget::ConfigureMeters(const JsonValue& vumeter)
{
    ForEachWidget([&](CStripWidgetBase* pWidget) { pWidget->ConfigureMeter(vumeter); });
}

void CStripsWidget::RepaintAll()
{
    ForEachWidget([](CStripWidgetBase* pWidget) { pWidget->update(); });
}

void CStripsWidget::NewContainer()
{
    for (const auto& [key, pLink] : m_links)
        pLink->deleteLater();
    m_links.clear();
    m_strips.clear();
    m_groups.clear();
    if (QWidget* pOld = m_pScrollArea->takeWidget())
        delete pOld;
    // Into the scroll area while it is still empty: moving a built container
    // there makes Qt restyle every strip below it, hidden buttons and all,
    // which costs more than building them. Shown once its strips are in.
    m_pContainer = new QWidget(m_pScrollArea->viewport());
    m_pScrollArea->setWidget(m_pContainer);
    m_pContainer->hide();
    m_pContainer->installEventFilter(this);
}

void CStripsWidget::ConnectCommon(CStripWidgetBase* pWidget)
{
    using Base = CStripWidgetBase;
    using SetBool = void (Base::*)(const std::string&, const std::string&, bool);
    using SetInt = void (Base::*)(const std::string&, const std::string&, int);
    using SetText = void (Base::*)(const std::string&, const std::string&, const std::string&);
    using SlotBool = void (CStripsWidget::*)(const std::string&, const std::string&, bool);
    using SlotInt = void (CStripsWidget::*)(const std::string&, const std::string&, int);
    using SlotText = void (CStripsWidget::*)(const std::string&, const std::string&, const std::string&);
    connect(pWidget, static_cast<SetBool>(&Base::signalSetValue_AbsolutePath), this,
            static_cast<SlotBool>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pWidget, static_cast<SetInt>(&Base::signalSetValue_AbsolutePath), this,
            static_cast<SlotInt>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pWidget, static_cast<SetText>(&Base::signalSetValue_AbsolutePath), this,
            static_cast<SlotText>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pWidget, &Base::signalNavigator_Jump, this, &CStripsWidget::slotNavigator_Jump);
    connect(pWidget, &Base::signalConfigure_RotaryButton, this, &CStripsWidget::slotConfigure_RotaryButton);
}

CStripWidget* CStripsWidget::CreateStrip(int iId, int iType)
{
    using Base = CStripWidgetBase;
    using SetJson = void (Base::*)(const std::string&, const JsonValue&);
    using SlotJson = void (CStripsWidget::*)(const std::string&, const JsonValue&);
    auto* pStrip = new CStripWidget(iId, iType, m_pContainer, parentWidget() ? parentWidget() : this);
    pStrip->hide();
    pStrip->resize(kStripWidth, CStripWidgetBase::kHeight);
    pStrip->SetSendId(m_iSendId);
    pStrip->SetSendType(m_iBusKind);
    pStrip->SetDisplayMode(m_iDisplayMode);
    pStrip->SetFinePrecision(m_bFinePrecision);
    pStrip->SetTalkLatch(m_bTalkLatch);
    // The screen hands the mixer settings before the first build.
    MarkTalkInput(*pStrip);
    ConnectCommon(pStrip);
    connect(pStrip, static_cast<SetJson>(&Base::signalSetValue_AbsolutePath), this,
            static_cast<SlotJson>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pStrip, &Base::signalSetSendId, this, &CStripsWidget::slotSetSendId);
    connect(pStrip, &Base::signalShowStripEq, this, &CStripsWidget::slotShowStripEq);
    connect(pStrip, &Base::signalShowStripDynamics, this, &CStripsWidget::slotShowStripDynamics);
    connect(pStrip, &Base::signalEditReverb, this, &CStripsWidget::slotEditReverb);
    connect(pStrip, &Base::signalEditDynamics, this, &CStripsWidget::slotEditDynamics);
    connect(pStrip, &Base::signalSetSelfCueInfos, this, &CStripsWidget::slotSetSelfCueInfos);
    connect(pStrip, &Base::signalEnableReOpenPopUp, this, &CStripsWidget::slotEnableReOpenPopUp);
    connect(pStrip, &Base::signalReOpenPopUp, this, &CStripsWidget::slotReOpenPopUp);
    connect(pStrip, &Base::signalDisableReOpenPopUp, this, &CStripsWidget::slotDisableReOpenPopUp);
    connect(pStrip, &Base::signalOpenGroupPopUp, this, &CStripsWidget::slotOpenGroupPopUp);
    connect(pStrip, &Base::signalOpenColorPopUp, this, &CStripsWidget::slotOpenColorPopUp);
    connect(pStrip, &Base::signalSetAllCues_M2C, this, &CStripsWidget::slotSetAllCues_M2C);
    m_strips[iId] = pStrip;
    return pStrip;
}

CGroupWidget* CStripsWidget::CreateGroup(int iId)
{
    auto* pGroup = new CGroupWidget(iId, m_pContainer, parentWidget() ? parentWidget() : this);
    pGroup->hide();
    pGroup->resize(kStripWidth, CStripWidgetBase::kHeight);
    pGroup->SetSendId(m_iSendId);
    pGroup->SetSendType(m_iBusKind);
    pGroup->SetDisplayMode(m_iDisplayMode);
    pGroup->SetFinePrecision(m_bFinePrecision);
    ConnectCommon(pGroup);
    connect(pGroup, &CGroupWidget::signalUpdateGroupName, this, &CStripsWidget::slotUpdateGroupName);
    connect(pGroup, &CStripWidgetBase::signalDisableReOpenPopUp, this, &CStripsWidget::slotDisableReOpenPopUp);
    m_groups.push_back(pGroup);
    return pGroup;
}

CLinkWidget* CStripsWidget::CreateLink(int iKey, int iType)
{
    using Base = CStripWidgetBase;
    auto* pLink = new CLinkWidget(iKey, iType, m_pContainer, parentWidget() ? parentWidget() : this);
    pLink->hide();
    pLink->resize(kStripWidth, CStripWidgetBase::kHeight);
    pLink->SetSendId(m_iSendId);
    pLink->SetSendType(m_iBusKind);
    pLink->SetFinePrecision(m_bFinePrecision);
    pLink->SetTalkLatch(m_bTalkLatch);
    ConnectCommon(pLink);
    connect(pLink, &Base::signalSetSendId, this, &CStripsWidget::slotSetSendId);
    connect(pLink, &Base::signalShowStripEq, this, &CStripsWidget::slotShowStripEq);
    connect(pLink, &Base::signalShowStripDynamics, this, &CStripsWidget::slotShowStripDynamics);
    connect(pLink, &Base::signalEditReverb, this, &CStripsWidget::slotEditReverb);
    connect(pLink, &Base::signalEditDynamics, this, &CStripsWidget::slotEditDynamics);
    connect(pLink, &Base::signalEnableReOpenPopUp, this, &CStripsWidget::slotEnableReOpenPopUp);
    connect(pLink, &Base::signalReOpenPopUp, this, &CStripsWidget::slotReOpenPopUp);
    connect(pLink, &Base::signalDisableReOpenPopUp, this, &CStripsWidget::slotDisableReOpenPopUp);
    connect(pLink, &Base::signalOpenGroupPopUp, this, &CStripsWidget::slotOpenGroupPopUp);
    connect(pLink, &Base::signalOpenColorPopUp, this, &CStripsWidget::slotOpenColorPopUp);
    connect(pLink, &Base::signalSetAllCues_M2C, this, &CStripsWidget::slotSetAllCues_M2C);
    m_links[iKey] = pLink;
    return pLink;
}

void CStripsWidget::Build(const JsonValue& mixer, CChangeSet& changes)
{
    const JsonValue* pStrips = ObjectMember(mixer, "strips");
    const JsonValue* pInputs = ObjectMember(mixer, "inputs");
    if (!pStrips || !pInputs || !pStrips->IsArray() || !pInputs->IsArray())
        return;
    NewContainer();
    const rapidjson::SizeType nStrips = ScreenBounds::Taken(*pStrips, ScreenBounds::kMaxStrips, "monitor: strips");
    for (rapidjson::SizeType i = 0; i < nStrips; ++i) {
        const JsonValue& strip = (*pStrips)[i];
        const JsonValue* pId = ObjectMember(strip, "id");
        const JsonValue* pType = ObjectMember(strip, "type");
        if (!pId)
            continue;
        CStripWidget* pWidget = CreateStrip(JsonReadInt32(*pId), pType ? JsonReadInt32(*pType) : 0);
        // The mixer keeps one input per strip, in the same order; a shorter
        // list leaves the rest without their input. The input goes first:
        // it names the partner, without which the strip ignores its send's
        // link level and a new link would show 0 dB.
        if (i < pInputs->Size())
            pWidget->UpdateInput(std::string(), (*pInputs)[i], changes);
        pWidget->UpdateStrip(std::string(), strip, changes);
    }
    if (const JsonValue* pGroups = ObjectMember(mixer, "groups"); pGroups && pGroups->IsArray()) {
        // A strip naming a group left out stands in the row as an ungrouped
        // one.
        const rapidjson::SizeType nGroups = ScreenBounds::Taken(*pGroups, ScreenBounds::kMaxGroups, "monitor: groups");
        for (rapidjson::SizeType i = 0; i < nGroups; ++i) {
            const JsonValue& group = (*pGroups)[i];
            const JsonValue* pId = ObjectMember(group, "id");
            CGroupWidget* pWidget = CreateGroup(pId ? JsonReadInt32(*pId) : static_cast<int>(m_groups.size()));
            pWidget->UpdateGroup(std::string(), group, changes);
        }
    }
    m_bBuilt = true;
}

void CStripsWidget::Update(std::string_view relPath, const JsonValue& value)
{
    CChangeSet changes;
    if (relPath.empty()) {
        if (!m_bBuilt) {
            Build(value, changes);
        } else if (value.IsObject()) {
            const auto each = [&](const char* pszArray, auto apply) {
                const JsonValue* pArray = ObjectMember(value, pszArray);
                if (!pArray || !pArray->IsArray())
                    return;
                for (rapidjson::SizeType i = 0; i < pArray->Size(); ++i) {
                    const JsonValue* pId = ObjectMember((*pArray)[i], "id");
                    if (pId)
                        apply(JsonReadInt32(*pId), (*pArray)[i]);
                }
            };
            // Inputs first, as in the build: a partner named here lets the
            // strip take its send's link level below.
            each("inputs", [&](int id, const JsonValue& input) {
                if (CStripWidget* pStrip = GetStrip(id))
                    pStrip->UpdateInput(std::string(), input, changes);
            });
            each("strips", [&](int id, const JsonValue& strip) {
                if (CStripWidget* pStrip = GetStrip(id))
                    pStrip->UpdateStrip(std::string(), strip, changes);
            });
            each("groups", [&](int id, const JsonValue& group) {
                if (CGroupWidget* pGroup = GetGroup(id))
                    pGroup->UpdateGroup(std::string(), group, changes);
            });
        }
        if (m_pContainer && m_pContainer->isHidden())
            m_pContainer->show();
        update();
    } else if (relPath == "strips") {
        if (value.IsArray()) {
            for (const JsonValue& strip : value.GetArray()) {
                const JsonValue* pId = ObjectMember(strip, "id");
                if (CStripWidget* pStrip = pId ? GetStrip(JsonReadInt32(*pId)) : nullptr)
                    pStrip->UpdateStrip(std::string(), strip, changes);
            }
        }
    } else {
        int id = 0;
        std::string_view rest;
        if (MatchElement(relPath, "strips", id, rest)) {
            if (CStripWidget* pStrip = GetStrip(id))
                pStrip->UpdateStrip(std::string(rest), value, changes);
        } else if (MatchElement(relPath, "inputs", id, rest)) {
            if (CStripWidget* pStrip = GetStrip(id))
                pStrip->UpdateInput(std::string(rest), value, changes);
        } else if (MatchElement(relPath, "groups", id, rest)) {
            if (CGroupWidget* pGroup = GetGroup(id))
                pGroup->UpdateGroup(std::string(rest), value, changes);
        }
    }

    bool bLayout = false;
    if (const JsonValue* pDisplayed = JsonPathFind(relPath, &value, "displayed_strips")) {
        ApplyDisplayedOrder(*pDisplayed);
        bLayout = true;
    }
    if (ApplyChanges(changes))
        bLayout = true;
    if (bLayout)
        LayoutStrips();
}

void CStripsWidget::ApplyDisplayedOrder(const JsonValue& displayed)
{
    m_displayedOrder.clear();
    if (!displayed.IsArray())
        return;
    const rapidjson::SizeType nTaken =
        ScreenBounds::Taken(displayed, ScreenBounds::kMaxDisplayedEntries, "monitor: displayed strips");
    for (rapidjson::SizeType i = 0; i < nTaken; ++i) {
        const JsonValue& element = displayed[i];
        const JsonValue* pId = ObjectMember(element, "id");
        if (!pId)
            continue;
        const int id = JsonReadInt32(*pId);
        m_displayedOrder.push_back(id);
        if (const JsonValue* pNumber = ObjectMember(element, "display_number")) {
            if (CStripWidget* pStrip = GetStrip(id)) {
                pStrip->SetDisplayNumber(JsonReadInt32(*pNumber));
                // The link's top text joins its members' numbers.
                if (CLinkWidget* pLink = GetLink(LinkKeyOf(*pStrip)))
                    pLink->ShowTopText();
            }
        }
    }
}

bool CStripsWidget::ApplyChanges(const CChangeSet& changes)
{
    for (const std::uint32_t entry : changes.GetChanged(EMCK_strip_group)) {
        CStripWidget* pStrip = GetStrip(LowerHalf(entry));
        if (!pStrip)
            continue;
        if (CGroupWidget* pOld = UpperHalf(entry) != kNoId ? GetGroup(UpperHalf(entry)) : nullptr)
            pOld->RemoveStrip(pStrip);
        if (CGroupWidget* pNew = pStrip->GetGroupId() != kNoId ? GetGroup(pStrip->GetGroupId()) : nullptr)
            pNew->AddStrip(pStrip);
        if (CLinkWidget* pLink = GetLink(LinkKeyOf(*pStrip)))
            pLink->UpdateColor();
    }

    for (const std::uint32_t entry : changes.GetChanged(EMCK_input_link))
        ApplyLinkChange(entry);

    // The group headers and links of the entries' strips, each once.
    const auto collect = [this](const CChangeSet::IdList& entries, std::set<CGroupWidget*>* pGroups,
                                std::set<CLinkWidget*>& links) {
        for (const std::uint32_t entry : entries) {
            if (pGroups && UpperHalf(entry) != kNoId) {
                if (CGroupWidget* pGroup = GetGroup(UpperHalf(entry)))
                    pGroups->insert(pGroup);
            }
            if (CStripWidget* pStrip = GetStrip(LowerHalf(entry))) {
                if (CLinkWidget* pLink = GetLink(LinkKeyOf(*pStrip)))
                    links.insert(pLink);
            }
        }
    };
    {
        std::set<CGroupWidget*> groups;
        std::set<CLinkWidget*> links;
        collect(changes.GetChanged(EMCK_strip_state), &groups, links);
        for (CGroupWidget* pGroup : groups)
            pGroup->UpdateState();
        for (CLinkWidget* pLink : links)
            pLink->UpdateNames();
    }
    {
        std::set<CGroupWidget*> groups;
        std::set<CLinkWidget*> links;
        collect(changes.GetChanged(EMCK_send_gain), &groups, links);
        for (CGroupWidget* pGroup : groups)
            pGroup->UpdateGain();
        for (CLinkWidget* pLink : links)
            pLink->UpdateGain();
    }
    {
        std::set<CLinkWidget*> links;
        collect(changes.GetChanged(EMCK_send_pan), nullptr, links);
        for (CLinkWidget* pLink : links)
            pLink->UpdatePanMarks();
    }

    for (const unsigned kind : {EMCK_strip_group, EMCK_group_collapsed, EMCK_send_visibility, EMCK_input_link,
                                EMCK_input_collapsed_link}) {
        if (!changes.GetChanged(kind).empty())
            return true;
    }
    return false;
}

void CStripsWidget::ApplyLinkChange(std::uint32_t entry)
{
    CStripWidget* pStrip = GetStrip(LowerHalf(entry));
    if (!pStrip)
        return;
    const int oldKey = UpperHalf(entry);
    if (CLinkWidget* pOld = oldKey != kNoId ? GetLink(oldKey) : nullptr) {
        pOld->RemoveStrip(pStrip);
        if (pOld->GetMembers().empty())
            DropLink(oldKey);
    }
    const int key = LinkKeyOf(*pStrip);
    if (key == kNoId)
        return;
    CLinkWidget* pLink = GetLink(key);
    if (!pLink)
        pLink = CreateLink(key, pStrip->GetStripType());
    pLink->AddStrip(pStrip);
    if (pStrip->GetSelfCueId() != kNoId || pStrip->IsEqEnabled() || pStrip->IsDynamicsEnabled())
        pLink->UpdateNames();
    pLink->UpdateGain();
    pLink->UpdatePanMarks();
    pLink->SetDisplayMode(m_iDisplayMode);
}

void CStripsWidget::DropLink(int iKey)
{
    const auto it = m_links.find(iKey);
    if (it == m_links.end())
        return;
    CLinkWidget* pLink = it->second;
    m_links.erase(it);
    pLink->hide();
    // The link may be the sender of what is being handled.
    pLink->deleteLater();
}

void CStripsWidget::LayoutStrips()
{
    if (!m_pContainer || !m_pScrollArea)
        return;
    ++m_nLayouts;
    const int scroll = m_pScrollArea->horizontalScrollBar()->value();
    ForEachWidget([](CStripWidgetBase* pWidget) { pWidget->hide(); });

    int x = 0;
    std::set<const CStripWidgetBase*> placed;
    const auto place = [&](CStripWidgetBase* pWidget) {
        if (!placed.insert(pWidget).second)
            return;
        pWidget->move(x, 0);
        pWidget->show();
        x += pWidget->width();
    };
    for (const int id : m_displayedOrder) {
        if (id >= kGroupHeaderBase && id < kGroupHeaderBase + kGroupHeaderCount) {
            if (CGroupWidget* pGroup = GetGroup(id - kGroupHeaderBase))
                place(pGroup);
            continue;
        }
        CStripWidget* pStrip = GetStrip(id);
        if (!pStrip || !pStrip->IsSendVisible())
            continue;
        if (CGroupWidget* pGroup = pStrip->GetGroupId() != kNoId ? GetGroup(pStrip->GetGroupId()) : nullptr;
            pGroup && pGroup->IsCollapsed())
            continue;
        if (CLinkWidget* pLink = GetLink(LinkKeyOf(*pStrip))) {
            const CLinkWidget::Members& members = pLink->GetMembers();
            if (!members.empty() && members.begin()->second->IsCollapsedLink()) {
                place(pLink);
                continue;
            }
        }
        place(pStrip);
    }

    m_pContainer->resize(x, height());
    m_pScrollArea->resize(size());
    m_pScrollArea->horizontalScrollBar()->setMaximum(std::max(0, x - m_pScrollArea->viewport()->width()));
    m_pScrollArea->horizontalScrollBar()->setValue(scroll);
}

void CStripsWidget::UpdateMeters(const JsonValue& meters)
{
    const JsonValue* pStrips = ObjectMember(meters, "strips");
    if (!pStrips)
        return;
    if (pStrips->IsArray()) {
        for (const JsonValue& element : pStrips->GetArray()) {
            const JsonValue* pId = ObjectMember(element, "id");
            if (CStripWidget* pStrip = GetStrip(pId ? JsonReadInt32(*pId) : 0))
                pStrip->UpdateMeters(element);
        }
    }
    for (CGroupWidget* pGroup : m_groups)
        pGroup->UpdateMeters();
    for (const auto& [key, pLink] : m_links)
        pLink->UpdateMeters();
}

// Re-emitted for the screen.

void CStripsWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                              bool bValue)
{
    emit signalSetValue_AbsolutePath(strAbsolutePath, strName, bValue);
}

void CStripsWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                              int iValue)
{
    emit signalSetValue_AbsolutePath(strAbsolutePath, strName, iValue);
}

void CStripsWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                              const std::string& strText)
{
    emit signalSetValue_AbsolutePath(strAbsolutePath, strName, strText);
}

void CStripsWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue)
{
    emit signalSetValue_AbsolutePath(strAbsolutePath, jsValue);
}

void CStripsWidget::slotNavigator_Jump(CWidgetInfo NavigationInfo)
{
    emit signalNavigator_Jump(NavigationInfo);
}

void CStripsWidget::slotConfigure_RotaryButton(SharedJsonDocument ptrjsConfig)
{
    emit signalConfigure_RotaryButton(ptrjsConfig);
}

void CStripsWidget::slotSetSendId(int iSendId)
{
    emit signalSetSendId(iSendId);
}

void CStripsWidget::slotShowStripEq(int iId)
{
    emit signalShowStripEq(iId);
}

void CStripsWidget::slotShowStripDynamics(int iId)
{
    emit signalShowStripDynamics(iId);
}

void CStripsWidget::slotEditReverb(int iSendId)
{
    emit signalEditReverb(iSendId);
}

void CStripsWidget::slotEditDynamics()
{
    emit signalEditDynamics();
}

void CStripsWidget::slotScrollStateChanged(QScroller::State newState)
{
    if (newState == QScroller::Inactive)
        emit signalSaveScrollPos(m_pScrollArea->horizontalScrollBar()->value());
}

void CStripsWidget::slotSliderValueChanged(int)
{
}

void CStripsWidget::slotSetSelfCueInfos(int iStripId, int iBusId)
{
    if (m_strips.empty() || m_busNames.isEmpty() || m_busColors.isEmpty() || iBusId == kNoId)
        return;
    if (iBusId < 0 || iBusId >= m_busNames.size() || iBusId >= m_busColors.size())
        return;
    if (CStripWidget* pStrip = GetStrip(iStripId))
        pStrip->SetSelfCueInfos(m_busNames.at(iBusId), m_busColors.at(iBusId));
}

// The re-open window.

void CStripsWidget::slotEnableReOpenPopUp(bool bOpenGroupPoPup, bool bOpenColorPopUp)
{
    m_ReOpenTimer.start(kReOpenWindowMs);
    m_bReOpenGroup = bOpenGroupPoPup;
    m_bReOpenColor = bOpenColorPopUp;
    ForEachWidget([](CStripWidgetBase* pWidget) { pWidget->SetReOpenArmed(true); });
}

void CStripsWidget::slotReOpenPopUp(int iId, bool bIsStrip, bool bIsLink)
{
    if (m_bReOpenGroup)
        slotOpenGroupPopUp(iId, bIsStrip, bIsLink);
    else if (m_bReOpenColor)
        slotOpenColorPopUp(iId, bIsStrip, bIsLink);
    slotDisableReOpenPopUp();
}

void CStripsWidget::slotDisableReOpenPopUp()
{
    m_ReOpenTimer.stop();
    m_bReOpenGroup = false;
    m_bReOpenColor = false;
    ForEachWidget([](CStripWidgetBase* pWidget) { pWidget->SetReOpenArmed(false); });
}

CStripWidgetBase* CStripsWidget::ReOpenTarget(int iId, bool bIsStrip, bool bIsLink) const
{
    if (m_strips.empty() || m_busColors.isEmpty())
        return nullptr;
    if (bIsStrip) {
        CStripWidget* pStrip = GetStrip(iId);
        return pStrip && pStrip->GetStripType() == kStripPhysicalInput ? pStrip : nullptr;
    }
    if (bIsLink) {
        CLinkWidget* pLink = GetLink(iId);
        return pLink && pLink->GetStripType() == kStripPhysicalInput ? pLink : nullptr;
    }
    return nullptr;
}

void CStripsWidget::slotOpenGroupPopUp(int iId, bool bIsStrip, bool bIsLink)
{
    if (CStripWidgetBase* pWidget = ReOpenTarget(iId, bIsStrip, bIsLink))
        pWidget->slotOpenGroupPopUp(m_groupNames, m_groupColors);
}

void CStripsWidget::slotOpenColorPopUp(int iId, bool bIsStrip, bool bIsLink)
{
    if (CStripWidgetBase* pWidget = ReOpenTarget(iId, bIsStrip, bIsLink))
        pWidget->slotOpenColorPopUp(m_groupColors);
}

void CStripsWidget::slotUpdateGroupName(int iGroupId, QString qsGroupName)
{
    if (iGroupId >= 0 && iGroupId < m_groupNames.size())
        m_groupNames[iGroupId] = qsGroupName;
}

void CStripsWidget::slotSetAllCues_M2C(bool bChecked)
{
    for (const auto& [id, pStrip] : m_strips)
        pStrip->slotM2C(0, bChecked);
}

bool CStripsWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The scroller drives the row; gestures must not reach the widgets.
    if (pEvent->type() == QEvent::Gesture && (pWatched == m_pScrollArea || pWatched == m_pContainer))
        return true;
    return QWidget::eventFilter(pWatched, pEvent);
}

void CStripsWidget::paintEvent(QPaintEvent*)
{
}

void CStripsWidget::resizeEvent(QResizeEvent*)
{
    m_pScrollArea->resize(size());
}

} // namespace Navigator::Music_MonitorWidget_private
