#pragma once

// The chooser of channel ranges of one remote group on the peering screen:
// the whole group, its halves and its pairs, at most one of them checked.
// It does not close on a choice; an outside press closes it without any
// signal.

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

namespace UI_Components {

class CPushButton_int;

class CPeeringPopUpWidget : public QWidget {
    Q_OBJECT

public:
    // The group's channels are iChannelOffset + 1 to iChannelOffset +
    // iNbChannels; the selected offset and count name the range peered now.
    CPeeringPopUpWidget(const QString& qsTitle, const QRect& rcGeometry, int iParentButtonId, int iChannelOffset,
                        int iNbChannels, int iSelectedOffset, int iSelectedNbChannels, QWidget* parent);
    ~CPeeringPopUpWidget() override;

    // The title as shown: without the device prefix up to its last "_".
    const QString& GetTitle() const { return m_qsTitle; }
    // Each carries "channel_offset" and "nb_channels" as decimal text.
    const QVector<CPushButton_int*>& GetButtons() const { return m_Buttons; }

signals:
    void signalEntrySelected(int iParentButtonId, int iChannelOffset, int iNbChannels, bool bChecked);

public slots:
    void slotEntrySelected(int iValue, bool bChecked);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    // Closed by its opener, it stops taking presses at once.
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Build();
    void AddRange(int iId, int iFirst, int iCount, int iColumn, int iRow);

    int m_iParentButtonId;
    int m_iChannelOffset;
    int m_iNbChannels;
    int m_iSelectedOffset;
    int m_iSelectedNbChannels;
    bool m_bBuilt = false;
    QString m_qsTitle;
    QVector<CPushButton_int*> m_Buttons;
};

} // namespace UI_Components
