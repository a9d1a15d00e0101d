// The screens against hostile device documents: lists of any length and
// names of any size, as a device that misbehaves or a peer in remote mode may
// send them. For each case of the table below, the device tree (the device
// fixture with the mixer model's own engine tree) gets the case's changes,
// and each screen of the case is opened on it:
//
//   - the navigator starts on the plain tree (the monitor as home, or the
//     settings home), then the link answers with the hostile tree; the
//     monitor and the settings home open on the hostile tree directly;
//   - open: the screen opened as the program opens it (a jump, the monitor's
//     snapshots page, the analog-input page as the inputs screen makes it, a
//     title on the status bar), until it is shown and laid out;
//   - each of the case's documents delivered as the link delivers it (a
//     change of the tree, or a "logs" or status document for the log model
//     behind the log screen);
//   - a repaint of the whole window (grab);
//   - a tap where the case has one (the peering screen's tile).
//
// Each of these steps runs on the main thread without a return to the event
// loop between its parts, so that its time bounds the longest block in it.
// Per case and screen: the longest step and its name, and the growth of the
// resident size from before the first step to its peak during the steps;
// beside them, the floor: how long the link takes to answer the hostile tree
// once (every read of the configuration costs that much).
// Every case and screen runs in a child process of its own, stopped after
// the time cap (a screen that takes longer is a failure, not a hang) or when
// its resident size passes the memory cap.
//
//   measure_hostile_screens [--cap-ms MS] [CASE...]
//
// Prints one JSON object on a line, then a PASS or FAIL line per case: a case
// passes when every screen's longest step stays within 1000 ms.
// Not a Google Benchmark: scripts/bench leaves it out; run it by hand, in the
// optimised tree.

#include "CGalleryDeviceLink.h"
#include "ChildProcess.h"
#include "ResidentSampler.h"

#include "CQuarnaMusic_NavigatorWidget.h"
#include "CQuarnaMusic_Settings_NavigatorWidget.h"

#include "json/Json.h"
#include "mixer/CMixer.h"
#include "screens/CQuarna_AnalogInWidget.h"
#include "screens/CQuarna_PeeringWidget.h"
#include "screens/CDeviceWidget.h"
#include "screens/CDevicesWidget.h"
#include "screens/FxScreenJumpArgs.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CStatusBarWidget.h"
#include "shell/qt_qven_logger.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "widgets/CPushButton_int.h"

#include "SimDeviceTree.h"
#include "SimulatorProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Navigator::FxScreenJumpArgs;

constexpr double kLimitMs = 1000;
constexpr int kDefaultCapMs = 60000;
// A child past this resident size is stopped: a screen without bounds must
// not take the shared machine.
constexpr long kResidentCapKiB = 4L * 1024 * 1024;
const std::string kEngine = "$._oem_ui_process_engine";
const std::string kMixer = kEngine + ".music.mixer";
// The converter that the device fixture's first peer module streams from.
const std::string kConverterHost = "PEER-A";

// ---- The documents ---------------------------------------------------------

std::string ReadFixture()
{
    std::ifstream in(QUARNA_SOURCE_DIR "/tests/fixtures/device-tree.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The engine tree with the mixer the model builds by default, as the engine
// publishes it.
SharedJsonDocument EngineTree()
{
    using oem_ui_process::music_engine::CMixer;
    const auto ptrMixer = std::make_shared<CMixer>(kMixer, 0, nullptr);
    SharedJsonDocument tree = NewJsonDocument();
    tree->SetObject();
    if (!ptrMixer->Init())
        return nullptr;
    MemoryPoolAllocator& allocator = tree->GetAllocator();
    JsonValue mixer(rapidjson::kObjectType);
    ptrMixer->ToJson(false, mixer, allocator);
    ptrMixer->Clear();
    JsonValue music(rapidjson::kObjectType);
    music.AddMember(rapidjson::StringRef("mixer"), mixer, allocator);
    tree->AddMember(rapidjson::StringRef("music"), music, allocator);
    tree->AddMember(rapidjson::StringRef("onboard_pages"), JsonValue(rapidjson::kObjectType), allocator);
    tree->AddMember(rapidjson::StringRef("presets"), JsonValue(rapidjson::kArrayType), allocator);
    tree->AddMember(rapidjson::StringRef("music_meters"), JsonValue(rapidjson::kObjectType), allocator);
    return tree;
}

// A change document {"path", "value"} as the link delivers it.
std::string Quoted(const std::string& text)
{
    return JsonToString(JsonValue(rapidjson::StringRef(text.data(), static_cast<rapidjson::SizeType>(text.size()))));
}

std::string Change(const std::string& path, const std::string& valueJson)
{
    return "{\"path\":" + Quoted(path) + ",\"value\":" + valueJson + "}";
}

// A copy of `list`'s element of this id, or an empty object; with
// bScalarsOnly, without its objects and arrays.
JsonValue CopyOf(const JsonValue& list, int id, MemoryPoolAllocator& allocator, bool bScalarsOnly = false)
{
    JsonValue copy(rapidjson::kObjectType);
    if (list.IsArray())
        for (const JsonValue& element : list.GetArray())
            if (element.IsObject() && JsonFindMember(element, "id").IsInt() && JsonFindMember(element, "id").GetInt() == id)
                JsonCopyFrom(copy, element, allocator);
    if (bScalarsOnly)
        for (auto it = copy.MemberBegin(); it != copy.MemberEnd();)
            it = it->value.IsObject() || it->value.IsArray() ? copy.EraseMember(it) : it + 1;
    return copy;
}

void SetInt(JsonValue& object, const char* name, int value, MemoryPoolAllocator& allocator)
{
    JsonGetOrAddMember(object, name, allocator).SetInt(value);
}

void SetName(JsonValue& object, const std::string& name, MemoryPoolAllocator& allocator)
{
    JsonGetOrAddMember(object, "name", allocator).SetString(name.c_str(), static_cast<rapidjson::SizeType>(name.size()),
                                                            allocator);
}

const JsonValue& Mixer(const JsonValue& engine)
{
    return JsonFindMember(JsonFindMember(engine, "music"), "mixer");
}

// 10,000 more input strips, each with its input, all displayed: the strip
// and input records of the mixer's first analog input without their
// sections (sends, EQ, dynamics), so that the tree stays one that the link
// copies in a fraction of the limit.
std::vector<std::string> ExtraStrips(const JsonValue& engine)
{
    constexpr int kExtra = 10000;
    constexpr int kFirstId = 20000;
    const JsonValue& mixer = Mixer(engine);
    JsonDocument value;
    value.SetObject();
    MemoryPoolAllocator& allocator = value.GetAllocator();
    JsonValue strips;
    JsonValue inputs;
    JsonValue displayed;
    JsonCopyFrom(strips, JsonFindMember(mixer, "strips"), allocator);
    JsonCopyFrom(inputs, JsonFindMember(mixer, "inputs"), allocator);
    JsonCopyFrom(displayed, JsonFindMember(mixer, "displayed_strips"), allocator);
    if (!strips.IsArray() || !inputs.IsArray() || !displayed.IsArray())
        return {};
    const int firstNumber = static_cast<int>(displayed.Size());
    for (int i = 0; i < kExtra; ++i) {
        const int id = kFirstId + i;
        JsonValue strip = CopyOf(JsonFindMember(mixer, "strips"), 1000, allocator, true);
        SetInt(strip, "id", id, allocator);
        SetInt(strip, "input_id", id, allocator);
        SetName(strip, "X " + std::to_string(i + 1), allocator);
        strips.PushBack(strip, allocator);
        JsonValue input = CopyOf(JsonFindMember(mixer, "inputs"), 1000, allocator, true);
        SetInt(input, "id", id, allocator);
        SetInt(input, "linked_input_id", -1, allocator);
        inputs.PushBack(input, allocator);
        JsonValue entry(rapidjson::kObjectType);
        SetInt(entry, "id", id, allocator);
        SetInt(entry, "display_number", firstNumber + i, allocator);
        displayed.PushBack(entry, allocator);
    }
    value.AddMember(rapidjson::StringRef("strips"), strips, allocator);
    value.AddMember(rapidjson::StringRef("inputs"), inputs, allocator);
    value.AddMember(rapidjson::StringRef("displayed_strips"), displayed, allocator);
    return {Change(kMixer, JsonToString(value))};
}

// 10,000 groups, every strip a member of the last.
std::vector<std::string> ManyGroups(const JsonValue& engine)
{
    constexpr int kGroups = 10000;
    const JsonValue& mixer = Mixer(engine);
    JsonDocument value;
    value.SetObject();
    MemoryPoolAllocator& allocator = value.GetAllocator();
    JsonValue groups(rapidjson::kArrayType);
    for (int g = 0; g < kGroups; ++g) {
        JsonValue group = CopyOf(JsonFindMember(mixer, "groups"), 0, allocator);
        SetInt(group, "id", g, allocator);
        SetName(group, "G " + std::to_string(g + 1), allocator);
        groups.PushBack(group, allocator);
    }
    JsonValue strips;
    JsonCopyFrom(strips, JsonFindMember(mixer, "strips"), allocator);
    if (!strips.IsArray())
        return {};
    for (JsonValue& strip : strips.GetArray())
        SetInt(strip, "group_id", kGroups - 1, allocator);
    value.AddMember(rapidjson::StringRef("groups"), groups, allocator);
    value.AddMember(rapidjson::StringRef("strips"), strips, allocator);
    return {Change(kMixer, JsonToString(value))};
}

// About a megabyte of right-to-left marks (U+200F, three bytes each).
std::string Marks()
{
    std::string marks;
    marks.reserve(1 << 20);
    while (marks.size() + 3 <= (1u << 20))
        marks += "\xE2\x80\x8F";
    return marks;
}

// One name of this text on every kind of element that carries one: strips,
// busses, groups and inputs of the mixer, an analog-input module, its first
// channel's name, a preset, the device and a peer module.
std::vector<std::string> NamesOf(const std::string& name)
{
    const std::string named = "{\"name\":" + Quoted(name) + "}";
    const auto element = [](const std::string& list, int id) {
        return list + "[?(@.id==" + std::to_string(id) + ")][0]";
    };
    return {Change(element(kMixer + ".strips", 3), named),
            Change(element(kMixer + ".strips", 1000), named),
            Change(element(kMixer + ".busses", 0), named),
            Change(element(kMixer + ".busses", 7), named),
            Change(element(kMixer + ".groups", 0), named),
            Change(element(kMixer + ".inputs", 1000), named),
            Change(element("$._modules", 154), "{\"name\":" + Quoted(name) + ",\"inputs_name\":[" + Quoted(name) +
                                                   ",\"IN 2\"]}"),
            Change(kEngine + ".presets",
                   "[{\"id\":1,\"name\":" + Quoted(name) + ",\"comment\":" + Quoted(name) + ",\"empty\":false}]"),
            Change("$.identity", named),
            Change(element("$._modules", 2000), "{\"name\":" + Quoted(name) + ",\"peering\":{\"io_name\":" +
                                                    Quoted(name) + "}}")};
}

std::vector<std::string> RightToLeftNames(const JsonValue&)
{
    return NamesOf(Marks());
}

std::vector<std::string> PlainNames(const JsonValue&)
{
    return NamesOf(std::string(1 << 20, 'N'));
}

// 100,000 EQ and 100,000 dynamics bands on input 3.
std::vector<std::string> ManyBands(const JsonValue&)
{
    constexpr int kBands = 100000;
    std::string eq;
    std::string dynamics;
    for (int i = 0; i < kBands; ++i) {
        eq += std::string(i ? "," : "") + R"({"gain":3,"freq":1000,"Q":4,"type":2,"bypass":false})";
        dynamics += std::string(i ? "," : "") + R"({"threshold":-200,"ratio":4.0,"attack":2500,"release":999})";
    }
    const std::string input = kMixer + ".inputs[?(@.id==3)][0]";
    return {Change(input + ".eq", R"({"enabled":true,"eq_bands":[)" + eq + "]}"),
            Change(input + ".dynamics", R"({"enabled":true,"dynamics_bands":[)" + dynamics + "]}")};
}

// 10,000 peer modules streaming from one converter's group, in place of the
// device's sixteen.
std::vector<std::string> BusyPeers(const JsonValue&, const JsonValue& device)
{
    constexpr int kPeers = 10000;
    const JsonValue& modules = JsonFindMember(device, "_modules");
    if (!modules.IsArray())
        return {};
    JsonDocument value;
    value.SetArray();
    MemoryPoolAllocator& allocator = value.GetAllocator();
    for (const JsonValue& module : modules.GetArray()) {
        if (JsonFindMember(module, "type").IsInt() && JsonFindMember(module, "type").GetInt() == 252)
            continue;
        JsonValue copy;
        JsonCopyFrom(copy, module, allocator);
        value.PushBack(copy, allocator);
    }
    for (int i = 0; i < kPeers; ++i) {
        JsonValue peer = CopyOf(modules, 2000, allocator);
        SetInt(peer, "id", 2000 + i, allocator);
        SetName(peer, "PEER_" + std::to_string(i + 1), allocator);
        JsonValue& peering = JsonGetOrAddMember(peer, "peering", allocator);
        SetInt(JsonGetOrAddMember(peering, "remote", allocator), "device_io_group_channel_offset", 2 * i, allocator);
        SetInt(JsonGetOrAddMember(JsonGetOrAddMember(peer, "state", allocator), "peering", allocator), "code", 4,
               allocator);
        value.PushBack(peer, allocator);
    }
    return {Change("$._modules", JsonToString(value))};
}

// The bus the monitor shows (and with it the inputs screen's master strip):
// bus 0, named and coloured by a megabyte of right-to-left marks.
std::vector<std::string> ShownBusName(const JsonValue&)
{
    const std::string marks = Quoted(Marks());
    return {Change(kMixer + ".busses[?(@.id==0)][0]", "{\"name\":" + marks + ",\"color\":" + marks + "}"),
            Change(kEngine + ".onboard_pages.Music_MonitorWidget", R"({"send_id":0})")};
}

// One "logs" document of n user entries, each message of this many
// characters: words, or right-to-left marks, which cost the layout most.
std::vector<std::string> LogEntries(int n, std::size_t length, bool bMarks = false)
{
    std::string entries;
    entries.reserve(static_cast<std::size_t>(n) * (3 * length + 80));
    for (int i = 0; i < n; ++i) {
        std::string message;
        if (bMarks) {
            for (std::size_t c = 0; c < length; ++c)
                message += "\xE2\x80\x8F";
        } else {
            message = "entry " + std::to_string(i) + " ";
            while (message.size() < length)
                message += "the device reports a condition ";
            message.resize(std::max(length, std::size_t(1)));
        }
        entries += std::string(i ? "," : "") + R"({"user":true,"category":"Engine","severity":)" +
                   std::to_string(i % 7) + R"(,"code":-1018,"message":)" + Quoted(message) + "}";
    }
    return {R"({"logs":[)" + entries + "]}"};
}

// One status of 20,000 error entries in one module: at its first delivery
// every entry is new, at the second nothing is, at the third every counter
// has moved. The first few texts may be a megabyte of right-to-left marks.
std::vector<std::string> ErrorFlood(int nLongTexts)
{
    constexpr int kEntries = 20000;
    const std::string marks = Quoted(Marks());
    const auto status = [&](int counter) {
        std::string entries;
        for (int i = 0; i < kEntries; ++i)
            entries += std::string(i ? "," : "") + "\"error_" + std::to_string(i) + "\":{\"counter\":" +
                       std::to_string(counter) + ",\"severity\":" + std::to_string(1 + i % 2) +
                       ",\"code\":-1018,\"text\":" + (i < nLongTexts ? marks : "\"Stream lost\"") + "}";
        return Change("$", R"({"_modules":[{"id":3,"state":{"errors":{)" + entries + "}}}]}");
    };
    return {status(0), status(0), status(1)};
}

// ---- The screens -----------------------------------------------------------

enum class Side { Music, Settings };

// What a screen's opening and tap work with.
struct Context {
    Navigator::CNavigatorWidgetBase& navigator;
    QWidget& window;
    CWidgetBase::DeviceIPC link;
    // The case's longest name, for the status bar's title.
    QString qsLongName;
};

struct Screen {
    const char* name;
    Side side;
    // Opened on the hostile tree from the start: the navigator's home.
    bool bHome;
    // Opens the screen once the navigator stands (nothing for a home screen).
    std::function<void(const Context&)> open;
    // The tap after the repaint, if the screen has one.
    std::function<void(const Context&)> tap;
};

std::function<void(const Context&)> JumpTo(const char* pszClass)
{
    return [pszClass](const Context& context) {
        context.navigator.slotJump(CWidgetInfo(QString::fromLatin1(pszClass), QString::fromLatin1(pszClass)));
    };
}

std::function<void(const Context&)> JumpTo(CWidgetInfo (*record)(int), int iId)
{
    return [record, iId](const Context& context) { context.navigator.slotJump(record(iId)); };
}

void OpenSnapshots(const Context& context)
{
    if (auto* pMonitor = qobject_cast<Navigator::CMusic_MonitorWidget*>(context.navigator.GetCurrentWidget()))
        pMonitor->OpenPresetsPage();
}

// The page as the inputs screen makes it: COMBO, two channels.
void OpenAnalogInput(const Context& context)
{
    auto* pPage = new Navigator::CQuarna_AnalogInWidget(context.link, {154, 0, 2, 0}, nullptr, &context.window);
    pPage->setGeometry(0, 32, 800, 448);
    pPage->Init();
    pPage->show();
}

void ShowTitle(const Context& context)
{
    context.navigator.GetStatusBar()->SetBarTitle(context.qsLongName);
}

// A mouse click on the first tile (the discovered converter's, when there is
// one), delivered through the window.
void TapFirstTile(const Context& context)
{
    auto* pScreen = qobject_cast<Navigator::CQuarna_PeeringWidget*>(context.navigator.GetCurrentWidget());
    if (!pScreen || !pScreen->GetDevices() || pScreen->GetDevices()->GetTiles().empty())
        return;
    QWidget* pButton = pScreen->GetDevices()->GetTiles().begin()->second->GetButton();
    QWidget* pWindow = pButton->window();
    QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      pButton->mapTo(pWindow, pButton->rect().center()));
}

const std::vector<Screen>& Screens()
{
    static const std::vector<Screen> s_screens = {
        {"monitor", Side::Music, true, nullptr, nullptr},
        {"strip setup", Side::Music, false, JumpTo("CMusic_MoveStripsWidget"), nullptr},
        {"snapshots", Side::Music, false, &OpenSnapshots, nullptr},
        {"I/O meters", Side::Music, false, JumpTo("CIO_MetersWidget"), nullptr},
        {"inputs", Side::Music, false, JumpTo("CQuarna_InputsWidget"), nullptr},
        {"analog input", Side::Music, false, &OpenAnalogInput, nullptr},
        {"EQ", Side::Music, false, JumpTo(&FxScreenJumpArgs::StripEq, 3), nullptr},
        {"dynamics", Side::Music, false, JumpTo(&FxScreenJumpArgs::StripDynamics, 3), nullptr},
        {"reverb", Side::Music, false, JumpTo(&FxScreenJumpArgs::Reverb, 7), nullptr},
        {"status bar", Side::Music, false, &ShowTitle, nullptr},
        {"home", Side::Settings, true, nullptr, nullptr},
        {"peering", Side::Settings, false, JumpTo("CQuarna_PeeringWidget"), &TapFirstTile},
        {"presets page", Side::Settings, false, JumpTo("_SettingsPresets"), nullptr},
        {"inputs page", Side::Settings, false, JumpTo("_SettingsInputs"), nullptr},
        {"log screen", Side::Settings, false, JumpTo("CLoggerWidget"), nullptr},
    };
    return s_screens;
}

// ---- The cases -------------------------------------------------------------

enum class Delivery { Set, Logs, Status };

struct Case {
    const char* name;
    const char* what;
    // The changes, from the plain engine tree and device tree.
    std::function<std::vector<std::string>(const JsonValue& engine, const JsonValue& device)> changes;
    std::vector<const char*> screens;
    // The peer modules' converter runs (the device simulator on the device
    // fixture), discovered, so that its tile loads its table.
    bool bConverter = false;
    // How the link delivers the documents: as changes of the device tree
    // (applied to it), or as "logs" or status documents, which the log
    // model takes. Log documents are delivered once before the screen opens
    // as well, so that it opens on the rows they leave.
    Delivery delivery = Delivery::Set;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> s_cases = {
        {"strips", "10,000 extra strips, all displayed", [](auto& e, auto&) { return ExtraStrips(e); },
         {"strip setup", "monitor"}},
        {"groups", "10,000 groups, every strip in the last", [](auto& e, auto&) { return ManyGroups(e); },
         {"monitor", "strip setup"}},
        {"rtl-names", "1 MB of right-to-left marks as names", [](auto& e, auto&) { return RightToLeftNames(e); },
         {"strip setup", "snapshots", "I/O meters", "inputs", "monitor"}},
        {"long-name", "a 1-MB plain name", [](auto& e, auto&) { return PlainNames(e); },
         {"home", "inputs", "analog input", "EQ", "dynamics", "reverb", "peering", "strip setup", "I/O meters",
          "snapshots", "presets page", "inputs page", "status bar", "monitor"}},
        {"bands", "100,000 EQ and dynamics bands", [](auto& e, auto&) { return ManyBands(e); }, {"EQ", "dynamics"}},
        {"peers", "10,000 busy peer modules on one target", [](auto& e, auto& d) { return BusyPeers(e, d); },
         {"home", "peering"}, true},
        {"master-bus", "the shown bus 0 named by 1 MB of right-to-left marks",
         [](auto& e, auto&) { return ShownBusName(e); }, {"inputs"}},
        {"logs-long", "1,000 log entries of 600 characters", [](auto&, auto&) { return LogEntries(1000, 600); },
         {"log screen"}, false, Delivery::Logs},
        {"logs-marks", "1,000 log entries of 600 right-to-left marks",
         [](auto&, auto&) { return LogEntries(1000, 600, true); }, {"log screen"}, false, Delivery::Logs},
        {"logs-short", "1,000 short log entries", [](auto&, auto&) { return LogEntries(1000, 12); },
         {"log screen"}, false, Delivery::Logs},
        {"logs-many", "100,000 short log entries", [](auto&, auto&) { return LogEntries(100000, 12); },
         {"log screen"}, false, Delivery::Logs},
        {"errors", "20,000 error entries in one module: new, the same, moved",
         [](auto&, auto&) { return ErrorFlood(0); }, {"log screen"}, false, Delivery::Status},
        {"error-texts", "the same with 16 texts of 1 MB of right-to-left marks",
         [](auto&, auto&) { return ErrorFlood(16); }, {"log screen"}, false, Delivery::Status},
    };
    return s_cases;
}

const Case* FindCase(const std::string& name)
{
    for (const Case& c : Cases())
        if (name == c.name)
            return &c;
    return nullptr;
}

const Screen* FindScreen(const std::string& name)
{
    for (const Screen& s : Screens())
        if (name == s.name)
            return &s;
    return nullptr;
}

// ---- One case on one screen, in the child ----------------------------------

// The fixture's device link answering the tree it holds now.
class CHostileLink final : public CGalleryDeviceLink {
public:
    CHostileLink() : CGalleryDeviceLink(std::string()) {}

    void Hold(SharedConstJsonDocument tree) { m_tree = std::move(tree); }
    // The converters discovered besides the device: none unless one is set.
    void Discover(const std::string& hostname, const std::string& port)
    {
        m_devices = R"([{"name":"QUARNA-SIM","hostname":"quarna-sim","address":"127.0.0.1","port":80,)"
                    R"("txt_records":[],"ghost":false,"ourself":true},{"name":")" +
                    hostname + R"(","hostname":")" + hostname + R"(","address":"127.0.0.1","port":)" + port +
                    R"(,"txt_records":["QVEN_family:true"],"ghost":false,"ourself":false}])";
    }

    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool) override
    {
        if (!ptrjsAnswer || !m_tree)
            return false;
        ptrjsAnswer->SetObject();
        MemoryPoolAllocator& allocator = ptrjsAnswer->GetAllocator();
        JsonAddStringMember(*ptrjsAnswer, "path", "$", allocator);
        JsonValue copy;
        JsonCopyFrom(copy, *m_tree, allocator);
        ptrjsAnswer->AddMember(rapidjson::StringRef("value"), copy, allocator);
        return true;
    }
    bool Query(const std::string& query, const SharedJsonDocument& ptrjsAnswer) override
    {
        return query == "devices" && ptrjsAnswer &&
               JsonParse(*ptrjsAnswer, R"({"query":"devices","result":)" + m_devices + "}").ok;
    }

private:
    SharedConstJsonDocument m_tree;
    std::string m_devices = "[]";
};

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Step {
    std::string name;
    double ms = 0;
};

template <class Action>
Step Timed(std::string name, Action action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    Settle();
    return {std::move(name), static_cast<double>(clock.nsecsElapsed()) / 1e6};
}

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    return JsonParse(*document, text).ok ? document : nullptr;
}

// Runs one case on one screen and writes its result line to `resultFd`.
int RunOne(int argc, char** argv, const Case& c, const Screen& screen, int resultFd)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
    static CDefsTriggerStyle s_TriggerStyle;
    SetTriggerStyle(&s_TriggerStyle);
    application.setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());

    // The plain tree, and the hostile one with the case's changes.
    SimDeviceTree tree;
    std::string error;
    const SharedJsonDocument engine = EngineTree();
    if (!tree.LoadText(ReadFixture(), error) || !engine) {
        std::fprintf(stderr, "no device tree: %s\n", error.c_str());
        return 1;
    }
    tree.Apply(*Parse(Change(kEngine, JsonToString(*engine))));
    const SharedJsonDocument plain = tree.Snapshot();
    std::vector<SharedJsonDocument> changes;
    for (const std::string& text : c.changes(*engine, *plain)) {
        changes.push_back(Parse(text));
        if (!changes.back() || (c.delivery == Delivery::Set && !tree.Apply(*changes.back()))) {
            std::fprintf(stderr, "a change of %s does not apply\n", c.name);
            return 1;
        }
    }
    if (changes.empty())
        return 1;
    const SharedJsonDocument hostile = tree.Snapshot();
    // The case's longest name, for the status bar's title.
    std::string longName;
    for (const SharedJsonDocument& change : changes) {
        const JsonValue& name = JsonFindMember(JsonFindMember(*change, "value"), "name");
        if (name.IsString() && name.GetStringLength() > longName.size())
            longName.assign(name.GetString(), name.GetStringLength());
    }

    auto ptrLink = std::make_shared<CHostileLink>();
    ptrLink->Hold(hostile);
    quarna_test::SimulatorProcess converter;
    if (c.bConverter) {
        if (!converter.Start({"--tree", QUARNA_SOURCE_DIR "/tests/fixtures/device-tree.json", "--capture", "/dev/null"})) {
            std::fprintf(stderr, "the converter did not start\n");
            return 1;
        }
        ptrLink->Discover(kConverterHost, converter.Port());
    }
    const CWidgetBase::DeviceIPC link = ptrLink;
    // The floor: the link's own answer of the whole hostile tree, which every
    // read of the configuration costs.
    QElapsedTimer floorClock;
    floorClock.start();
    ptrLink->GetConfig(NewJsonDocument(), true);
    const double floorMs = static_cast<double>(floorClock.nsecsElapsed()) / 1e6;
    ptrLink->Hold(screen.bHome ? hostile : plain);
    auto ptrLogger = std::make_shared<oem_ui_process::qt_qven_logger>(link);
    ptrLogger->Init();
    QMap<int, CQuarna_Trigger*> triggers;
    QWidget window;
    window.resize(800, 480);
    ResidentSampler sampler(getpid(), kResidentCapKiB, std::chrono::milliseconds(5));
    long baselineKiB = ResidentKiB(getpid());

    std::vector<Step> steps;
    Navigator::CNavigatorWidgetBase* pNavigator = nullptr;
    const auto start = [&] {
        if (screen.side == Side::Music)
            pNavigator = new Navigator::CQuarnaMusic_NavigatorWidget(link, ptrLogger, &triggers, &window);
        else
            pNavigator = new Navigator::CQuarnaMusic_Settings_NavigatorWidget(link, ptrLogger, nullptr, &window);
        pNavigator->setGeometry(0, 0, 800, 480);
        pNavigator->Init();
        window.show();
        pNavigator->show();
    };
    const auto deliver = [&](const SharedJsonDocument& document) {
        if (c.delivery == Delivery::Logs)
            emit ptrLink->signalLogs(document);
        else if (c.delivery == Delivery::Status)
            emit ptrLink->signalStatus(document);
        else
            emit ptrLink->signalSet(document);
    };
    if (screen.bHome) {
        steps.push_back(Timed("open", start));
    } else {
        start();
        Settle();
        if (c.delivery == Delivery::Logs) {
            for (const SharedJsonDocument& document : changes)
                deliver(document);
            Settle();
        }
        ptrLink->Hold(hostile);
        baselineKiB = ResidentKiB(getpid());
        sampler.NextPhase();
        const Context context{*pNavigator, window, link, QString::fromStdString(longName)};
        steps.push_back(Timed("open", [&] { screen.open(context); }));
    }
    for (std::size_t i = 0; i < changes.size(); ++i)
        steps.push_back(Timed("change " + std::to_string(i + 1), [&] { deliver(changes[i]); }));
    steps.push_back(Timed("repaint", [&] { window.grab(); }));
    if (screen.tap) {
        const Context context{*pNavigator, window, link, QString()};
        steps.push_back(Timed("tap", [&] { screen.tap(context); }));
    }
    const long peakKiB = sampler.NextPhase();

    const Step* pLongest = &steps.front();
    std::string stepsJson;
    for (const Step& step : steps) {
        if (step.ms > pLongest->ms)
            pLongest = &step;
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.1f", step.ms);
        stepsJson += std::string(stepsJson.empty() ? "" : ",") + Quoted(step.name) + ":" + buffer;
    }
    char line[256];
    std::snprintf(line, sizeof(line),
                  "{\"longest_ms\":%.1f,\"longest_step\":%s,\"rss_growth_kib\":%ld,\"get_config_ms\":%.1f,",
                  pLongest->ms, Quoted(pLongest->name).c_str(), peakKiB - baselineKiB, floorMs);
    WriteLine(resultFd, line + std::string("\"steps\":{") + stepsJson + "}}");
    if (c.bConverter)
        converter.Stop();
    // Tearing the screens down is no part of the measurement.
    std::_Exit(0);
}

// ---- The parent ------------------------------------------------------------

struct Outcome {
    std::string screen;
    std::string result;
    double longestMs = 0;
    std::string json;
};

// Runs the child for one case and screen; its outcome, "timeout" after the
// cap, "memory cap" when it was stopped for its size.
Outcome RunChild(const char* self, const Case& c, const Screen& screen, int capMs)
{
    Outcome outcome{screen.name, "error", 0, "{}"};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return outcome;
    const pid_t pid = SpawnChild(self, {"--one", c.name, screen.name}, -1, fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return outcome;
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(capMs);
    bool bTimedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            bTimedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 1000))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof(buffer));
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    JsonDocument result;
    if (bTimedOut) {
        outcome.result = "timeout";
        outcome.longestMs = capMs;
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        outcome.result = "memory cap";
    } else if (!text.empty() && JsonParse(result, text).ok && JsonFindMember(result, "longest_ms").IsNumber()) {
        outcome.longestMs = JsonFindMember(result, "longest_ms").GetDouble();
        outcome.result = outcome.longestMs <= kLimitMs ? "pass" : "fail";
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        outcome.json = text;
    }
    return outcome;
}

std::string Number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.1f", value);
    return buffer;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0) {
        const Case* pCase = FindCase(argv[2]);
        const Screen* pScreen = FindScreen(argv[3]);
        if (!pCase || !pScreen)
            return 2;
        // The result goes where standard output went; the screens' traces go
        // nowhere.
        const int resultFd = ::dup(STDOUT_FILENO);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, STDOUT_FILENO);
        ::close(devnull);
        return RunOne(argc, argv, *pCase, *pScreen, resultFd);
    }

    int capMs = kDefaultCapMs;
    std::vector<const Case*> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cap-ms") == 0 && i + 1 < argc) {
            capMs = std::atoi(argv[++i]);
        } else if (const Case* pCase = FindCase(argv[i])) {
            chosen.push_back(pCase);
        } else {
            std::fprintf(stderr, "usage: measure_hostile_screens [--cap-ms MS] [CASE...]\ncases:");
            for (const Case& c : Cases())
                std::fprintf(stderr, " %s", c.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    if (capMs <= 0)
        return 2;
    if (chosen.empty())
        for (const Case& c : Cases())
            chosen.push_back(&c);

    std::string self = "/proc/self/exe";
    std::vector<std::string> lines;
    std::string json = "{\"limit_ms\":" + Number(kLimitMs) + ",\"cap_ms\":" + std::to_string(capMs) + ",\"cases\":[";
    bool bAllPass = true;
    for (const Case* pCase : chosen) {
        bool bPass = true;
        std::string screensJson;
        std::string summary;
        for (const char* pszScreen : pCase->screens) {
            const Screen* pScreen = FindScreen(pszScreen);
            if (!pScreen)
                return 2;
            const Outcome outcome = RunChild(self.c_str(), *pCase, *pScreen, capMs);
            bPass = bPass && outcome.result == "pass";
            screensJson += std::string(screensJson.empty() ? "" : ",") + "{\"screen\":" + Quoted(outcome.screen) +
                           ",\"result\":" + Quoted(outcome.result) + ",\"measured\":" + outcome.json + "}";
            summary += std::string(summary.empty() ? "" : ", ") + outcome.screen + " " +
                       (outcome.result == "pass" || outcome.result == "fail" ? Number(outcome.longestMs) + " ms"
                                                                            : outcome.result);
            // Progress, while the cases run.
            std::fprintf(stderr, "%s / %s: %s %s\n", pCase->name, pszScreen, outcome.result.c_str(),
                         outcome.json.c_str());
            std::fflush(stderr);
        }
        bAllPass = bAllPass && bPass;
        json += std::string(pCase == chosen.front() ? "" : ",") + "{\"case\":" + Quoted(pCase->name) +
                ",\"what\":" + Quoted(pCase->what) + ",\"pass\":" + (bPass ? "true" : "false") +
                ",\"screens\":[" + screensJson + "]}";
        lines.push_back(std::string(bPass ? "PASS" : "FAIL") + " " + pCase->name + " (" + pCase->what + "): " + summary);
    }
    json += std::string("],\"pass\":") + (bAllPass ? "true" : "false") + "}";
    std::printf("%s\n", json.c_str());
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return bAllPass ? 0 : 1;
}
