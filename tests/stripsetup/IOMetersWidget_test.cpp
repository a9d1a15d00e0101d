// The I/O meters screen on the device simulator with the music engine in
// this process: a block per visible module on each page in "$._modules"
// order, meters and level texts from module 3's meter state, meter settings
// taken without a rebuild, the hold reset by mouse and by touch, the scroll
// indicator and the page heights, scroll positions kept across visits, and
// the selected output's volume. On the recording link: the screen before
// its first configuration, the order of the scroll writes and what a
// malformed device sends.

#include "stripsetup/CIO_MetersWidget.h"
#include "stripsetup/CIO_VolumeWidget.h"
#include "stripsetup/CInputOutputWidget.h"
#include "stripsetup/CInputsOutputsWidget.h"

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CVolumeWidget.h"

#include "LiveHeap.h"
#include "ScreenTestKit.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTouchDevice>

#include <map>
#include <string>
#include <vector>

namespace {

using Navigator::CIO_MetersWidget;
using Navigator::CIO_VolumeWidget;
using Navigator::IO_MetersWidget_private::CInputOutputWidget;
using Navigator::IO_MetersWidget_private::CInputsOutputsWidget;
using quarna_test::CRecordingDeviceLink;
using quarna_test::DeviceTreeBuilder;
using UI_Components::CMeterSegmentWidget;

constexpr const char* kVuMeter = "$._modules[?(@.id==3)][0].vumeter";
constexpr const char* kResetAll = "$._modules[?(@.id==3)][0].actions.meter_reset_all_holds";
constexpr const char* kControls = "$._oem_ui_process_engine.music.controls";

std::string Module(int id)
{
    return "$._modules[?(@.id==" + std::to_string(id) + ")][0]";
}

// A module of type 1 with its channel counts and any further members.
std::string ModuleJson(int id, const std::string& name, const std::string& ins, const std::string& outs,
                       const std::string& extra = std::string())
{
    return R"({"id":)" + std::to_string(id) + R"(,"type":1,"name":")" + name + R"(",)" + extra +
           R"("state":{"ios_info":{"current_nb_inputs":)" + ins + R"(,"current_nb_outputs":)" + outs + "}}}";
}

// The device fixture (outputs 150-153, COMBO 154 with inputs and outputs,
// JACK 155 and TALK 158 with inputs) and, after them in the array, modules
// that cover the rules: a lower id placed later, hidden ones, an internal
// type, one without inputs, one whose "io_hidden" is a text, an output
// outside the palette, and a wide one.
void AddIoModules(DeviceTreeBuilder& tree)
{
    tree.Set(Module(300), ModuleJson(300, "DANTE", "3", "4"));
    tree.Set(Module(120), ModuleJson(120, "ADAT", "8", "0"));
    tree.Set(Module(301), ModuleJson(301, "HIDDEN", "2", "2", R"("io_hidden":1,)"));
    tree.Set(Module(302), R"({"id":302,"type":23,"name":"INTERNAL","state":{"ios_info":{"current_nb_inputs":2}}})");
    tree.Set(Module(303), ModuleJson(303, "SPDIF", "0", "2", R"("io_hidden":"yes",)"));
    tree.Set(Module(160), ModuleJson(160, "AUX", "0", "2", R"("io_hidden":false,)"));
    tree.Set(Module(306), ModuleJson(306, "MADI", "32", "0"));
}

struct BlockSeen {
    int id;
    int x;
    int width;
    std::string name;
    bool operator==(const BlockSeen& o) const { return id == o.id && x == o.x && width == o.width && name == o.name; }
};

std::ostream& operator<<(std::ostream& out, const BlockSeen& b)
{
    return out << "{" << b.id << ", x " << b.x << ", w " << b.width << ", " << b.name << "}";
}

std::vector<BlockSeen> Seen(const CInputsOutputsWidget& page)
{
    std::vector<BlockSeen> seen;
    for (const CInputOutputWidget* pBlock : page.BlocksInOrder())
        seen.push_back({pBlock->GetModuleId(), pBlock->x(), pBlock->width(),
                        pBlock->NameButton()->text().toStdString()});
    return seen;
}

QTouchDevice* TouchDevice()
{
    static QTouchDevice* s_pDevice = QTest::createTouchDevice();
    return s_pDevice;
}

class IOMetersWidget : public quarna_test::ScreenTestKit {
protected:
    CIO_MetersWidget* OpenOnSimulator()
    {
        DeviceTreeBuilder tree;
        return OpenOnSimulator(tree);
    }
    CIO_MetersWidget* OpenOnSimulator(DeviceTreeBuilder& tree)
    {
        AddIoModules(tree);
        if (!UseSimulator({"--tree", tree.WriteFile("io-tree.json")}))
            return nullptr;
        OpenMusic();
        CIO_MetersWidget* pScreen =
            JumpTo<CIO_MetersWidget>(QStringLiteral("CIO_MetersWidget"), QStringLiteral("I/O Meters"));
        // The simulated device publishes its whole tree once the engine has
        // loaded; the pages are rebuilt from it, so values set before it
        // would be lost.
        EXPECT_NE(WaitForEcho("$"), nullptr);
        Drain();
        return pScreen;
    }

    // A meter document from the device: module 3's state with these
    // module entries.
    void SendMeters(const std::string& modules)
    {
        const int nBefore = Traffic().Count("signalMeters");
        const std::string doc = R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[)" + modules + "]}}";
        ASSERT_NE(Simulator().Do(R"({"publish":"/ravenna/meter","doc":)" + doc + "}"), nullptr);
        ASSERT_TRUE(Traffic().WaitFor("signalMeters", nBefore + 1));
        Drain();
    }

    // A device write, echoed by the simulator at the path written.
    void WriteDevice(const std::string& path, const std::string& value)
    {
        Link()->Set(CRecordingDeviceLink::ParseDocument(R"({"path":")" + path + R"(","value":)" + value + "}"));
        ASSERT_NE(WaitForEcho(path), nullptr) << path;
        Drain();
    }

    static CInputOutputWidget* Block(const CInputsOutputsWidget* pPage, int id)
    {
        const auto it = pPage->Blocks().find(id);
        return it == pPage->Blocks().end() ? nullptr : it->second;
    }
};

TEST_F(IOMetersWidget, BlocksStandPerVisibleModuleInArrayOrder)
{
    CIO_MetersWidget* pScreen = OpenOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(pScreen->IsBuilt());
    EXPECT_FALSE(pScreen->KeepAlive());
    EXPECT_EQ(pScreen->GetRootPath(), "$._oem_ui_process_engine.music");
    const CInputsOutputsWidget* pInputs = pScreen->InputsPage();
    const CInputsOutputsWidget* pOutputs = pScreen->OutputsPage();
    EXPECT_EQ(pInputs->geometry(), QRect(0, 63, 392, 385));
    EXPECT_EQ(pOutputs->geometry(), QRect(448, 63, 352, 385));

    // Widths: 1 and 2 channels 43 px, 3 channels 63, 4 channels 43, 8 channels
    // 83; ADAT (id 120) stands where the array has it.
    const std::vector<BlockSeen> inputs{{154, 0, 43, "COMBO"},  {155, 43, 43, "JACK"},  {158, 86, 43, "TALK"},
                                        {300, 129, 63, "DANTE"}, {120, 192, 83, "ADAT"}, {306, 275, 323, "MADI"}};
    const std::vector<BlockSeen> outputs{{150, 0, 43, "MAIN"},    {151, 43, 43, "LINE"},   {152, 86, 43, "HP 1"},
                                         {153, 129, 43, "HP 2"},  {154, 172, 43, "COMBO"}, {300, 215, 43, "DANTE"},
                                         {303, 258, 43, "SPDIF"}, {160, 301, 43, "AUX"}};
    EXPECT_EQ(Seen(*pInputs), inputs);
    EXPECT_EQ(Seen(*pOutputs), outputs);

    // Meters of 38, 18 and 8 px, channel by channel.
    const std::map<int, std::vector<QRect>> meters{
        {158, {QRect(2, 20, 38, 223)}},
        {154, {QRect(2, 20, 18, 223), QRect(22, 20, 18, 223)}},
        {300, {QRect(2, 20, 18, 223), QRect(22, 20, 18, 223), QRect(42, 20, 18, 223)}},
    };
    for (const auto& [id, rects] : meters) {
        SCOPED_TRACE(id);
        const CInputOutputWidget* pBlock = Block(pInputs, id);
        ASSERT_NE(pBlock, nullptr);
        ASSERT_EQ(pBlock->Meters().size(), static_cast<int>(rects.size()));
        for (int i = 0; i < pBlock->Meters().size(); ++i) {
            EXPECT_EQ(pBlock->Meters()[i]->geometry(), rects[static_cast<std::size_t>(i)]);
            EXPECT_EQ(pBlock->Meters()[i]->GetType(), 2);
        }
        EXPECT_EQ(pBlock->LevelButton()->geometry(), QRect(1, 0, pBlock->width() - 3, 20));
        EXPECT_EQ(pBlock->NameButton()->geometry(), QRect(0, 257, pBlock->width() - 3, 128));
    }
    EXPECT_EQ(Block(pOutputs, 300)->Meters().size(), 4);
    EXPECT_EQ(Block(pOutputs, 300)->Meters()[3]->geometry(), QRect(32, 20, 8, 223));

    // The inputs overflow their page: indicator and 379 px; the outputs fit.
    EXPECT_TRUE(pInputs->IsScrollIndicatorShown());
    EXPECT_FALSE(pOutputs->IsScrollIndicatorShown());
    for (const CInputOutputWidget* pBlock : pInputs->BlocksInOrder())
        EXPECT_EQ(pBlock->height(), 379);
    for (const CInputOutputWidget* pBlock : pOutputs->BlocksInOrder())
        EXPECT_EQ(pBlock->height(), 385);
    EXPECT_EQ(pInputs->ScrollArea()->size(), QSize(392, 379));
    EXPECT_EQ(pOutputs->ScrollArea()->size(), QSize(352, 385));

    // Output names in their palette colours, anything else neutral.
    const auto& defs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs&>(*g_pDefs);
    const std::map<int, int> palette{{150, 4}, {151, 1}, {152, 3}, {153, 2}, {154, 5}, {300, -1}, {160, -1}};
    for (const auto& [id, index] : palette) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Block(pOutputs, id)->NameButton()->styleSheet(), defs.GetPaletteButtonStyleSheet(index));
    }
    EXPECT_EQ(Block(pInputs, 154)->NameButton()->styleSheet(), defs.GetPaletteButtonStyleSheet(-1));

    // The home key moves on to the mock-up.
    const QVector<CWidgetInfo> next{CWidgetInfo(QStringLiteral("CMusic_MockupWidget"), QStringLiteral("Mockup"))};
    EXPECT_EQ(CurrentNavigator()->GetNextWidgets(), next);
    Shoot(QStringLiteral("iometers-screen"));
}

TEST_F(IOMetersWidget, MetersShowLevelsHoldsAndClipsAndFollowTheSettings)
{
    CIO_MetersWidget* pScreen = OpenOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    CInputsOutputsWidget* pInputs = pScreen->InputsPage();
    CInputsOutputsWidget* pOutputs = pScreen->OutputsPage();
    // The fixture's settings: peak hold off, hot -1 dB.
    EXPECT_FALSE(Block(pInputs, 120)->IsPeakHold());
    EXPECT_FLOAT_EQ(Block(pInputs, 120)->Meters()[0]->GetHotLevel(), -1.0f);

    const std::string meters =
        R"({"id":120,"meters":{"ins":{"levels":[65535,32768,8000,2000,500,100,20,0],)"
        R"("levels_hold":[65535,40000,9000,2500,600,120,30,0],)"
        R"("ov_clips":[1,2,3,0,0,0,0,0],"ov_clips_hold":[2,2,3,1,0,0,0,0]}}},)"
        R"({"id":154,"meters":{"ins":{"levels":[16000,100],"levels_hold":[32768,200],)"
        R"("ov_clips":[0,2],"ov_clips_hold":[0,2]},)"
        R"("outs":{"levels":[30000,30000],"levels_hold":[65535,0],"ov_clips":[1,0],"ov_clips_hold":[1,0]}}},)"
        R"({"id":155,"meters":{"ins":{"levels":[0,0],"levels_hold":[0,0],"ov_clips":[2,2],"ov_clips_hold":[2,2]}}},)"
        R"({"id":150,"meters":{"outs":{"levels":[60000,58000],"levels_hold":[65000,64000],"ov_clips":[0,0],)"
        R"("ov_clips_hold":[0,0]}}})";
    SendMeters(meters);

    const CInputOutputWidget* pAdat = Block(pInputs, 120);
    EXPECT_EQ(pAdat->LevelButton()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(Block(pInputs, 154)->LevelButton()->text(), QStringLiteral("\u22126.0"));
    EXPECT_EQ(Block(pInputs, 155)->LevelButton()->text(), QStringLiteral("\u2212\u221E"));
    EXPECT_EQ(Block(pOutputs, 154)->LevelButton()->text(), QStringLiteral("0.0"));
    // A block the document does not name keeps its text.
    EXPECT_EQ(Block(pInputs, 158)->LevelButton()->text(), QStringLiteral("0.0"));
    EXPECT_FLOAT_EQ(pAdat->Meters()[1]->GetLevel(), UI_Components::LevelToDb(32768));
    EXPECT_FLOAT_EQ(pAdat->Meters()[1]->GetHoldLevel(), UI_Components::LevelToDb(40000));
    EXPECT_FLOAT_EQ(pAdat->Meters()[7]->GetLevel(), UI_Components::kMeterFloorDb);

    // Without peak hold the flags come from "ov_clips": bit 0 overload, bit
    // 1 clip.
    struct Flags {
        bool bOverload;
        bool bClip;
    };
    auto expectFlags = [&](const std::vector<Flags>& flags) {
        for (std::size_t i = 0; i < flags.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pAdat->Meters()[static_cast<int>(i)]->IsOverload(), flags[i].bOverload);
            EXPECT_EQ(pAdat->Meters()[static_cast<int>(i)]->IsClip(), flags[i].bClip);
        }
    };
    expectFlags({{true, false}, {false, true}, {true, true}, {false, false}});
    EXPECT_TRUE(Block(pInputs, 155)->Meters()[0]->IsClip());
    // Nor, without peak hold, any hold LED.
    for (const CMeterSegmentWidget* pMeter : pAdat->Meters())
        EXPECT_FALSE(pMeter->IsHoldShown());
    Shoot(QStringLiteral("iometers-levels-clips"));

    // Settings reach every meter of both pages without a rebuild.
    const QPointer<CInputOutputWidget> pBefore = Block(pOutputs, 150);
    WriteDevice(kVuMeter, R"({"peak_hold":true,"level_hot":-3,"level_alignment":-20,)"
                          R"("update_period":50,"decay_integration_time":0})");
    ASSERT_FALSE(pBefore.isNull());
    EXPECT_EQ(Block(pOutputs, 150), pBefore.data());
    for (const CInputsOutputsWidget* pPage : {pInputs, pOutputs})
        for (const CInputOutputWidget* pBlock : pPage->BlocksInOrder()) {
            EXPECT_TRUE(pBlock->IsPeakHold());
            for (const CMeterSegmentWidget* pMeter : pBlock->Meters()) {
                EXPECT_FLOAT_EQ(pMeter->GetHotLevel(), -3.0f);
                EXPECT_FLOAT_EQ(pMeter->GetAlignmentLevel(), -20.0f);
                EXPECT_FLOAT_EQ(pMeter->GetDecayStep(), 144.5f);
                EXPECT_TRUE(pMeter->IsHoldShown());
            }
        }
    // With peak hold the flags come from "ov_clips_hold".
    SendMeters(meters);
    Shoot(QStringLiteral("iometers-peak-hold"));
    expectFlags({{false, true}, {false, true}, {true, true}, {true, false}});

    // Clip arrays missing: every flag of the block is cleared.
    SendMeters(R"({"id":120,"meters":{"ins":{"levels":[1,1,1,1,1,1,1,1],"levels_hold":[1,1,1,1,1,1,1,1]}}})");
    expectFlags({{false, false}, {false, false}, {false, false}, {false, false}});
    EXPECT_EQ(pAdat->LevelButton()->text(), QStringLiteral("\u221296.3"));
}

TEST_F(IOMetersWidget, PkClearsEveryHoldByMouseAndByTouch)
{
    CIO_MetersWidget* pScreen = OpenOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    UI_Components::CPushButton_int* pPk = pScreen->PeakButton();
    ASSERT_NE(pPk, nullptr);
    EXPECT_EQ(pPk->geometry(), QRect(393, 320, 54, 128));
    EXPECT_EQ(pPk->text(), QStringLiteral("Pk"));
    EXPECT_FALSE(pPk->isCheckable());

    const auto resets = quarna_test::LocalSimulatorProcess::ReceivedSet(kResetAll);
    QTest::mouseClick(pPk, Qt::LeftButton);
    const SharedJsonDocument line = WaitRecorded(resets, 1);
    ASSERT_NE(line, nullptr) << Simulator().Transcript();
    EXPECT_EQ(JsonReadString(JsonFindMember(*line, "action")), "meter_reset_all_holds");

    QWidget* pWindow = pPk->window();
    const QPoint centre = pPk->mapTo(pWindow, pPk->rect().center());
    QTest::touchEvent(pWindow, TouchDevice()).press(0, centre, pWindow);
    QTest::touchEvent(pWindow, TouchDevice()).release(0, centre, pWindow);
    EXPECT_NE(WaitRecorded(resets, 2), nullptr) << Simulator().Transcript();
}

TEST_F(IOMetersWidget, ScrollPositionsAreKeptAcrossVisits)
{
    CIO_MetersWidget* pScreen = OpenOnSimulator();
    ASSERT_NE(pScreen, nullptr);
    QScrollBar* pBar = pScreen->InputsPage()->ScrollArea()->horizontalScrollBar();
    EXPECT_EQ(pBar->value(), 0);
    ASSERT_EQ(pBar->maximum(), 598 - 392);
    pBar->setValue(150);
    Shoot(QStringLiteral("iometers-inputs-scrolled"));

    // Leaving writes the positions to the engine's page record.
    PressHome();
    ASSERT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CMusic_MockupWidget"));
    const std::string record = CIO_MetersWidget::kPageRecordPath;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const SharedJsonDocument ptrjsConfig = NewJsonDocument();
            if (!Link()->GetConfig(ptrjsConfig, true))
                return false;
            const JsonValue* pPos = CWidgetBase::FindInDocument(*ptrjsConfig, record + ".inputs_scroll_pos");
            return pPos && JsonReadInt32(*pPos) == 150;
        },
        10000));

    // The next visit starts where the last one ended.
    pScreen = JumpTo<CIO_MetersWidget>(QStringLiteral("CIO_MetersWidget"));
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->InputsPage()->ScrollValue(), 150);
    EXPECT_EQ(pScreen->OutputsPage()->ScrollValue(), 0);
}

TEST_F(IOMetersWidget, VolumeShowsTheOutputThatTheFrontPanelSelected)
{
    DeviceTreeBuilder tree;
    tree.Set(Module(152) + ".custom.outs", R"({"attenuation":-123,"mute":true})");
    tree.Set(Module(150) + ".custom.outs", R"({"attenuation":-60,"mute":false})");
    CIO_MetersWidget* pScreen = OpenOnSimulator(tree);
    ASSERT_NE(pScreen, nullptr);
    CIO_VolumeWidget* pVolume = pScreen->VolumeDisplay();
    ASSERT_NE(pVolume, nullptr);
    EXPECT_EQ(pVolume->geometry(), QRect(660, -10, 136, 88));
    EXPECT_EQ(pVolume->ReadOut()->pos(), QPoint(8, 19));
    auto* pMute = pVolume->ReadOut()->findChild<QWidget*>(QStringLiteral("VolumeWidget_Mute"));
    ASSERT_NE(pMute, nullptr);

    // The output selected by button 3 is module 152, muted at -12.3 dB.
    auto select = [&](int iButton) {
        Link()->Set(CRecordingDeviceLink::ParseDocument(std::string(R"({"path":")") + kControls +
                                                        R"(","value":{"button_id":)" + std::to_string(iButton) +
                                                        "}}"));
        ASSERT_NE(WaitForEcho(kControls), nullptr);
        Drain();
    };
    select(3);
    EXPECT_EQ(pVolume->GetButtonId(), 3);
    EXPECT_EQ(pVolume->GetOutputModule(), 152);
    EXPECT_EQ(pVolume->GetPaletteIndex(), 3);
    EXPECT_EQ(pVolume->GetAttenuation(), -123);
    EXPECT_TRUE(pVolume->IsMuted());
    EXPECT_FALSE(pMute->isHidden());
    Shoot(QStringLiteral("iometers-volume-muted"));

    // A change of the mute alone keeps the attenuation.
    WriteDevice(Module(152) + ".custom.outs", R"({"mute":false})");
    EXPECT_FALSE(pVolume->IsMuted());
    EXPECT_EQ(pVolume->GetAttenuation(), -123);
    EXPECT_TRUE(pMute->isHidden());
    // Another output's change is not shown.
    WriteDevice(Module(150) + ".custom.outs", R"({"attenuation":-30})");
    EXPECT_EQ(pVolume->GetAttenuation(), -123);

    // Buttons 0 and 6 select no output: the values stay, the colour changes.
    for (const auto& [iButton, iPalette] : std::vector<std::pair<int, int>>{{0, 11}, {6, 0}}) {
        SCOPED_TRACE(iButton);
        select(iButton);
        EXPECT_EQ(pVolume->GetOutputModule(), -1);
        EXPECT_EQ(pVolume->GetPaletteIndex(), iPalette);
        EXPECT_EQ(pVolume->GetAttenuation(), -123);
    }
    select(1);
    EXPECT_EQ(pVolume->GetOutputModule(), 150);
    EXPECT_EQ(pVolume->GetAttenuation(), -30);
}

// Leaving the screen tears its pages down with their blocks. Whatever the
// teardown files in Qt's caches must go with the pages, or every visit of
// the screen would leave it behind for good.
TEST_F(IOMetersWidget, PagesTornDownLeaveTheHeapWhereTheFirstTeardownLeftIt)
{
    DeviceTreeBuilder tree;
    AddIoModules(tree);
    const SharedJsonDocument ptrTree = tree.Build();
    JsonDocument document;
    document.SetObject();
    JsonAddStringMember(document, "path", "$", document.GetAllocator());
    JsonValue value;
    JsonCopyFrom(value, *ptrTree, document.GetAllocator());
    document.AddMember("value", value, document.GetAllocator());

    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    const auto visit = [&document] {
        QWidget screen;
        screen.resize(800, 480);
        screen.show();
        for (const bool bInputs : {true, false}) {
            auto* pPage = new CInputsOutputsWidget(bInputs, &screen);
            pPage->setGeometry(0, 0, 400, 480);
            pPage->Fill(document);
            ASSERT_FALSE(pPage->Blocks().empty());
        }
        QCoreApplication::processEvents();
    };
    constexpr int kVisits = 50;
    // Some kilobytes a visit before the mend; what Qt's gesture manager keeps
    // of each page's scroller (tens of bytes) stays far below this.
    const std::ptrdiff_t grown = quarna_test::HeapGrowthAfterFirst(visit, kVisits);
    EXPECT_LT(grown, 32 * 1024) << "grew by " << grown << " bytes over " << kVisits << " visits";
    qApp->setStyleSheet(QString());
}

// The recording link: nothing of the device's state but what a test gives.
class IOMetersOnRecordingLink : public quarna_test::ScreenTestKit {
protected:
    CRecordingDeviceLink& UseTree(DeviceTreeBuilder& tree)
    {
        tree.Engine(*quarna_test::MusicEngineTree());
        return UseRecordingLink(tree.Build());
    }
    CIO_MetersWidget* Open()
    {
        OpenMusic();
        return JumpTo<CIO_MetersWidget>(QStringLiteral("CIO_MetersWidget"));
    }
    void Set(const std::string& path, const std::string& value)
    {
        Link()->Set(CRecordingDeviceLink::ParseDocument(R"({"path":")" + path + R"(","value":)" + value + "}"));
        Drain();
    }
};

TEST_F(IOMetersOnRecordingLink, WaitsForTheWholeConfiguration)
{
    // The device does not answer the first read: the screen waits.
    DeviceTreeBuilder tree;
    CRecordingDeviceLink& link = UseTree(tree);
    const SharedJsonDocument ptrjsTree = NewJsonDocument();
    ASSERT_TRUE(link.GetConfig(ptrjsTree, true));
    link.SetConfigFixture(nullptr);
    CIO_MetersWidget screen(Link(), {}, nullptr);
    screen.resize(800, 448);
    ASSERT_TRUE(screen.Init());
    EXPECT_FALSE(screen.IsBuilt());

    // Parts of the state and meters do not build it.
    Set("$._modules", R"([{"id":9,"type":1,"state":{"ios_info":{"current_nb_inputs":2}}}])");
    InjectMeters(R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[]}})");
    EXPECT_FALSE(screen.IsBuilt());
    EXPECT_TRUE(screen.findChildren<QWidget*>().isEmpty());
    quarna_test::SaveShot(&screen, QStringLiteral("iometers-no-io"));

    // The whole configuration does, pages filled at once.
    link.Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, ptrjsTree);
    Drain();
    ASSERT_TRUE(screen.IsBuilt());
    EXPECT_EQ(screen.InputsPage()->Blocks().size(), 3u);
    EXPECT_EQ(screen.OutputsPage()->Blocks().size(), 5u);
}

TEST_F(IOMetersOnRecordingLink, LeavingWritesInputsFirstAndOutputsMoveAlone)
{
    DeviceTreeBuilder tree;
    tree.Set(Module(306), ModuleJson(306, "MADI", "32", "32"));
    CRecordingDeviceLink& link = UseTree(tree);
    CIO_MetersWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(pScreen->OutputsPage()->IsScrollIndicatorShown());

    // A record holding only the outputs' position moves only the outputs.
    Set(CIO_MetersWidget::kPageRecordPath, R"({"outputs_scroll_pos":90})");
    EXPECT_EQ(pScreen->OutputsPage()->ScrollValue(), 90);
    EXPECT_EQ(pScreen->InputsPage()->ScrollValue(), 0);
    pScreen->InputsPage()->ScrollArea()->horizontalScrollBar()->setValue(40);

    link.ClearRecords();
    PressHome();
    const std::vector<CRecordingDeviceLink::Record> sets = link.Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].text, std::string(R"({"path":")") + CIO_MetersWidget::kPageRecordPath +
                                R"(","value":{"inputs_scroll_pos":40}})");
    EXPECT_EQ(sets[1].text, std::string(R"({"path":")") + CIO_MetersWidget::kPageRecordPath +
                                R"(","value":{"outputs_scroll_pos":90}})");
}

TEST_F(IOMetersOnRecordingLink, MalformedDeviceDataIsBoundedAndSkipped)
{
    DeviceTreeBuilder tree;
    tree.Set(Module(400), ModuleJson(400, "NEGATIVE", "-5", "1"));
    tree.Set(Module(401), ModuleJson(401, "HUGE", "2147483647", "1e12"));
    tree.Set(Module(402), ModuleJson(402, "TEXT", "\"4\"", "null"));
    tree.Set(Module(403), ModuleJson(403, "FRACTION", "2.7", "0"));
    UseTree(tree);
    quarna_test::StdoutCapture capture;
    CIO_MetersWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    CInputsOutputsWidget* pInputs = pScreen->InputsPage();
    CInputsOutputsWidget* pOutputs = pScreen->OutputsPage();

    // Negative: no block; absurd: held to the page's limit; a text: none.
    EXPECT_EQ(pInputs->Blocks().count(400), 0u);
    EXPECT_EQ(pOutputs->Blocks().count(400), 1u);
    ASSERT_EQ(pInputs->Blocks().count(401), 1u);
    const auto uMaxChannels = static_cast<unsigned int>(ScreenBounds::kMaxChannelsPerModule);
    EXPECT_EQ(pInputs->Blocks().at(401)->GetChannelCount(), uMaxChannels);
    EXPECT_EQ(pOutputs->Blocks().at(401)->GetChannelCount(), uMaxChannels);
    EXPECT_EQ(pInputs->Blocks().count(402), 0u);
    EXPECT_EQ(pInputs->Blocks().at(403)->GetChannelCount(), 2u);
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find("module 400: current_nb_inputs is negative"), std::string::npos) << trace;
    EXPECT_NE(trace.find("module 401: current_nb_inputs 2147483647, only the first 512 channels shown"),
              std::string::npos)
        << trace;

    // Arrays shorter than the channel count, a meters object that is not an
    // object, a state that is not one either.
    const CInputOutputWidget* pCombo = pInputs->Blocks().at(154);
    InjectMeters(R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[)"
                 R"({"id":154,"meters":{"ins":{"levels":[65535],"levels_hold":[],"ov_clips":[3],"ov_clips_hold":[]}}},)"
                 R"({"id":155,"meters":{"ins":[1,2]}},{"id":158,"meters":7}]}})");
    EXPECT_FLOAT_EQ(pCombo->Meters()[0]->GetLevel(), 0.0f);
    EXPECT_FLOAT_EQ(pCombo->Meters()[0]->GetHoldLevel(), UI_Components::kMeterFloorDb);
    EXPECT_TRUE(pCombo->Meters()[0]->IsOverload());
    EXPECT_FLOAT_EQ(pCombo->Meters()[1]->GetLevel(), UI_Components::kMeterFloorDb);
    EXPECT_EQ(pCombo->LevelButton()->text(), QStringLiteral("\u2212\u221E"));
    EXPECT_EQ(pInputs->Blocks().at(155)->LevelButton()->text(), QStringLiteral("\u2212\u221E"));
    InjectMeters(R"({"path":"$._modules[?(@.id==3)][0].state","value":"broken"})");
    InjectMeters(R"({"path":"$","value":{"_modules":{"id":3}}})");

    // A vumeter that is not an object changes nothing.
    Set(kVuMeter, "[1,2]");
    EXPECT_FLOAT_EQ(pCombo->Meters()[0]->GetHotLevel(), -1.0f);

    // An unknown button selects no output, in the first row's colour.
    Set(kControls, R"({"button_id":77})");
    EXPECT_EQ(pScreen->VolumeDisplay()->GetButtonId(), 77);
    EXPECT_EQ(pScreen->VolumeDisplay()->GetOutputModule(), -1);
    EXPECT_EQ(pScreen->VolumeDisplay()->GetPaletteIndex(), 11);
    Set(kControls, R"({"button_id":"3"})");
    EXPECT_EQ(pScreen->VolumeDisplay()->GetButtonId(), 77);
    // A change of one member keeps the other.
    Set(kControls, R"({"button_id":2})");
    ASSERT_EQ(pScreen->VolumeDisplay()->GetOutputModule(), 151);
    Set(Module(151) + ".custom.outs", R"({"attenuation":-50})");
    Set(Module(151) + ".custom.outs", R"({"mute":true})");
    EXPECT_EQ(pScreen->VolumeDisplay()->GetAttenuation(), -50);
    EXPECT_TRUE(pScreen->VolumeDisplay()->IsMuted());
    Set(Module(151) + ".custom.outs", R"({"attenuation":-70})");
    EXPECT_EQ(pScreen->VolumeDisplay()->GetAttenuation(), -70);
    EXPECT_TRUE(pScreen->VolumeDisplay()->IsMuted());

    // "$._modules" that is not an array empties both pages.
    Set("$", R"({"_modules":{"id":154}})");
    EXPECT_TRUE(pInputs->Blocks().empty());
    EXPECT_TRUE(pOutputs->Blocks().empty());
}

TEST_F(IOMetersOnRecordingLink, APageHoldsBoundedModules)
{
    // More one-input modules than a page holds: the ones listed first stand.
    DeviceTreeBuilder tree;
    const int nModules = ScreenBounds::kMaxModulesPerPage + 40;
    for (int k = 0; k < nModules; ++k)
        tree.Set(Module(2000 + k), ModuleJson(2000 + k, "ONE", "1", "0"));
    UseTree(tree);
    quarna_test::StdoutCapture capture;
    CIO_MetersWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    CInputsOutputsWidget* pInputs = pScreen->InputsPage();
    EXPECT_EQ(pInputs->BlocksInOrder().size(), static_cast<std::size_t>(ScreenBounds::kMaxModulesPerPage));
    std::vector<int> ours;
    for (const CInputOutputWidget* pBlock : pInputs->BlocksInOrder())
        if (pBlock->GetModuleId() >= 2000)
            ours.push_back(pBlock->GetModuleId());
    ASSERT_GE(ours.size(), 3u);
    EXPECT_LT(static_cast<int>(ours.size()), nModules);
    EXPECT_EQ(ours.back() - ours.front() + 1, static_cast<int>(ours.size())) << "a run of the array, none skipped";
    const std::string trace = capture.Text();
    EXPECT_NE(trace.find(" modules left out beyond 128 modules or 2048 channels"), std::string::npos);

    // A block's meters come from the first element of its id, wherever the
    // document lists it.
    const auto meters = [](int id, int level) {
        return R"({"id":)" + std::to_string(id) + R"(,"meters":{"ins":{"levels":[)" + std::to_string(level) +
               R"(],"levels_hold":[0]}}})";
    };
    InjectMeters(R"({"path":"$._modules[?(@.id==3)][0].state","value":{"_modules":[)" + meters(ours.back(), 65535) +
                 "," + meters(ours[0], 32768) + "," + meters(ours[0], 65535) + R"(,{"id":")" +
                 std::to_string(ours[1]) + R"(","meters":{"ins":{"levels":[65535],"levels_hold":[0]}}}]}})");
    EXPECT_FLOAT_EQ(pInputs->Blocks().at(ours.back())->Meters()[0]->GetLevel(), 0.0f);
    EXPECT_FLOAT_EQ(pInputs->Blocks().at(ours[0])->Meters()[0]->GetLevel(), UI_Components::LevelToDb(32768));
    EXPECT_FLOAT_EQ(pInputs->Blocks().at(ours[1])->Meters()[0]->GetLevel(), UI_Components::kMeterFloorDb);
}

TEST_F(IOMetersOnRecordingLink, APageHoldsBoundedChannels)
{
    // Wide modules fill the page's channels; the one that would pass them
    // and those after it are left out.
    DeviceTreeBuilder tree;
    for (int k = 0; k < 5; ++k)
        tree.Set(Module(500 + k), ModuleJson(500 + k, "WIDE", "512", "0"));
    UseTree(tree);
    CIO_MetersWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    unsigned int uChannels = 0;
    for (const CInputOutputWidget* pBlock : pScreen->InputsPage()->BlocksInOrder())
        uChannels += pBlock->GetChannelCount();
    EXPECT_LE(uChannels, static_cast<unsigned int>(ScreenBounds::kMaxChannelsPerPage));
    for (const auto& [id, bShown] : {std::pair{500, true}, {502, true}, {503, false}, {504, false}})
        EXPECT_EQ(pScreen->InputsPage()->Blocks().count(id), bShown ? 1u : 0u) << id;
}

TEST_F(IOMetersOnRecordingLink, LongModuleNamesAreCutBeforeTheBlocksShowThem)
{
    // Names of 20,000 right-to-left marks and of as many letters, on both
    // pages.
    std::string rightToLeft;
    for (int i = 0; i < 20000; ++i)
        rightToLeft += "\u200F";
    const std::pair<int, std::string> names[] = {{600, rightToLeft}, {601, std::string(20000, 'N')}};
    DeviceTreeBuilder tree;
    for (const auto& [id, name] : names)
        tree.Set(Module(id), ModuleJson(id, name, "2", "2"));
    UseTree(tree);
    CIO_MetersWidget* pScreen = Open();
    ASSERT_NE(pScreen, nullptr);
    for (const CInputsOutputsWidget* pPage : {pScreen->InputsPage(), pScreen->OutputsPage()}) {
        for (const auto& [id, name] : names) {
            ASSERT_EQ(pPage->Blocks().count(id), 1u) << id;
            const QString qsShown = pPage->Blocks().at(id)->NameButton()->text();
            EXPECT_EQ(qsShown.size(), ScreenBounds::kMaxNameLength) << id;
            EXPECT_TRUE(QString::fromStdString(name).startsWith(qsShown)) << id;
        }
    }
    EXPECT_FALSE(pScreen->grab().isNull());
}

TEST(IOMeterBlock, WidthsAndHoldTexts)
{
    const std::pair<unsigned, int> widths[] = {{1, 43}, {2, 43}, {3, 63}, {4, 43}, {8, 83}, {16, 163}};
    for (const auto& [uChannels, nWidth] : widths)
        EXPECT_EQ(CInputOutputWidget::WidthFor(uChannels), nWidth) << uChannels;
    const std::pair<unsigned, const char16_t*> texts[] = {
        {0, u"\u2212\u221E"}, {65535, u"0.0"}, {32768, u"\u22126.0"}, {6554, u"\u221220.0"}, {131070, u"6.0"}};
    for (const auto& [uHold, pszText] : texts)
        EXPECT_EQ(CInputOutputWidget::HoldText(uHold), QString::fromUtf16(pszText)) << uHold;
}

} // namespace
