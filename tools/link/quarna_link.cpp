// quarna-link: talks to the device engine process through the application's
// own local device link, or to a networked device found by its DNS-SD name
// through the remote device link, for technicians and as an end-to-end check.
//
//   quarna-link --local [--timeout MS] get-config     prints the device tree
//   quarna-link --local [--timeout MS] set PATH JSON  sends one change
//   quarna-link --local [--timeout MS] command TEXT   sends a command
//   quarna-link --local [--timeout MS] query TEXT     prints the answer
//   quarna-link --local [--timeout MS] watch          prints what the engine
//                       process publishes and asks, one JSON line each,
//                       until interrupted
//   quarna-link --remote NAME [--timeout MS] get-config | set | command | query | watch
//                       the same with the device whose "_http._tcp" service
//                       is named NAME; --timeout is how long to wait for the
//                       device (20000 ms by default; watch waits for ever and
//                       also prints signalConnected and signalDisconnected)
//
// Results go to standard output; the link's trace lines go to standard error
// so that the output stays JSON. Exit codes: 0 done, 1 failed (also a change
// or command that the device or engine process did not take), 2 usage.

#include "json/ChangeDocument.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "devicelink/remote/qt_oem_qven_device_ipc_remote.h"
#include "json/Json.h"

#include "ResultsOutput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using oem_ui_process::qt_oem_qven_device_ipc;
using oem_ui_process::qt_oem_qven_device_ipc_interface;
using oem_ui_process::qt_oem_qven_device_ipc_remote;

namespace {

std::FILE* g_out = stdout;
int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    (void)!::write(g_signalPipe[1], &byte, 1);
}

int Usage()
{
    std::fprintf(stderr, "usage: quarna-link --local [--timeout MS] get-config\n"
                         "       quarna-link --local [--timeout MS] set PATH JSON\n"
                         "       quarna-link --local [--timeout MS] command TEXT\n"
                         "       quarna-link --local [--timeout MS] query TEXT\n"
                         "       quarna-link --local [--timeout MS] watch\n"
                         "       quarna-link --remote NAME [--timeout MS] get-config | set PATH JSON |\n"
                         "                   command TEXT | query TEXT | watch\n");
    return 2;
}

void PrintLine(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), g_out);
    std::fputc('\n', g_out);
    std::fflush(g_out);
}

std::string Event(const char* name, const JsonValue* document, const std::string* text = nullptr,
                  const std::string* second = nullptr)
{
    JsonDocument line;
    line.SetObject();
    MemoryPoolAllocator& allocator = line.GetAllocator();
    JsonAddStringMember(line, "signal", name, allocator);
    if (text)
        JsonAddStringMember(line, "text", *text, allocator);
    if (second)
        JsonAddStringMember(line, "path", *second, allocator);
    if (document) {
        JsonValue copy;
        JsonCopyFrom(copy, *document, allocator);
        line.AddMember(rapidjson::StringRef("document"), copy, allocator);
    }
    return JsonToString(line);
}

void ConnectWatch(qt_oem_qven_device_ipc_interface& link)
{
    using I = qt_oem_qven_device_ipc_interface;
    const struct {
        void (I::*signal)(const SharedConstJsonDocument&);
        const char* name;
    } documents[] = {
        {&I::signalSet, "signalSet"},
        {&I::signalQuery, "signalQuery"},
        {&I::signalStatus, "signalStatus"},
        {&I::signalMeters, "signalMeters"},
        {&I::signalMonitoringMeters, "signalMonitoringMeters"},
        {&I::signalLogs, "signalLogs"},
        {&I::signalEngine_Configure, "signalEngine_Configure"},
    };
    // Printed on the channel's worker thread: lines are written whole.
    for (const auto& entry : documents) {
        const char* name = entry.name;
        QObject::connect(&link, entry.signal, [name](const SharedConstJsonDocument& document) {
            PrintLine(Event(name, document.get()));
        });
    }
    const struct {
        void (I::*signal)(const std::string&);
        const char* name;
    } texts[] = {
        {&I::signalEngine_SendCommand, "signalEngine_SendCommand"},
        {&I::signalEngine_Load, "signalEngine_Load"},
        {&I::signalEngine_Save, "signalEngine_Save"},
        {&I::signalEngine_Delete, "signalEngine_Delete"},
    };
    for (const auto& entry : texts) {
        const char* name = entry.name;
        QObject::connect(&link, entry.signal,
                         [name](const std::string& text) { PrintLine(Event(name, nullptr, &text)); });
    }
    QObject::connect(&link, &I::signalEngine_Recall, [](const std::string& name, const std::string& path) {
        PrintLine(Event("signalEngine_Recall", nullptr, &name, &path));
    });
    QObject::connect(&link, &I::signalEngine_Store, [](const std::string& name, const std::string& path) {
        PrintLine(Event("signalEngine_Store", nullptr, &name, &path));
    });
    QObject::connect(&link, &I::signalEngine_ResetToFactory,
                     [] { PrintLine(Event("signalEngine_ResetToFactory", nullptr)); });
    // The requests that wait for an answer get none: there is no engine here.
    QObject::connect(&link, &I::signalShutdown, [] {
        PrintLine(Event("signalShutdown", nullptr));
        return false;
    });
    QObject::connect(&link, &I::signalEngine_is_present, [] {
        PrintLine(Event("signalEngine_is_present", nullptr));
        return false;
    });
}

int Watch(QCoreApplication& app, qt_oem_qven_device_ipc_interface& link)
{
    ConnectWatch(link);
    if (::pipe2(g_signalPipe, O_CLOEXEC) != 0)
        return 1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}

// Waits until the device's whole state has arrived; false when the time is up.
bool WaitConnected(qt_oem_qven_device_ipc_remote& link, long timeoutMs)
{
    QEventLoop loop;
    bool connected = false;
    QObject::connect(
        &link, &qt_oem_qven_device_ipc_remote::signalConnected, &loop,
        [&] {
            connected = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(static_cast<int>(timeoutMs), &loop, &QEventLoop::quit);
    loop.exec();
    return connected;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Numbers in JSON text never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    std::vector<std::string> args(argv + 1, argv + argc);
    bool local = false;
    bool remote = false;
    std::string device;
    long timeout = -1;
    std::size_t i = 0;
    for (; i < args.size() && args[i].compare(0, 2, "--") == 0; ++i) {
        if (args[i] == "--local") {
            local = true;
        } else if (args[i] == "--remote" && i + 1 < args.size() && !args[i + 1].empty()) {
            remote = true;
            device = args[++i];
        } else if (args[i] == "--timeout" && i + 1 < args.size()) {
            char* end = nullptr;
            errno = 0;
            timeout = std::strtol(args[++i].c_str(), &end, 10);
            if (*end || errno || timeout < 0 || timeout > 3600000)
                return Usage();
        } else {
            return Usage();
        }
    }
    if (local == remote || i >= args.size())
        return Usage();
    const std::string verb = args[i];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    const std::size_t wanted = verb == "set" ? 2 : verb == "command" || verb == "query" ? 1 : 0;
    if (rest.size() != wanted ||
        (verb != "get-config" && verb != "set" && verb != "command" && verb != "query" && verb != "watch"))
        return Usage();

    SharedJsonDocument value;
    if (verb == "set") {
        value = NewJsonDocument();
        const JsonParseResult parsed = value ? JsonParse(*value, rest[1]) : JsonParseResult();
        if (!parsed) {
            std::fprintf(stderr, "quarna-link: the value is not JSON: %s\n", parsed.message.c_str());
            return 2;
        }
    }
    g_out = quarna_tools::SeparateResults();
    if (!g_out) {
        std::fprintf(stderr, "quarna-link: cannot set up the output\n");
        return 1;
    }

    std::unique_ptr<qt_oem_qven_device_ipc_interface> link;
    // Set and command tell their outcome only through the link's own type.
    qt_oem_qven_device_ipc* localLinkView = nullptr;
    qt_oem_qven_device_ipc_remote* remoteLinkView = nullptr;
    if (local) {
        auto localLink = std::make_unique<qt_oem_qven_device_ipc>();
        if (timeout >= 0)
            localLink->SetTimeout(static_cast<uint32_t>(timeout));
        if (!localLink->Start()) {
            std::fprintf(stderr, "quarna-link: no device engine on the local channel\n");
            return 1;
        }
        localLinkView = localLink.get();
        link = std::move(localLink);
    } else {
        // The DNS-SD library's notice that it is a compatibility layer is no
        // news to the user of this tool.
        ::setenv("AVAHI_COMPAT_NOWARN", "1", 0);
        auto remoteLink = std::make_unique<qt_oem_qven_device_ipc_remote>(device, -1);
        if (verb == "watch") {
            QObject::connect(remoteLink.get(), &qt_oem_qven_device_ipc_remote::signalConnected,
                             [] { PrintLine(Event("signalConnected", nullptr)); });
            QObject::connect(remoteLink.get(), &qt_oem_qven_device_ipc_remote::signalDisconnected,
                             [] { PrintLine(Event("signalDisconnected", nullptr)); });
        }
        if (!remoteLink->Start()) {
            std::fprintf(stderr, "quarna-link: cannot browse for %s: is the DNS-SD service running?\n",
                         device.c_str());
            return 1;
        }
        if (verb != "watch" && !WaitConnected(*remoteLink, timeout >= 0 ? timeout : 20000)) {
            std::fprintf(stderr, "quarna-link: device %s not found or not reachable\n", device.c_str());
            return 1;
        }
        remoteLinkView = remoteLink.get();
        link = std::move(remoteLink);
    }

    if (verb == "get-config") {
        const SharedJsonDocument answer = NewJsonDocument();
        if (!answer || !link->GetConfig(answer, false))
            return 1;
        PrintLine(JsonToPrettyString(JsonFindMember(*answer, "value")));
        return 0;
    }
    if (verb == "set") {
        const SharedJsonDocument change = NewChangeDocument(rest[0], *value);
        if (!change)
            return 1;
        bool engine = false;
        QObject::connect(link.get(), &qt_oem_qven_device_ipc_interface::signalEngine_Configure,
                         [&engine](const SharedConstJsonDocument&) { engine = true; });
        const bool sent = localLinkView ? localLinkView->TrySet(change) : remoteLinkView->TrySet(change);
        if (engine) {
            std::fprintf(stderr, "quarna-link: %s belongs to the application's engine; nothing was sent\n",
                         rest[0].c_str());
            return 1;
        }
        return sent ? 0 : 1;
    }
    if (verb == "command") {
        const bool sent =
            localLinkView ? localLinkView->TrySendCommand(rest[0]) : remoteLinkView->TrySendCommand(rest[0]);
        return sent ? 0 : 1;
    }
    if (verb == "query") {
        const SharedJsonDocument answer = NewJsonDocument();
        if (!answer || !link->Query(rest[0], answer))
            return 1;
        PrintLine(JsonToPrettyString(*answer));
        return 0;
    }
    return Watch(app, *link);
}
