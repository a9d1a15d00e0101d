// The bus routing page on small hand-made mixer documents: the grid of
// output pairs, the route texts and highlights, each kind of change
// document, the pair chooser's choices and the writes it asks for, and
// what the page does with documents it cannot use.

#include "LongDeviceData.h"
#include "Shots.h"
#include "StandardScreenTest.h"
#include "StdoutCapture.h"

#include "widgets/COutputRoutingButton.h"
#include "widgets/COutputRoutingPopUpWidget.h"
#include "widgets/COutputRoutingWidget.h"
#include "widgets/CPushButton_int.h"

#include "json/Json.h"
#include "shell/ScreenBounds.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using UI_Components::COutputRoutingButton;
using UI_Components::COutputRoutingPopUpWidget;
using UI_Components::COutputRoutingWidget;
using UI_Components::CPushButton_int;

namespace {

const std::string kMixer = "$._oem_ui_process_engine.music.mixer";
const QString kArrow(QChar(0x2192));

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text).ok) << text;
    return document;
}

// The mixer's 32 outputs: the device's own pairs, then twelve peered pairs,
// the first of them peered to a device's module.
std::string Outputs()
{
    std::string text = R"([{"id":0,"type":1,"name":"MAIN OUT-L"},{"id":1,"type":1,"name":"MAIN OUT-R"},)"
                       R"({"id":2,"type":1,"name":"LINE OUT-L"},{"id":3,"type":1,"name":"LINE OUT-R"},)"
                       R"({"id":4,"type":2,"name":"HP1-L"},{"id":5,"type":2,"name":"HP1-R"},)"
                       R"({"id":6,"type":2,"name":"HP2-L"},{"id":7,"type":2,"name":"HP2-R"},)"
                       R"({"id":8,"type":3,"name":"","peered_device_name":"Device","peered_module_name":"Module",)"
                       R"("peered_channel_name":"1","peered_connection_state":1},)"
                       R"({"id":9,"type":3,"name":"","peered_device_name":"Device","peered_module_name":"Module",)"
                       R"("peered_channel_name":"2","peered_connection_state":1})";
    for (int id = 10; id < 32; ++id)
        text += R"(,{"id":)" + std::to_string(id) + R"(,"type":3,"name":""})";
    return text + "]";
}

const char* const kBusNames[] = {"MIXER", "MIXER-ALT", "CUE1", "CUE2", "CUE3", "CUE4",
                                 "CUE5",  "REVERB",    "DYNAMICS", "SEND1", "SEND2", "SEND3"};

// The twelve buses, bus 0 in stereo on MAIN OUT.
std::string Busses()
{
    std::string text = "[";
    for (int id = 0; id < 12; ++id) {
        const int left = id == 0 ? 0 : -1;
        const int right = id == 0 ? 1 : -1;
        text += std::string(id ? "," : "") + R"({"id":)" + std::to_string(id) + R"(,"name":")" + kBusNames[id] +
                R"(","left_output_id":)" + std::to_string(left) + R"(,"right_output_id":)" + std::to_string(right) +
                "}";
    }
    return text + "]";
}

std::string Configuration(const std::string& outputs, const std::string& busses)
{
    return R"({"path":"$","value":{"_oem_ui_process_engine":{"music":{"mixer":{"outputs":)" + outputs +
           R"(,"busses":)" + busses + "}}}}}";
}

std::string Change(const std::string& path, const std::string& value)
{
    return R"({"path":")" + path + R"(","value":)" + value + "}";
}

std::string BusChange(int id, const std::string& value)
{
    return Change(kMixer + ".busses[?(@.id==" + std::to_string(id) + ")][0]", value);
}

QStringList Texts(const QVector<CPushButton_int*>& buttons)
{
    QStringList texts;
    for (CPushButton_int* pButton : buttons)
        texts << pButton->text();
    return texts;
}

QList<int> CheckedIds(const COutputRoutingPopUpWidget& chooser)
{
    QList<int> ids;
    for (CPushButton_int* pButton : chooser.GetButtons())
        if (pButton->isChecked())
            ids << pButton->GetId();
    return ids;
}

class OutputRoutingTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }

    COutputRoutingWidget* MakePage(const std::string& document, int iSelectedBus = 0)
    {
        auto* pPage = new COutputRoutingWidget(*Parse(document), iSelectedBus, &m_Screen);
        QObject::connect(pPage, &COutputRoutingWidget::signalSetValue_AbsolutePath, pPage,
                         [this](const std::string& strPath, const JsonValue& jsValue) {
                             m_Writes.push_back(strPath + " " + JsonToString(jsValue));
                         });
        return pPage;
    }

    void Update(COutputRoutingWidget* pPage, const std::string& document) { pPage->Update(*Parse(document)); }

    std::vector<std::string> TakeWrites() { return std::exchange(m_Writes, {}); }

    std::vector<std::string> m_Writes;
};

TEST_F(OutputRoutingTest, LaysOutBusesAndOutputPairs)
{
    COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()), 2);
    EXPECT_EQ(pPage->size(), QSize(704, 448));
    EXPECT_EQ(pPage->pos(), QPoint(0, 0));
    EXPECT_TRUE(pPage->testAttribute(Qt::WA_DeleteOnClose));

    const QPoint busPlaces[] = {{3, 0},    {3, 74},   {120, 74}, {237, 74}, {354, 74}, {471, 74},
                                {588, 74}, {120, 0},  {237, 0},  {354, 0},  {471, 0},  {588, 0}};
    ASSERT_EQ(pPage->GetBusButtons().size(), 12);
    for (int i = 0; i < 12; ++i) {
        QAbstractButton* pBus = pPage->GetBusButtons().at(i);
        EXPECT_EQ(pBus->geometry(), QRect(busPlaces[i], QSize(117, 74))) << i;
        EXPECT_EQ(pBus->text(), QString::fromLatin1(kBusNames[i]));
        EXPECT_EQ(pBus->isChecked(), i == 2) << i;
    }

    const QVector<COutputRoutingButton*>& pairs = pPage->GetOutputButtons();
    ASSERT_EQ(pairs.size(), 16);
    const char* const firstColumn[] = {"MAIN OUT", "LINE OUT", "HP1", "HP2"};
    for (int slot = 0; slot < 16; ++slot) {
        COutputRoutingButton* pPair = pairs.at(slot);
        EXPECT_EQ(pPair->geometry(), QRect(2 + 176 * (slot / 4), 152 + 74 * (slot % 4), 176, 74)) << slot;
        EXPECT_EQ(pPair->GetLeftOutputId(), 2 * slot);
        EXPECT_EQ(pPair->GetRightOutputId(), 2 * slot + 1);
        EXPECT_EQ(pPage->GetOutputButton(2 * slot), pPair);
        EXPECT_EQ(pPage->GetOutputButton(2 * slot + 1), pPair);
        if (slot < 4) {
            EXPECT_EQ(pPair->GetLabel(), QString::fromLatin1(firstColumn[slot]));
        }
    }
    EXPECT_EQ(pairs.at(4)->GetLabel(), QStringLiteral("Device\nModule: 1/2"));
    EXPECT_EQ(pairs.at(4)->GetLeftName(), QStringLiteral("1"));
    EXPECT_EQ(pairs.at(4)->GetRightName(), QStringLiteral("2"));
    EXPECT_FALSE(pairs.at(4)->IsOffline());
    // No peering data: nothing to route to.
    EXPECT_EQ(pairs.at(5)->GetLabel(), QStringLiteral("N/A"));
    QSignalSpy opened(pairs.at(5), &COutputRoutingButton::signalOpenRoutingPopUp);
    QTest::mouseClick(pairs.at(5)->GetClickTarget(), Qt::LeftButton);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_FALSE(pPage->GetChooser());

    quarna_test::SaveShot(&m_Screen, QStringLiteral("output_routing_page"));
}

TEST_F(OutputRoutingTest, RouteTextsAndHighlightsFollowTheBuses)
{
    COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()), 0);
    COutputRoutingButton* pMain = pPage->GetOutputButton(0);
    COutputRoutingButton* pHp1 = pPage->GetOutputButton(4);
    EXPECT_EQ(pMain->GetRouteText(), QStringLiteral("(MIXER)"));
    EXPECT_TRUE(pMain->IsHighlighted());
    EXPECT_EQ(pPage->GetSelectedLeftOutput(), 0);
    EXPECT_EQ(pPage->GetSelectedRightOutput(), 1);

    struct Step {
        const char* pszWhat;
        int iBus;
        const char* pszValue;
        const char* pszMain;
        const char* pszHp1;
        bool bMainLit;
        bool bHp1Lit;
    };
    const Step steps[] = {
        {"cue on the right of MAIN OUT", 2, R"({"right_output_id":1})", "(MIXER,CUE1)", "", true, false},
        {"mixer's right channel leaves", 0, R"({"right_output_id":-1})", "(MIXER,CUE1)", "", true, false},
        {"mixer's left channel moves to HP1", 0, R"({"left_output_id":4})", "(CUE1)", "(MIXER)", false, true},
        {"mixer swapped on MAIN OUT", 0, R"({"left_output_id":1,"right_output_id":0})", "(MIXER)", "", true, false},
        {"cue leaves", 2, R"({"right_output_id":-1})", "(MIXER)", "", true, false},
        {"mixer leaves", 0, R"({"left_output_id":-1,"right_output_id":-1})", "", "", false, false},
        {"cue alone on the left of HP1", 2, R"({"left_output_id":4})", "", "(CUE1)", false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        Update(pPage, BusChange(step.iBus, step.pszValue));
        EXPECT_EQ(pMain->GetRouteText(), QString::fromLatin1(step.pszMain));
        EXPECT_EQ(pHp1->GetRouteText(), QString::fromLatin1(step.pszHp1));
        EXPECT_EQ(pMain->IsHighlighted(), step.bMainLit);
        EXPECT_EQ(pHp1->IsHighlighted(), step.bHp1Lit);
    }
    EXPECT_EQ(pMain->GetLabel(), QStringLiteral("MAIN OUT"));
    EXPECT_EQ(pPage->GetSelectedLeftOutput(), -1);
    EXPECT_EQ(pPage->GetSelectedRightOutput(), -1);
}

TEST_F(OutputRoutingTest, ButtonRouteTextsFromMarks)
{
    const int kLeft = COutputRoutingButton::kLeftChannelMark;
    struct Route {
        int iOutput;
        int iMark;
        const char* pszBus;
    };
    struct Case {
        const char* pszWhat;
        std::vector<Route> routes;
        const char* pszText;
    };
    const Case cases[] = {
        {"one bus in stereo", {{0, kLeft, "MIXER"}, {1, 0, "MIXER"}}, "(MIXER)"},
        {"one channel", {{0, kLeft, "MIXER"}}, "(MIXER)"},
        {"right channel alone", {{1, 2, "CUE1"}}, "(CUE1)"},
        {"two buses", {{0, kLeft, "MIXER"}, {1, 2, "CUE1"}}, "(MIXER,CUE1)"},
        {"swapped", {{1, kLeft, "MIXER"}, {0, 0, "MIXER"}}, "(MIXER)"},
        {"two buses of one name", {{0, kLeft + 3, "CUE"}, {1, 4, "CUE"}}, "(CUE,CUE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        COutputRoutingButton button(QRect(0, 0, 176, 74), QStringLiteral("MAIN OUT"), 0, 1, QStringLiteral("0"),
                                    QStringLiteral("1"), false, &m_Screen);
        for (const Route& route : c.routes)
            button.Set_Route(route.iOutput, route.iMark, QString::fromLatin1(route.pszBus));
        EXPECT_EQ(button.GetRouteText(), QString::fromLatin1(c.pszText));
    }

    COutputRoutingButton button(QRect(0, 0, 176, 74), QStringLiteral("MAIN OUT"), 0, 1, QStringLiteral("0"),
                                QStringLiteral("1"), false, &m_Screen);
    button.Set_Route(0, kLeft, QStringLiteral("MIXER"));
    button.Set_Route(1, 2, QStringLiteral("CUE1"));
    button.Set_Route(7, 5, QStringLiteral("CUE4"));
    EXPECT_EQ(button.GetRouteText(), QStringLiteral("(MIXER,CUE1)")) << "an output of another pair changes nothing";
    button.Clear_Route(kLeft);
    EXPECT_EQ(button.GetRouteText(), QStringLiteral("(CUE1)"));
    EXPECT_EQ(button.GetLeftRouteMark(), -1);
    button.Clear_Route(2);
    EXPECT_EQ(button.GetRouteText(), QString());
    EXPECT_EQ(button.GetRightRouteMark(), -1);
}

TEST_F(OutputRoutingTest, OutputDocumentsSetTheOfflineState)
{
    COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()));
    COutputRoutingButton* pPeered = pPage->GetOutputButton(8);
    ASSERT_FALSE(pPeered->IsOffline());
    const std::string path = kMixer + ".outputs[?(@.id==9)][0]";
    struct Step {
        const char* pszValue;
        bool bOffline;
    };
    const Step steps[] = {{R"({"id":9,"peered_connection_state":0})", true},
                          {R"({"id":9,"peered_connection_state":1})", false},
                          {R"({"id":9,"peered_connection_state":2})", true},
                          {R"({"id":9})", false}};
    for (const Step& step : steps) {
        Update(pPage, Change(path, step.pszValue));
        EXPECT_EQ(pPeered->IsOffline(), step.bOffline) << step.pszValue;
    }
    // Another pair's output leaves this one alone.
    Update(pPage, Change(kMixer + ".outputs[?(@.id==10)][0]", R"({"id":10,"peered_connection_state":0})"));
    EXPECT_FALSE(pPeered->IsOffline());
    EXPECT_TRUE(pPage->GetOutputButton(10)->IsOffline());

    // A whole configuration carries the state in the output.
    Update(pPage, Configuration(R"([{"id":0,"type":3,"peered_device_name":"D","peered_connection_state":3},)"
                                R"({"id":1,"type":3}])",
                                "[]"));
    ASSERT_EQ(pPage->GetOutputButtons().size(), 1);
    EXPECT_TRUE(pPage->GetOutputButtons().at(0)->IsOffline());
}

TEST_F(OutputRoutingTest, WholeOutputsRebuildTheGridAndWholeBusesRedrawTheRoutes)
{
    COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()));
    QPointer<COutputRoutingButton> pOld = pPage->GetOutputButton(0);
    // The bus buttons are built once: a later name changes no button.
    std::string busses = Busses();
    busses.replace(busses.find("\"MIXER\""), 7, "\"MAIN\"");
    Update(pPage, Change(kMixer + ".outputs", R"([{"id":0,"type":2,"name":"PHONES-L"},{"id":1,"type":2}])"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pOld.isNull());
    ASSERT_EQ(pPage->GetOutputButtons().size(), 1);
    EXPECT_EQ(pPage->GetOutputButtons().at(0)->GetLabel(), QStringLiteral("PHONES"));
    EXPECT_EQ(pPage->GetOutputButtons().at(0)->GetRouteText(), QString()) << "routes come with the buses";

    Update(pPage, Change(kMixer, R"({"busses":)" + busses + "}"));
    EXPECT_EQ(pPage->GetOutputButtons().at(0)->GetRouteText(), QStringLiteral("(MAIN)"));
    EXPECT_TRUE(pPage->GetOutputButtons().at(0)->IsHighlighted());
    EXPECT_EQ(pPage->GetBusButtons().at(0)->text(), QStringLiteral("MIXER"));
    EXPECT_EQ(pPage->GetBusNames().size(), 12);

    // The buses alone: every route is drawn anew.
    Update(pPage, Change(kMixer + ".busses", R"([{"id":3,"name":"CUE2","left_output_id":1,"right_output_id":-1}])"));
    EXPECT_EQ(pPage->GetOutputButtons().at(0)->GetRouteText(), QStringLiteral("(CUE2)"));
    EXPECT_FALSE(pPage->GetOutputButtons().at(0)->IsHighlighted());
}

TEST_F(OutputRoutingTest, ChooserLabelsAndChecks)
{
    struct Pair {
        const char* pszName;
        int L;
        int R;
        const char* pszLeft;
        const char* pszRight;
        QStringList labels;
    };
    const Pair pairs[] = {
        {"MAIN OUT", 0, 1, "0", "1",
         {"STEREO\nL-R " + kArrow + " 1-2", "L " + kArrow + " 1", "L " + kArrow + " 2", "R " + kArrow + " 1",
          "R " + kArrow + " 2"}},
        {"LINE OUT", 2, 3, "2", "3",
         {"STEREO\nL-R " + kArrow + " 3-4", "L " + kArrow + " 3", "L " + kArrow + " 4", "R " + kArrow + " 3",
          "R " + kArrow + " 4"}},
        {"HP1", 4, 5, "4", "5",
         {"STEREO\nL-R " + kArrow + " HP1 L-R", "L " + kArrow + " HP1-L", "L " + kArrow + " HP1-R",
          "R " + kArrow + " HP1-L", "R " + kArrow + " HP1-R"}},
        {"HP2", 6, 7, "6", "7",
         {"STEREO\nL-R " + kArrow + " HP2 L-R", "L " + kArrow + " HP2-L", "L " + kArrow + " HP2-R",
          "R " + kArrow + " HP2-L", "R " + kArrow + " HP2-R"}},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.pszName);
        COutputRoutingPopUpWidget chooser(QStringLiteral("MIXER"), QString::fromLatin1(pair.pszName),
                                          QRect(88, 170, 528, 259), pair.L, pair.R, QString::fromLatin1(pair.pszLeft),
                                          QString::fromLatin1(pair.pszRight), -1, -1, false, &m_Screen);
        EXPECT_EQ(Texts(chooser.GetButtons()), pair.labels);
    }

    COutputRoutingPopUpWidget chooser(QStringLiteral("MIXER"), QStringLiteral("MAIN OUT"), QRect(88, 170, 528, 259),
                                      0, 1, QStringLiteral("0"), QStringLiteral("1"), -1, -1, false, &m_Screen);
    const QRect places[] = {{0, 82, 264, 88}, {264, 82, 132, 88}, {264, 170, 132, 88}, {396, 82, 132, 88},
                            {396, 170, 132, 88}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(chooser.GetButtons().at(i)->geometry(), places[i]) << i;

    struct Checks {
        int cl;
        int cr;
        QList<int> checked;
    };
    const Checks checks[] = {
        {0, 1, {0}}, {0, -1, {1}}, {0, 5, {1}}, {1, -1, {2}}, {-1, 0, {3}}, {-1, 1, {4}},
        {1, 0, {2, 3}}, {4, 5, {}}, {-1, -1, {}},
    };
    for (const Checks& c : checks) {
        chooser.UpdateRoutes(c.cl, c.cr);
        EXPECT_EQ(CheckedIds(chooser), c.checked) << c.cl << " " << c.cr;
    }
}

TEST_F(OutputRoutingTest, ChoicesWriteTheBusOutputs)
{
    const std::string bus = kMixer + ".busses[?(@.id==2)][0] ";
    struct Case {
        const char* pszWhat;
        int cl;
        int cr;
        int iChoice;
        bool bUncheck;
        const char* pszWrite;
    };
    // MAIN OUT: L = 0, R = 1.
    const Case cases[] = {
        {"stereo", -1, -1, 0, false, R"({"left_output_id":0,"right_output_id":1})"},
        {"stereo unchecked", 0, 1, 0, true, R"({"left_output_id":-1,"right_output_id":-1})"},
        {"from stereo, left to left", 0, 1, 1, false, R"({"left_output_id":0,"right_output_id":-1})"},
        {"from stereo, right to right", 0, 1, 4, false, R"({"left_output_id":-1,"right_output_id":1})"},
        {"left alone, left to right", 0, -1, 2, false, R"({"left_output_id":1})"},
        {"left alone, unchecked", 0, -1, 1, true, R"({"left_output_id":-1})"},
        {"left alone, right to right takes the left off", 0, -1, 4, false, R"({"left_output_id":-1,"right_output_id":1})"},
        {"right alone, left to left takes the right off", -1, 1, 1, false, R"({"left_output_id":0,"right_output_id":-1})"},
        {"elsewhere, right to left", 4, 5, 3, false, R"({"right_output_id":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        COutputRoutingWidget* pPage = MakePage(
            Configuration(Outputs(), R"([{"id":2,"name":"CUE1","left_output_id":)" + std::to_string(c.cl) +
                                         R"(,"right_output_id":)" + std::to_string(c.cr) + "}]"),
            2);
        QTest::mouseClick(pPage->GetOutputButton(0)->GetClickTarget(), Qt::LeftButton);
        COutputRoutingPopUpWidget* pChooser = pPage->GetChooser();
        ASSERT_TRUE(pChooser);
        EXPECT_EQ(pChooser->geometry(), QRect(88, 170, 528, 259));
        CPushButton_int* pChoice = pChooser->GetButtons().at(c.iChoice);
        ASSERT_EQ(pChoice->isChecked(), c.bUncheck) << "the tap must uncheck a checked choice";
        QTest::mouseClick(pChoice, Qt::LeftButton);
        EXPECT_EQ(TakeWrites(), std::vector<std::string>{bus + c.pszWrite});
        EXPECT_TRUE(pChooser->isVisible());
        delete pPage;
    }
}

TEST_F(OutputRoutingTest, EchoRedrawsTheOpenChooser)
{
    COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()), 0);
    QTest::mouseClick(pPage->GetOutputButton(4)->GetClickTarget(), Qt::LeftButton);
    QPointer<COutputRoutingPopUpWidget> pChooser = pPage->GetChooser();
    ASSERT_TRUE(pChooser);
    EXPECT_EQ(pChooser->GetTitle(), "MIXER " + kArrow + " HP1");
    EXPECT_TRUE(CheckedIds(*pChooser).isEmpty());
    QTest::mouseClick(pChooser->GetButtons().at(0), Qt::LeftButton);
    EXPECT_EQ(TakeWrites(), std::vector<std::string>{COutputRoutingWidget::BusPath(0) +
                                                     R"( {"left_output_id":4,"right_output_id":5})"});
    // The page draws nothing until the engine's echo.
    EXPECT_EQ(pPage->GetOutputButton(4)->GetRouteText(), QString());

    Update(pPage, BusChange(0, R"({"left_output_id":4,"right_output_id":5})"));
    EXPECT_EQ(CheckedIds(*pChooser), QList<int>{0});
    EXPECT_EQ(pPage->GetOutputButton(4)->GetRouteText(), QStringLiteral("(MIXER)"));
    EXPECT_TRUE(pPage->GetOutputButton(4)->IsHighlighted());
    EXPECT_FALSE(pPage->GetOutputButton(0)->IsHighlighted());
    quarna_test::SaveShot(&m_Screen, QStringLiteral("output_routing_chooser"));

    // Another bus's echo leaves the selected bus's choices as they are.
    Update(pPage, BusChange(2, R"({"left_output_id":5})"));
    EXPECT_EQ(CheckedIds(*pChooser), QList<int>{0});
    EXPECT_EQ(pPage->GetOutputButton(4)->GetRouteText(), QStringLiteral("(MIXER,CUE1)"));

    // A change made elsewhere, by another client of the engine, redraws it.
    Update(pPage, BusChange(0, R"({"left_output_id":5,"right_output_id":4})"));
    EXPECT_EQ(CheckedIds(*pChooser), (QList<int>{2, 3}));
    EXPECT_EQ(pPage->GetOutputButton(4)->GetRouteText(), QStringLiteral("(MIXER)"));

    // A press outside closes it; later echoes pass it by.
    QTest::mouseClick(pPage->GetBusButtons().at(3), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pChooser.isNull());
    EXPECT_FALSE(pPage->GetChooser());
    EXPECT_EQ(pPage->GetSelectedBus(), 0) << "the press that closes the chooser goes no further";
    Update(pPage, BusChange(0, R"({"right_output_id":-1})"));
    EXPECT_EQ(pPage->GetOutputButton(4)->GetRouteText(), QStringLiteral("(MIXER)"));
    EXPECT_EQ(pPage->GetOutputButton(4)->GetLeftRouteMark(), -1);
}

TEST_F(OutputRoutingTest, ChooserTitles)
{
    struct Case {
        const char* pszBus;
        const char* pszStereo;
        bool bOffline;
        QString title;
    };
    const Case cases[] = {
        {"CUE1", "Device\nModule: 1/2", false, "CUE1 " + kArrow + " Device Module"},
        {"CUE1", "Device\nModule: 1/2", true, "CUE1 " + kArrow + " Device Module (OFFLINE)"},
        {"BUS_A", "MAIN OUT", false, "A " + kArrow + " MAIN OUT"},
        {"X_Y_Z", "HP1", false, "Z " + kArrow + " HP1"},
    };
    for (const Case& c : cases) {
        COutputRoutingPopUpWidget chooser(QString::fromLatin1(c.pszBus), QString::fromLatin1(c.pszStereo),
                                          QRect(88, 170, 528, 259), 8, 9, QStringLiteral("1"), QStringLiteral("2"), -1,
                                          -1, c.bOffline, &m_Screen);
        EXPECT_EQ(chooser.GetTitle(), c.title);
    }
}

TEST_F(OutputRoutingTest, BusButtonsSelectTheBus)
{
    COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()), 0);
    QSignalSpy switched(pPage, &COutputRoutingWidget::signalUpdateOutputRouting);
    QAbstractButton* pMixer = pPage->GetBusButtons().at(0);
    QAbstractButton* pCue1 = pPage->GetBusButtons().at(2);

    QTest::mouseClick(pMixer, Qt::LeftButton);
    EXPECT_EQ(switched.count(), 0);
    EXPECT_TRUE(pMixer->isChecked());

    QTest::mouseClick(pCue1, Qt::LeftButton);
    ASSERT_EQ(switched.count(), 1);
    EXPECT_EQ(switched.takeFirst(), QList<QVariant>{2});
    EXPECT_EQ(pPage->GetSelectedBus(), 2);
    EXPECT_TRUE(pCue1->isChecked());
    EXPECT_FALSE(pMixer->isChecked());

    // The screen answers with the whole configuration.
    Update(pPage, Configuration(Outputs(), Busses()));
    EXPECT_FALSE(pPage->GetOutputButton(0)->IsHighlighted());
    EXPECT_EQ(pPage->GetSelectedLeftOutput(), -1);
}

TEST_F(OutputRoutingTest, DocumentsItCannotUse)
{
    // An unknown type keeps its place empty; a missing id reads as 0; a
    // non-object output is reported.
    {
        quarna_test::StdoutCapture capture;
        COutputRoutingWidget* pPage = MakePage(Configuration(
            R"([{"id":0,"type":1,"name":"A-L"},{"id":1},{"id":2,"type":7,"name":"X-L"},{"id":3},)"
            R"({"type":1,"name":"NO ID"},{},5,6,{"id":8},{"id":9}])",
            "[]"));
        const std::string text = capture.Text();
        EXPECT_NE(text.find("rapidJson: member id not found; please fix it!"), std::string::npos) << text;
        EXPECT_NE(text.find("not an object [id]"), std::string::npos) << text;
        ASSERT_EQ(pPage->GetOutputButtons().size(), 2);
        EXPECT_EQ(pPage->GetOutputButtons().at(0)->geometry().topLeft(), QPoint(2, 152));
        EXPECT_EQ(pPage->GetOutputButtons().at(1)->geometry().topLeft(), QPoint(2, 300));
        EXPECT_EQ(pPage->GetOutputButtons().at(1)->GetLeftOutputId(), 0);
        EXPECT_EQ(pPage->GetOutputButtons().at(1)->GetLabel(), QStringLiteral("NO ID"));
        delete pPage;
    }
    // Buses: a non-object is reported and skipped; a route to an output
    // without a button is dropped; a bus without a collected name shows an
    // empty one; a 13th bus gets no button and no marks.
    {
        std::string busses = Busses();
        busses.pop_back();
        busses += R"(,{"id":12,"name":"EXTRA","left_output_id":2,"right_output_id":3},"bus",)"
                  R"({"id":-1,"left_output_id":4},{"id":40,"left_output_id":5}])";
        quarna_test::StdoutCapture capture;
        COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), busses));
        const std::string text = capture.Text();
        EXPECT_NE(text.find("not an object [name]"), std::string::npos) << text;
        EXPECT_EQ(pPage->GetBusNames().size(), 13);
        EXPECT_EQ(pPage->GetBusButtons().size(), 12);
        EXPECT_EQ(pPage->GetOutputButton(2)->GetRouteText(), QString());
        EXPECT_EQ(pPage->GetOutputButton(4)->GetRouteText(), QString());
        EXPECT_EQ(pPage->GetOutputButton(4)->GetLeftRouteMark(), -1);

        Update(pPage, BusChange(6, R"({"left_output_id":40})"));
        EXPECT_EQ(pPage->GetOutputButton(6)->GetRouteText(), QString());
        Update(pPage, BusChange(12, R"({"left_output_id":6})"));
        EXPECT_EQ(pPage->GetOutputButton(6)->GetRouteText(), QString());
        delete pPage;
    }
    {
        COutputRoutingWidget* pPage =
            MakePage(Configuration(Outputs(), R"([{"id":0,"name":"MIXER"},{"id":5,"left_output_id":2}])"), 5);
        EXPECT_EQ(pPage->GetOutputButton(2)->GetRouteText(), QStringLiteral("()"));
        EXPECT_TRUE(pPage->GetOutputButton(2)->IsHighlighted());
        // The chooser of a bus without a name.
        QTest::mouseClick(pPage->GetOutputButton(2)->GetClickTarget(), Qt::LeftButton);
        ASSERT_TRUE(pPage->GetChooser());
        EXPECT_EQ(pPage->GetChooser()->GetTitle(), " " + kArrow + " LINE OUT");
        EXPECT_EQ(CheckedIds(*pPage->GetChooser()), QList<int>{1});
        delete pPage;
    }
    // A 17th pair has no place on the page.
    {
        std::string outputs = Outputs();
        outputs.pop_back();
        outputs += R"(,{"id":32,"type":1,"name":"EXTRA-L"},{"id":33,"type":1}])";
        COutputRoutingWidget* pPage = MakePage(
            Configuration(outputs, R"([{"id":0,"name":"MIXER","left_output_id":32,"right_output_id":33}])"));
        EXPECT_EQ(pPage->GetOutputButtons().size(), 16);
        EXPECT_FALSE(pPage->GetOutputButton(32));
        EXPECT_EQ(pPage->GetSelectedLeftOutput(), 32);
        delete pPage;
    }
    // Documents that are not change documents change nothing.
    {
        COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), Busses()));
        for (const char* pszDocument : {R"([1])", R"({"path":1,"value":{}})", R"({"value":{}})",
                                        R"({"path":"$._oem_ui_process_engine.music.mixer","value":{"outputs":7}})"}) {
            Update(pPage, pszDocument);
        }
        EXPECT_EQ(pPage->GetOutputButtons().size(), 0) << "a whole outputs member that is no list empties the grid";
        Update(pPage, Configuration(Outputs(), Busses()));
        Update(pPage, Change(kMixer + ".busses[?(@.id==99999999999)][0]", R"({"left_output_id":2})"));
        quarna_test::StdoutCapture capture;
        Update(pPage, BusChange(0, "5"));
        const std::string text = capture.Text();
        EXPECT_NE(text.find("not an object [left_output_id]"), std::string::npos) << text;
        EXPECT_NE(text.find("not an object [right_output_id]"), std::string::npos) << text;
        EXPECT_EQ(pPage->GetOutputButton(0)->GetRouteText(), QStringLiteral("(MIXER)"));
        EXPECT_EQ(pPage->GetOutputButton(2)->GetRouteText(), QString());
        delete pPage;
    }
}

TEST_F(OutputRoutingTest, NumbersAtTheIntLimitsShowWithoutOverflow)
{
    // An output of the largest id has no right output; a peered channel of
    // the largest number shows the next one after it.
    COutputRoutingWidget* pPage = MakePage(Configuration(
        R"([{"id":2147483647,"type":1,"name":"LAST-L"},{"id":0},)"
        R"({"id":8,"type":3,"peered_channel_name":"2147483647"},{"id":9},)"
        R"({"id":10,"type":3,"peered_channel_name":"-2147483648"},{"id":11}])",
        "[]"));
    ASSERT_EQ(pPage->GetOutputButtons().size(), 2);
    EXPECT_FALSE(pPage->GetOutputButton(2147483647));
    const auto* pHigh = pPage->GetOutputButton(8);
    ASSERT_TRUE(pHigh);
    EXPECT_EQ(pHigh->GetRightName(), QStringLiteral("2147483648"));
    EXPECT_TRUE(pHigh->GetStereoName().endsWith(QStringLiteral("2147483647/2147483648")));
    EXPECT_EQ(pPage->GetOutputButton(10)->GetRightName(), QStringLiteral("-2147483647"));

    // The chooser of a pair whose names are at the limits.
    for (const auto& [pszLeft, pszRight, qsStereo] :
         {std::tuple{"2147483647", "2147483648", QStringLiteral(" 2147483647-2147483648")},
          std::tuple{"2147483646", "2147483647", QStringLiteral(" 2147483647-2147483648")}}) {
        COutputRoutingPopUpWidget chooser(QStringLiteral("MIXER"), QStringLiteral("PEER"), QRect(88, 170, 528, 259),
                                          8, 9, QString::fromLatin1(pszLeft), QString::fromLatin1(pszRight), -1, -1,
                                          false, &m_Screen);
        EXPECT_TRUE(chooser.GetButtons().at(0)->text().endsWith(qsStereo)) << pszLeft;
    }
    delete pPage;
}

} // namespace

TEST_F(OutputRoutingTest, LongNamesFromTheMixerAreCutBeforeButtonsAndChooserShowThem)
{
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        const std::string outputs = R"([{"id":0,"type":1,"name":")" + name.text + R"("},{"id":1,"type":1},)"
                                    R"({"id":2,"type":3,"peered_device_name":")" + name.text +
                                    R"(","peered_module_name":")" + name.text + R"(","peered_channel_name":")" +
                                    name.text + R"(","peered_connection_state":1},{"id":3,"type":3}])";
        const std::string busses =
            R"([{"id":0,"name":")" + name.text + R"(","left_output_id":0,"right_output_id":1}])";
        COutputRoutingWidget* pPage = MakePage(Configuration(outputs, busses), 0);

        ASSERT_EQ(pPage->GetBusButtons().size(), 1);
        EXPECT_EQ(pPage->GetBusButtons().at(0)->text(), name.qsShown);
        ASSERT_NE(pPage->GetOutputButton(0), nullptr);
        EXPECT_EQ(pPage->GetOutputButton(0)->GetStereoName(), name.qsShown);
        ASSERT_NE(pPage->GetOutputButton(2), nullptr);
        // Device, module and channel, each cut, with their separators.
        EXPECT_LE(pPage->GetOutputButton(2)->GetStereoName().size(), 3 * name.qsShown.size() + 8);
        EXPECT_LE(pPage->GetOutputButton(0)->GetRouteText().size(), name.qsShown.size() + 16);
        pPage->grab();

        QTest::mouseClick(pPage->GetOutputButton(0)->GetClickTarget(), Qt::LeftButton);
        COutputRoutingPopUpWidget* pChooser = pPage->GetChooser();
        ASSERT_NE(pChooser, nullptr);
        EXPECT_EQ(pChooser->GetBusName(), name.qsShown);
        EXPECT_LE(pChooser->GetTitle().size(), 2 * name.qsShown.size() + 16);
        pChooser->grab();
        delete pPage;
    }
}

TEST_F(OutputRoutingTest, BussesAreTakenUpToTheirBound)
{
    const struct {
        int nListed;
        int nNamed;
    } cases[] = {{12, 12}, {100000, ScreenBounds::kMaxBusses}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nListed);
        const std::string busses = quarna_test::JsonList(
            c.nListed, [](int i) { return R"({"id":)" + std::to_string(i) + R"(,"name":"B"})"; });
        COutputRoutingWidget* pPage = MakePage(Configuration(Outputs(), busses), 0);
        EXPECT_EQ(pPage->GetBusNames().size(), c.nNamed);
        EXPECT_EQ(pPage->GetBusButtons().size(), 12);
        delete pPage;
    }
}
