// The music mission application: the device's front panel on a computer,
// against the device engine process of this machine (local mode).
//
//   quarna [-bonjour_device_name NAME]
//
// QUARNA_SCREENSHOT=FILE writes a picture of the window once its first
// screen is up. SIGTERM and SIGINT end it as closing the window does.

#include "CFirstScreenShot.h"
#include "CTerminationSignals.h"
#include "QuarnaCommandLine.h"
#include "QuarnaMusic_MainWindow.h"

#include "json/TraceLog.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QElapsedTimer>

#include <clocale>

int main(int argc, char* argv[])
{
    QElapsedTimer startClock;
    startClock.start();

    TraceLog(5, QUARNA_FILE, __LINE__, "\n\n============  QtQuarnaMusic starting  ============\n\n\n");
    OpenDebugConsole();

    QApplication application(argc, argv);
    // Qt takes the user's locale; numbers in text must not follow it.
    std::setlocale(LC_NUMERIC, "C");

    QString qsDeviceName;
    if (!QuarnaCommandLine::ReadDeviceName(argc, argv, qsDeviceName)) {
        TRACE(3, "Wrong arguments:\nusage must be QtQuarnaMonitoring.exe [-bonjour_device_name Quarna_650411]\n");
        return -5;
    }
    QuarnaCommandLine::ApplyScaleFactor(QApplication::desktop()->logicalDpiX());
    CTerminationSignals terminate;
    terminate.Install();

    int exitCode = 0;
    {
        QuarnaMusic_MainWindow window;
        if (!window.Start(qsDeviceName)) {
            // Nothing is shown and nothing would ever end the process.
            TRACE(3, "Unable to start the main window\n");
            exitCode = 1;
        } else {
            CFirstScreenShot shot(window, qEnvironmentVariable("QUARNA_SCREENSHOT"), startClock);
            exitCode = QApplication::exec();
        }
        TraceLog(5, QUARNA_FILE, __LINE__, "\n\n============  QtQuarnaMusic exiting  ============\n\n\n");
    }
    return exitCode;
}
