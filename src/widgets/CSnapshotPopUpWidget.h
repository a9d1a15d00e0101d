#pragma once

// The editor a tap on a snapshot tile opens over the whole page: the slot's
// name, comment and colour, and the actions RECALL, STORE, UPDATE INFO and
// DELETE (the last behind a yes/no question). Edits stay here until STORE
// or UPDATE INFO sends them; every action closes the editor. A press
// outside its frame closes it without an action. While the keyboard or the
// question is open the editor steps aside as application filter, so that
// only their outside-press rules apply.

#include "widgets/SnapshotEntry.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace UI_Components {

class CPushButton_int;
class CValidationChoicePopUpWidget;

class CSnapshotPopUpWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColorCount = 8;

    CSnapshotPopUpWidget(int iNumber, const QString& qsName, const QString& qsComment, const QString& qsColor,
                         bool bActive, bool bReadOnly, QWidget* parent);
    ~CSnapshotPopUpWidget() override;

    // The drawn frame, in the editor's coordinates.
    static QRect Frame();
    // The palette colour of a colour button id (1 to 8); empty off the ids.
    static QString PaletteColor(int iColorButtonId);
    // The RECALL text colour on a slot colour; colours match as exact text.
    static QString RecallTextColor(const QString& qsColor);

    int GetNumber() const { return m_Slot.iNumber; }
    const QString& GetName() const { return m_Slot.qsName; }
    const QString& GetComment() const { return m_Slot.qsComment; }
    const QString& GetColor() const { return m_Slot.qsColor; }
    bool IsVeiled() const { return m_bVeil; }

    QPushButton* GetRecallButton() const { return m_pRecall; }
    QPushButton* GetNameButton() const { return m_pName; }
    QPushButton* GetCommentButton() const { return m_pComment; }
    // Ids 1 to 8 in order.
    const QVector<CPushButton_int*>& GetColorButtons() const { return m_ColorButtons; }
    QPushButton* GetStoreButton() const { return m_pStore; }
    QPushButton* GetUpdateButton() const { return m_pUpdate; }
    QPushButton* GetDeleteButton() const { return m_pDelete; }
    CValidationChoicePopUpWidget* GetConfirmation() const;

signals:
    void signalRecall(int iValue, bool bRecall);
    void signalStore(int iValue, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void signalUpdate(int iValue, const QString& qsName, const QString& qsComment, const QString& qsColor);
    void signalDelete(int iValue);
    void signalSnapshotPopUpClosed();

public slots:
    void slotName();
    void slotComment();
    void slotColor(int iColorButtonId);
    void slotOpenPopUp();
    void slotPopUpClosed();
    void slotRecall();
    void slotStore();
    void slotUpdate();
    void slotDelete();

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    // However it closes, its question goes with it, it stops taking presses
    // at once and the grid is told.
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Build();
    void CheckColor();
    void StyleRecall();
    // Edits qsField on the keyboard; true when the user confirmed. False as
    // well when the editor went while the keyboard was open: the caller
    // must then touch nothing of it.
    bool EditOnKeyboard(QString& qsField);

    SnapshotEntry m_Slot;
    bool m_bBuilt = false;
    QPushButton* m_pName = nullptr;
    QPushButton* m_pComment = nullptr;
    QVector<CPushButton_int*> m_ColorButtons;
    QPushButton* m_pRecall = nullptr;
    QPushButton* m_pStore = nullptr;
    QPushButton* m_pUpdate = nullptr;
    QPushButton* m_pDelete = nullptr;
    bool m_bVeil = false;
    bool m_bClosedTold = false;
    QPointer<CValidationChoicePopUpWidget> m_pConfirmation;
};

} // namespace UI_Components
