#pragma once

// The scrollable column of entries that a multi-choice button opens. It
// covers its whole window (so it takes every press while open) and paints
// the list only inside its list rectangle; a press or touch outside that
// rectangle closes it. Its look comes from "qproperty-multichoice_popup_*"
// keys read out of the style sheet it is given.

#include "widgets/CMultiChoiceWidget_Item.h"

#include <QColor>
#include <QRect>
#include <QVector>
#include <QWidget>

class QScrollArea;

namespace UI_Components {

class CPushButton_int;

class CChoicesSelectorPopup : public QWidget {
    Q_OBJECT

public:
    CChoicesSelectorPopup(int iUserParam, const QVector<CMultiChoiceWidget_Item>& items, int iCurrentValue,
                          int iItemHeight, const QString& qsStyleSheet, bool bDeleteOnSelect, QWidget* parent);
    // Emits signalClosed.
    ~CChoicesSelectorPopup() override;

    // In pop-up coordinates; a different rectangle lays the list out again.
    void SetListRect(const QRect& rcList);
    QRect GetListRect() const { return m_rcList; }

    // A "qproperty-<key>: <n>px;" or "qproperty-<key>: #rrggbb;" value of a
    // style sheet, the last one when the key repeats. False, and the value
    // untouched, when the key is missing or malformed.
    static bool ReadStyleWidth(const QString& qsStyleSheet, const char* pszKey, int& iValue);
    static bool ReadStyleColor(const QString& qsStyleSheet, const char* pszKey, QColor& color);

    QScrollArea* GetScrollArea() const { return m_pScrollArea; }
    QWidget* GetContainer() const { return m_pContainer; }
    const QVector<CPushButton_int*>& GetButtons() const { return m_Buttons; }
    bool IsLiftShown() const { return m_bLiftShown; }
    QColor GetBackgroundColor() const { return m_BackgroundColor; }
    int GetBorderWidth() const { return m_iBorderWidth; }
    int GetBorderRadius() const { return m_iBorderRadius; }
    QColor GetBorderColor() const { return m_BorderColor; }
    int GetLiftWidth() const { return m_iLiftWidth; }
    QColor GetLiftColor() const { return m_LiftColor; }
    QColor GetLiftBackgroundColor() const { return m_LiftBackgroundColor; }

signals:
    void signalItemSelected(int iValue);
    void signalItemSelected(int iUserParam, UI_Components::CMultiChoiceWidget_Item item);
    void signalClosed(int iUserParam);

public slots:
    // iIndex: the picked entry's index in the list.
    void slotItemClicked(int iIndex);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void LayOut();

    bool m_bDeleteOnSelect;
    int m_iUserParam;
    QVector<CMultiChoiceWidget_Item> m_Items;
    QRect m_rcList;
    QWidget* m_pContainer = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QVector<CPushButton_int*> m_Buttons;
    int m_iItemHeight;
    QColor m_BackgroundColor;
    int m_iBorderWidth = 0;
    int m_iBorderRadius = 0;
    QColor m_BorderColor;
    int m_iLiftWidth = 0;
    QColor m_LiftColor;
    QColor m_LiftBackgroundColor;
    bool m_bLiftShown = false;
};

} // namespace UI_Components
