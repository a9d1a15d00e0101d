#pragma once

// Writes a picture of the main window once its first screen is up with the
// engine's loaded state, and says so on standard output: scripts/run uses
// it without a display, the start-up benchmark for its timing. Asked for by
// the environment variable QUARNA_SCREENSHOT, which names the file.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class Quarna_MainWindow;

class CFirstScreenShot : public QObject {
    Q_OBJECT

public:
    // Watches the window from the program's start (the clock is started by
    // the caller); nothing happens when qsPath is empty.
    CFirstScreenShot(Quarna_MainWindow& window, QString qsPath, const QElapsedTimer& startClock);
    ~CFirstScreenShot() override;

    bool IsDone() const { return m_bDone; }

private slots:
    void slotCheck();

private:
    // Once the screen is up: the picture and the line, or another wait
    // when the screen has changed since.
    void Shoot(bool bLoaded);

    Quarna_MainWindow& m_Window;
    QString m_qsPath;
    const QElapsedTimer& m_StartClock;
    QTimer m_Timer;
    // Since the first screen came up.
    QElapsedTimer m_ScreenUp;
    bool m_bDone = false;
};
