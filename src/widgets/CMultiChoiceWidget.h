#pragma once

// A push button that shows the chosen entry of a list; a click opens the
// choices pop-up next to it, from which the user picks another entry. The
// button does not select a picked value itself: it reports it, and its
// owner answers with SetValue once the value is written.

#include "shell/COpenedPopUps.h"
#include "widgets/CMultiChoiceWidget_Item.h"

#include <QPointer>
#include <QPushButton>
#include <QVector>

#include <functional>
#include <optional>

namespace UI_Components {

class CChoicesSelectorPopup;

class CMultiChoiceWidget : public QPushButton {
    Q_OBJECT
    // Writing stores and repaints, without a look-up and without a new text.
    Q_PROPERTY(int ItemValue READ GetItemValue WRITE SetItemValue)

public:
    using Items = QVector<CMultiChoiceWidget_Item>;

    // The style sheet becomes the button's and the pop-up's; the first
    // entry's value is selected without a signal.
    CMultiChoiceWidget(int iUserId, const Items& items, const QString& qsStyleSheet, QWidget* parent = nullptr);
    CMultiChoiceWidget(int iUserId, const Items& items, const QString& qsStyleSheet, bool bDisabled, QWidget* parent);
    ~CMultiChoiceWidget() override;

    // Replaces and measures the list; with bSelectFirst a non-empty list
    // selects its first value and reports it.
    void SetItems(const Items& items, bool bSelectFirst);
    // False, and nothing changed, when no entry has the value. The text is
    // the label when the button is wide enough for it, else the short label.
    bool SetValue(int iValue, bool bForce);
    // A new entry labelled qsText whose value is its index; not measured.
    int AddItem(const QString& qsText);
    // The index (not the value) of the first entry labelled qsText, else of
    // the first with that short label, else -1.
    int FindItem(const QString& qsText) const;
    std::optional<QString> ItemLabel(int iValue) const;

    // While not empty, the button shows this text whatever is selected.
    void SetFixedText(const QString& qsText);

    int GetItemValue() const { return m_iItemValue; }
    void SetItemValue(int iValue);
    const Items& GetItems() const { return m_Items; }
    bool HasValue() const { return m_bHasValue; }
    int GetPopupWidth() const { return m_iPopupWidth; }
    int GetBorderWidth() const { return m_iBorderWidth; }
    // The pop-up opened last, while it is open.
    CChoicesSelectorPopup* GetPopup() const;

    // Where the 800 x 480 touch screen lies in the window's coordinates; the
    // pop-up is kept on it. The shell hands the navigator's rectangle here;
    // until then the screen is taken to start at the window's origin.
    static void SetScreenRectSource(std::function<QRect()> fnScreenRect);
    static QRect ScreenRect();

    // The pop-up's list rectangle in window coordinates for a button at
    // rcButton (window coordinates): nEntries offered entries, the widest
    // label iWidestLabel (margin included), a fixed iPopupWidth (0: as wide
    // as the button or the widest label) and a border of iBorder.
    static QRect PlaceList(const QRect& rcScreen, const QRect& rcButton, int nEntries, int iWidestLabel,
                           int iPopupWidth, int iBorder);

signals:
    void signalItemSelected(int iUserId, int iValue);

public slots:
    void slotClicked();
    void slotItemSelected(int iValue);

private:
    void SetUp(const QString& qsStyleSheet);
    void Measure();
    void Repolish();

    int m_iItemValue = 0;
    int m_iPopupWidth = 0;
    int m_iBorderWidth = 0;
    bool m_bDisabled = false;
    int m_iUserId;
    int m_iLabelMargin = 10;
    Items m_Items;
    QString m_qsFixedText;
    bool m_bHasValue = false;
    QPointer<CChoicesSelectorPopup> m_pPopup;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
};

} // namespace UI_Components
