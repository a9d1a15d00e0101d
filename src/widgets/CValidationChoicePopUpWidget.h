#pragma once

// The yes/no confirmation: a dark panel with a centred question and the
// buttons YES and NO. It sizes itself from the question and shows itself;
// the opener places it. While it is open every press outside it is
// swallowed, so only YES, NO or its opener's close() end it; a close() that
// is no answer reads as NO.

#include <QString>
#include <QWidget>

class QPushButton;

namespace UI_Components {

class CValidationChoicePopUpWidget : public QWidget {
    Q_OBJECT

public:
    // The openers use a font size of 23 (21 in the pan pop-up): the buttons
    // take one pixel less, the question two more.
    CValidationChoicePopUpWidget(const QString& qsText, QWidget* parent, int iFontSize);
    ~CValidationChoicePopUpWidget() override;

    // 481 x 180 for one line; each line break adds 16 px of height and, from
    // two line breaks on, 34 px of width per break.
    static QSize SizeFor(const QString& qsText);

    QPushButton* GetYesButton() const { return m_pYes; }
    QPushButton* GetNoButton() const { return m_pNo; }

signals:
    // YES emits only signalYes; NO, or a close() without an answer, only
    // signalPopUpClosed.
    void signalYes();
    void signalPopUpClosed();

public slots:
    void slotYes();
    void slotNo();

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Build();

    QString m_qsText;
    int m_iFontSize;
    bool m_bBuilt = false;
    bool m_bAnswered = false;
    QPushButton* m_pYes = nullptr;
    QPushButton* m_pNo = nullptr;
};

} // namespace UI_Components
