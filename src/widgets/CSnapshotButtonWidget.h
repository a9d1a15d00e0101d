#pragma once

// One tile of the snapshots page: slot number, name, comment and colour of
// one slot. A tap asks the page to open the editor; the page also marks the
// tile of the last recall made through it. The mark is the checked state of
// an invisible checkable button that covers the tile and takes its taps.

#include "widgets/SnapshotEntry.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace UI_Components {

class CPushButton_int;

class CSnapshotButtonWidget : public QWidget {
    Q_OBJECT

public:
    CSnapshotButtonWidget(int iNumber, bool bActive, bool bReadOnly, const QString& qsName, const QString& qsComment,
                          const QString& qsColor, const QRect& rcGeometry, QWidget* parent);
    ~CSnapshotButtonWidget() override;

    int GetNumber() const { return m_Slot.iNumber; }
    bool IsActive() const { return m_Slot.bActive; }
    bool IsReadOnly() const { return m_Slot.bReadOnly; }
    const QString& GetName() const { return m_Slot.qsName; }
    const QString& GetComment() const { return m_Slot.qsComment; }
    const QString& GetColor() const { return m_Slot.qsColor; }

    // The recalled mark.
    bool IsRecalled() const;
    void SetRecalled(bool bRecalled);
    CPushButton_int* GetClickTarget() const { return m_pClickTarget; }

signals:
    void signalButtonChecked(int iNumber, bool bChecked);
    void signalOpenPopUp(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsBackgroundColor,
                         bool bSnapshotActive, bool bReadOnly);

public slots:
    void slotChecked(int iNumber, bool bChecked);
    void slotRecall(int iNumber, bool bChecked);
    void slotStore(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotUpdate(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void slotDelete(int iNumber);
    void slotSnapshotPopUpClosed();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void TakeInfo(const QString& qsName, const QString& qsComment, const QString& qsColor);

    SnapshotEntry m_Slot;
    QFont m_Font;
    CPushButton_int* m_pClickTarget = nullptr;
};

} // namespace UI_Components
