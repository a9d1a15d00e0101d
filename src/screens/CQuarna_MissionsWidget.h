#pragma once

// The missions page of the settings side: the device's missions as picture
// tiles on the 3 x 5 grid, the current one framed in orange. A tile asks
// whether to launch its mission; on Yes the choice is written to the
// user's mission file, the splash says that the device restarts, and the
// device is told to restart. Beta missions stay hidden until the top-right
// cell is tapped three times on one visit; the unlock then holds for the
// rest of the run. Missions announced as coming soon only say so.

#include "shell/CWidgetBase.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class CQuarnaMissions;
class QPushButton;

namespace Navigator {

class CQuarna_MissionsWidget : public CWidgetBase {
    Q_OBJECT

public:
    using CatalogueFactory = std::function<std::shared_ptr<CQuarnaMissions>()>;

    CQuarna_MissionsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_MissionsWidget() override;

    bool Init() override;

    // Where screens made from now on take their catalogue; an empty factory
    // restores the device's own files.
    static void SetCatalogueFactory(CatalogueFactory factory);
    static bool AreBetaMissionsUnlocked();
    // Locks beta missions again, for tests.
    static void ResetBetaMissionsUnlock();

    const QVector<QRect>& GridRects() const { return m_GridRects; }
    // The tiles of the missions shown, in catalogue order, and the hidden
    // unlock button (null once beta missions are unlocked).
    const QList<QPushButton*>& Tiles() const { return m_Tiles; }
    QPushButton* UnlockButton() const { return m_pUnlockButton; }
    const QString& RestartText() const { return m_qsRestartText; }
    int TapCount() const { return m_nTapCount; }

signals:
    void signalRestart();

public slots:
    void slotRestart();
    void slotGotoMission(QString qsName, QString qsDescription, int iMissionId);
    void slotUnlockBetaMissions();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildTiles();
    void ShowComingSoon(const QString& qsName);
    // The current mission's tile: back to the screen before, or home when
    // there is none (the home screen opens this one with a jump).
    void ReturnFromCurrent();

    QVector<QRect> m_GridRects;
    QString m_qsRestartText;
    int m_nTapCount = 0;
    std::shared_ptr<CQuarnaMissions> m_ptrMissions;
    QList<QPushButton*> m_Tiles;
    QPushButton* m_pUnlockButton = nullptr;
};

} // namespace Navigator
