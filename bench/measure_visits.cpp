// The program's memory across many visits of its screens: the music window
// as main makes it, on the device simulator (local mode, music scenario).
// The home key's short press goes round the I/O meters, the mock-up, the
// inputs and the monitor; from the monitor the strip setup is opened as its
// menu does, and the home key leads back. What one round of the screens
// leaves behind must stay: the resident size and the heap after the first
// visits are the baseline, and the later visits must not add to them.
//
//   measure_visits [VISITS [STEP]]
//
// After a warm-up round (every screen once), makes VISITS visits (1000 by
// default) and prints one JSON line at the end of the first round after
// every STEP of them (100): the resident size, the heap in use, the live
// objects under the window and the widgets of the application, and the mean
// time of a visit. Then one line per screen with its mean visit time and
// heap change in the first and the last STEP visits, and a summary: the
// growth of the first STEP visits (the baseline) against the growth per STEP
// visits after them.
// Not a Google Benchmark: scripts/bench leaves it out; run it by hand.

#include "BenchFolder.h"
#include "ChildProcess.h"
#include "SimulatorChild.h"

#include "QuarnaMusic_MainWindow.h"

#include "devicelink/local/CVXAL_FullDuplexController.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <malloc.h>
#include <unistd.h>

#include <cinttypes>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kSwitchPatienceMs = 10000;
const QString kMonitor = QStringLiteral("CMusic_MonitorWidget");
const QString kStripSetup = QStringLiteral("CMusic_MoveStripsWidget");

long HeapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

struct Sample {
    long residentKiB = 0;
    long heapKiB = 0;
    int objects = 0;
    int widgets = 0;
};

Sample Take(const QWidget& window)
{
    return {ResidentKiB(getpid()), HeapKiB(), window.findChildren<QObject*>().size(),
            QApplication::allWidgets().size()};
}

QString CurrentClass(const Quarna_MainWindow& window)
{
    const Navigator::CNavigatorWidgetBase* pNavigator = window.GetStandardNavigator();
    return pNavigator && pNavigator->GetCurrentWidget() ? pNavigator->GetCurrentInfo().m_qsClassName : QString();
}

void SendHomeKey(QWidget& window, QEvent::Type type)
{
    QKeyEvent event(type, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// Runs the events that a screen change brings (the next screen's build and
// paint, the writes of the one that closed and their echoes) until another
// screen than `qsBefore` is up and the queue is empty. The new screen's
// class, or an empty string when none came in time.
QString AwaitSwitch(const Quarna_MainWindow& window, const QString& qsBefore)
{
    QElapsedTimer clock;
    clock.start();
    QString qsNow;
    while ((qsNow = CurrentClass(window)).isEmpty() || qsNow == qsBefore) {
        if (clock.elapsed() > kSwitchPatienceMs)
            return QString();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return qsNow;
}

// One visit: the strip setup from the monitor, as its menu opens it, when
// the home key brought the monitor back; the home key's short press
// otherwise (round the I/O meters, the mock-up and the inputs, and from the
// strip setup back to the monitor). A round is six visits.
QString Visit(Quarna_MainWindow& window, const QString& qsCameFrom)
{
    const QString qsBefore = CurrentClass(window);
    if (qsBefore == kMonitor && qsCameFrom != kStripSetup) {
        window.GetStandardNavigator()->slotJump(CWidgetInfo(kStripSetup, QStringLiteral("STRIPS SETUP")));
    } else {
        SendHomeKey(window, QEvent::KeyPress);
        SendHomeKey(window, QEvent::KeyRelease);
    }
    return AwaitSwitch(window, qsBefore);
}

bool WaitForFirstScreen(const Quarna_MainWindow& window)
{
    QElapsedTimer clock;
    clock.start();
    while (CurrentClass(window).isEmpty()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QCoreApplication::processEvents();
    return true;
}

struct ScreenFigures {
    double firstMs = 0;
    long firstHeapKiB = 0;
    int firstVisits = 0;
    double lastMs = 0;
    long lastHeapKiB = 0;
    int lastVisits = 0;
};

void PrintSample(long visits, const Sample& sample, double meanMs)
{
    std::printf("{\"visits\":%ld,\"vmrss_kib\":%ld,\"heap_kib\":%ld,\"objects\":%d,\"widgets\":%d,"
                "\"ms_per_visit\":%.1f}\n",
                visits, sample.residentKiB, sample.heapKiB, sample.objects, sample.widgets, meanMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const long visits = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const long step = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100;
    if (visits <= 0 || step <= 0 || visits % step != 0 || visits / step < 2) {
        std::fprintf(stderr, "usage: measure_visits [VISITS [STEP]] (STEP dividing VISITS, at least two steps)\n");
        return 2;
    }
    // The engine's documents folder and the exchange folder, both ours.
    BenchFolder folder("visits");
    if (!folder.IsReady())
        return 1;
    SimulatorChild simulator;
    if (!simulator.Start("qv" + std::to_string(getpid()) + "_", {"--music"})) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int exitCode = 0;
    {
        QApplication application(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        QuarnaMusic_MainWindow window;
        if (!window.Start(QString()) || !WaitForFirstScreen(window)) {
            std::fprintf(stderr, "the window did not come up\n");
            simulator.Stop();
            return 1;
        }
        window.show();
        QCoreApplication::processEvents();

        // The warm-up: a round, every screen once. Samples are taken where
        // a round ends, so that each finds the same screen up.
        QString qsCameFrom;
        int round = 0;
        do {
            const QString qsLeft = CurrentClass(window);
            if (Visit(window, qsCameFrom).isEmpty() || ++round > 50) {
                std::fprintf(stderr, "the visits did not go round the screens\n");
                simulator.Stop();
                return 1;
            }
            qsCameFrom = qsLeft;
        } while (CurrentClass(window) != kMonitor || qsCameFrom == kStripSetup);
        std::printf("{\"visits_per_round\":%d}\n", round);

        const Sample start = Take(window);
        PrintSample(0, start, 0);
        Sample afterFirstStep;
        long firstStepVisits = 0;
        std::map<QString, ScreenFigures> screens;
        QElapsedTimer stepClock;
        stepClock.start();
        long done = 0;
        long sampledAt = 0;
        long nextSample = step;
        while (exitCode == 0 && sampledAt < visits) {
            for (int v = 0; v < round; ++v) {
                const QString qsLeft = CurrentClass(window);
                const long heapBefore = HeapKiB();
                QElapsedTimer clock;
                clock.start();
                const QString qsScreen = Visit(window, qsCameFrom);
                const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                if (qsScreen.isEmpty()) {
                    std::fprintf(stderr, "visit %ld: no screen came\n", done + 1);
                    exitCode = 1;
                    break;
                }
                qsCameFrom = qsLeft;
                ++done;
                ScreenFigures& figures = screens[qsScreen];
                if (done <= step) {
                    figures.firstMs += ms;
                    figures.firstHeapKiB += HeapKiB() - heapBefore;
                    ++figures.firstVisits;
                } else if (done > visits - step) {
                    figures.lastMs += ms;
                    figures.lastHeapKiB += HeapKiB() - heapBefore;
                    ++figures.lastVisits;
                }
            }
            if (exitCode == 0 && done >= nextSample) {
                const Sample sample = Take(window);
                if (sampledAt == 0) {
                    afterFirstStep = sample;
                    firstStepVisits = done;
                }
                PrintSample(done, sample, static_cast<double>(stepClock.nsecsElapsed()) / 1e6 / (done - sampledAt));
                stepClock.restart();
                sampledAt = done;
                nextSample += step;
            }
        }
        for (const auto& [qsScreen, figures] : screens) {
            const auto mean = [](double total, int n) { return n > 0 ? total / n : 0.0; };
            std::printf("{\"screen\":\"%s\",\"first_ms\":%.1f,\"last_ms\":%.1f,\"first_heap_kib\":%.1f,"
                        "\"last_heap_kib\":%.1f}\n",
                        qPrintable(qsScreen), mean(figures.firstMs, figures.firstVisits),
                        mean(figures.lastMs, figures.lastVisits),
                        mean(static_cast<double>(figures.firstHeapKiB), figures.firstVisits),
                        mean(static_cast<double>(figures.lastHeapKiB), figures.lastVisits));
        }
        if (exitCode == 0) {
            const Sample end = Take(window);
            const double laterSteps = static_cast<double>(sampledAt - firstStepVisits) / step;
            std::printf("{\"baseline_rss_kib\":%ld,\"later_rss_kib_per_step\":%.1f,\"baseline_heap_kib\":%ld,"
                        "\"later_heap_kib_per_step\":%.1f,\"objects_after_first_step\":%d,\"objects_at_end\":%d}\n",
                        afterFirstStep.residentKiB - start.residentKiB,
                        (end.residentKiB - afterFirstStep.residentKiB) / laterSteps,
                        afterFirstStep.heapKiB - start.heapKiB,
                        (end.heapKiB - afterFirstStep.heapKiB) / laterSteps, afterFirstStep.objects, end.objects);
        }
        std::fflush(stdout);
    }
    simulator.Stop();
    return exitCode;
}
