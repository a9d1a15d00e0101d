// The monitor screen's snapshots: the presets page, which holds the whole
// mixer, and the subsets page of the reverb or dynamics bus, which holds
// that bus's processing block. The pages show the engine's slot lists; the
// screen turns their requests into device actions.

#include "monitor/CMusic_MonitorWidget.h"

#include "json/JsonMembers.h"
#include "json/TraceLog.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/COutputRoutingWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/SnapshotEntry.h"

#include <QPushButton>

namespace Navigator {

namespace {

using UI_Components::CSnapshotsWidget;

constexpr char kPresetsPath[] = "$._oem_ui_process_engine.presets";
constexpr char kConfigPropertiesPath[] = "$._config_properties";

struct SubsetKind {
    int iBusId;
    const char* pszCategory;
    const char* pszList;
};

constexpr SubsetKind kSubsetKinds[] = {
    {7, "reverb", "$._oem_ui_process_engine.subsets.reverb"},
    {8, "dynamics", "$._oem_ui_process_engine.subsets.dynamics"},
};

const SubsetKind* SubsetKindOf(int iBusId)
{
    for (const SubsetKind& kind : kSubsetKinds)
        if (kind.iBusId == iBusId)
            return &kind;
    return nullptr;
}

void AddText(JsonValue& object, const char* pszName, const QString& qsText, MemoryPoolAllocator& allocator)
{
    JsonAddStringMember(object, pszName, qsText.toStdString(), allocator);
}

// {"name", "comment", "color"}, the properties a slot is given.
void AddProperties(JsonValue& object, const QString& qsName, const QString& qsComment, const QString& qsColor,
                   MemoryPoolAllocator& allocator)
{
    AddText(object, "name", qsName, allocator);
    AddText(object, "comment", qsComment, allocator);
    AddText(object, "color", qsColor, allocator);
}

SharedJsonDocument Properties(const QString& qsName, const QString& qsComment, const QString& qsColor)
{
    SharedJsonDocument properties = NewJsonDocument();
    properties->SetObject();
    AddProperties(*properties, qsName, qsComment, qsColor, properties->GetAllocator());
    return properties;
}

} // namespace

UI_Components::CSnapshotsWidget* CMusic_MonitorWidget::GetPresetsPage() const
{
    return m_pPresetsPage.data();
}

UI_Components::CSnapshotsWidget* CMusic_MonitorWidget::GetSubsetsPage() const
{
    return m_pSubsetsPage.data();
}

void CMusic_MonitorWidget::SetMixButtonEnabled(bool bEnabled)
{
    if (!m_pMixButton)
        return;
    m_pMixButton->setEnabled(bEnabled);
    if (QPushButton* pInner = m_pMixButton->GetClickTarget())
        pInner->setEnabled(bEnabled);
    m_pMixButton->update();
}

SharedJsonDocument CMusic_MonitorWidget::SnapshotsState()
{
    SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig || !GetConfig(ptrjsConfig, true)) {
        TRACE(3, "GetConfig failed\n");
        return nullptr;
    }
    return ptrjsConfig;
}

void CMusic_MonitorWidget::OpenPresetsPage()
{
    SetMixButtonEnabled(true);
    if (m_pRoutingPage && m_pRoutingPage->isVisible())
        m_pRoutingPage->close();
    if (m_pSubsetsPage && m_pSubsetsPage->isVisible())
        m_pSubsetsPage->close();
    if (m_pPresetsPage && m_pPresetsPage->isVisible())
        return;
    const SharedJsonDocument ptrjsConfig = SnapshotsState();
    if (!ptrjsConfig)
        return;
    const QVector<UI_Components::SnapshotEntry> entries =
        UI_Components::ReadSnapshotEntries(FindInDocument(*ptrjsConfig, kPresetsPath), -1);
    auto* pPage = new CSnapshotsWidget(entries, this);
    m_pPresetsPage = pPage;
    pPage->raise();
    connect(pPage, qOverload<int, bool>(&CSnapshotsWidget::signalRecallSnapshot), this,
            qOverload<int, bool>(&CMusic_MonitorWidget::slotRecallSnapshot));
    connect(pPage,
            qOverload<int, const QString&, const QString&, const QString&>(&CSnapshotsWidget::signalStoreSnapshot),
            this,
            qOverload<int, const QString&, const QString&, const QString&>(&CMusic_MonitorWidget::slotStoreSnapshot));
    connect(pPage,
            qOverload<int, const QString&, const QString&, const QString&>(&CSnapshotsWidget::signalUpdateSnapshot),
            this,
            qOverload<int, const QString&, const QString&, const QString&>(&CMusic_MonitorWidget::slotUpdateSnapshot));
    connect(pPage, qOverload<int>(&CSnapshotsWidget::signalDeleteSnapshot), this,
            qOverload<int>(&CMusic_MonitorWidget::slotDeleteSnapshot));
    emit signalSetBarTitle(QStringLiteral("SNAPSHOTS"));
}

void CMusic_MonitorWidget::OpenSubsetsPage()
{
    if (m_pSubsetsPage && m_pSubsetsPage->isVisible())
        return;
    // Until the page closes through the screen, no other bus may be chosen
    // under it.
    SetMixButtonEnabled(false);
    const SharedJsonDocument ptrjsConfig = SnapshotsState();
    if (!ptrjsConfig)
        return;
    const SubsetKind* pKind = SubsetKindOf(m_iSendId);
    QString qsCategory;
    QString qsTarget;
    QVector<UI_Components::SnapshotEntry> entries;
    if (pKind) {
        qsCategory = QString::fromLatin1(pKind->pszCategory);
        qsTarget = QString::fromStdString(BusPath(m_iSendId) + "." + pKind->pszCategory);
        entries = UI_Components::ReadSnapshotEntries(FindInDocument(*ptrjsConfig, pKind->pszList),
                                                     UI_Components::kNumberByPosition);
    }
    auto* pPage = new CSnapshotsWidget(qsCategory, qsTarget, entries, this);
    m_pSubsetsPage = pPage;
    pPage->raise();
    using Recall = void (CSnapshotsWidget::*)(const QString&, const QString&, int, bool);
    using Store = void (CSnapshotsWidget::*)(const QString&, const QString&, int, const QString&, const QString&,
                                             const QString&);
    using Update = void (CSnapshotsWidget::*)(const QString&, int, const QString&, const QString&, const QString&);
    using Delete = void (CSnapshotsWidget::*)(const QString&, int);
    using OnRecall = void (CMusic_MonitorWidget::*)(const QString&, const QString&, int, bool);
    using OnStore = void (CMusic_MonitorWidget::*)(const QString&, const QString&, int, const QString&,
                                                   const QString&, const QString&);
    using OnUpdate = void (CMusic_MonitorWidget::*)(const QString&, int, const QString&, const QString&,
                                                    const QString&);
    using OnDelete = void (CMusic_MonitorWidget::*)(const QString&, int);
    connect(pPage, static_cast<Recall>(&CSnapshotsWidget::signalRecallSnapshot), this,
            static_cast<OnRecall>(&CMusic_MonitorWidget::slotRecallSnapshot));
    connect(pPage, static_cast<Store>(&CSnapshotsWidget::signalStoreSnapshot), this,
            static_cast<OnStore>(&CMusic_MonitorWidget::slotStoreSnapshot));
    connect(pPage, static_cast<Update>(&CSnapshotsWidget::signalUpdateSnapshot), this,
            static_cast<OnUpdate>(&CMusic_MonitorWidget::slotUpdateSnapshot));
    connect(pPage, static_cast<Delete>(&CSnapshotsWidget::signalDeleteSnapshot), this,
            static_cast<OnDelete>(&CMusic_MonitorWidget::slotDeleteSnapshot));
}

bool CMusic_MonitorWidget::WriteAction(const char* pszAction, const JsonValue& value)
{
    return SetValue_AbsolutePath(std::string("$.actions.") + pszAction, value, true);
}

void CMusic_MonitorWidget::slotRecallSnapshot(int iNumber, bool)
{
    WriteAction("load_from_preset", JsonValue(iNumber));
}

void CMusic_MonitorWidget::slotStoreSnapshot(int iNumber, const QString& qsName, const QString& qsComment,
                                             const QString& qsColor)
{
    // The device names the slot from the configuration's properties when it
    // stores, so they go first.
    SetValue_AbsolutePath(kConfigPropertiesPath, *Properties(qsName, qsComment, qsColor), true);
    WriteAction("save_to_preset", JsonValue(iNumber));
}

void CMusic_MonitorWidget::slotUpdateSnapshot(int iNumber, const QString& qsName, const QString& qsComment,
                                              const QString& qsColor)
{
    SetValue_AbsolutePath(std::string(kPresetsPath) + "[?(@.id==" + std::to_string(iNumber) + ")][0]",
                          *Properties(qsName, qsComment, qsColor), true);
}

void CMusic_MonitorWidget::slotDeleteSnapshot(int iNumber)
{
    WriteAction("delete_preset", JsonValue(iNumber));
}

void CMusic_MonitorWidget::slotRecallSnapshot(const QString& qsCategory, const QString& qsTargetPath, int iNumber,
                                              bool)
{
    JsonDocument action;
    action.SetObject();
    MemoryPoolAllocator& allocator = action.GetAllocator();
    AddText(action, "category", qsCategory, allocator);
    JsonAddIntMember(action, "id", iNumber, allocator);
    AddText(action, "path", qsTargetPath, allocator);
    WriteAction("recall_from_subset", action);
}

void CMusic_MonitorWidget::slotStoreSnapshot(const QString& qsCategory, const QString& qsSourcePath, int iNumber,
                                             const QString& qsName, const QString& qsComment, const QString& qsColor)
{
    JsonDocument store;
    store.SetObject();
    AddText(store, "category", qsCategory, store.GetAllocator());
    JsonAddIntMember(store, "id", iNumber, store.GetAllocator());
    AddText(store, "path", qsSourcePath, store.GetAllocator());
    WriteAction("store_to_subset", store);
    // The stored slot is named afterwards: a store leaves its properties
    // alone.
    slotUpdateSnapshot(qsCategory, iNumber, qsName, qsComment, qsColor);
}

void CMusic_MonitorWidget::slotUpdateSnapshot(const QString& qsCategory, int iNumber, const QString& qsName,
                                              const QString& qsComment, const QString& qsColor)
{
    JsonDocument update;
    update.SetObject();
    MemoryPoolAllocator& allocator = update.GetAllocator();
    AddText(update, "category", qsCategory, allocator);
    JsonAddIntMember(update, "id", iNumber, allocator);
    AddProperties(update, qsName, qsComment, qsColor, allocator);
    WriteAction("update_subset", update);
}

void CMusic_MonitorWidget::slotDeleteSnapshot(const QString& qsCategory, int iNumber)
{
    JsonDocument action;
    action.SetObject();
    AddText(action, "category", qsCategory, action.GetAllocator());
    JsonAddIntMember(action, "id", iNumber, action.GetAllocator());
    WriteAction("delete_subset", action);
}

} // namespace Navigator
