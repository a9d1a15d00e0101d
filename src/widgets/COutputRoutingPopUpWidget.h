#pragma once

// The chooser of the bus routing page for one output pair: the bus in
// stereo on the pair, or one channel of the bus on one output of the pair.
// It stays open after a choice and closes on a press outside it; the page
// redraws its choices from the engine's echo through UpdateRoutes.

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

namespace UI_Components {

class CPushButton_int;

class COutputRoutingPopUpWidget : public QWidget {
    Q_OBJECT

public:
    // The choice ids.
    enum EChoice { eStereo = 0, eLeftToLeft = 1, eLeftToRight = 2, eRightToLeft = 3, eRightToRight = 4 };

    COutputRoutingPopUpWidget(const QString& qsBusName, const QString& qsStereoName, const QRect& rcGeometry,
                              int iLeftOutputId, int iRightOutputId, const QString& qsLeftName,
                              const QString& qsRightName, int iCurrentLeftOutputId, int iCurrentRightOutputId,
                              bool bOffline, QWidget* parent);
    ~COutputRoutingPopUpWidget() override;

    // The selected bus's outputs as the engine has them now.
    void UpdateRoutes(int iCurrentLeftOutputId, int iCurrentRightOutputId);

    const QString& GetBusName() const { return m_qsBusName; }
    QString GetTitle() const;
    const QVector<CPushButton_int*>& GetButtons() const { return m_Buttons; }

signals:
    // The update flags come left first: the third argument says whether the
    // left output is to be written, the fourth the right one (the names of
    // the two are the other way round; connections go by position).
    void signalOutputSelected(int iLeft_OutputId, int iRight_OutputId, bool bUpdateRight, bool bUpdateLeft);

public slots:
    void slotStereoOutputSelected(int iValue, bool bChecked);
    void slotMonoOutputSelected(int iValue, bool bChecked);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    // Closed by its opener, it stops taking presses at once.
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Build();
    CPushButton_int* AddChoice(int iId, const QRect& rc, const QString& qsText);
    void CheckOnly(int iValue, bool bChecked);
    void ApplyChecks();

    QString m_qsBusName;
    QString m_qsStereoName;
    int m_iLeftOutputId;
    int m_iRightOutputId;
    QString m_qsLeftName;
    QString m_qsRightName;
    int m_iCurrentLeftOutputId;
    int m_iCurrentRightOutputId;
    bool m_bOffline;
    bool m_bBuilt = false;
    CPushButton_int* m_pStereo = nullptr;
    CPushButton_int* m_pLeftToLeft = nullptr;
    CPushButton_int* m_pLeftToRight = nullptr;
    CPushButton_int* m_pRightToLeft = nullptr;
    CPushButton_int* m_pRightToRight = nullptr;
    QVector<CPushButton_int*> m_Buttons;
};

} // namespace UI_Components
