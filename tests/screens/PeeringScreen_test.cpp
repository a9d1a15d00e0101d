// The peering screen in the settings navigator: which converters get tiles
// (and offline tiles), the column's scrolling, choosing and unchoosing
// tiles, the family tables read from simulated converters over the network,
// an assignment that the simulated device applies and echoes, the duplicate
// check on echoes that change nothing, converters that cannot be reached or
// never answer, and the scroll position written when the screen goes.

#include "PeeringTableFixture.h"
#include "RemoteTestSupport.h"
#include "ScreenTestKit.h"
#include "SimulatorProcess.h"
#include "StdoutCapture.h"

#include "screens/CDeviceModulesWidget_Ghost.h"
#include "screens/CDeviceModulesWidget_PellanFamilly.h"
#include "screens/CDeviceModulesWidget_QVENFamily.h"
#include "screens/CDeviceWidget.h"
#include "screens/CDevicesWidget.h"
#include "screens/CMyScrollArea.h"
#include "screens/CQuarna_PeeringWidget.h"
#include "screens/RemoteDeviceConfig.h"
#include "shell/ScreenBounds.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CPeeringIOButtonWidget.h"
#include "widgets/CPeeringPopUpWidget.h"
#include "widgets/CPushButton_int.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScrollArea>
#include <QTest>
#include <QTouchDevice>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Navigator::Quarna_PeeringWidget_private;
using Navigator::CQuarna_PeeringWidget;
using quarna_test::CRecordingDeviceLink;
using quarna_test::DeviceTreeBuilder;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

std::string ScreenPeerPath(int id)
{
    return "$._modules[?(@.id==" + std::to_string(id) + ")][0]";
}

// One element of the device's discovery answer.
std::string Entry(const std::string& name, const std::string& host, const std::string& port, bool bOwnFamily,
                  const char* pszOurself = "false")
{
    return R"({"name":")" + name + R"(","hostname":")" + host + R"(","address":"127.0.0.1","port":)" + port +
           R"(,"txt_records":[)" + (bOwnFamily ? R"("QVEN_family:true")" : "") +
           R"(],"ghost":false,"ourself":)" + pszOurself + "}";
}

// Appends the elements (JSON texts) to the device's "_modules" as they stand.
void AppendModules(JsonDocument& device, const std::vector<std::string>& elements)
{
    JsonValue& modules = device["_modules"];
    for (const std::string& element : elements) {
        JsonDocument parsed;
        ASSERT_TRUE(JsonParse(parsed, element)) << element;
        JsonValue copy;
        JsonCopyFrom(copy, parsed, device.GetAllocator());
        modules.PushBack(copy, device.GetAllocator());
    }
}

// A busy input peer module on channels 1-2 of the host's group.
std::string BusyPeer(const std::string& idJson, const std::string& host, const std::string& group)
{
    return R"({"id":)" + idJson + R"(,"type":252,"peering":{"peer_input":true,"io_nb_channels":2,)"
           R"("remote":{"device_hostname":")" + host + R"(","device_io_group":")" + group +
           R"(","device_io_group_channel_offset":0}}})";
}

// Remembers every loading pop-up that the screen showed.
class LoadingPopUpWatch : public QObject {
public:
    explicit LoadingPopUpWatch(QWidget* pScreen) { pScreen->installEventFilter(this); }
    int Count() const { return m_nShown; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override
    {
        if (e->type() == QEvent::ChildPolished &&
            qobject_cast<UI_Components::CLoadingPopUpWidget*>(static_cast<QChildEvent*>(e)->child()))
            ++m_nShown;
        return QObject::eventFilter(pWatched, e);
    }

private:
    int m_nShown = 0;
};

class PeeringScreen : public quarna_test::ScreenTestKit {
protected:
    enum class Input { Mouse, Touch };

    void TearDown() override
    {
        SetRemoteConfigReader(nullptr);
        ScreenTestKit::TearDown();
    }

    // The recording link with this device tree and this discovery list.
    CRecordingDeviceLink& UseDevices(DeviceTreeBuilder& tree, const std::string& list)
    {
        tree.Engine(*quarna_test::MusicEngineTree());
        CRecordingDeviceLink& link = UseRecordingLink(tree.Build());
        if (!list.empty())
            link.SetQueryAnswer("devices",
                                CRecordingDeviceLink::ParseDocument(R"({"query":"devices","result":)" + list + "}"));
        return link;
    }

    CQuarna_PeeringWidget* OpenPeering()
    {
        OpenSettings();
        auto* pScreen = JumpTo<CQuarna_PeeringWidget>(QStringLiteral("CQuarna_PeeringWidget"),
                                                      QStringLiteral("Peering"));
        EXPECT_NE(pScreen, nullptr);
        Drain();
        return pScreen;
    }

    static std::vector<CDeviceWidget*> Tiles(CQuarna_PeeringWidget* pScreen)
    {
        std::vector<CDeviceWidget*> tiles;
        for (const auto& entry : pScreen->GetDevices()->GetTiles())
            tiles.push_back(entry.second);
        return tiles;
    }

    // A press and release on the widget, delivered to its window.
    static void Tap(QWidget* pWidget, Input input)
    {
        ASSERT_NE(pWidget, nullptr);
        QWidget* pWindow = pWidget->window();
        const QPoint pos = pWidget->mapTo(pWindow, pWidget->rect().center());
        if (input == Input::Mouse) {
            QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
        } else {
            static QTouchDevice* s_pTouch = QTest::createTouchDevice(QTouchDevice::TouchScreen);
            QTest::touchEvent(pWindow, s_pTouch).press(0, pos, pWindow);
            QTest::touchEvent(pWindow, s_pTouch).release(0, pos, pWindow);
        }
    }

    // Taps a tile and waits until the choice has been carried out.
    static void Choose(CQuarna_PeeringWidget* pScreen, CDeviceWidget* pTile, Input input)
    {
        const bool bWasChecked = pTile->IsChecked();
        Tap(pTile->GetButton(), input);
        ASSERT_TRUE(QTest::qWaitFor([pTile, bWasChecked] { return pTile->IsChecked() != bWasChecked; }, 10000));
        (void)pScreen;
    }
};

TEST_F(PeeringScreen, TilesForPellanAndTiroConvertersAndOfflineTilesForLostPeers)
{
    DeviceTreeBuilder tree;
    // 2000 and 2001 of the fixture point at the undiscovered "PEER-A".
    tree.Peer(2003, "pellan-a", "4", 0, 2, true)
        .Peer(2004, "lost-b", "4", 0, 2, true)
        .Peer(2005, "lost-b", "5", 0, 2, false);
    const std::string list = "[" + Entry("Pellan-Self", "self.local", "80", true, "true") + "," +
                             Entry("Pellan-A", "pellan-a.local", "81", false) + "," +
                             Entry("Tiro_Neo-B", "tiro-b-with-a-much-longer-host-name.local", "82", true) + "," +
                             Entry("Sevra-C", "sevra-c.local", "83", false) + "," +
                             Entry("Tiro-D", "tiro-d", "84", false) + "," +
                             Entry("Pellan-E", "pellan-a.local.", "85", false) + "," +
                             Entry("Tiro-F", "tiro-f.local", "86", false, "1") + "," + R"({"hostname":"x"})" + "]";
    CRecordingDeviceLink& link = UseDevices(tree, list);
    CQuarna_PeeringWidget* pScreen = OpenPeering();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(pScreen->IsBuilt());
    EXPECT_EQ(link.Queries(), std::vector<std::string>{"devices"});

    struct Expected {
        const char* pszHost;
        const char* pszIcon;
        bool bGhost;
        bool bOwnFamily;
    };
    const Expected expected[] = {
        {"pellan-a", ":/Peer_PELLAN", false, false},
        {"tiro-b-with-a-much-longer-host-name", ":/Peer_TIRO_Neo", false, true},
        {"tiro-d", ":/Peer_TIRO", false, false},
        {"pellan-a", ":/Peer_PELLAN", false, false},
        {"PEER-A", "", true, false},
        {"lost-b", "", true, false},
    };
    const std::vector<CDeviceWidget*> tiles = Tiles(pScreen);
    ASSERT_EQ(tiles.size(), std::size(expected));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i]->GetIndex(), static_cast<int>(i));
        EXPECT_EQ(tiles[i]->GetHostName(), expected[i].pszHost);
        EXPECT_EQ(tiles[i]->GetIconName(), QString::fromLatin1(expected[i].pszIcon));
        EXPECT_EQ(tiles[i]->IsGhost(), expected[i].bGhost);
        EXPECT_EQ(tiles[i]->IsQVENFamily(), expected[i].bOwnFamily);
        EXPECT_EQ(tiles[i]->GetText(), (expected[i].bGhost ? QStringLiteral("Offline\n") : QStringLiteral("\n")) +
                                           QString::fromLatin1(expected[i].pszHost));
        // Six tiles scroll: the bar takes the rightmost 6 px.
        EXPECT_EQ(tiles[i]->geometry(), QRect(0, 136 * static_cast<int>(i), 144, 136));
        // The fitted size is where the measured width first reaches the
        // text's 130 px, growing or shrinking, unless one more pixel would
        // make the text taller than its 68 px.
        QFont font = tiles[i]->GetFont();
        const auto measure = [&font, &tiles, i](int p) {
            font.setPixelSize(p);
            return QFontMetrics(font).boundingRect(
                CDeviceWidget::kTextRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, tiles[i]->GetText());
        };
        const int p = tiles[i]->GetFont().pixelSize();
        EXPECT_TRUE((measure(p).width() >= 130 && measure(p - 1).width() < 130) ||
                    (measure(p).width() <= 130 && measure(p + 1).width() > 130) || measure(p + 1).height() > 68)
            << p << " " << measure(p).width();
    }
    EXPECT_LT(tiles[1]->GetFont().pixelSize(), tiles[2]->GetFont().pixelSize());
    EXPECT_TRUE(pScreen->GetDevices()->IsScrollNeeded());

    // Scrolled to the last three tiles, the offline ones among them; the
    // position is written once, when the screen goes.
    pScreen->GetDevices()->slotSetScrollPosition(3 * 136);
    Drain();
    Shoot(QStringLiteral("peering-screen-tiles"));
    const auto pageWrites = [&link] {
        std::vector<std::string> writes;
        for (const CRecordingDeviceLink::Record& record : link.Sets()) {
            if (record.text.find(CQuarna_PeeringWidget::kPagePath) != std::string::npos)
                writes.push_back(record.text);
        }
        return writes;
    };
    EXPECT_TRUE(pageWrites().empty());
    Jump(QStringLiteral("CQuarna_HomeWidget"), QStringLiteral("Home"));
    EXPECT_EQ(pageWrites(), std::vector<std::string>{
                                R"({"path":"$._oem_ui_process_engine.onboard_pages.Quarna_PeeringWidget",)"
                                R"("value":{"devices_scroll_pos":408}})"});
}

TEST_F(PeeringScreen, ThreeTilesFitWithoutABar)
{
    DeviceTreeBuilder tree;
    tree.Set(ScreenPeerPath(2000), R"({"peering":{"remote":{"device_hostname":""}}})")
        .Set(ScreenPeerPath(2001), R"({"peering":{"remote":{"device_hostname":""}}})");
    UseDevices(tree, "[" + Entry("Pellan-A", "a", "1", false) + "," + Entry("Pellan-B", "b", "2", false) + "," +
                         Entry("Pellan-C", "c", "3", false) + "]");
    CQuarna_PeeringWidget* pScreen = OpenPeering();
    ASSERT_NE(pScreen, nullptr);
    const std::vector<CDeviceWidget*> tiles = Tiles(pScreen);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_FALSE(pScreen->GetDevices()->IsScrollNeeded());
    for (CDeviceWidget* pTile : tiles)
        EXPECT_EQ(pTile->width(), 150);
}

// What a tile shows of its text (an empty first line shows nothing) stays
// below its icon, offline or not, whatever the host name's length.
TEST_F(PeeringScreen, TileTextKeepsBelowItsIcon)
{
    struct Case {
        const char* pszName;
        const char* pszHost;
        bool bGhost;
    };
    const Case cases[] = {
        {"Tiro-B", "studio-b", true},
        {"Pellan-A", "pa", true},
        {"Tiro_Neo-C", "tiro-c-with-a-much-longer-host-name", true},
        {"Pellan-A", "pellan-a", false},
        {"Sevra-D", "sd", false},
    };
    QWidget screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszHost);
        JsonDocument entry;
        ASSERT_TRUE(JsonParse(entry, std::string(R"({"name":")") + c.pszName + R"(","hostname":")" + c.pszHost +
                             R"(.local","address":"127.0.0.1","port":80,"ghost":)" + (c.bGhost ? "true" : "false") +
                             "}"));
        CDeviceWidget tile(0, entry, &screen, &screen);
        ASSERT_FALSE(tile.GetIconRect().isEmpty());
        QString qsShown = tile.GetText();
        while (qsShown.startsWith(QLatin1Char('\n')))
            qsShown.remove(0, 1);
        const QRect text = QFontMetrics(tile.GetFont()).boundingRect(
            CDeviceWidget::kTextRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, qsShown);
        EXPECT_FALSE(text.intersects(tile.GetIconRect())) << text.top() << " " << tile.GetIconRect().bottom();
    }
}

TEST_F(PeeringScreen, FailedOrMalformedDiscoveryLeavesTheColumnEmpty)
{
    const char* const answers[] = {"", R"({"query":"devices"})", R"({"result":{}})", R"({"result":5})", "[]"};
    for (const char* pszAnswer : answers) {
        SCOPED_TRACE(pszAnswer);
        DeviceTreeBuilder tree;
        tree.Engine(*quarna_test::MusicEngineTree());
        CRecordingDeviceLink& link = UseRecordingLink(tree.Build());
        if (*pszAnswer)
            link.SetQueryAnswer("devices", CRecordingDeviceLink::ParseDocument(pszAnswer));
        quarna_test::StdoutCapture capture;
        CQuarna_PeeringWidget* pScreen = OpenPeering();
        ASSERT_NE(pScreen, nullptr);
        EXPECT_NE(capture.Text().find("Query failed or entry \"result\" not present or not an array"),
                  std::string::npos);
        EXPECT_TRUE(pScreen->IsBuilt());
        // Not even the offline tile of the fixture's lost peer.
        EXPECT_TRUE(pScreen->GetDevices()->GetTiles().empty());
    }
}

TEST_F(PeeringScreen, NothingIsBuiltBeforeTheFirstConfiguration)
{
    DeviceTreeBuilder tree;
    UseDevices(tree, "[]");
    CQuarna_PeeringWidget screen(Link(), {}, nullptr);
    EXPECT_FALSE(screen.IsBuilt());
    EXPECT_EQ(screen.GetDevices(), nullptr);
    InjectStatus(R"({"path":"$","value":{"_modules":[]}})");
    ASSERT_TRUE(screen.Init());
    EXPECT_TRUE(screen.IsBuilt());
    // The fixture's lost peer still gets its offline tile.
    EXPECT_EQ(screen.GetDevices()->GetTiles().size(), 1u);
}

TEST_F(PeeringScreen, ChoosingTilesOpensTheirTablesWithoutNetwork)
{
    DeviceTreeBuilder tree;
    tree.Peer(2003, "qven-1", "160", 8, 2, true).PeerState(2003, 4);
    CRecordingDeviceLink& link =
        UseDevices(tree, "[" + Entry("Pellan-1", "pellan-1.local", "81", false) + "," +
                             Entry("Tiro_Neo-Q", "qven-1.local", "82", true) + "]");
    std::vector<std::string> loads;
    SetRemoteConfigReader([&loads](const std::string& address, const std::string& port) {
        loads.push_back(address + ":" + port);
        SharedJsonDocument tree = NewJsonDocument();
        EXPECT_TRUE(JsonParse(*tree, port == "81" ? quarna_test::kPellanConverter : quarna_test::kQvenConverter));
        return tree;
    });
    CQuarna_PeeringWidget* pScreen = OpenPeering();
    ASSERT_NE(pScreen, nullptr);
    const std::vector<CDeviceWidget*> tiles = Tiles(pScreen);
    ASSERT_EQ(tiles.size(), 3u);
    CDevicesWidget* pDevices = pScreen->GetDevices();

    // A, B, then A again: each choice opens its own table, the other tile
    // unchecked.
    Choose(pScreen, tiles[0], Input::Mouse);
    EXPECT_NE(qobject_cast<CDeviceModulesWidget_PellanFamilly*>(pDevices->GetTable()), nullptr);
    EXPECT_EQ(tiles[0]->GetText(), QStringLiteral("48kHz\npellan-1"));
    Choose(pScreen, tiles[1], Input::Touch);
    auto* pQven = qobject_cast<CDeviceModulesWidget_QVENFamily*>(pDevices->GetTable());
    ASSERT_NE(pQven, nullptr);
    EXPECT_FALSE(tiles[0]->IsChecked());
    EXPECT_FALSE(tiles[0]->GetButton()->isChecked());
    EXPECT_EQ(tiles[1]->GetText(), QStringLiteral("DXD/DSD\nqven-1"));
    EXPECT_EQ(pDevices->GetPanel()->geometry(), QRect(150, 40, 650, 408));
    EXPECT_TRUE(pQven->InputButton(65538)->IsChecked());
    EXPECT_EQ(pQven->InputButton(65538)->GetState(), 4);
    Choose(pScreen, tiles[0], Input::Touch);
    EXPECT_NE(qobject_cast<CDeviceModulesWidget_PellanFamilly*>(pDevices->GetTable()), nullptr);
    EXPECT_FALSE(tiles[1]->IsChecked());
    EXPECT_EQ(loads, (std::vector<std::string>{"127.0.0.1:81", "127.0.0.1:82", "127.0.0.1:81"}));

    // Changes and states reach the table shown: the screen hands the
    // status's value on, and a change under "$._modules" too.
    auto* pPellan = pDevices->GetTable();
    link.Emit(&Link::signalSet, CRecordingDeviceLink::ParseDocument(
                                    R"({"path":"$","value":{"_modules":[{"id":2009,"type":252,"peering":{)"
                                    R"("peer_input":true,"io_nb_channels":2,"remote":{"device_hostname":"pellan-1",)"
                                    R"("device_io_group":"4","device_io_group_channel_offset":0}},)"
                                    R"("state":{"peering":{"code":2}}}]}})"));
    Drain();
    EXPECT_TRUE(pPellan->InputButton(1)->IsChecked());
    EXPECT_EQ(pPellan->InputButton(1)->GetState(), 2);
    InjectStatus(R"({"path":"$","value":{"_modules":[{"id":2009,"state":{"peering":{"code":5}}}]}})");
    EXPECT_EQ(pPellan->InputButton(1)->GetState(), 5);

    // A peer-module id that fits no int: the screen's slot guard takes it.
    quarna_test::StdoutCapture capture;
    link.Emit(&Link::signalSet,
              CRecordingDeviceLink::ParseDocument(R"({"path":"$._modules[?(@.id==99999999999)][0]","value":{}})"));
    Drain();
    EXPECT_NE(capture.Text().find("exception when calling onSet()"), std::string::npos);
    EXPECT_EQ(pDevices->GetTable(), pPellan);

    // A second tap on the chosen tile removes the panel.
    Choose(pScreen, tiles[0], Input::Mouse);
    EXPECT_TRUE(QTest::qWaitFor([pDevices] { return pDevices->GetPanel() == nullptr; }, 5000));
    EXPECT_FALSE(tiles[0]->IsChecked());
}

// The recording link echoes every write and never applies it: each echo at a
// peer module's path runs the duplicate check again on the same modules.
TEST_F(PeeringScreen, DuplicateCheckClearsEachConflictOnceOnEchoesThatChangeNothing)
{
    // Busy peer modules on channels 1-2 of group G of pellan-1.
    const auto busy = [](const std::string& idJson, const std::string& group) {
        return BusyPeer(idJson, "pellan-1", group);
    };
    struct Case {
        const char* pszName;
        // Peered to group "4" in this order: the first keeps its peering.
        std::vector<int> peers;
        std::vector<std::string> extra;
        std::vector<int> cleared;
        // Left alone, and reported once each.
        std::vector<std::string> unreachable;
    };
    std::vector<std::string> many;
    for (int id = 2016; id < 2000 + 3000; ++id)
        many.push_back(busy(std::to_string(id), std::to_string(id)));
    const Case cases[] = {
        {"an id twice", {2000, 2001, 2002}, {busy("2001", "4")}, {2002}, {"2001"}},
        {"ids that are no peer module's",
         {2000, 2003},
         {busy(R"("abc")", "4"), busy("null", "4"), busy("1e308", "4"), busy("3", "4"), busy("2002.0", "4")},
         {2003},
         {R"("abc")", "null", "1e308", "3", "2002.0"}},
        {"3000 busy peer modules", {2000, 2001}, many, {2001}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DeviceTreeBuilder tree;
        for (int id : c.peers)
            tree.Peer(id, "pellan-1", "4", 0, 2, true);
        tree.Engine(*quarna_test::MusicEngineTree());
        SharedJsonDocument device = tree.Build();
        AppendModules(*device, c.extra);
        CRecordingDeviceLink& link = UseRecordingLink(device);
        link.SetQueryAnswer("devices", CRecordingDeviceLink::ParseDocument(
                                           R"({"result":[)" + Entry("Pellan-1", "pellan-1.local", "81", false) + "]}"));
        SetRemoteConfigReader([](const std::string&, const std::string&) {
            SharedJsonDocument converter = NewJsonDocument();
            EXPECT_TRUE(JsonParse(*converter, quarna_test::kPellanConverter));
            return converter;
        });
        CQuarna_PeeringWidget* pScreen = OpenPeering();
        ASSERT_NE(pScreen, nullptr);
        CDeviceWidget* pTile = Tiles(pScreen).front();
        link.ClearRecords();
        std::string log;
        {
            quarna_test::StdoutCapture capture;
            Choose(pScreen, pTile, Input::Mouse);
            // Echoes of echoes: run the queue until the writes stop, or give
            // up well past any sound count.
            std::size_t nWrites = 0;
            for (int round = 0; round < 20; ++round) {
                Drain();
                const std::size_t now = link.Sets().size();
                if ((round > 0 && now == nWrites) || now > 100)
                    break;
                nWrites = now;
            }
            log = capture.Text();
        }
        std::vector<std::string> paths;
        for (const CRecordingDeviceLink::Record& record : link.Sets())
            paths.push_back(JsonReadStdString((*record.document)["path"]));
        std::vector<std::string> expected;
        for (int id : c.cleared)
            expected.push_back(ScreenPeerPath(id));
        EXPECT_EQ(paths, expected);
        for (const std::string& id : c.unreachable) {
            // As the JSON writer writes it ("1e308" may not stay so).
            JsonDocument idValue;
            ASSERT_TRUE(JsonParse(idValue, id));
            const std::string line = "peer module id " + JsonToString(idValue) + " is not a single peer module's";
            const std::size_t first = log.find(line);
            EXPECT_NE(first, std::string::npos) << line;
            EXPECT_EQ(log.find(line, first + 1), std::string::npos) << line;
        }
        // And the screen answers: a second tap unchooses the tile.
        Choose(pScreen, pTile, Input::Touch);
        EXPECT_TRUE(QTest::qWaitFor([pScreen] { return pScreen->GetDevices()->GetPanel() == nullptr; }, 5000));
    }
}

// What the screen takes of the device's lists: the peer modules (the
// device has 16) for the offline tiles and the duplicate check that a tap
// runs, and the converters that discovery lists. The rest is left out and
// said once.
TEST_F(PeeringScreen, DeviceListsAreBounded)
{
    const int nExtra = 300;
    const int nFixturePeers = 16;
    struct Case {
        const char* pszName;
        // Appended to the device's modules; the i-th of nExtra.
        std::string (*extra)(int i);
        // Discovered besides Pellan-1, which every case lists first.
        int nDiscovered;
        bool bChoose;
        std::size_t nTiles;
        // Busy peer modules on the chosen converter that no write reaches.
        std::size_t nLeftAlone;
        std::string trace;
    };
    const Case cases[] = {
        {"an undiscovered converter per peer module",
         [](int i) { return BusyPeer(std::to_string(3000 + i), "lost-" + std::to_string(i), "4"); }, 0, false,
         // Pellan-1, the fixture's PEER-A and the converters of the peer
         // modules taken.
         2 + ScreenBounds::kMaxPeerModules - nFixturePeers, 0,
         "peer modules: " + std::to_string(nFixturePeers + nExtra - ScreenBounds::kMaxPeerModules) +
             " beyond the first " + std::to_string(ScreenBounds::kMaxPeerModules) + " left out"},
        {"discovered converters", nullptr, nExtra, false, 1 + ScreenBounds::kMaxPeerDevices, 0,
         "discovered devices: " + std::to_string(nExtra + 1 - ScreenBounds::kMaxPeerDevices) +
             " beyond the first " + std::to_string(ScreenBounds::kMaxPeerDevices) + " left out"},
        {"busy peer modules on one converter",
         [](int i) { return BusyPeer(std::to_string(3000 + i), "pellan-1", "4"); }, 0, true, 2,
         // All but the first taken conflict with it, and none has an id a
         // write can reach.
         ScreenBounds::kMaxPeerModules - nFixturePeers - 1, "peer modules: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DeviceTreeBuilder tree;
        tree.Engine(*quarna_test::MusicEngineTree());
        SharedJsonDocument device = tree.Build();
        std::vector<std::string> extra;
        for (int i = 0; c.extra && i < nExtra; ++i)
            extra.push_back(c.extra(i));
        AppendModules(*device, extra);
        std::string list = "[" + Entry("Pellan-1", "pellan-1.local", "81", false);
        for (int i = 0; i < c.nDiscovered; ++i)
            list += "," + Entry("Pellan-" + std::to_string(i), "pellan-x" + std::to_string(i), "82", false);
        CRecordingDeviceLink& link = UseRecordingLink(device);
        link.SetQueryAnswer("devices",
                            CRecordingDeviceLink::ParseDocument(R"({"query":"devices","result":)" + list + "]}"));
        SetRemoteConfigReader([](const std::string&, const std::string&) {
            SharedJsonDocument converter = NewJsonDocument();
            EXPECT_TRUE(JsonParse(*converter, quarna_test::kPellanConverter));
            return converter;
        });
        CQuarna_PeeringWidget* pScreen = nullptr;
        std::size_t nTiles = 0;
        std::string log;
        {
            quarna_test::StdoutCapture capture;
            pScreen = OpenPeering();
            nTiles = pScreen ? Tiles(pScreen).size() : 0;
            if (pScreen && c.bChoose)
                Choose(pScreen, Tiles(pScreen).front(), Input::Touch);
            log = capture.Text();
        }
        ASSERT_NE(pScreen, nullptr);
        EXPECT_EQ(nTiles, c.nTiles);
        EXPECT_NE(log.find(c.trace), std::string::npos) << c.trace;
        std::size_t nLeftAlone = 0;
        for (std::size_t at = log.find("is not a single peer module's"); at != std::string::npos;
             at = log.find("is not a single peer module's", at + 1))
            ++nLeftAlone;
        EXPECT_EQ(nLeftAlone, c.nLeftAlone);
    }
}

// A converter that takes connections and never answers: the load ends with
// the first request it leaves unanswered.
TEST_F(PeeringScreen, SilentConverterEndsTheLoadAtItsFirstUnansweredRequest)
{
    DeviceTreeBuilder converterTree;
    converterTree.Set("$", quarna_test::kPellanConverter);
    quarna_test::SimulatorProcess silent;
    ASSERT_TRUE(silent.Start({"--tree", converterTree.WriteFile("silent-converter.json")})) << silent.Transcript();
    ASSERT_TRUE(silent.Command(R"({"fault":"no_reply","count":-1})"));
    DeviceTreeBuilder tree;
    UseDevices(tree, "[" + Entry("Pellan-Silent", "silent.local", silent.Port(), false) + "]");
    CQuarna_PeeringWidget* pScreen = OpenPeering();
    ASSERT_NE(pScreen, nullptr);
    CDeviceWidget* pTile = Tiles(pScreen).front();
    LoadingPopUpWatch watch(pScreen);
    Choose(pScreen, pTile, Input::Mouse);
    EXPECT_TRUE(pTile->IsGhost());
    EXPECT_EQ(pTile->GetText(), QStringLiteral("Offline\nsilent"));
    EXPECT_EQ(watch.Count(), 1);
    EXPECT_NE(qobject_cast<CDeviceModulesWidget_Ghost*>(pScreen->GetDevices()->GetTable()), nullptr);
    EXPECT_EQ(silent.DrainChannels(), std::vector<std::string>{"/meta/handshake"});
    // The screen answers the next tap.
    Choose(pScreen, pTile, Input::Touch);
    EXPECT_TRUE(QTest::qWaitFor([pScreen] { return pScreen->GetDevices()->GetPanel() == nullptr; }, 5000));
}

// The program's way: the engine on the device simulator, and other
// converters as simulated devices on ports of their own.
TEST_F(PeeringScreen, TablesOfSimulatedConvertersAndAnAssignmentThroughTheDevice)
{
    DeviceTreeBuilder device;
    device.Peer(2003, "qven-dxd", "160", 8, 2, true).PeerState(2003, 4).Peer(2005, "pellan-dead", "4", 0, 2, false);
    ASSERT_TRUE(UseSimulator({"--tree", device.WriteFile("peering-device.json")}));

    DeviceTreeBuilder pellan;
    pellan.Set("$", quarna_test::kPellanConverter);
    quarna_test::SimulatorProcess* pPellan = StartConverter("Pellan-48", "pellan-48.local", pellan, false);
    DeviceTreeBuilder qven;
    qven.Set("$", quarna_test::kQvenConverter);
    quarna_test::SimulatorProcess* pQven = StartConverter("Tiro_Neo-DXD", "qven-dxd.local", qven, true);
    ASSERT_TRUE(pPellan && pQven);
    // And one where nothing listens.
    quarna_test::RefusedPort dead;
    const std::string list = "[" + Entry("QUARNA-SIM", "quarna-sim", "80", true, "true") + "," +
                             Entry("Pellan-48", "pellan-48.local", pPellan->Port(), false) + "," +
                             Entry("Tiro_Neo-DXD", "qven-dxd.local", pQven->Port(), true) + "," +
                             Entry("Pellan-Dead", "pellan-dead.local", dead.Text(), false) + "]";
    ASSERT_NE(Simulator().Do(R"({"devices":)" + list + "}"), nullptr);

    CQuarna_PeeringWidget* pScreen = OpenPeering();
    ASSERT_NE(pScreen, nullptr);
    const std::vector<CDeviceWidget*> tiles = Tiles(pScreen);
    // The fixture's modules 2000/2001 still point at "PEER-A": one offline
    // tile.
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_TRUE(tiles[3]->IsGhost());
    CDevicesWidget* pDevices = pScreen->GetDevices();
    // Four tiles are taller than the column.
    EXPECT_TRUE(pDevices->IsScrollNeeded());

    Choose(pScreen, tiles[0], Input::Mouse);
    auto* pTable = qobject_cast<CDeviceModulesWidget_PellanFamilly*>(pDevices->GetTable());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(tiles[0]->GetText(), QStringLiteral("48kHz\npellan-48"));
    EXPECT_EQ(pTable->InputButtons().size(), 2u);
    EXPECT_EQ(pTable->OutputButtons().size(), 1u);
    Shoot(QStringLiteral("peering-pellan-table"));

    // Assign channels 1-4 of ANALOG through the pop-up: the device applies
    // the write to its first free module and echoes it; the echo marks.
    UI_Components::CPeeringIOButtonWidget* pButton = pTable->InputButton(1);
    Tap(pButton, Input::Touch);
    ASSERT_TRUE(QTest::qWaitFor([pTable] { return pTable->GetPopUp() != nullptr; }, 5000));
    UI_Components::CPushButton_int* pRange = nullptr;
    for (UI_Components::CPushButton_int* pEntry : pTable->GetPopUp()->GetButtons()) {
        if (pEntry->text() == QLatin1String("1-4"))
            pRange = pEntry;
    }
    Tap(pRange, Input::Mouse);
    ASSERT_NE(WaitForEcho(ScreenPeerPath(2002)), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([pButton] { return pButton->IsChecked(); }, 10000));
    EXPECT_EQ(pButton->GetText(), QStringLiteral("1-4"));
    EXPECT_EQ(pButton->property("peer_module_id").toInt(), 2002);
    InjectStatus(R"({"path":"$","value":{"_modules":[{"id":2002,"state":{"peering":{"code":1}}}]}})");
    EXPECT_EQ(pButton->GetState(), 1);
    // The chooser stays open after a choice; a press outside closes it and
    // goes no further.
    Tap(tiles[0]->GetButton(), Input::Mouse);
    ASSERT_TRUE(QTest::qWaitFor([pTable] { return pTable->GetPopUp() == nullptr; }, 5000));
    EXPECT_TRUE(tiles[0]->IsChecked());

    // The own-family converter: rows of eight, its peered button marked
    // with the device's state.
    Choose(pScreen, tiles[1], Input::Touch);
    auto* pQven2 = qobject_cast<CDeviceModulesWidget_QVENFamily*>(pDevices->GetTable());
    ASSERT_NE(pQven2, nullptr);
    EXPECT_FALSE(tiles[0]->IsChecked());
    EXPECT_EQ(tiles[1]->GetText(), QStringLiteral("DXD/DSD\nqven-dxd"));
    EXPECT_TRUE(pQven2->InputButton(65538)->IsChecked());
    EXPECT_EQ(pQven2->InputButton(65538)->GetState(), 4);
    Shoot(QStringLiteral("peering-qven-table"));

    // Nothing listens: an offline tile, the loading pop-up, the ghost table
    // with the device's peering of that host.
    LoadingPopUpWatch watch(pScreen);
    QElapsedTimer timer;
    timer.start();
    Choose(pScreen, tiles[2], Input::Mouse);
    std::printf("an unreachable converter took %lld ms\n", static_cast<long long>(timer.elapsed()));
    EXPECT_TRUE(tiles[2]->IsGhost());
    EXPECT_EQ(tiles[2]->GetText(), QStringLiteral("Offline\npellan-dead"));
    EXPECT_EQ(watch.Count(), 1);
    auto* pGhost = qobject_cast<CDeviceModulesWidget_Ghost*>(pDevices->GetTable());
    ASSERT_NE(pGhost, nullptr);
    EXPECT_NE(pGhost->OutputButton(2005), nullptr);
    EXPECT_TRUE(pGhost->GetClearButton()->isVisible());
    Shoot(QStringLiteral("peering-offline-tile"));
}

} // namespace
