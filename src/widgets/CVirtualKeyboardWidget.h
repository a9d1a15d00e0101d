#pragma once

// The touch keyboard with which the user types names and other text. Screens
// use it through EditText, which lays the keyboard over a rectangle of a
// page, runs a local event loop until the user confirms or cancels, and
// returns: a modal edit without a modal dialog. While the loop runs the rest
// of the program keeps processing events.
//
// While a keyboard exists it filters the whole application: a press outside
// it cancels the edit and is swallowed, gestures are swallowed so that no
// swipe reaches the screens below, Escape cancels, Return and Enter confirm.

#include "widgets/KeyboardKey.h"

#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QEventLoop;
class QLineEdit;
class QPushButton;

namespace UI_Components {

class CPushButton_int;

class CVirtualKeyboardWidget : public QWidget {
    Q_OBJECT

public:
    enum { Type_Text = 0, Type_Numeric = 1 };
    enum { Layout_Lower = 0, Layout_Upper = 1, Layout_Numeric = 2 };

    // Edits qsText on a text keyboard laid over rcRect of pParent (the
    // parent's whole rectangle when rcRect is null). True when the user
    // confirmed, and then qsText holds the result; false on cancel, with
    // qsText as it came but cut to a positive iMaxLength. A max length of 0
    // or below -1 refuses the edit and shows nothing; -1 means no limit.
    // pOpener is the widget whose tap asked for the edit (pParent when
    // null): its screen counts the keyboard as an open pop-up, and the edit
    // ends as a cancel when the opener goes while it runs.
    static bool EditText(QString& qsText, QWidget* pParent, const QRect& rcRect, int iMaxLength,
                         QWidget* pOpener = nullptr);

    // Type_Text starts in the upper layout, Type_Numeric in the numeric one.
    CVirtualKeyboardWidget(int iType, QWidget* parent, int iMaxLength);
    ~CVirtualKeyboardWidget() override;

    // The three layouts, indexed by Layout_*; a key's index is its position.
    static const std::vector<KeyboardKey>& Layout(int iLayout);

    int GetLayout() const { return m_iLayout; }
    QLineEdit* GetTextField() const { return m_pTextField; }
    QPushButton* GetBackspaceButton() const { return m_pBackspace; }
    // The button of a key of the current layout; none for the text field
    // and backspace.
    CPushButton_int* GetKeyButton(int iKeyIdx) const { return m_Buttons.value(iKeyIdx); }
    bool IsFocusTimerActive() const { return m_FocusTimer.isActive(); }

public slots:
    void slotOK();
    void slotCancel();
    void slotKeyPressed(int iKeyIdx);
    void slotKeyBackspace();
    void slotTimeOut();

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void EndLoop(int iResult);
    void PlaceKeys();
    void ShowCaptions();

    // The loop of the edit under way, owned by EditText: the keyboard can be
    // closed or even deleted (with its parent) while the loop runs, and the
    // loop must then end, not die.
    QPointer<QEventLoop> m_pEventLoop;
    int m_iType;
    int m_iLayout;
    QMap<int, CPushButton_int*> m_Buttons;
    QPushButton* m_pBackspace = nullptr;
    QLineEdit* m_pTextField = nullptr;
    QTimer m_FocusTimer;
    int m_iMaxLength;
    int m_iKeyWidth = 80;
    int m_iKeyHeight = 80;
    int m_iTextRowHeight = 48;
};

} // namespace UI_Components
