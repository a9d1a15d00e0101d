#include "stripsetup/CStripsWidget.h"

#include "stripsetup/CGroupWidget.h"
#include "stripsetup/CLinkWidget.h"
#include "stripsetup/CStripWidget.h"
#include "stripsetup/SetupChangeEntry.h"

#include "mixer/EMixerChangeKind.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/ScreenBounds.h"

#include "json/Json.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>

#include <algorithm>
#include <limits>
#include <set>

namespace Navigator::Music_MoveStripsWidget_private {

using namespace oem_ui_process::music_engine;

namespace {

constexpr int kSetupColumn = CStripWidgetBase::kWidth;

// The element filters that begin a path relative to the mixer:
// collection + "[?(@.id==" decimal id ")][0]"; `rest` is what follows,
// without its leading ".".
bool MatchElement(std::string_view path, std::string_view collection, int& iId, std::string_view& rest)
{
    static constexpr std::string_view kOpen = "[?(@.id==";
    static constexpr std::string_view kClose = ")][0]";
    if (path.substr(0, collection.size()) != collection)
        return false;
    std::string_view tail = path.substr(collection.size());
    if (tail.substr(0, kOpen.size()) != kOpen)
        return false;
    tail.remove_prefix(kOpen.size());
    std::size_t digits = 0;
    while (digits < tail.size() && tail[digits] >= '0' && tail[digits] <= '9')
        ++digits;
    if (digits == 0 || tail.substr(digits, kClose.size()) != kClose)
        return false;
    if (!PathParseInt32(tail.substr(0, digits), iId))
        return false;
    rest = tail.substr(digits + kClose.size());
    if (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    return true;
}

// The input record of a strip: the element at the strip's position, or,
// where the two arrays are not in the same order, the one of the same id.
const JsonValue* InputFor(const JsonValue& inputs, rapidjson::SizeType index, int iId)
{
    if (!inputs.IsArray())
        return nullptr;
    const auto sameId = [iId](const JsonValue& input) {
        int iInputId = -1;
        return input.IsObject() && JsonHasMember(input, "id") &&
               JsonTryReadInt32(JsonFindMember(input, "id"), iInputId) && iInputId == iId;
    };
    if (index < inputs.Size() && sameId(inputs[index]))
        return &inputs[index];
    for (const JsonValue& input : inputs.GetArray()) {
        if (sameId(input))
            return &input;
    }
    return nullptr;
}

bool ReadId(const JsonValue& element, int& iId)
{
    return JsonHasMember(element, "id") && JsonTryReadInt32(JsonFindMember(element, "id"), iId);
}

} // namespace

CStripsWidget::CStripsWidget(QWidget* pScreen) : QWidget(pScreen), m_pScreen(pScreen)
{
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea  { background-color: transparent;} QScrollArea > "
                                                "QWidget > QWidget { background-color: transparent; }"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QScroller::grabGesture(m_pScrollArea, QScroller::LeftMouseButtonGesture);
    QScroller* pScroller = QScroller::scroller(m_pScrollArea);
    QScrollerProperties properties = pScroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    pScroller->setScrollerProperties(properties);
    pScroller->setSnapPositionsX(0, kSetupColumn);

    connect(m_pScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CStripsWidget::slotSliderValueChanged);
    m_pScrollArea->installEventFilter(this);
    connect(&m_ReOpenTimer, &QTimer::timeout, this, &CStripsWidget::slotDisableReOpenPopUp);
    m_ReOpenTimer.setSingleShot(true);
    connect(this, &CStripsWidget::signalSetScrollPosition, this, &CStripsWidget::slotScrollPosition);
}

CStripsWidget::~CStripsWidget() = default;

CStripWidget* CStripsWidget::Strip(int iId) const
{
    const auto it = m_Strips.find(iId);
    return it == m_Strips.end() ? nullptr : it->second;
}

CGroupWidget* CStripsWidget::Group(int iId) const
{
    return iId >= 0 && iId < m_Groups.size() ? m_Groups.at(iId) : nullptr;
}

CLinkWidget* CStripsWidget::Link(int iKey) const
{
    const auto it = m_Links.find(iKey);
    return it == m_Links.end() ? nullptr : it->second;
}

int CStripsWidget::ScrollPosition() const
{
    return m_pScrollArea->horizontalScrollBar()->value();
}

void CStripsWidget::SetTalkInput(int iId)
{
    m_iTalkInputId = iId;
    for (const auto& strip : m_Strips)
        strip.second->SetTalkInput(strip.first == iId && strip.second->GetType() == CStripWidgetBase::kPhysicalInput);
}

void CStripsWidget::ConnectWidget(CStripWidgetBase* pWidget, bool bStripSignals, bool bPopUpSignals)
{
    using Base = CStripWidgetBase;
    connect(pWidget, qOverload<std::string, std::string, bool>(&Base::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, bool>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pWidget, qOverload<std::string, std::string, int>(&Base::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, int>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pWidget, qOverload<std::string, std::string, std::string>(&Base::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, std::string>(&CStripsWidget::slotSetValue_AbsolutePath));
    connect(pWidget, &Base::signalConfigure_RotaryButton, this, &CStripsWidget::slotConfigure_RotaryButton);
    connect(pWidget, &Base::signalStripSelected, this, &CStripsWidget::slotStripSelected);
    connect(pWidget, &Base::signalResetSelection, this, &CStripsWidget::slotResetSelection);
    connect(pWidget, &Base::signalDisableReOpenPopUp, this, &CStripsWidget::slotDisableReOpenPopUp);
    if (bStripSignals)
        connect(pWidget, &Base::signalSetSelfCueInfos, this, &CStripsWidget::slotSetSelfCueInfos);
    if (bPopUpSignals) {
        connect(pWidget, &Base::signalEnableReOpenPopUp, this, &CStripsWidget::slotEnableReOpenPopUp);
        connect(pWidget, &Base::signalReOpenPopUp, this, &CStripsWidget::slotReOpenPopUp);
        connect(pWidget, &Base::signalOpenGroupPopUp, this, &CStripsWidget::slotOpenGroupPopUp);
        connect(pWidget, &Base::signalOpenColorPopUp, this, &CStripsWidget::slotOpenColorPopUp);
    }
}

void CStripsWidget::UpdateFromJson(std::string_view path, const JsonValue& value)
{
    CChangeSet changeSet;
    int iId = -1;
    std::string_view rest;
    if (!path.empty()) {
        if (MatchElement(path, "strips", iId, rest)) {
            if (CStripWidget* pStrip = Strip(iId)) {
                pStrip->UpdateStrip(rest, value, changeSet);
                // A renamed strip changes no kind of the change set, but a
                // collapsed link shows its first strip's name.
                if (pStrip->GetLinkedInputId() != -1) {
                    if (CLinkWidget* pLink = Link(std::min(iId, pStrip->GetLinkedInputId())))
                        pLink->UpdateNames();
                }
            }
        } else if (MatchElement(path, "inputs", iId, rest)) {
            // A strip and its input share the id.
            if (CStripWidget* pStrip = Strip(iId))
                pStrip->UpdateInput(rest, value, changeSet);
        } else if (MatchElement(path, "groups", iId, rest)) {
            if (CGroupWidget* pGroup = Group(iId)) {
                pGroup->UpdateGroup(rest, value, changeSet);
                // The choosers list the groups by name: a renamed group
                // must not keep its old name there until the next whole
                // list of groups arrives.
                if (rest.empty() && value.IsObject() && JsonHasMember(value, "name") &&
                    JsonFindMember(value, "name").IsString())
                    slotUpdateGroupName(iId, ScreenBounds::ShownName(JsonFindMember(value, "name")));
            }
        } else if (path == "strips") {
            if (value.IsArray()) {
                for (const JsonValue& element : value.GetArray()) {
                    if (ReadId(element, iId)) {
                        if (CStripWidget* pStrip = Strip(iId))
                            pStrip->UpdateStrip(std::string_view(), element, changeSet);
                    }
                }
            }
            RestoreContainer();
        }
    } else if (m_bBuilt) {
        UpdateWholeMixer(value, changeSet);
        RestoreContainer();
    } else {
        BuildStrips(value);
        UpdateWholeMixer(value, changeSet);
        SetTalkInput(m_iTalkInputId);
        RestoreContainer();
    }

    // The order is found wherever the notification holds it: the whole
    // mixer, or the order array itself.
    const std::string strMixer = CStripWidgetBase::kMixerPath;
    const std::string strPrefix = path.empty() ? strMixer : strMixer + "." + std::string(path);
    bool bOrderReplaced = false;
    const JsonValue* pOrder = JsonPathFind(strPrefix, &value, strMixer + ".displayed_strips");
    if (pOrder && pOrder->IsArray()) {
        ReadDisplayOrder(*pOrder);
        bOrderReplaced = true;
    }

    ApplyGroupChanges(changeSet);
    ApplyLinkChanges(changeSet);
    ApplyStateChanges(changeSet);

    if (bOrderReplaced || !changeSet.GetChanged(EMCK_strip_group).empty() ||
        !changeSet.GetChanged(EMCK_input_link).empty() || !changeSet.GetChanged(EMCK_input_collapsed_link).empty())
        UpdateLayout();
}

void CStripsWidget::ReadDisplayOrder(const JsonValue& order)
{
    m_DisplayOrder.clear();
    const rapidjson::SizeType nTaken =
        ScreenBounds::Taken(order, ScreenBounds::kMaxDisplayedEntries, "strip setup: displayed strips");
    for (rapidjson::SizeType i = 0; i < nTaken; ++i) {
        const JsonValue& element = order[i];
        int iId = -1;
        if (!ReadId(element, iId))
            continue;
        m_DisplayOrder.append(iId);
        int iNumber = 0;
        CStripWidget* pStrip = Strip(iId);
        if (pStrip && JsonHasMember(element, "display_number") &&
            JsonTryReadInt32(JsonFindMember(element, "display_number"), iNumber)) {
            pStrip->SetDisplayNumber(iNumber);
            pStrip->RefreshLabel();
        }
    }
    // The links' "n/m" follow their strips' new numbers.
    for (const auto& link : m_Links)
        link.second->UpdateNumbers();
}

void CStripsWidget::BuildStrips(const JsonValue& mixer)
{
    if (JsonHasMember(mixer, "strips") && JsonHasMember(mixer, "inputs")) {
        m_pContainer = new QWidget();
        m_pContainer->installEventFilter(this);
        const JsonValue& strips = JsonFindMember(mixer, "strips");
        if (strips.IsArray()) {
            const rapidjson::SizeType nTaken =
                ScreenBounds::Taken(strips, ScreenBounds::kMaxStrips, "strip setup: strips");
            for (rapidjson::SizeType i = 0; i < nTaken; ++i) {
                const JsonValue& element = strips[i];
                int iId = -1;
                if (!ReadId(element, iId) || iId < 0 || Strip(iId))
                    continue;
                int iType = 0;
                if (JsonHasMember(element, "type"))
                    JsonTryReadInt32(JsonFindMember(element, "type"), iType);
                auto* pStrip = new CStripWidget(iId, iType, m_pContainer, m_pScreen);
                pStrip->hide();
                pStrip->resize(CStripWidgetBase::kWidth, CStripWidgetBase::kHeight);
                ConnectWidget(pStrip, true, true);
                m_Strips[iId] = pStrip;
            }
        } else {
            JsonHasMember(strips, "strips");
        }
    }
    if (JsonHasMember(mixer, "groups")) {
        qDeleteAll(m_Groups);
        m_Groups.clear();
        const JsonValue& groups = JsonFindMember(mixer, "groups");
        if (groups.IsArray()) {
            // A strip naming a group left out shows as an ungrouped one.
            const rapidjson::SizeType nTaken =
                ScreenBounds::Taken(groups, ScreenBounds::kMaxGroups, "strip setup: groups");
            for (rapidjson::SizeType i = 0; i < nTaken; ++i) {
                const JsonValue& element = groups[i];
                int iId = static_cast<int>(m_Groups.size());
                ReadId(element, iId);
                auto* pGroup = new CGroupWidget(iId, m_pContainer ? m_pContainer : this, m_pScreen);
                pGroup->hide();
                pGroup->resize(CStripWidgetBase::kWidth, CStripWidgetBase::kHeight);
                ConnectWidget(pGroup, false, false);
                m_Groups.append(pGroup);
            }
        } else {
            JsonHasMember(groups, "groups");
        }
    }
    m_bBuilt = true;
}

void CStripsWidget::UpdateWholeMixer(const JsonValue& mixer, CChangeSet& changeSet)
{
    if (JsonHasMember(mixer, "strips") && JsonHasMember(mixer, "inputs")) {
        const JsonValue& strips = JsonFindMember(mixer, "strips");
        const JsonValue& inputs = JsonFindMember(mixer, "inputs");
        if (strips.IsArray()) {
            for (rapidjson::SizeType i = 0; i < strips.Size(); ++i) {
                int iId = -1;
                CStripWidget* pStrip = ReadId(strips[i], iId) ? Strip(iId) : nullptr;
                if (!pStrip)
                    continue;
                pStrip->UpdateStrip(std::string_view(), strips[i], changeSet);
                if (const JsonValue* pInput = InputFor(inputs, i, iId))
                    pStrip->UpdateInput(std::string_view(), *pInput, changeSet);
            }
        }
    }
    if (JsonHasMember(mixer, "groups")) {
        const JsonValue& groups = JsonFindMember(mixer, "groups");
        if (groups.IsArray()) {
            for (const JsonValue& element : groups.GetArray()) {
                int iId = -1;
                if (CGroupWidget* pGroup = ReadId(element, iId) ? Group(iId) : nullptr)
                    pGroup->UpdateGroup(std::string_view(), element, changeSet);
            }
        }
    }
}

void CStripsWidget::ApplyGroupChanges(const CChangeSet& changeSet)
{
    for (const std::uint32_t entry : changeSet.GetChanged(EMCK_strip_group)) {
        CStripWidget* pStrip = Strip(ChangeEntryStrip(entry));
        if (!pStrip)
            continue;
        if (CGroupWidget* pPrevious = Group(ChangeEntryHigh(entry)))
            pPrevious->RemoveStrip(pStrip);
        if (CGroupWidget* pNow = Group(pStrip->GetGroupId()))
            pNow->AddStrip(pStrip);
        if (pStrip->GetLinkedInputId() != -1) {
            if (CLinkWidget* pLink = Link(std::min(pStrip->GetId(), pStrip->GetLinkedInputId())))
                pLink->UpdateColor();
        }
    }
}

void CStripsWidget::ApplyLinkChanges(const CChangeSet& changeSet)
{
    for (const std::uint32_t entry : changeSet.GetChanged(EMCK_input_link)) {
        CStripWidget* pStrip = Strip(ChangeEntryStrip(entry));
        if (!pStrip)
            continue;
        const int iPreviousKey = ChangeEntryHigh(entry);
        if (CLinkWidget* pPrevious = iPreviousKey == -1 ? nullptr : Link(iPreviousKey)) {
            pPrevious->RemoveStrip(pStrip);
            if (pPrevious->GetMembers().empty()) {
                m_Links.erase(iPreviousKey);
                pPrevious->hide();
                // Later: the link may be on the way out of one of its own
                // signals.
                pPrevious->deleteLater();
            }
        }
        if (pStrip->GetLinkedInputId() == -1)
            continue;
        const int iKey = std::min(pStrip->GetId(), pStrip->GetLinkedInputId());
        CLinkWidget* pLink = Link(iKey);
        if (!pLink) {
            pLink = new CLinkWidget(iKey, pStrip->GetType(), m_pContainer ? m_pContainer : this, m_pScreen);
            pLink->hide();
            pLink->resize(CStripWidgetBase::kWidth, CStripWidgetBase::kHeight);
            ConnectWidget(pLink, false, true);
            m_Links[iKey] = pLink;
        }
        pLink->AddStrip(pStrip);
    }
}

void CStripsWidget::ApplyStateChanges(const CChangeSet& changeSet)
{
    std::set<int> refreshed;
    for (const std::uint32_t entry : changeSet.GetChanged(EMCK_strip_state)) {
        const CStripWidget* pStrip = Strip(ChangeEntryStrip(entry));
        if (!pStrip || pStrip->GetLinkedInputId() == -1)
            continue;
        const int iKey = std::min(pStrip->GetId(), pStrip->GetLinkedInputId());
        CLinkWidget* pLink = Link(iKey);
        if (pLink && refreshed.insert(iKey).second)
            pLink->UpdateNames();
    }
}

void CStripsWidget::RestoreContainer()
{
    if (m_pContainer && m_pScrollArea->widget() != m_pContainer) {
        m_pContainer->resize(m_pContainer->width(), height());
        m_pScrollArea->setWidget(m_pContainer);
    }
    update();
}

void CStripsWidget::UpdateLayout()
{
    if (!m_pContainer)
        return;
    const int iScroll = ScrollPosition();
    for (const auto& strip : m_Strips)
        strip.second->hide();
    for (CGroupWidget* pGroup : qAsConst(m_Groups))
        pGroup->hide();
    for (const auto& link : m_Links)
        link.second->hide();

    int x = 0;
    int iLastNumber = 0;
    m_iShownCount = 0;
    std::set<int> placedGroups;
    std::set<int> placedLinks;
    const auto place = [&x, this](QWidget* pWidget) {
        pWidget->move(x, 0);
        pWidget->show();
        x += pWidget->width();
        ++m_iShownCount;
    };
    for (const int iId : qAsConst(m_DisplayOrder)) {
        if (iId >= kFirstGroupHeader && iId < kFirstGroupHeader + kGroupHeaderCount) {
            CGroupWidget* pGroup = Group(iId - kFirstGroupHeader);
            if (pGroup && placedGroups.insert(iId).second)
                place(pGroup);
            continue;
        }
        CStripWidget* pStrip = Strip(iId);
        if (!pStrip || pStrip->GetType() != CStripWidgetBase::kPhysicalInput)
            continue;
        const int iLinked = pStrip->GetLinkedInputId();
        CLinkWidget* pLink = iLinked == -1 ? nullptr : Link(std::min(iId, iLinked));
        if (pLink && pLink->FirstStrip() && pLink->FirstStrip()->IsCollapsedLink()) {
            if (placedLinks.insert(pLink->GetId()).second)
                place(pLink);
        } else {
            place(pStrip);
        }
        iLastNumber = pStrip->GetDisplayNumber();
    }
    if (m_bShowAll) {
        const int iShown = m_iShownCount;
        for (const auto& strip : m_Strips) {
            CStripWidget* pStrip = strip.second;
            if (pStrip->GetType() != CStripWidgetBase::kPhysicalInput || pStrip->IsEnabled())
                continue;
            // The device's last number may be the largest int: the rest share it.
            iLastNumber = iLastNumber < std::numeric_limits<int>::max() ? iLastNumber + 1 : iLastNumber;
            pStrip->SetDisplayNumber(iLastNumber);
            pStrip->RefreshLabel();
            place(pStrip);
        }
        // Shown, but not elements of the display order.
        m_iShownCount = iShown;
    }
    for (const auto& link : m_Links)
        link.second->UpdateNames();

    m_pContainer->resize(x, height());
    m_pScrollArea->resize(size());
    QScrollBar* pBar = m_pScrollArea->horizontalScrollBar();
    pBar->setMaximumWidth(x);
    // The range now, not at the container's next resize event, which a
    // hidden screen only gets when it is shown.
    pBar->setRange(0, std::max(0, x - m_pScrollArea->viewport()->width()));
    pBar->setValue(iScroll);
    AnnounceSelection();
}

CStripWidgetBase* CStripsWidget::SelectedWidget() const
{
    if (m_iSelectedId == -1)
        return nullptr;
    if (m_bSelectionIsGroup)
        return Group(m_iSelectedId);
    if (m_bSelectionIsLink)
        return Link(m_iSelectedId);
    return Strip(m_iSelectedId);
}

int CStripsWidget::AnnouncedId(int iId, bool bIsGroup) const
{
    if (!bIsGroup)
        return iId;
    const CGroupWidget* pGroup = Group(iId);
    return pGroup ? pGroup->LowestMemberId() : -1;
}

void CStripsWidget::AnnounceSelection()
{
    CStripWidgetBase* pWidget = SelectedWidget();
    // A selected element that the layout no longer shows has no column.
    if (!pWidget || pWidget->isHidden())
        return;
    const int x = pWidget->x();
    const int iScroll = ScrollPosition();
    if (x < iScroll || x >= iScroll + kVisibleWidth) {
        m_bScrollClearsSelection = false;
        m_pScrollArea->horizontalScrollBar()->setValue(x);
        m_bScrollClearsSelection = true;
    }
    SetSelection(true, m_iSelectedId, m_bSelectionIsGroup, m_bSelectionIsLink);
    const CStripWidget* pStrip =
        m_bSelectionIsGroup || m_bSelectionIsLink ? nullptr : qobject_cast<CStripWidget*>(pWidget);
    emit signalStripSelected(true, AnnouncedId(m_iSelectedId, m_bSelectionIsGroup),
                             pStrip ? pStrip->GetLinkedInputId() : -1, m_bSelectionIsGroup,
                             QRect(pWidget->ScreenX(), pWidget->y(), CStripWidgetBase::kWidth,
                                   CStripWidgetBase::kHeight),
                             m_iShownCount);
}

void CStripsWidget::SetSelection(bool bSelect, int iId, bool bIsGroup, bool bIsLink)
{
    UnmarkAll();
    if (!bSelect)
        return;
    if (bIsGroup) {
        if (CGroupWidget* pGroup = Group(iId))
            pGroup->SetSelected(true);
    } else if (bIsLink) {
        if (CLinkWidget* pLink = Link(iId))
            pLink->SetSelected(true);
    } else if (CStripWidget* pStrip = Strip(iId)) {
        pStrip->SetSelected(true);
        if (CStripWidget* pPartner = Strip(pStrip->GetLinkedInputId()))
            pPartner->SetSelected(true);
    }
}

void CStripsWidget::ForgetSelection()
{
    m_iSelectedId = -1;
    m_bSelectionIsGroup = false;
    m_bSelectionIsLink = false;
}

void CStripsWidget::UnmarkAll()
{
    for (CGroupWidget* pGroup : qAsConst(m_Groups)) {
        if (pGroup->IsSelected())
            pGroup->SetSelected(false);
    }
    for (const auto& link : m_Links) {
        if (link.second->IsSelected())
            link.second->SetSelected(false);
    }
    for (const auto& strip : m_Strips) {
        if (strip.second->IsSelected())
            strip.second->SetSelected(false);
    }
}

void CStripsWidget::slotSliderValueChanged(int)
{
    if (m_bScrollClearsSelection)
        ForgetSelection();
    m_bScrollClearsSelection = true;
    UnmarkAll();
    emit signalHideMoveButtons();
}

void CStripsWidget::slotScrollPosition(int iPos)
{
    m_pScrollArea->horizontalScrollBar()->setValue(iPos);
}

void CStripsWidget::slotStripSelected(bool bSelect, int iId, int iLinkId, bool bIsGroup, bool bIsLink,
                                      QRect qrStripRelativePosition)
{
    m_iSelectedId = bSelect ? iId : -1;
    m_bSelectionIsGroup = bSelect && bIsGroup;
    m_bSelectionIsLink = bSelect && bIsLink;
    SetSelection(bSelect, m_iSelectedId, m_bSelectionIsGroup, m_bSelectionIsLink);
    if (!bSelect) {
        emit signalHideMoveButtons();
        return;
    }
    emit signalStripSelected(true, AnnouncedId(iId, bIsGroup), iLinkId, bIsGroup, qrStripRelativePosition,
                             m_iShownCount);
}

void CStripsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, bool bValue)
{
    emit signalSetValue_AbsolutePath(std::move(strAbsolutePath), std::move(strName), bValue);
}

void CStripsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName, int iValue)
{
    emit signalSetValue_AbsolutePath(std::move(strAbsolutePath), std::move(strName), iValue);
}

void CStripsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName,
                                              std::string strText)
{
    emit signalSetValue_AbsolutePath(std::move(strAbsolutePath), std::move(strName), std::move(strText));
}

void CStripsWidget::slotConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig)
{
    emit signalConfigure_RotaryButton(std::move(ptrjsConfig));
}

void CStripsWidget::slotSetSelfCueInfos(int iStripId, int iBusId)
{
    if (m_Strips.empty() || m_BusNames.isEmpty() || m_BusColors.isEmpty() || iBusId < 0 ||
        iBusId >= m_BusNames.size() || iBusId >= m_BusColors.size())
        return;
    if (CStripWidget* pStrip = Strip(iStripId))
        pStrip->SetSelfCueInfos(m_BusNames.at(iBusId), m_BusColors.at(iBusId));
}

void CStripsWidget::ArmAll(bool bArmed)
{
    for (const auto& strip : m_Strips)
        strip.second->SetReOpenArmed(bArmed);
    for (CGroupWidget* pGroup : qAsConst(m_Groups))
        pGroup->SetReOpenArmed(bArmed);
    for (const auto& link : m_Links)
        link.second->SetReOpenArmed(bArmed);
}

void CStripsWidget::slotEnableReOpenPopUp(bool bOpenGroupPoPup, bool bOpenColorPopUp)
{
    m_ReOpenTimer.start(kReOpenWindowMs);
    m_bReOpenGroup = bOpenGroupPoPup;
    m_bReOpenColor = bOpenColorPopUp;
    ArmAll(true);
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
    ArmAll(false);
}

CStripWidgetBase* CStripsWidget::PopUpOwner(int iId, bool bIsStrip, bool bIsLink) const
{
    if (m_Strips.empty() || m_BusColors.isEmpty())
        return nullptr;
    if (bIsStrip) {
        CStripWidget* pStrip = Strip(iId);
        return pStrip && pStrip->GetType() == CStripWidgetBase::kPhysicalInput ? pStrip : nullptr;
    }
    if (bIsLink) {
        CLinkWidget* pLink = Link(iId);
        return pLink && pLink->GetType() == CStripWidgetBase::kPhysicalInput ? pLink : nullptr;
    }
    return nullptr;
}

void CStripsWidget::slotOpenGroupPopUp(int iId, bool bIsStrip, bool bIsLink)
{
    if (CStripWidgetBase* pOwner = PopUpOwner(iId, bIsStrip, bIsLink))
        pOwner->slotOpenGroupPopUp(m_GroupNames, m_GroupColors);
}

void CStripsWidget::slotOpenColorPopUp(int iId, bool bIsStrip, bool bIsLink)
{
    if (CStripWidgetBase* pOwner = PopUpOwner(iId, bIsStrip, bIsLink))
        pOwner->slotOpenColorPopUp(m_GroupColors);
}

void CStripsWidget::slotUpdateGroupName(int iGroupId, QString qsGroupName)
{
    if (iGroupId >= 0 && iGroupId < m_GroupNames.size())
        m_GroupNames[iGroupId] = qsGroupName;
}

void CStripsWidget::slotResetSelection(bool bResetCurrentlyMoving_Infos)
{
    if (bResetCurrentlyMoving_Infos)
        ForgetSelection();
    m_bScrollClearsSelection = true;
    UnmarkAll();
    emit signalHideMoveButtons();
}

bool CStripsWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    // The scroller's own gesture drives the area; no gesture may reach the
    // columns.
    if (e->type() == QEvent::Gesture)
        return true;
    return QWidget::eventFilter(pWatched, e);
}

void CStripsWidget::paintEvent(QPaintEvent*)
{
    const auto* pDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(pDefs ? pDefs->GetStripBorderColor() : QStringLiteral("#000000")));
}

} // namespace Navigator::Music_MoveStripsWidget_private
