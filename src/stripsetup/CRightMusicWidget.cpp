#include "CRightMusicWidget.h"

#include "screens/FxScreenJumpArgs.h"

#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/TraceLog.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "widgets/CGainPopUpWidget.h"
#include "widgets/CMasterGainWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/SnapshotEntry.h"

#include <QMouseEvent>
#include <QPushButton>

#include <utility>
#include <vector>

namespace Navigator {

namespace {

constexpr char kMetersPath[] = "$._oem_ui_process_engine.music_meters.busses[?(@.id==0)][0]";
constexpr char kVuMeterPath[] = "$._modules[?(@.id==3)][0].vumeter";
constexpr char kCountersPath[] = "$._oem_ui_process_engine.music.mixer.dsp_ressources.";
constexpr int kReverbBus = 7;
const QRect kReadOutArea(0, 0, 96, 58);

struct KindLook {
    const char* pszLink;
    const char* pszAllocated;
    const char* pszMax;
    const char* pszTitle;
    const char* pszCategory;
    const char* pszSubsets;
};

const KindLook* LookOf(CFxSidePanel::EBlockKind eKind)
{
    static const KindLook eq{"LINK\nEQ", "allocated_eqs", "max_eqs", "EQ", "eq", "$._oem_ui_process_engine.subsets.eq"};
    static const KindLook dyn{"LINK\nDYN", "allocated_dynamics", "max_dynamics", "DYNAMICS", "dynamics",
                              "$._oem_ui_process_engine.subsets.dynamics"};
    static const KindLook rev{"LINK\nREV", "allocated_reverb", "max_reverb", "REVERB", "reverb",
                              "$._oem_ui_process_engine.subsets.reverb"};
    switch (eKind) {
    case CFxSidePanel::kBlockEq:
        return &eq;
    case CFxSidePanel::kBlockDynamics:
        return &dyn;
    case CFxSidePanel::kBlockReverb:
        return &rev;
    default:
        return nullptr;
    }
}

const Quarna_Defs::CQuarnaMusic_Defs& RightPanelMusicDefs()
{
    if (const auto* pDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs))
        return *pDefs;
    static const Quarna_Defs::CQuarnaMusic_Defs s_Defs;
    return s_Defs;
}

} // namespace

CFxSidePanel* CRightMusicWidget::CRightMusicWidgetCreator::create(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                                                  const QList<QVariant>& listArguments,
                                                                  const QString& /*qsStyleSheet*/,
                                                                  QWidget* pParent) const
{
    return new CRightMusicWidget(ptrQvenDeviceIPC, listArguments, pParent);
}

CRightMusicWidget::CRightMusicWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxSidePanel(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    const FxScreenJumpArgs args(GetArguments());
    // The reverb's list carries its first return strip as the id, for the
    // left panel; the block is the REVERB bus's.
    m_strBlockPath = (GetBlockKind() == kBlockReverb
                          ? FxScreenJumpArgs::BlockPath(args.m_qsPathTemplate, kReverbBus, args.m_iSendId)
                          : GetBlockPath())
                         .toStdString();

    setMinimumSize(0, kMinimumHeight);
    m_pReadOut = new UI_Components::CMasterGainWidget(-96, this);
    m_pReadOut->move(0, 0);

    const auto& defs = RightPanelMusicDefs();
    const EBlockKind eKind = GetBlockKind();
    if (eKind != kBlockOther) {
        const QString style = eKind == kBlockEq        ? defs.GetEqOnButtonStyleSheet(22)
                              : eKind == kBlockDynamics ? defs.GetDynOnButtonStyleSheet(22)
                                                        : defs.GetRevOnButtonStyleSheet(22);
        m_pOn = AddButton(QStringLiteral("ON"), QRect(0, 48, 80, 80), eKind != kBlockReverb, style);
        if (eKind != kBlockReverb)
            connect(m_pOn, &QPushButton::clicked, this, &CRightMusicWidget::slotButtonOn);
    }
    m_pDim = AddButton(QStringLiteral("DIM"), QRect(0, 128, 80, 80), true, defs.GetDimButtonStyleSheet(22));
    connect(m_pDim, &QPushButton::clicked, this, &CRightMusicWidget::slotButtonDim);
    m_pMono = AddButton(QStringLiteral("MONO"), QRect(0, 208, 80, 80), true, defs.GetMonoButtonStyleSheet(20));
    connect(m_pMono, &QPushButton::clicked, this, &CRightMusicWidget::slotButtonMono);
    if (const KindLook* pLook = LookOf(eKind)) {
        m_pLink = AddButton(QString::fromLatin1(pLook->pszLink), QRect(0, 288, 80, 80), true,
                            defs.GetMonoButtonStyleSheet(19));
        m_pLink->setEnabled(false);
        connect(m_pLink, &QPushButton::clicked, this, &CRightMusicWidget::slotButtonLinkEq);
    }
    m_pSnap = AddButton(QStringLiteral("SNAP"), QRect(0, 368, 80, 80), false, defs.GetMenuButtonStyleSheet(20));
    connect(m_pSnap, &QPushButton::clicked, this, [this] { slotSnap(); });
    m_pReadOut->raise();

    for (int i = 0; i < 2; ++i) {
        auto* pMeter = new UI_Components::CMusic_MeterWidget(i, false, false, 0, this);
        pMeter->setGeometry(78 + 10 * i, 44, 8, 404);
        m_Meters.append(pMeter);
    }

    AttachDisplayToHost();

    const std::vector<CControlValueInfo> values{
        CControlValueInfo(kBus0Path, "master_gain", -1445, 60, 5, 0, 0, false, 1)};
    Configure_RotaryButton(CRotaryConfig::MakeConfig(kRotaryMain, 0, values, CRotaryConfig::kOverlayOff,
                                                     "Master Gain", 10, "%-2.1f dB"));
    CWidgetBase::Init();
}

CRightMusicWidget::~CRightMusicWidget() = default;

QPushButton* CRightMusicWidget::AddButton(const QString& qsText, const QRect& rect, bool bCheckable,
                                          const QString& qsStyle)
{
    auto* pButton = new QPushButton(qsText, this);
    pButton->setGeometry(rect);
    pButton->setCheckable(bCheckable);
    pButton->setStyleSheet(qsStyle);
    return pButton;
}

void CRightMusicWidget::onSet(const JsonDocument& document)
{
    if (!document.IsObject() || !document.HasMember("path") || !document["path"].IsString() ||
        !document.HasMember("value"))
        return;
    const std::string_view path(document["path"].GetString(), document["path"].GetStringLength());
    const JsonValue* pValue = &document["value"];
    const auto find = [&](const std::string& wanted) { return JsonPathFind(path, pValue, wanted); };
    const std::string bus0(kBus0Path);

    if (const JsonValue* pGain = find(bus0 + ".master_gain")) {
        m_iMasterGain = pGain->IsInt() ? pGain->GetInt() : static_cast<int>(JsonToDouble(*pGain));
        m_pReadOut->SetValue(m_iMasterGain);
        if (m_pGainPopUp)
            m_pGainPopUp->slotSetGain(m_iMasterGain);
    }
    if (const JsonValue* pEnabled = find(m_strBlockPath + ".enabled"))
        if (m_pOn && GetBlockKind() != kBlockReverb)
            m_pOn->setChecked(JsonToBool(*pEnabled));
    if (const JsonValue* pLinked = find(m_strBlockPath + ".linked")) {
        m_bLinked = JsonToBool(*pLinked);
        if (m_pLink) {
            m_pLink->setEnabled(true);
            m_pLink->setChecked(m_bLinked);
        }
    }
    if (const KindLook* pLook = LookOf(GetBlockKind())) {
        const JsonValue* pAllocated = find(std::string(kCountersPath) + pLook->pszAllocated);
        const JsonValue* pMax = find(std::string(kCountersPath) + pLook->pszMax);
        // One counter alone says nothing about what is left.
        if (pAllocated && pMax && m_pOn)
            UpdateOnAvailability(static_cast<int>(JsonToDouble(*pAllocated)), static_cast<int>(JsonToDouble(*pMax)));
    }
    if (const JsonValue* pDim = find(bus0 + ".dim"))
        m_pDim->setChecked(JsonToBool(*pDim));
    if (const JsonValue* pDownmix = find(bus0 + ".downmix"))
        m_pMono->setChecked(JsonToBool(*pDownmix));
    if (const JsonValue* pVuMeter = find(kVuMeterPath))
        UI_Components::CMusic_MeterWidget::ApplyVuMeterSettings(m_Meters, *pVuMeter);
}

void CRightMusicWidget::UpdateOnAvailability(int iAllocated, int iMax)
{
    TRACE(5, "allocated_fx = %d / max_fx = %d\n", iAllocated, iMax);
    if (m_pOn->isChecked()) {
        m_pOn->setText(QStringLiteral("ON"));
        m_pOn->setEnabled(true);
        return;
    }
    const int needed = (!m_bLinked && m_strBlockPath.find("busses") == std::string::npos) ? 1 : 2;
    const bool bAvailable = static_cast<long long>(iAllocated) + needed <= iMax;
    m_pOn->setText(bAvailable ? QStringLiteral("ON") : QStringLiteral("N/A"));
    m_pOn->setEnabled(bAvailable);
}

void CRightMusicWidget::onMonitoringMeters(const JsonDocument& document)
{
    if (const JsonValue* pBus = FindInDocument(document, kMetersPath))
        UI_Components::CMusic_MeterWidget::UpdateLevels(m_Meters, {0, 0}, *pBus);
}

void CRightMusicWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (kReadOutArea.contains(pEvent->pos()))
        OpenGainPopUp();
}

void CRightMusicWidget::OpenGainPopUp()
{
    QWidget* pHost = parentWidget() ? parentWidget() : this;
    const QRect anchor(mapTo(pHost, kReadOutArea.topLeft()), kReadOutArea.size());
    m_pGainPopUp = new UI_Components::CGainPopUpWidget(0, -1445, 60, 5, 0, false, QStringLiteral("MIX"), 1, anchor,
                                                       pHost);
    m_pGainPopUp->slotSetGain(m_iMasterGain);
    connect(m_pGainPopUp, &UI_Components::CGainPopUpWidget::signalGainChanged, this,
            &CRightMusicWidget::slotMasterGainChanged);
    connect(m_pGainPopUp, &UI_Components::CGainPopUpWidget::signalSetRef, this, &CRightMusicWidget::slotRef);
    connect(m_pGainPopUp, &UI_Components::CGainPopUpWidget::signalGainPopUpOpened, this,
            &CRightMusicWidget::slotGainPopUpOpened);
    m_pGainPopUp->show();
    m_OpenedPopUps.Add(m_pGainPopUp);
    m_pReadOut->SetHighlighted(true);
}

void CRightMusicWidget::slotMasterGainChanged(int, int iGain)
{
    SetValue_AbsolutePath(kBus0Path, "master_gain", iGain, true);
}

void CRightMusicWidget::slotRef(bool bRef)
{
    SetValue_AbsolutePath(kBus0Path, "ref", bRef, true);
}

void CRightMusicWidget::slotGainPopUpOpened(int, bool bOpened, bool)
{
    m_pReadOut->SetHighlighted(bOpened);
}

void CRightMusicWidget::slotButtonOn(bool bEnabled)
{
    SetValue_AbsolutePath(m_strBlockPath, "enabled", bEnabled, true);
}

void CRightMusicWidget::slotButtonDim(bool bEnabled)
{
    SetValue_AbsolutePath(kBus0Path, "dim", bEnabled, true);
}

void CRightMusicWidget::slotButtonMono(bool bEnabled)
{
    SetValue_AbsolutePath(kBus0Path, "downmix", bEnabled, true);
}

void CRightMusicWidget::slotButtonLinkEq(bool bEnabled)
{
    SetValue_AbsolutePath(m_strBlockPath, "linked", bEnabled, true);
}

void CRightMusicWidget::slotInitRequest()
{
    if (m_pOn && m_pOn->isEnabled())
        slotButtonOn(true);
}

void CRightMusicWidget::slotClosePresetsPopUp()
{
    if (m_pSnapshots && m_pSnapshots->isVisible()) {
        m_pSnapshots->close();
        emit signalPresetsPopUpOpened(false);
    }
}

void CRightMusicWidget::slotSnap()
{
    if (m_pSnapshots && m_pSnapshots->isVisible())
        return;
    const SharedJsonDocument ptrConfig = NewJsonDocument();
    if (!ptrConfig || !GetConfig(ptrConfig, true)) {
        TRACE(3, "GetConfig failed\n");
        return;
    }
    const KindLook* pLook = LookOf(GetBlockKind());
    // One reading of the slots for every snapshot grid: a slot without
    // "empty" counts as used.
    const QVector<UI_Components::SnapshotEntry> entries =
        pLook ? UI_Components::ReadSnapshotEntries(FindInDocument(*ptrConfig, pLook->pszSubsets),
                                                   UI_Components::kNumberByPosition)
              : QVector<UI_Components::SnapshotEntry>();
    const QString category = pLook ? QString::fromLatin1(pLook->pszCategory) : QString();
    QWidget* pHost = parentWidget() ? parentWidget() : this;
    m_pSnapshots = new UI_Components::CSnapshotsWidget(category, QString::fromStdString(m_strBlockPath), entries, pHost);
    using Snapshots = UI_Components::CSnapshotsWidget;
    connect(m_pSnapshots, qOverload<const QString&, const QString&, int, bool>(&Snapshots::signalRecallSnapshot), this,
            &CRightMusicWidget::slotRecallSnapshot);
    connect(m_pSnapshots,
            qOverload<const QString&, const QString&, int, const QString&, const QString&, const QString&>(
                &Snapshots::signalStoreSnapshot),
            this, &CRightMusicWidget::slotStoreSnapshot);
    connect(m_pSnapshots,
            qOverload<const QString&, int, const QString&, const QString&, const QString&>(
                &Snapshots::signalUpdateSnapshot),
            this, &CRightMusicWidget::slotUpdateSnapshot);
    connect(m_pSnapshots, qOverload<const QString&, int>(&Snapshots::signalDeleteSnapshot), this,
            &CRightMusicWidget::slotDeleteSnapshot);
    m_pSnapshots->show();
    emit signalPresetsPopUpOpened(true);
    emit signalSetBarTitle(QString::fromLatin1(pLook ? pLook->pszTitle : "") + QStringLiteral(" SNAPSHOTS"));
}

bool CRightMusicWidget::WriteAction(const char* pszAction, const JsonValue& object)
{
    return SetValue_AbsolutePath(std::string("$.actions.") + pszAction, object, true);
}

namespace {

void AddText(JsonValue& object, const char* pszName, const QString& qsText, MemoryPoolAllocator& allocator)
{
    const QByteArray utf8 = qsText.toUtf8();
    object.AddMember(JsonValue(rapidjson::StringRef(pszName)),
                     JsonValue(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()), allocator), allocator);
}

} // namespace

void CRightMusicWidget::slotRecallSnapshot(QString qsCategory, QString qsTargetPath, int iNumber, bool)
{
    JsonDocument action;
    action.SetObject();
    AddText(action, "category", qsCategory, action.GetAllocator());
    action.AddMember("id", JsonValue(iNumber), action.GetAllocator());
    AddText(action, "path", qsTargetPath, action.GetAllocator());
    WriteAction("recall_from_subset", action);
}

void CRightMusicWidget::slotStoreSnapshot(QString qsCategory, QString qsSourcePath, int iNumber, QString qsName,
                                          QString qsComment, QString qsColor)
{
    JsonDocument action;
    action.SetObject();
    AddText(action, "category", qsCategory, action.GetAllocator());
    action.AddMember("id", JsonValue(iNumber), action.GetAllocator());
    AddText(action, "path", qsSourcePath, action.GetAllocator());
    WriteAction("store_to_subset", action);
    slotUpdateSnapshot(qsCategory, iNumber, qsName, qsComment, qsColor);
}

void CRightMusicWidget::slotUpdateSnapshot(QString qsCategory, int iNumber, QString qsName, QString qsComment,
                                           QString qsColor)
{
    JsonDocument action;
    action.SetObject();
    AddText(action, "category", qsCategory, action.GetAllocator());
    action.AddMember("id", JsonValue(iNumber), action.GetAllocator());
    AddText(action, "name", qsName, action.GetAllocator());
    AddText(action, "comment", qsComment, action.GetAllocator());
    AddText(action, "color", qsColor, action.GetAllocator());
    WriteAction("update_subset", action);
}

void CRightMusicWidget::slotDeleteSnapshot(QString qsCategory, int iNumber)
{
    JsonDocument action;
    action.SetObject();
    AddText(action, "category", qsCategory, action.GetAllocator());
    action.AddMember("id", JsonValue(iNumber), action.GetAllocator());
    WriteAction("delete_subset", action);
}

} // namespace Navigator
