// The bus routing page against the music engine: the device simulator
// plays the device's engine process, the headless engine host runs the
// engine on it, and the page is fed what a monitor screen would give it:
// the whole configuration, and every change the engine publishes. What the
// page asks to write goes to the engine as the device hands it on, and the
// engine's echo comes back to the page after the tap, as it would through
// the device link.

#include "RoutingEngineSession.h"
#include "Shots.h"
#include "StandardScreenTest.h"
#include "TestEnvironment.h"

#include "widgets/COutputRoutingButton.h"
#include "widgets/COutputRoutingPopUpWidget.h"
#include "widgets/COutputRoutingWidget.h"
#include "widgets/CPushButton_int.h"

#include "json/Json.h"

#include <QAbstractButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using UI_Components::COutputRoutingButton;
using UI_Components::COutputRoutingPopUpWidget;
using UI_Components::COutputRoutingWidget;
using UI_Components::CPushButton_int;

namespace {

QList<int> CheckedIds(const COutputRoutingPopUpWidget* pChooser)
{
    QList<int> ids;
    for (CPushButton_int* pButton : pChooser->GetButtons())
        if (pButton->isChecked())
            ids << pButton->GetId();
    return ids;
}

class OutputRoutingEngineTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override
    {
        ShowScreen(false);
        ASSERT_TRUE(m_Session.Start(quarna_test::TestHome() + "/routing")) << m_Session.Error();
    }

    void TearDown() override
    {
        delete m_pPage;
        EXPECT_TRUE(m_Session.Stop()) << m_Session.Transcript();
    }

    void OpenPage(int iBusId)
    {
        const SharedJsonDocument configuration = m_Session.ReadConfiguration();
        ASSERT_TRUE(configuration) << m_Session.Error();
        m_pPage = new COutputRoutingWidget(*configuration, iBusId, &m_Screen);
        QObject::connect(m_pPage, &COutputRoutingWidget::signalSetValue_AbsolutePath, m_pPage,
                         [this](const std::string& strPath, const JsonValue& jsValue) {
                             m_Writes.emplace_back(strPath, JsonToString(jsValue));
                         });
        // The screen switches its shown bus and hands the page the whole
        // configuration again.
        QObject::connect(m_pPage, &COutputRoutingWidget::signalUpdateOutputRouting, m_pPage, [this](int) {
            m_bReload = true;
        });
    }

    // Taps, then hands the page's writes to the engine and the engine's
    // publications (or, after a bus switch, the configuration) to the page.
    void Tap(QAbstractButton* pButton)
    {
        QTest::mouseClick(pButton, Qt::LeftButton);
        for (const auto& [strPath, strValue] : std::exchange(m_Writes, {})) {
            const std::vector<SharedJsonDocument> changes = m_Session.Configure(strPath, strValue);
            ASSERT_FALSE(changes.empty()) << m_Session.Error();
            for (const SharedJsonDocument& change : changes)
                m_pPage->Update(*change);
        }
        if (std::exchange(m_bReload, false)) {
            const SharedJsonDocument configuration = m_Session.ReadConfiguration();
            ASSERT_TRUE(configuration) << m_Session.Error();
            m_pPage->Update(*configuration);
        }
    }

    COutputRoutingPopUpWidget* OpenChooser(int iOutputId)
    {
        QTest::mouseClick(m_pPage->GetOutputButton(iOutputId)->GetClickTarget(), Qt::LeftButton);
        return m_pPage->GetChooser();
    }

    quarna_test::RoutingEngineSession m_Session;
    COutputRoutingWidget* m_pPage = nullptr;
    std::vector<std::pair<std::string, std::string>> m_Writes;
    bool m_bReload = false;
};

TEST_F(OutputRoutingEngineTest, ShowsAndChangesTheEnginesRouting)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(0));

    // The engine's buses and outputs: the device's own pairs in the first
    // column, the peered pairs after them; the pair peered to the device's
    // peer output group carries its device, module and channel.
    const QStringList buses = {"MIXER", "MIXER-ALT", "CUE1", "CUE2",  "CUE3",  "CUE4",
                               "CUE5",  "REVERB",    "DYNAMICS", "SEND1", "SEND2", "SEND3"};
    ASSERT_EQ(m_pPage->GetBusButtons().size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m_pPage->GetBusButtons().at(i)->text(), buses.at(i));
    const QVector<COutputRoutingButton*>& pairs = m_pPage->GetOutputButtons();
    ASSERT_EQ(pairs.size(), 16);
    const QStringList firstColumn = {"MAIN OUT", "LINE OUT", "HP1", "HP2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pairs.at(i)->GetLabel(), firstColumn.at(i));
        EXPECT_EQ(pairs.at(i)->pos(), QPoint(2, 152 + 74 * i));
    }
    EXPECT_EQ(pairs.at(4)->pos(), QPoint(178, 152));
    EXPECT_EQ(pairs.at(4)->GetLabel(), QStringLiteral("PEER-A\nMAIN: MAIN L/1"));
    EXPECT_FALSE(pairs.at(4)->IsOffline());
    for (int i = 5; i < 16; ++i)
        EXPECT_EQ(pairs.at(i)->GetLabel(), QStringLiteral("N/A")) << i;
    // The device's connections put the mixer in stereo on MAIN OUT.
    EXPECT_EQ(pairs.at(0)->GetRouteText(), QStringLiteral("(MIXER)"));
    EXPECT_TRUE(pairs.at(0)->IsHighlighted());
    COutputRoutingPopUpWidget* pChooser = OpenChooser(0);
    ASSERT_TRUE(pChooser);
    EXPECT_EQ(CheckedIds(pChooser), QList<int>{0});

    // Its left channel to the right output (the right channel leaves the
    // pair), then its right channel to the left output: swapped.
    ASSERT_NO_FATAL_FAILURE(Tap(pChooser->GetButtons().at(2)));
    EXPECT_EQ(CheckedIds(pChooser), QList<int>{2});
    EXPECT_EQ(m_pPage->GetSelectedLeftOutput(), 1);
    EXPECT_EQ(m_pPage->GetSelectedRightOutput(), -1);
    EXPECT_EQ(pairs.at(0)->GetRouteText(), QStringLiteral("(MIXER)"));
    ASSERT_NO_FATAL_FAILURE(Tap(pChooser->GetButtons().at(3)));
    EXPECT_EQ(CheckedIds(pChooser), (QList<int>{2, 3}));
    EXPECT_EQ(pairs.at(0)->GetRouteText(), QStringLiteral("(MIXER)"));
    EXPECT_EQ(pairs.at(0)->GetLeftRouteMark(), 0);
    EXPECT_EQ(pairs.at(0)->GetRightRouteMark(), COutputRoutingButton::kLeftChannelMark);

    // To the first cue: a press outside closes the chooser, the next tap
    // picks the bus, whose outputs come with the configuration.
    Tap(m_pPage->GetBusButtons().at(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(m_pPage->GetChooser());
    ASSERT_NO_FATAL_FAILURE(Tap(m_pPage->GetBusButtons().at(2)));
    EXPECT_EQ(m_pPage->GetSelectedBus(), 2);
    EXPECT_FALSE(pairs.at(0)->IsHighlighted());

    // The cue in stereo on HP1.
    pChooser = OpenChooser(4);
    ASSERT_TRUE(pChooser);
    EXPECT_TRUE(CheckedIds(pChooser).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Tap(pChooser->GetButtons().at(0)));
    EXPECT_EQ(pairs.at(2)->GetRouteText(), QStringLiteral("(CUE1)"));
    EXPECT_TRUE(pairs.at(2)->IsHighlighted());
    pChooser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Its right channel onto the right output of MAIN OUT, where the
    // engine takes the mixer's left channel off.
    pChooser = OpenChooser(1);
    ASSERT_TRUE(pChooser);
    ASSERT_NO_FATAL_FAILURE(Tap(pChooser->GetButtons().at(4)));
    EXPECT_EQ(pairs.at(0)->GetRouteText(), QStringLiteral("(MIXER,CUE1)"));
    EXPECT_TRUE(pairs.at(0)->IsHighlighted());
    EXPECT_EQ(pairs.at(2)->GetRouteText(), QStringLiteral("(CUE1)"));
    EXPECT_EQ(m_pPage->GetSelectedLeftOutput(), 4);
    EXPECT_EQ(m_pPage->GetSelectedRightOutput(), 1);
    EXPECT_EQ(CheckedIds(pChooser), QList<int>{4});
    quarna_test::SaveShot(&m_Screen, QStringLiteral("output_routing_engine"));

    // The peered pair goes offline and comes back as its peer module
    // reports.
    for (const auto& [iCode, bOffline] : {std::pair{3, true}, std::pair{1, false}}) {
        const std::vector<SharedJsonDocument> changes = m_Session.ReportPeeringState(2001, iCode);
        ASSERT_FALSE(changes.empty()) << m_Session.Error();
        for (const SharedJsonDocument& change : changes)
            m_pPage->Update(*change);
        EXPECT_EQ(pairs.at(4)->IsOffline(), bOffline) << iCode;
    }

    // What the page shows is what the engine holds.
    const SharedJsonDocument configuration = m_Session.ReadConfiguration();
    ASSERT_TRUE(configuration);
    const std::string bus = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==";
    const JsonValue& tree = JsonFindMember(*configuration, "value");
    const std::pair<const char*, int> outputs[] = {{"0)][0].left_output_id", -1}, {"0)][0].right_output_id", 0},
                                                   {"2)][0].left_output_id", 4}, {"2)][0].right_output_id", 1}};
    for (const auto& [pszMember, iOutput] : outputs) {
        const JsonValue* pOutput = JsonPathFind("$", &tree, bus + pszMember);
        ASSERT_TRUE(pOutput) << pszMember;
        EXPECT_EQ(JsonReadInt32(*pOutput), iOutput) << pszMember;
    }
}

} // namespace
