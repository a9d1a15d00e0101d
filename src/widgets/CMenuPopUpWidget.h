#pragma once

// The menu of the touch screens: a dark rounded panel of up to three
// columns of text buttons that opens next to the button that asked for it,
// on the side where it fits, and closes when an entry is chosen or the user
// presses anywhere else. It emits nothing when it closes; openers watch its
// destroyed() signal through COpenedPopUps, which ends the menu, without a
// word to its opener, when the opener goes first.

#include "widgets/MenuEntry.h"

#include <QRect>
#include <QVector>
#include <QWidget>

namespace UI_Components {

class CPushButton_int;

class CMenuPopUpWidget : public QWidget {
    Q_OBJECT

public:
    // Where the menu sits against its anchor; the painting cuts the gap in
    // its border on that side.
    enum class EPlacement {
        AboveLeftAligned = 1,
        AboveCentred = 2,
        AboveRightAligned = 3,
        LeftOfAnchor = 4,
    };

    // The anchor and the opener are in the parent's coordinates. The menu
    // shows itself.
    CMenuPopUpWidget(const QVector<MenuEntry>& entries, const QRect& rcAnchor, const QRect& rcOpener,
                     QWidget* parent);
    ~CMenuPopUpWidget() override;

    // Moves the buttons of one column dx pixels to the right and widens the
    // menu by as much, to leave a gap before that column.
    void ShiftColumn(int iColumn, int iDx);

    // The entry buttons in entry order; an entry without a valid column has
    // none.
    const QVector<CPushButton_int*>& GetButtons() const { return m_Buttons; }
    EPlacement GetPlacement() const { return m_ePlacement; }
    const QRect& GetAnchor() const { return m_rcAnchor; }
    const QRect& GetOpener() const { return m_rcOpener; }

signals:
    void signalEntrySelected(int iValue);

public slots:
    void slotEntrySelected(int iValue);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Build();
    void Place();
    void Dismiss();

    QVector<MenuEntry> m_Entries;
    QRect m_rcAnchor;
    QRect m_rcOpener;
    bool m_bBuilt = false;
    QVector<CPushButton_int*> m_Buttons;
    EPlacement m_ePlacement = EPlacement::AboveLeftAligned;
};

} // namespace UI_Components
