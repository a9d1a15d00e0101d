#include "widgets/CSnapshotsWidget.h"

#include "widgets/CSnapshotButtonWidget.h"
#include "widgets/CSnapshotPopUpWidget.h"

#include <QPainter>

namespace UI_Components {

CSnapshotsWidget::CSnapshotsWidget(const QVector<SnapshotEntry>& entries, QWidget* parent)
    : CSnapshotsWidget(true, QString(), QString(), entries, parent)
{
}

CSnapshotsWidget::CSnapshotsWidget(const QString& qsCategory, const QString& qsPath,
                                   const QVector<SnapshotEntry>& entries, QWidget* parent)
    : CSnapshotsWidget(false, qsCategory, qsPath, entries, parent)
{
}

CSnapshotsWidget::CSnapshotsWidget(bool bPlainForm, const QString& qsCategory, const QString& qsPath,
                                   const QVector<SnapshotEntry>& entries, QWidget* parent)
    : QWidget(parent)
    , m_bPlainForm(bPlainForm)
    , m_qsCategory(qsCategory)
    , m_qsPath(qsPath)
    , m_Entries(entries.mid(0, kSlotCount))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Build();
    resize(704, 448);
    show();
}

CSnapshotsWidget::~CSnapshotsWidget() = default;

QRect CSnapshotsWidget::TileRect(int iPosition)
{
    return QRect(2 + 234 * (iPosition / kRows), 1 + 75 * (iPosition % kRows), 234, 75);
}

CSnapshotPopUpWidget* CSnapshotsWidget::GetPopUp() const
{
    return m_pPopUp;
}

void CSnapshotsWidget::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    for (int k = 0; k < kSlotCount; ++k) {
        CSnapshotButtonWidget* pTile = nullptr;
        if (k < m_Entries.size()) {
            const SnapshotEntry& entry = m_Entries.at(k);
            pTile = new CSnapshotButtonWidget(entry.iNumber, entry.bActive, entry.bReadOnly, entry.qsName,
                                              entry.qsComment, entry.qsColor, TileRect(k), this);
        } else {
            // The engine listed fewer slots than the page shows: this one is
            // not known to exist, so nothing may be stored into it.
            pTile = new CSnapshotButtonWidget(k, false, true, QString(), QString(), QStringLiteral("#000000"),
                                              TileRect(k), this);
        }
        connect(pTile, &CSnapshotButtonWidget::signalOpenPopUp, this, &CSnapshotsWidget::slotOpenPopUp);
        m_Tiles.append(pTile);
    }
}

QVector<CSnapshotButtonWidget*> CSnapshotsWidget::TilesOf(int iNumber) const
{
    QVector<CSnapshotButtonWidget*> tiles;
    for (CSnapshotButtonWidget* pTile : m_Tiles)
        if (pTile->GetNumber() == iNumber)
            tiles.append(pTile);
    return tiles;
}

void CSnapshotsWidget::slotOpenPopUp(int iNumber, const QString& qsName, const QString& qsComment,
                                     const QString& qsBackgroundColor, bool bSnapshotActive, bool bReadOnly)
{
    m_pPopUp =
        new CSnapshotPopUpWidget(iNumber, qsName, qsComment, qsBackgroundColor, bSnapshotActive, bReadOnly, this);
    connect(m_pPopUp, &CSnapshotPopUpWidget::signalRecall, this, &CSnapshotsWidget::slotRecallSnapshot);
    connect(m_pPopUp, &CSnapshotPopUpWidget::signalStore, this, &CSnapshotsWidget::slotStoreSnapshot);
    connect(m_pPopUp, &CSnapshotPopUpWidget::signalUpdate, this, &CSnapshotsWidget::slotUpdateSnapshot);
    connect(m_pPopUp, &CSnapshotPopUpWidget::signalDelete, this, &CSnapshotsWidget::slotDeleteSnapshot);
    connect(m_pPopUp, &CSnapshotPopUpWidget::signalSnapshotPopUpClosed, this,
            &CSnapshotsWidget::slotSnapshotPopUpClosed);
    m_OpenedPopUps.Add(m_pPopUp);
}

void CSnapshotsWidget::slotRecallSnapshot(int iValue, bool bChecked)
{
    for (CSnapshotButtonWidget* pTile : qAsConst(m_Tiles))
        pTile->SetRecalled(pTile->GetNumber() == iValue && bChecked);
    if (m_bPlainForm)
        emit signalRecallSnapshot(iValue, bChecked);
    else
        emit signalRecallSnapshot(m_qsCategory, m_qsPath, iValue, bChecked);
}

void CSnapshotsWidget::slotStoreSnapshot(int iNumber, const QString& qsName, const QString& qsComment,
                                         const QString& qsColor)
{
    for (CSnapshotButtonWidget* pTile : TilesOf(iNumber))
        pTile->slotStore(iNumber, qsName, qsComment, qsColor);
    if (m_bPlainForm)
        emit signalStoreSnapshot(iNumber, qsName, qsComment, qsColor);
    else
        emit signalStoreSnapshot(m_qsCategory, m_qsPath, iNumber, qsName, qsComment, qsColor);
}

void CSnapshotsWidget::slotUpdateSnapshot(int iNumber, const QString& qsName, const QString& qsComment,
                                          const QString& qsColor)
{
    for (CSnapshotButtonWidget* pTile : TilesOf(iNumber))
        pTile->slotUpdate(iNumber, qsName, qsComment, qsColor);
    if (m_bPlainForm)
        emit signalUpdateSnapshot(iNumber, qsName, qsComment, qsColor);
    else
        emit signalUpdateSnapshot(m_qsCategory, iNumber, qsName, qsComment, qsColor);
}

void CSnapshotsWidget::slotDeleteSnapshot(int iNumber)
{
    for (CSnapshotButtonWidget* pTile : TilesOf(iNumber))
        pTile->slotDelete(iNumber);
    if (m_bPlainForm)
        emit signalDeleteSnapshot(iNumber);
    else
        emit signalDeleteSnapshot(m_qsCategory, iNumber);
}

void CSnapshotsWidget::slotSnapshotPopUpClosed()
{
    for (CSnapshotButtonWidget* pTile : qAsConst(m_Tiles))
        pTile->slotSnapshotPopUpClosed();
}

void CSnapshotsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#000000")));
}

} // namespace UI_Components
