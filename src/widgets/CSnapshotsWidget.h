#pragma once

// The snapshot page: the 18 slots of one kind as a grid of tiles, three
// columns of six, from which the user recalls, stores, renames, recolours
// and deletes snapshots through the editor a tap on a tile opens. The page
// neither reads nor writes the engine: its opener hands it the slots and
// turns its signals into engine actions.
//
// The plain form (mixer snapshots) emits the signals that carry only the
// slot; the category form (effect snapshots) emits those that also carry
// the category and the path of the element the snapshot is taken from or
// recalled to.

#include "shell/COpenedPopUps.h"
#include "widgets/SnapshotEntry.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

namespace UI_Components {

class CSnapshotButtonWidget;
class CSnapshotPopUpWidget;

class CSnapshotsWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 18;
    static constexpr int kRows = 6;

    // Only the first 18 entries are shown. Positions the list does not
    // reach get a read-only, empty tile numbered by its position.
    CSnapshotsWidget(const QVector<SnapshotEntry>& entries, QWidget* parent);
    CSnapshotsWidget(const QString& qsCategory, const QString& qsPath, const QVector<SnapshotEntry>& entries,
                     QWidget* parent);
    ~CSnapshotsWidget() override;

    // The rectangle of the tile at a position (0 to 17), column by column.
    static QRect TileRect(int iPosition);

    bool IsPlainForm() const { return m_bPlainForm; }
    const QString& GetCategory() const { return m_qsCategory; }
    const QString& GetPath() const { return m_qsPath; }
    const QVector<SnapshotEntry>& GetEntries() const { return m_Entries; }
    const QVector<CSnapshotButtonWidget*>& GetTiles() const { return m_Tiles; }
    CSnapshotPopUpWidget* GetPopUp() const;

signals:
    void signalRecallSnapshot(int iNumber, bool bChecked);
    void signalStoreSnapshot(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void signalUpdateSnapshot(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void signalDeleteSnapshot(int iNumber);
    void signalRecallSnapshot(const QString& qsCategory, const QString& qsTargetPath, int iNumber, bool bChecked);
    void signalStoreSnapshot(const QString& qsCategory, const QString& qsSourcePath, int iNumber, const QString& qsName,
                             const QString& qsComment, const QString& qsColor);
    void signalUpdateSnapshot(const QString& qsCategory, int iNumber, const QString& qsName, const QString& qsComment,
                              const QString& qsColor);
    void signalDeleteSnapshot(const QString& qsCategory, int iNumber);

public slots:
    void slotRecallSnapshot(int iValue, bool bChecked);
    void slotStoreSnapshot(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotUpdateSnapshot(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotDeleteSnapshot(int iNumber);
    void slotOpenPopUp(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsBackgroundColor,
                       bool bSnapshotActive, bool bReadOnly);
    void slotSnapshotPopUpClosed();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CSnapshotsWidget(bool bPlainForm, const QString& qsCategory, const QString& qsPath,
                     const QVector<SnapshotEntry>& entries, QWidget* parent);
    void Build();
    // Every tile of a slot number; more than one only when the list repeats
    // a number.
    QVector<CSnapshotButtonWidget*> TilesOf(int iNumber) const;

    bool m_bBuilt = false;
    bool m_bPlainForm;
    QString m_qsCategory;
    QString m_qsPath;
    QVector<SnapshotEntry> m_Entries;
    QVector<CSnapshotButtonWidget*> m_Tiles;
    QPointer<CSnapshotPopUpWidget> m_pPopUp;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
};

} // namespace UI_Components
