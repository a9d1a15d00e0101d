#pragma once

// A button that shows a date ("ddd MMM d", English names whatever the
// locale) and can be moved to another year.

#include <QDate>
#include <QPushButton>

namespace UI_Components {

class CSpinDatePushButton : public QPushButton {
    Q_OBJECT

public:
    CSpinDatePushButton(int iUserParam, const QDate& date, QWidget* parent = nullptr);
    ~CSpinDatePushButton() override;

    // Nothing when the date is the current one; otherwise stores and shows
    // it and, with bNotify, reports the date and then its year.
    void SetValue(const QDate& date, bool bNotify);

    QDate GetValue() const { return m_Date; }
    int GetUserParam() const { return m_iUserParam; }

signals:
    void signalClicked(int iUserParam);
    void signalClicked(int iUserParam, bool bChecked);
    void signalValueChanged(int iUserParam, QDate Date);
    void signalYearChanged(int iUserParam, int iYear);

public slots:
    void slotClicked();
    void slotClicked(bool bChecked);
    // Same day and month in that year; a 29 February becomes the 28th in a
    // common year.
    void slotYearChanged(int iUserParam, int iYear);

private:
    int m_iUserParam;
    QDate m_Date;
};

} // namespace UI_Components
