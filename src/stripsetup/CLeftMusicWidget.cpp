#include "CLeftMusicWidget.h"

#include "CFxLinkWidget.h"

#include "screens/FxScreenJumpArgs.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "mixer/CChangeSet.h"
#include "monitor/CStripWidget.h"
#include "shell/ScreenBounds.h"
#include "widgets/CStripButtonMenuWidget.h"

#include <QVector>

#include <charconv>
#include <utility>

namespace Navigator {

using Music_MonitorWidget_private::CStripWidget;
using Music_MonitorWidget_private::CStripWidgetBase;

namespace {

constexpr char kMixerPath[] = "$._oem_ui_process_engine.music.mixer";
constexpr char kBussesPath[] = "$._oem_ui_process_engine.music.mixer.busses";
constexpr char kLeftPanelVuMeterPath[] = "$._modules[?(@.id==3)][0].vumeter";

const JsonValue* Member(const JsonValue& object, const char* pszName)
{
    const JsonMember* pMember = JsonLocateMember(object, pszName);
    return pMember ? &pMember->value : nullptr;
}

// The element's "id"; false for a non-object element or one without it.
bool ElementId(const JsonValue& element, int& iId)
{
    if (!element.IsObject())
        return false;
    const JsonValue* pId = Member(element, "id");
    if (!pId)
        return false;
    iId = JsonReadInt32(*pId);
    return true;
}

// A path that begins with `<array>[?(@.id==N)][0]`: N, and in rest what
// follows it without its leading ".".
bool MatchElementFilter(std::string_view path, std::string_view array, int& iId, std::string& rest)
{
    const std::string head = std::string(array) + "[?(@.id==";
    if (path.substr(0, head.size()) != head)
        return false;
    path.remove_prefix(head.size());
    std::size_t digits = 0;
    while (digits < path.size() && path[digits] >= '0' && path[digits] <= '9')
        ++digits;
    if (digits == 0)
        return false;
    if (std::from_chars(path.data(), path.data() + digits, iId).ec != std::errc())
        return false;
    path.remove_prefix(digits);
    constexpr std::string_view tail = ")][0]";
    if (path.substr(0, tail.size()) != tail)
        return false;
    path.remove_prefix(tail.size());
    if (!path.empty() && path.front() == '.')
        path.remove_prefix(1);
    rest.assign(path.data(), path.size());
    return true;
}

} // namespace

CFxSidePanel* CLeftMusicWidget::CLeftMusicWidgetCreator::create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                                const QList<QVariant>& listArguments,
                                                                const QString& /*qsStyleSheet*/,
                                                                QWidget* pParent) const
{
    return new CLeftMusicWidget(ptrQvenDeviceIPC, listArguments, pParent);
}

CLeftMusicWidget::CLeftMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxSidePanel(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    const FxScreenJumpArgs args(GetArguments());
    m_iId = args.m_iId;
    m_iSendId = args.m_iSendId;
    m_strMetersPath = args.m_qsMetersPath.toStdString();

    using Music_MonitorWidget_private::kStripFxReturn;
    using Music_MonitorWidget_private::kStripPhysicalInput;
    if (GetBlockKind() == kBlockReverb) {
        m_pFirstFxStrip = NewStrip(m_iId, kStripFxReturn, false);
        m_pSecondFxStrip = NewStrip(m_iId + 1, kStripFxReturn, false);
        // The link labels its members 1 and 2.
        m_pFirstFxStrip->SetDisplayNumber(0);
        m_pSecondFxStrip->SetDisplayNumber(1);
        QWidget* pPopUpParent = parentWidget() ? parentWidget() : this;
        m_pFxLinkStrip = new CFxLinkWidget(m_iId, kStripFxReturn, this, pPopUpParent);
        m_pFxLinkStrip->setGeometry(0, 0, CStripWidget::kWidth, CStripWidget::kHeight);
        m_pFxLinkStrip->SetSendId(m_iSendId);
        ConnectWrites(m_pFxLinkStrip);
        connect(m_pFxLinkStrip, &CFxLinkWidget::signalSetSendId, this, &CLeftMusicWidget::slotSetSendId);
        // The link resets its peaks through its members, which write the
        // device's holds.
        for (CStripWidget* pStrip : {m_pFirstFxStrip, m_pSecondFxStrip})
            connect(pStrip, qOverload<const std::string&, const JsonValue&>(&CStripWidget::signalSetValue_AbsolutePath),
                    this, qOverload<const std::string&, const JsonValue&>(&CLeftMusicWidget::slotSetValue_AbsolutePath));
        m_pFxLinkStrip->show();
    } else {
        m_pStrip = NewStrip(m_iId, kStripPhysicalInput, true);
        ConnectWrites(m_pStrip);
        connect(m_pStrip, &CStripWidget::signalShowStripEq, this, &CLeftMusicWidget::slotShowStripEq);
        connect(m_pStrip, &CStripWidget::signalShowStripDynamics, this, &CLeftMusicWidget::slotShowStripDynamics);
        connect(m_pStrip, &CStripWidget::signalNavigator_Jump, this, &CLeftMusicWidget::slotNavigator_Jump);
    }
    CWidgetBase::Init();
}

CLeftMusicWidget::~CLeftMusicWidget() = default;

CStripWidget* CLeftMusicWidget::NewStrip(int iId, int iStripType, bool bShown)
{
    QWidget* pPopUpParent = parentWidget() ? parentWidget() : this;
    auto* pStrip = new CStripWidget(iId, iStripType, this, pPopUpParent);
    pStrip->setGeometry(0, 0, CStripWidget::kWidth, CStripWidget::kHeight);
    pStrip->SetSendId(m_iSendId);
    pStrip->setVisible(bShown);
    return pStrip;
}

void CLeftMusicWidget::ConnectWrites(CStripWidgetBase* pStrip)
{
    using Self = CLeftMusicWidget;
    connect(pStrip, qOverload<const std::string&, const std::string&, bool>(&CStripWidgetBase::signalSetValue_AbsolutePath),
            this, qOverload<const std::string&, const std::string&, bool>(&Self::slotSetValue_AbsolutePath));
    connect(pStrip, qOverload<const std::string&, const std::string&, int>(&CStripWidgetBase::signalSetValue_AbsolutePath),
            this, qOverload<const std::string&, const std::string&, int>(&Self::slotSetValue_AbsolutePath));
    connect(pStrip,
            qOverload<const std::string&, const std::string&, const std::string&>(
                &CStripWidgetBase::signalSetValue_AbsolutePath),
            this, qOverload<const std::string&, const std::string&, const std::string&>(&Self::slotSetValue_AbsolutePath));
    // The peak reset: without it the meter would clear here while the
    // device kept its holds. (A link resets through its members.)
    connect(pStrip, qOverload<const std::string&, const JsonValue&>(&CStripWidgetBase::signalSetValue_AbsolutePath), this,
            qOverload<const std::string&, const JsonValue&>(&Self::slotSetValue_AbsolutePath));
    connect(pStrip, &CStripWidgetBase::signalConfigure_RotaryButton, this, &Self::slotConfigure_RotaryButton);
}

void CLeftMusicWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                                 bool bValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, bValue, true);
}

void CLeftMusicWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                                 int iValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, iValue, true);
}

void CLeftMusicWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                                 const std::string& strText)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, strText, true);
}

void CLeftMusicWidget::slotSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue)
{
    SetValue_AbsolutePath(strAbsolutePath, jsValue, true);
}

void CLeftMusicWidget::slotConfigure_RotaryButton(SharedJsonDocument ptrjsConfig)
{
    Configure_RotaryButton(ptrjsConfig);
}

void CLeftMusicWidget::slotNavigator_Jump(CWidgetInfo NavigationInfo)
{
    emit signalNavigator_Jump(std::move(NavigationInfo));
}

void CLeftMusicWidget::slotShowStripEq(int iStripId)
{
    if (GetBlockKind() != kBlockEq)
        emit signalNavigator_Jump(FxScreenJumpArgs::StripEq(iStripId));
}

void CLeftMusicWidget::slotShowStripDynamics(int iStripId)
{
    if (GetBlockKind() != kBlockDynamics)
        emit signalNavigator_Jump(FxScreenJumpArgs::StripDynamics(iStripId));
}

void CLeftMusicWidget::slotSetSendId(int iSendId)
{
    if (!m_pFxLinkStrip)
        return;
    m_iSendId = iSendId;
    for (CStripWidget* pStrip : {m_pFirstFxStrip, m_pSecondFxStrip})
        pStrip->SetSendId(iSendId);
    m_pFxLinkStrip->SetSendId(iSendId);
    const SharedJsonDocument ptrConfig = NewJsonDocument();
    if (!ptrConfig || !GetConfig(ptrConfig, true)) {
        TRACE(3, "GetConfig failed\n");
        return;
    }
    onSet(*ptrConfig);
}

CStripWidget* CLeftMusicWidget::StripFor(int iId) const
{
    if (m_pStrip)
        return iId == m_iId ? m_pStrip : nullptr;
    if (iId == m_iId)
        return m_pFirstFxStrip;
    if (iId == m_iId + 1)
        return m_pSecondFxStrip;
    return nullptr;
}

void CLeftMusicWidget::onSet(const JsonDocument& document)
{
    if (!document.IsObject() || !document.HasMember("path") || !document["path"].IsString() ||
        !document.HasMember("value"))
        return;
    const std::string_view path(document["path"].GetString(), document["path"].GetStringLength());
    const JsonValue* pValue = &document["value"];

    if (const JsonValue* pVuMeter = JsonPathFind(path, pValue, kLeftPanelVuMeterPath))
        for (CStripWidget* pStrip : {m_pStrip, m_pFirstFxStrip, m_pSecondFxStrip})
            if (pStrip)
                pStrip->ConfigureMeter(*pVuMeter);

    std::string_view rest;
    if (PathStartsWith(path, kMixerPath, rest)) {
        UpdateStrips(std::string(rest), *pValue);
        return;
    }
    const JsonValue* pMixer = JsonPathFind(path, pValue, kMixerPath);
    if (!pMixer)
        return;
    UpdateStrips(std::string(), *pMixer);

    const JsonValue* pBusses = JsonPathFind(path, pValue, kBussesPath);
    if (!pBusses || !pBusses->IsArray() || !m_pFxLinkStrip)
        return;
    QVector<QString> names;
    for (const JsonValue& bus : pBusses->GetArray()) {
        if (!bus.IsObject())
            continue;
        if (const JsonValue* pName = Member(bus, "name"))
            names.append(ScreenBounds::ShownName(*pName));
    }
    m_pFxLinkStrip->SetBusNames(std::move(names));
    ShowSendName();
}

void CLeftMusicWidget::ShowSendName()
{
    if (auto* pButton = m_pFxLinkStrip->GetMenuButton()) {
        pButton->SetName(m_pFxLinkStrip->BusName(m_iSendId));
        pButton->update();
    }
}

void CLeftMusicWidget::UpdateStrips(const std::string& relPath, const JsonValue& value)
{
    CStripWidget::CChangeSet changes;
    bool bFxUpdated = false;
    const auto applyElements = [&](const JsonValue& array, bool bInputs) {
        if (!array.IsArray())
            return;
        for (const JsonValue& element : array.GetArray()) {
            int iId = 0;
            if (!ElementId(element, iId))
                continue;
            CStripWidget* pStrip = StripFor(iId);
            if (!pStrip)
                continue;
            if (bInputs)
                pStrip->UpdateInput(std::string(), element, changes);
            else
                pStrip->UpdateStrip(std::string(), element, changes);
            bFxUpdated = bFxUpdated || pStrip != m_pStrip;
        }
    };

    if (relPath.empty()) {
        if (!value.IsObject())
            return;
        if (const JsonValue* pInputs = Member(value, "inputs"))
            applyElements(*pInputs, true);
        if (const JsonValue* pStrips = Member(value, "strips"))
            applyElements(*pStrips, false);
        update();
    } else if (relPath == "strips") {
        applyElements(value, false);
    } else {
        int iId = 0;
        std::string rest;
        const bool bInput = MatchElementFilter(relPath, "inputs", iId, rest);
        if (!bInput && !MatchElementFilter(relPath, "strips", iId, rest))
            return;
        CStripWidget* pStrip = StripFor(iId);
        if (!pStrip)
            return;
        if (bInput)
            pStrip->UpdateInput(rest, value, changes);
        else
            pStrip->UpdateStrip(rest, value, changes);
        bFxUpdated = pStrip != m_pStrip;
    }
    if (bFxUpdated)
        RefreshLink();
}

void CLeftMusicWidget::RefreshLink()
{
    if (!m_pFxLinkStrip)
        return;
    if (!m_bMembersAdded) {
        m_pFxLinkStrip->AddStrip(m_pFirstFxStrip);
        m_pFxLinkStrip->AddStrip(m_pSecondFxStrip);
        m_bMembersAdded = true;
    }
    m_pFxLinkStrip->UpdateGain();
    m_pFxLinkStrip->UpdatePanMarks();
    m_pFxLinkStrip->UpdateNames();
    m_pFxLinkStrip->UpdateColor();
    // The link names itself after its members; the button names the send
    // the strip shows, and a change of a member must not take that away.
    if (!m_pFxLinkStrip->GetBusNames().isEmpty())
        ShowSendName();
}

void CLeftMusicWidget::onMonitoringMeters(const JsonDocument& document)
{
    const JsonValue* pMeters = FindInDocument(document, m_strMetersPath);
    if (!pMeters || !pMeters->IsObject())
        return;
    if (const JsonValue* pEqIn = m_pStrip ? Member(*pMeters, "eq_in") : nullptr; pEqIn && pEqIn->IsArray())
        for (const JsonValue& element : pEqIn->GetArray()) {
            int iId = 0;
            if (ElementId(element, iId) && iId == m_iId)
                m_pStrip->UpdateMeters(element);
        }
    if (!m_pFxLinkStrip)
        return;
    if (const JsonValue* pStrips = Member(*pMeters, "strips"); pStrips && pStrips->IsArray())
        for (const JsonValue& element : pStrips->GetArray()) {
            int iId = 0;
            if (!ElementId(element, iId))
                continue;
            if (iId == m_pFirstFxStrip->GetId())
                m_pFirstFxStrip->UpdateMeters(element);
            else if (iId == m_pSecondFxStrip->GetId())
                m_pSecondFxStrip->UpdateMeters(element);
            m_pFxLinkStrip->UpdateMeters();
        }
}

} // namespace Navigator
