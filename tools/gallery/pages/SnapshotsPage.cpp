// The snapshots page: stored, empty, read-only and recalled slots, upper-
// case and palette-less colours, and beside it a page of an engine that
// lists only seven slots.

#include "../CGalleryRegistry.h"

#include "widgets/CSnapshotsWidget.h"

#include <QHBoxLayout>
#include <QWidget>

namespace {

using UI_Components::CSnapshotsWidget;
using UI_Components::SnapshotEntry;

SnapshotEntry Entry(int iNumber, const char* pszName, const char* pszComment, const char* pszColor, bool bActive,
                    bool bReadOnly = false)
{
    SnapshotEntry entry;
    entry.iNumber = iNumber;
    entry.qsName = QString::fromUtf8(pszName);
    entry.qsComment = QString::fromUtf8(pszComment);
    entry.qsColor = QString::fromLatin1(pszColor);
    entry.bActive = bActive;
    entry.bReadOnly = bReadOnly;
    return entry;
}

QVector<SnapshotEntry> SnapshotSlots()
{
    return {
        Entry(0, "Intro", "band only", "#FF3838", true),
        Entry(1, "Verse", "", "#50eb64", true),
        Entry(2, "Chorus", "full", "#1e92e2", true),
        Entry(3, "Bridge", "", "#f05a28", true),
        Entry(4, "Solo", "gtr up", "#ba247a", true),
        Entry(5, "", "", "", false),
        Entry(6, "Outro", "", "#fbaf3f", true),
        Entry(7, "Factory", "locked", "#7650b2", true, true),
        Entry(8, "Talk", "", "#4be1a5", true),
        Entry(9, "No colour", "", "#000000", true),
        Entry(10, "Upper case", "#1E92E2", "#1E92E2", true),
        Entry(11, "Old name", "kept", "", false),
        Entry(12, "", "", "", false),
        Entry(13, "", "", "", false),
        Entry(14, "", "", "", false),
        Entry(15, "", "", "", false),
        Entry(16, "", "", "", false),
        Entry(17, "Encore", "", "#FF3838", true),
    };
}

// Each page sits at the top left of its own 704 x 448 host, as it does on
// the screen.
QWidget* SnapshotsHost(QWidget* pPage)
{
    auto* pHost = new QWidget(pPage);
    pHost->setFixedSize(704, 448);
    return pHost;
}

QWidget* MakeSnapshotsPage()
{
    auto* pPage = new QWidget();
    auto* pLayout = new QHBoxLayout(pPage);

    QWidget* pHost = SnapshotsHost(pPage);
    auto* pSnapshots = new CSnapshotsWidget(SnapshotSlots(), pHost);
    pSnapshots->slotRecallSnapshot(2, true);
    pLayout->addWidget(pHost);

    pHost = SnapshotsHost(pPage);
    new CSnapshotsWidget(QStringLiteral("reverb"), QStringLiteral("$.reverb"), SnapshotSlots().mid(0, 7), pHost);
    pLayout->addWidget(pHost);
    return pPage;
}

const bool s_snapshotsPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("snapshots"), QStringLiteral("Snapshots page"), &MakeSnapshotsPage);

} // namespace
