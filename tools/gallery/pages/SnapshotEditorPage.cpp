// The snapshot editor over its page: on a stored slot, on an empty one, on a
// read-only one, and with the delete question open.

#include "../CGalleryRegistry.h"

#include "widgets/CSnapshotPopUpWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QWidget>

namespace {

using UI_Components::CSnapshotPopUpWidget;
using UI_Components::CSnapshotsWidget;
using UI_Components::SnapshotEntry;

QVector<SnapshotEntry> Slots()
{
    QVector<SnapshotEntry> entries;
    const char* names[] = {"Intro", "Verse", "Chorus", "Bridge", "Solo", "Outro"};
    for (int i = 0; i < 18; ++i) {
        SnapshotEntry entry;
        entry.iNumber = i;
        entry.bActive = i < 6;
        if (entry.bActive) {
            entry.qsName = QString::fromLatin1(names[i]);
            entry.qsColor = CSnapshotPopUpWidget::PaletteColor(1 + i);
        }
        entries.append(entry);
    }
    return entries;
}

// One page in its 704 x 448 host with the editor open on a slot. Open, the
// editor and its question would swallow every press on the gallery.
QWidget* PageWithEditor(QWidget* pPage, int iNumber, const QString& qsComment, bool bReadOnly, bool bAsk)
{
    auto* pHost = new QWidget(pPage);
    pHost->setFixedSize(704, 448);
    auto* pSnapshots = new CSnapshotsWidget(Slots(), pHost);
    const SnapshotEntry entry = pSnapshots->GetEntries().at(iNumber);
    pSnapshots->slotOpenPopUp(iNumber, entry.qsName, qsComment, entry.qsColor, entry.bActive, bReadOnly);
    CSnapshotPopUpWidget* pEditor = pSnapshots->GetPopUp();
    qApp->removeEventFilter(pEditor);
    if (bAsk) {
        pEditor->slotOpenPopUp();
        qApp->removeEventFilter(pEditor->GetConfirmation());
    }
    return pHost;
}

QWidget* MakeSnapshotEditorPage()
{
    auto* pPage = new QWidget();
    auto* pLayout = new QGridLayout(pPage);
    pLayout->addWidget(PageWithEditor(pPage, 2, QStringLiteral("full band"), false, false), 0, 0);
    pLayout->addWidget(PageWithEditor(pPage, 9, QString(), false, false), 0, 1);
    pLayout->addWidget(PageWithEditor(pPage, 4, QStringLiteral("factory"), true, false), 1, 0);
    pLayout->addWidget(PageWithEditor(pPage, 1, QString(), false, true), 1, 1);
    return pPage;
}

const bool s_snapshotEditorPageRegistered = CGalleryRegistry::Add(QStringLiteral("snapshot-editor"), QStringLiteral("Snapshot editor"),
                                                &MakeSnapshotEditorPage);

} // namespace
