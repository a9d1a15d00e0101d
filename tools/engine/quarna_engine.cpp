// quarna-engine: the music engine without a window, on the local link.
//
//   quarna-engine --local
//
// Starts the engine as the program does (device link, LED object, triggers,
// actuator engine, a headless rotary overlay, the engine, Ready) against the
// device engine process, which must already run: the device simulator
// (quarna-devicesim --local) plays it. Writes {"ready": "engine"} once
// started, then one JSON line per change that the engine publishes:
//   {"channel": "/ravenna/settings", "change": {"path": P, "value": V}}
// Trace lines go to standard error. Ends cleanly on SIGTERM or SIGINT, when
// the engine process asks it to shut down, and when the engine process has
// closed the channel. Exit code 1 when the start fails, 3 when the engine
// process stopped the channel while keeping it open: a host that can no
// longer hear the device must not run on deaf, and a supervisor restarts it.

#include "CEngineHostStartup.h"
#include "CLocalChannelWatch.h"
#include "CPublicationPrinter.h"
#include "ResultsOutput.h"

#include "actuators/ITriggerStyle.h"
#include "devicelink/local/oem_qven_device_ipc.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include "json/TraceLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    (void)!::write(g_signalPipe[1], &byte, 1);
}

constexpr int kChannelStoppedExit = 3;

int Usage()
{
    std::fprintf(stderr, "usage: quarna-engine --local\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) != "--local")
        return Usage();

    // The trace and the device link write their lines to standard output,
    // where a reader expects nothing but ours: they go to standard error,
    // and our lines keep the original descriptor.
    std::FILE* output = quarna_tools::SeparateResults();
    if (!output) {
        std::fprintf(stderr, "quarna-engine: cannot set up standard output: %s\n", std::strerror(errno));
        return 1;
    }

    if (pipe2(g_signalPipe, O_CLOEXEC) != 0)
        return 1;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication application(argc, argv);
    QSocketNotifier terminate(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&terminate, &QSocketNotifier::activated, &application, [] {
        TRACE(5, "Terminated\n");
        QCoreApplication::quit();
    });

    // The triggers take their faces and long-press delay from the music
    // style definitions, as in the program; nothing of them is drawn here.
    Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
    static CDefsTriggerStyle s_TriggerStyle;
    SetTriggerStyle(&s_TriggerStyle);

    CPublicationPrinter printer(output);
    CLocalChannelWatch watch(oem_ui_process::oem_qven_device_ipc::kChannel);
    QObject::connect(&watch, &CLocalChannelWatch::signalLost, &application, [] {
        TRACE(3, "The device engine process has closed the channel\n");
        QCoreApplication::quit();
    });

    int exitCode = 0;
    {
        CEngineHostStartup startup(printer);
        QObject::connect(
            &startup, &CEngineHostStartup::signalChannelStopped, &application,
            [] {
                TRACE(3, "The engine channel has stopped: the host ends\n");
                QCoreApplication::exit(kChannelStoppedExit);
            },
            Qt::QueuedConnection);
        if (!startup.Start()) {
            exitCode = 1;
        } else if (!watch.Start()) {
            TRACE(3, "The device engine process has closed the channel\n");
        } else {
            printer.WriteLine(R"({"ready":"engine"})");
            exitCode = application.exec();
        }
        startup.Stop();
    }
    std::fclose(output);
    return exitCode;
}
