#pragma once

// The panel shared by the group and colour choosers: a 520 x 300 panel with
// a title, eight choice buttons in two rows of four and a wide "none"
// button below them. It does not close on a choice. An outside press closes
// it and tells the opener whether that press should open the chooser again
// for another strip: a press well below the panel goes on to its target,
// one just below it, above it or on the opener is swallowed. Its opener's
// close() ends it as a swallowed press does.

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

namespace UI_Components {

class CPushButton_int;

class CChoicePanelPopUpWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kEntryCount = 8;
    static constexpr int kNoneId = 8;

    ~CChoicePanelPopUpWidget() override;

    const QString& GetTitle() const { return m_qsTitle; }
    // Ids 0 to 7.
    const QVector<CPushButton_int*>& GetEntryButtons() const { return m_Entries; }
    CPushButton_int* GetNoneButton() const { return m_pNone; }

public slots:
    // Every button's clicks come here with its id (8 for none).
    virtual void slotEntrySelected(int iValue, bool bChecked) = 0;

protected:
    // The opener rectangle is in the parent's coordinates; a re-open flag of
    // 0 makes every outside press close the panel without re-opening.
    CChoicePanelPopUpWidget(const QString& qsTitle, const QRect& rcOpener, int iReOpen, QWidget* parent);

    // Builds the buttons once. Entry i shows qsTexts[i] on qsColors[i];
    // entries the lists do not reach show nothing on "#000000" and are
    // disabled.
    void Build(const QVector<QString>& qsTexts, const QVector<QString>& qsColors, const QString& qsNoneText);
    bool IsFiller(const CPushButton_int* pButton) const;

    virtual void EmitClosed(bool bReOpenPopUp) = 0;

    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Once: the filter off and the opener told.
    void End(bool bReOpenPopUp);

    QString m_qsTitle;
    QRect m_rcOpener;
    int m_iReOpen;
    bool m_bBuilt = false;
    bool m_bEnded = false;
    QVector<CPushButton_int*> m_Entries;
    CPushButton_int* m_pNone = nullptr;
};

} // namespace UI_Components
