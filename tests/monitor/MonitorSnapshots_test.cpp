// The monitor screen's snapshots on the music engine and the device
// simulator: the presets page and the subsets page of the effect busses
// list the engine's slots, turn the page's requests into the device's
// actions in their order, and the simulator turns those into the engine's
// storage requests, so that stores, renames and deletes reach the files.
// On the recording link: how slots are read from odd lists, and a fetch
// that fails.

#include "MonitorTestKit.h"

#include "StdoutCapture.h"

#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSnapshotButtonWidget.h"
#include "widgets/CSnapshotPopUpWidget.h"
#include "widgets/CSnapshotsWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include "json/JsonParse.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTouchDevice>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

namespace {

using Navigator::CMusic_MonitorWidget;
using UI_Components::CSnapshotPopUpWidget;
using UI_Components::CSnapshotsWidget;
using UI_Components::SnapshotEntry;
using quarna_test::ModalAnswer;

constexpr int kReverb = 7;
constexpr int kDynamics = 8;

// A member of a recorded line, quietly absent.
const JsonValue* Member(const JsonValue& object, const char* pszName)
{
    const JsonMember* pMember = object.IsObject() ? JsonLocateMember(object, pszName) : nullptr;
    return pMember ? &pMember->value : nullptr;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class MonitorSnapshots : public quarna_test::MonitorTestKit {
protected:
    // The engine's storage folder, as the simulator was told it.
    std::string StorageDir() const
    {
        const SharedJsonDocument line = WaitRecorded(
            [](const JsonValue& v) { return Member(v, "send") && JsonReadString(*Member(v, "send")) == "storage_dir"; });
        EXPECT_NE(line, nullptr);
        std::string dir = line && Member(*line, "reply") ? JsonReadStdString(*Member(*line, "reply")) : std::string();
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
        return dir;
    }

    // The snapshot writes the device received, in order, as "path value".
    std::vector<std::string> DeviceWrites() const
    {
        static const std::set<std::string_view> kPaths = {
            "$._config_properties",        "$.actions.save_to_preset",     "$.actions.load_from_preset",
            "$.actions.delete_preset",     "$.actions.store_to_subset",    "$.actions.recall_from_subset",
            "$.actions.update_subset",     "$.actions.delete_subset"};
        std::vector<std::string> writes;
        for (const SharedJsonDocument& line : Recorded([](const JsonValue& v) {
                 return Member(v, "name") && JsonReadString(*Member(v, "name")) == "set_config" &&
                        Member(v, "document") && Member(*Member(v, "document"), "path") &&
                        kPaths.count(JsonReadString(*Member(*Member(v, "document"), "path"))) > 0;
             })) {
            const JsonValue& document = *Member(*line, "document");
            const JsonValue* pValue = Member(document, "value");
            writes.push_back(JsonReadStdString(*Member(document, "path")) + " " +
                             (pValue ? JsonToString(*pValue) : std::string()));
        }
        return writes;
    }
    bool WaitDeviceWrites(std::size_t count)
    {
        return QTest::qWaitFor([&] { return DeviceWrites().size() >= count; }, 10000);
    }

    // The count-th engine request of this kind that the simulator sent, once
    // the application has answered it.
    static quarna_test::JsonLineTest Request(const std::string& send)
    {
        return [send](const JsonValue& v) {
            return Member(v, "auto") && JsonReadString(*Member(v, "auto")) == "send" && Member(v, "send") &&
                   JsonReadString(*Member(v, "send")) == send;
        };
    }
    SharedJsonDocument WaitRequest(const std::string& send, std::size_t count = 1) const
    {
        return WaitRecorded(Request(send), count);
    }
    std::size_t CountRequests(const std::string& send) const { return Recorded(Request(send)).size(); }

    // One slot of the engine's published list.
    SnapshotEntry EngineSlot(const std::string& list, int iSlot) const
    {
        const SharedJsonDocument state = WholeState();
        const JsonValue* pSlot =
            CWidgetBase::FindInDocument(*state, list + "[?(@.id==" + std::to_string(iSlot) + ")][0]");
        return UI_Components::ReadSnapshotEntry(pSlot ? *pSlot : JsonSharedNull(), -1);
    }
    bool WaitEngineSlot(const std::string& list, int iSlot, bool bUsed, const QString& qsName)
    {
        return QTest::qWaitFor(
            [&] {
                const SnapshotEntry entry = EngineSlot(list, iSlot);
                return entry.bActive == bUsed && entry.qsName == qsName;
            },
            10000);
    }

    // Opens the editor of a slot by a tap on its tile.
    static CSnapshotPopUpWidget* OpenEditor(CSnapshotsWidget* pPage, int iSlot)
    {
        QTest::mouseClick(pPage->GetTiles().at(iSlot)->GetClickTarget(), Qt::LeftButton);
        return pPage->GetPopUp();
    }
    static void TypeName(CSnapshotPopUpWidget* pEditor, const QString& qsName)
    {
        ModalAnswer answer(ModalAnswer::Keyboard(), ModalAnswer::Type(qsName, true));
        QTest::mouseClick(pEditor->GetNameButton(), Qt::LeftButton);
        EXPECT_TRUE(answer.Answered());
    }
};

const char kPresets[] = "$._oem_ui_process_engine.presets";
const char kReverbSubsets[] = "$._oem_ui_process_engine.subsets.reverb";

TEST_F(MonitorSnapshots, PresetStoreNamesTheSlotFirstAndReachesBothFiles)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    const std::string dir = StorageDir();

    pScreen->OpenPresetsPage();
    CSnapshotsWidget* pPage = pScreen->GetPresetsPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->IsPlainForm());
    ASSERT_EQ(pPage->GetEntries().size(), 18);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(pPage->GetEntries().at(i).iNumber, i);
        EXPECT_FALSE(pPage->GetEntries().at(i).bActive) << i;
    }
    EXPECT_TRUE(pScreen->HasOpenedPopUp());
    Drain();
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), QStringLiteral("SNAPSHOTS"));
    pScreen->OpenPresetsPage();
    EXPECT_EQ(pScreen->GetPresetsPage(), pPage);
    EXPECT_EQ(pScreen->findChildren<CSnapshotsWidget*>().size(), 1);

    CSnapshotPopUpWidget* pEditor = OpenEditor(pPage, 5);
    ASSERT_NE(pEditor, nullptr);
    TypeName(pEditor, QStringLiteral("Live"));
    QTest::mouseClick(pEditor->GetColorButtons().at(1), Qt::LeftButton);
    const QString qsColor = CSnapshotPopUpWidget::PaletteColor(2);
    QTest::mouseClick(pEditor->GetStoreButton(), Qt::LeftButton);

    ASSERT_TRUE(WaitDeviceWrites(2));
    const std::vector<std::string> expected = {
        R"($._config_properties {"name":"Live","comment":"","color":")" + qsColor.toStdString() + R"("})",
        "$.actions.save_to_preset 5"};
    EXPECT_EQ(DeviceWrites(), expected);
    ASSERT_NE(WaitRequest("save"), nullptr);
    EXPECT_TRUE(WaitEngineSlot(kPresets, 5, true, QStringLiteral("Live")));
    EXPECT_TRUE(std::filesystem::exists(dir + "engine_preset_5.cfg"));
    EXPECT_NE(ReadFile(dir + "lumo_preset_5.cfg").find("\"Live\""), std::string::npos);
    EXPECT_EQ(EngineSlot(kPresets, 5).qsColor, qsColor);
    // The page marks the stored tile itself.
    EXPECT_TRUE(pPage->GetTiles().at(5)->IsActive());
    Shoot(QStringLiteral("monitor-presets-page"));
}

TEST_F(MonitorSnapshots, PresetRenameRecallAndDeleteOnlyAfterYes)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    const std::string dir = StorageDir();
    pScreen->slotStoreSnapshot(2, QStringLiteral("Old"), QString(), QStringLiteral("#000000"));
    ASSERT_TRUE(WaitEngineSlot(kPresets, 2, true, QStringLiteral("Old")));

    // A fresh page shows the stored slot as used.
    pScreen->OpenPresetsPage();
    CSnapshotsWidget* pPage = pScreen->GetPresetsPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->GetEntries().at(2).bActive);
    EXPECT_EQ(pPage->GetEntries().at(2).qsName, QStringLiteral("Old"));

    // UPDATE INFO renames the slot in its file.
    CSnapshotPopUpWidget* pEditor = OpenEditor(pPage, 2);
    ASSERT_NE(pEditor, nullptr);
    TypeName(pEditor, QStringLiteral("Show"));
    QTest::mouseClick(pEditor->GetUpdateButton(), Qt::LeftButton);
    EXPECT_NE(WaitForEcho(std::string(kPresets) + "[?(@.id==2)][0]"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ReadFile(dir + "lumo_preset_2.cfg").find("\"Show\"") != std::string::npos; }, 10000));

    // RECALL loads the slot, and the monitor is built again from the state
    // it brought in; its pages went with the monitor before.
    pEditor = OpenEditor(pPage, 2);
    ASSERT_NE(pEditor, nullptr);
    const std::size_t nLoads = CountRequests("load");
    const QPointer<CMusic_MonitorWidget> pBeforeRecall = pScreen;
    QTest::mouseClick(pEditor->GetRecallButton(), Qt::LeftButton);
    ASSERT_NE(WaitRequest("load", nLoads + 1), nullptr);
    EXPECT_EQ(DeviceWrites().back(), "$.actions.load_from_preset 2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pBeforeRecall; }, 10000));
    pScreen = Monitor();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(pScreen->IsBuilt());
    pScreen->OpenPresetsPage();
    pPage = pScreen->GetPresetsPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetEntries().at(2).qsName, QStringLiteral("Show"));

    // DELETE asks; No writes nothing, Yes deletes both parts.
    pEditor = OpenEditor(pPage, 2);
    ASSERT_NE(pEditor, nullptr);
    const std::size_t nWrites = DeviceWrites().size();
    QTest::mouseClick(pEditor->GetDeleteButton(), Qt::LeftButton);
    ASSERT_NE(pEditor->GetConfirmation(), nullptr);
    pEditor->GetConfirmation()->GetNoButton()->click();
    Drain();
    EXPECT_EQ(DeviceWrites().size(), nWrites);
    EXPECT_TRUE(std::filesystem::exists(dir + "engine_preset_2.cfg"));
    QTest::mouseClick(pEditor->GetDeleteButton(), Qt::LeftButton);
    ASSERT_NE(pEditor->GetConfirmation(), nullptr);
    pEditor->GetConfirmation()->GetYesButton()->click();
    ASSERT_TRUE(WaitDeviceWrites(nWrites + 1));
    EXPECT_EQ(DeviceWrites().back(), "$.actions.delete_preset 2");
    EXPECT_TRUE(WaitEngineSlot(kPresets, 2, false, QString()));
    EXPECT_FALSE(std::filesystem::exists(dir + "engine_preset_2.cfg"));
    EXPECT_FALSE(std::filesystem::exists(dir + "lumo_preset_2.cfg"));
}

TEST_F(MonitorSnapshots, SnapOpensOneSubsetsPageOfTheShownEffectBusByMouseAndTouch)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    static QTouchDevice* s_pTouch = QTest::createTouchDevice();
    QWidget* pWindow = pScreen->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow));
    struct Row {
        int bus;
        const char* category;
        bool touch;
    };
    for (const Row row : {Row{kReverb, "reverb", false}, Row{kDynamics, "dynamics", true}}) {
        SCOPED_TRACE(row.bus);
        ASSERT_TRUE(ShowBus(row.bus));
        QPushButton* pSnap = pScreen->GetButton2();
        ASSERT_EQ(pSnap->text(), QStringLiteral("SNAP"));
        const QPoint centre = pSnap->mapTo(pWindow, pSnap->rect().center());
        for (int i = 0; i < 2; ++i) {
            if (row.touch) {
                QTest::touchEvent(pWindow, s_pTouch).press(0, centre, pWindow);
                QTest::touchEvent(pWindow, s_pTouch).release(0, centre, pWindow);
            } else {
                QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
            }
            QCoreApplication::processEvents();
        }
        CSnapshotsWidget* pPage = pScreen->GetSubsetsPage();
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pScreen->findChildren<CSnapshotsWidget*>().size(), 1);
        EXPECT_FALSE(pPage->IsPlainForm());
        EXPECT_EQ(pPage->GetCategory(), QString::fromLatin1(row.category));
        EXPECT_EQ(pPage->GetPath().toStdString(), CMusic_MonitorWidget::BusPath(row.bus) + "." + row.category);
        ASSERT_EQ(pPage->GetEntries().size(), 18);
        EXPECT_EQ(pPage->GetEntries().at(17).iNumber, 17);
        EXPECT_FALSE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
        // The bar keeps the bus's title.
        Drain();
        EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(),
                  QString::fromLatin1(row.bus == kReverb ? "REVERB" : "DYNAMICS"));
        if (row.bus == kReverb)
            Shoot(QStringLiteral("monitor-subsets-page"));

        // The home key closes the page, not the screen.
        PressHome();
        Drain();
        EXPECT_EQ(Monitor(), pScreen);
        EXPECT_EQ(pScreen->GetSubsetsPage(), nullptr);
        EXPECT_FALSE(pScreen->HasOpenedPopUp());
        EXPECT_TRUE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
    }
}

TEST_F(MonitorSnapshots, SubsetStoreThenUpdateRecallAndDeleteReachTheEngineFiles)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    const std::string dir = StorageDir();
    ASSERT_TRUE(ShowBus(kReverb));
    QTest::mouseClick(pScreen->GetButton2(), Qt::LeftButton);
    CSnapshotsWidget* pPage = pScreen->GetSubsetsPage();
    ASSERT_NE(pPage, nullptr);

    // The slot keeps the colour the engine gave it.
    const std::string color = pPage->GetEntries().at(3).qsColor.toStdString();
    CSnapshotPopUpWidget* pEditor = OpenEditor(pPage, 3);
    ASSERT_NE(pEditor, nullptr);
    TypeName(pEditor, QStringLiteral("Hall"));
    QTest::mouseClick(pEditor->GetStoreButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitDeviceWrites(2));
    const std::string target = CMusic_MonitorWidget::BusPath(kReverb) + ".reverb";
    const std::vector<std::string> expected = {
        R"($.actions.store_to_subset {"category":"reverb","id":3,"path":")" + target + R"("})",
        R"($.actions.update_subset {"category":"reverb","id":3,"name":"Hall","comment":"","color":")" + color + R"("})"};
    EXPECT_EQ(DeviceWrites(), expected);
    ASSERT_TRUE(WaitEngineSlot(kReverbSubsets, 3, true, QStringLiteral("Hall")));
    const std::string file = ReadFile(dir + "engine_reverb_3.cfg");
    EXPECT_NE(file.find("\"reverb\":"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Hall\""), std::string::npos) << file;

    pEditor = OpenEditor(pPage, 3);
    ASSERT_NE(pEditor, nullptr);
    QTest::mouseClick(pEditor->GetRecallButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitDeviceWrites(3));
    EXPECT_EQ(DeviceWrites().back(),
              R"($.actions.recall_from_subset {"category":"reverb","id":3,"path":")" + target + R"("})");
    EXPECT_NE(WaitRequest("recall"), nullptr);

    pEditor = OpenEditor(pPage, 3);
    ASSERT_NE(pEditor, nullptr);
    QTest::mouseClick(pEditor->GetDeleteButton(), Qt::LeftButton);
    ASSERT_NE(pEditor->GetConfirmation(), nullptr);
    pEditor->GetConfirmation()->close();
    Drain();
    EXPECT_EQ(DeviceWrites().size(), 3u);
    QTest::mouseClick(pEditor->GetDeleteButton(), Qt::LeftButton);
    ASSERT_NE(pEditor->GetConfirmation(), nullptr);
    pEditor->GetConfirmation()->GetYesButton()->click();
    ASSERT_TRUE(WaitDeviceWrites(4));
    EXPECT_EQ(DeviceWrites().back(), R"($.actions.delete_subset {"category":"reverb","id":3})");
    EXPECT_TRUE(WaitEngineSlot(kReverbSubsets, 3, false, QString()));
    EXPECT_FALSE(std::filesystem::exists(dir + "engine_reverb_3.cfg"));
}

TEST_F(MonitorSnapshots, MainMenuSnapshotsClosesTheSubsetsPageAndGivesBackTheMixButton)
{
    CMusic_MonitorWidget* pScreen = OpenMonitorOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(ShowBus(kReverb));
    QTest::mouseClick(pScreen->GetButton2(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetSubsetsPage(), nullptr);
    // SNAPSHOTS in the main menu.
    QTest::mouseClick(pScreen->GetMenuButton(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetMainMenu(), nullptr);
    const QVector<UI_Components::CPushButton_int*> entries = pScreen->GetMainMenu()->GetButtons();
    const auto snapshots = std::find_if(entries.begin(), entries.end(),
                                        [](UI_Components::CPushButton_int* pEntry) { return pEntry->GetId() == 13; });
    ASSERT_NE(snapshots, entries.end());
    EXPECT_EQ((*snapshots)->text(), QStringLiteral("SNAPSHOTS"));
    QTest::mouseClick(*snapshots, Qt::LeftButton);
    Drain();
    EXPECT_EQ(pScreen->GetSubsetsPage(), nullptr);
    ASSERT_NE(pScreen->GetPresetsPage(), nullptr);
    EXPECT_TRUE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), QStringLiteral("SNAPSHOTS"));
    PressHome();
    Drain();
    EXPECT_EQ(pScreen->GetPresetsPage(), nullptr);
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), QStringLiteral("REVERB"));
}

// The recording link: slot lists with odd elements, a failing fetch.
TEST_F(MonitorSnapshots, SlotsFromOddListsAndAFailingFetch)
{
    quarna_test::DeviceTreeBuilder builder;
    SharedJsonDocument engine = quarna_test::MusicEngineTree();
    const char* lists = R"({"presets":[
        {"id":4,"read_only":true,"name":"A","comment":"c","color":"#FF0000","empty":false},
        {"name":"no id","empty":true},
        {"id":"x","empty":false},
        {"id":6}],
      "subsets":{"reverb":[{"id":2,"empty":true},{"name":"second"}]}})";
    JsonDocument parsed;
    ASSERT_TRUE(JsonParse(parsed, lists));
    for (const char* member : {"presets", "subsets"}) {
        JsonValue copy;
        JsonCopyFrom(copy, parsed[member], engine->GetAllocator());
        JsonGetOrAddMember(*engine, member, engine->GetAllocator()) = copy;
    }
    builder.Engine(*engine);
    builder.Set(CMusic_MonitorWidget::kPagePath, R"({"send_id":7})");
    CMusic_MonitorWidget* pScreen = OpenMonitorOnRecording(builder.Build());
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pScreen->GetSendId() == kReverb; }, 5000));

    struct Expected {
        int number;
        bool used;
        bool readOnly;
        const char* name;
    };
    const auto check = [](const QVector<SnapshotEntry>& entries, const std::vector<Expected>& rows) {
        ASSERT_EQ(entries.size(), static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const SnapshotEntry& entry = entries.at(static_cast<int>(i));
            EXPECT_EQ(entry.iNumber, rows[i].number);
            EXPECT_EQ(entry.bActive, rows[i].used);
            EXPECT_EQ(entry.bReadOnly, rows[i].readOnly);
            EXPECT_EQ(entry.qsName, QString::fromUtf8(rows[i].name));
        }
    };
    pScreen->OpenPresetsPage();
    ASSERT_NE(pScreen->GetPresetsPage(), nullptr);
    // A missing id numbers a preset -1; an id that is no number reads 0; a
    // missing "empty" counts as used, so that a store asks first.
    check(pScreen->GetPresetsPage()->GetEntries(),
          {{4, true, true, "A"}, {-1, false, false, "no id"}, {0, true, false, ""}, {6, true, false, ""}});
    EXPECT_EQ(pScreen->GetPresetsPage()->GetEntries().at(0).qsComment, QStringLiteral("c"));
    EXPECT_EQ(pScreen->GetPresetsPage()->GetEntries().at(0).qsColor, QStringLiteral("#FF0000"));
    pScreen->OpenSubsetsPage();
    ASSERT_NE(pScreen->GetSubsetsPage(), nullptr);
    // A subset without id is numbered by its place.
    check(pScreen->GetSubsetsPage()->GetEntries(), {{2, false, false, ""}, {1, true, false, "second"}});
    pScreen->ClosePopUps();
    Drain();

    // Without the whole state no page opens; SNAP keeps the bus menu shut
    // until the pop-ups are closed.
    static_cast<quarna_test::CRecordingDeviceLink*>(Link().get())->SetConfigFixture(nullptr);
    {
        quarna_test::StdoutCapture capture;
        pScreen->OpenSubsetsPage();
        pScreen->OpenPresetsPage();
        EXPECT_NE(capture.Text().find("GetConfig failed"), std::string::npos);
    }
    EXPECT_EQ(pScreen->GetSubsetsPage(), nullptr);
    EXPECT_EQ(pScreen->GetPresetsPage(), nullptr);
    // The presets page gives the MIX button back before its fetch.
    EXPECT_TRUE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
    pScreen->OpenSubsetsPage();
    EXPECT_FALSE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
    pScreen->ClosePopUps();
    EXPECT_TRUE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
}

} // namespace
