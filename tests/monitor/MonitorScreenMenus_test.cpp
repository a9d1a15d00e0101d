// The monitor screen's bus and main menus on the recording link: the
// entries each kind of bus offers, what the entries write, the bus name
// with its two return strips, the colour's "none", the reset after its
// question, and the routing page that the home key closes.

#include "MonitorTestKit.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/COutputRoutingWidget.h"

#include <QPushButton>
#include <QTest>

#include <set>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::ModalAnswer;
using UI_Components::MenuEntry;

class MonitorScreenMenus : public quarna_test::MonitorTestKit {
protected:
    CMusic_MonitorWidget* Open(int iSendId)
    {
        if (CMusic_MonitorWidget* pScreen = Monitor()) {
            // The recording link answers the fetch of the selection from
            // its fixture.
            static_cast<quarna_test::CRecordingDeviceLink&>(*Link()).SetConfigFixture(TreeShowing(iSendId));
            EXPECT_TRUE(ShowBus(iSendId));
            return pScreen;
        }
        CMusic_MonitorWidget* pScreen = OpenMonitorOnRecording(TreeShowing(iSendId));
        EXPECT_TRUE(pScreen && pScreen->GetSendId() == iSendId);
        return pScreen;
    }
    // The texts of the entries, by column, each "text" or "text*" when
    // checked, in list order.
    static std::string Column(const QVector<MenuEntry>& entries, int column)
    {
        std::string text;
        for (const MenuEntry& entry : entries) {
            if (entry.iColumn == column)
                text += (text.empty() ? "" : "|") + entry.qsText.toStdString() + (entry.bChecked ? "*" : "");
        }
        return text;
    }
    // The writes the screen made since the last call, as path and value.
    std::vector<std::string> Writes()
    {
        auto& link = static_cast<quarna_test::CRecordingDeviceLink&>(*Link());
        std::vector<std::string> writes;
        for (const auto& record : link.Sets()) {
            if (record.text.find("rotary_button") == std::string::npos)
                writes.push_back(record.text);
        }
        link.ClearRecords();
        return writes;
    }
};

TEST_F(MonitorScreenMenus, TheBusMenuOffersByKindOfBus)
{
    struct Row {
        int bus;
        const char* actions;
    };
    const Row rows[] = {{0, "BUS ROUTING|BUS EQ|BUS DYNAMICS|COLOR|RESET"},
                        {2, "BUS ROUTING|BUS EQ|BUS DYNAMICS|NAME|COLOR|RESET"},
                        {7, "BUS ROUTING|RESET"},
                        {9, "BUS ROUTING|BUS EQ|BUS DYNAMICS|NAME|COLOR|RESET"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bus);
        CMusic_MonitorWidget* pScreen = Open(row.bus);
        ASSERT_NE(pScreen, nullptr);
        const QVector<MenuEntry> entries = pScreen->BusMenuEntries();
        EXPECT_EQ(Column(entries, 2), row.actions);
        // The twelve busses, the shown one checked.
        std::set<int> ids;
        for (const MenuEntry& entry : entries) {
            if (entry.iColumn < 2) {
                ids.insert(entry.iId);
                EXPECT_EQ(entry.bChecked, entry.iId == row.bus);
            }
        }
        EXPECT_EQ(ids.size(), 12u);
    }

    // A tap on MIX opens the menu; a bus entry asks for that bus.
    CMusic_MonitorWidget* pScreen = Open(0);
    QTest::mouseClick(pScreen->GetMixButton()->GetClickTarget(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetBusMenu(), nullptr);
    Shoot(QStringLiteral("monitor-bus-menu"));
    Writes();
    emit pScreen->GetBusMenu()->signalEntrySelected(2);
    EXPECT_EQ(Writes(), std::vector<std::string>{R"({"path":")" + std::string(CMusic_MonitorWidget::kPagePath) +
                                                  R"(","value":{"send_id":2}})"});
}

TEST_F(MonitorScreenMenus, TheMainMenuTogglesWhatItShows)
{
    CMusic_MonitorWidget* pScreen = Open(2);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(Column(pScreen->MainMenuEntries(), 0), "RESET PEAKS|FINE PRECISION|SHOW ALL DAW");
    EXPECT_EQ(Column(pScreen->MainMenuEntries(), 1), "BUS ROUTING|STRIPS SETUP|SNAPSHOTS|PEERING|SETTINGS");

    pScreen = Open(0);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(Column(pScreen->MainMenuEntries(), 0),
              "RESET PEAKS|FINE PRECISION|SHOW ALL DAW|SHOW ALL CUES|SHOW ALL TALKS");
    ASSERT_TRUE(Write(std::string(CMusic_MonitorWidget::kMixerPath) + ".settings", "fine_precision", "true"));
    const QVector<MenuEntry> entries = pScreen->MainMenuEntries();
    EXPECT_EQ(Column(entries, 0), "RESET PEAKS|FINE PRECISION*|SHOW ALL DAW|SHOW ALL CUES|SHOW ALL TALKS");

    QTest::mouseClick(pScreen->GetMenuButton(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetMainMenu(), nullptr);
    Shoot(QStringLiteral("monitor-main-menu"));
    Writes();
    // The checked entry's id turns fine precision off.
    emit pScreen->GetMainMenu()->signalEntrySelected(entries[1].iId);
    EXPECT_EQ(Writes(), std::vector<std::string>{R"({"path":")" + std::string(CMusic_MonitorWidget::kMixerPath) +
                                                  R"(.settings","value":{"fine_precision":false}})"});
    pScreen->slotMenuEntryClicked(entries[2].iId);
    pScreen->slotMenuEntryClicked(4);
    const std::vector<std::string> writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].find(R"({"muted_daws_shown":true})"), std::string::npos) << writes[0];
    EXPECT_EQ(writes[1], R"({"path":"$._modules[?(@.id==3)][0].actions.meter_reset_all_holds","value":[]})");
}

TEST_F(MonitorScreenMenus, NameColourAndResetOfACueBus)
{
    CMusic_MonitorWidget* pScreen = Open(3);
    ASSERT_NE(pScreen, nullptr);
    Writes();
    {
        ModalAnswer answer(ModalAnswer::Keyboard(), ModalAnswer::Type(QStringLiteral("BAND"), true));
        pScreen->slotMixEntryClicked(38);
        EXPECT_TRUE(answer.Answered());
    }
    const std::vector<std::string> names = Writes();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], R"({"path":")" + CMusic_MonitorWidget::BusPath(3) + R"(","value":{"name":"BAND"}})");
    EXPECT_EQ(names[1], R"({"path":")" + quarna_test::StripPath(6) + R"(","value":{"name":"BAND-L"}})");
    EXPECT_EQ(names[2], R"({"path":")" + quarna_test::StripPath(7) + R"(","value":{"name":"BAND-R"}})");

    pScreen->slotMixEntryClicked(33);
    ASSERT_NE(pScreen->GetColorPopUp(), nullptr);
    emit pScreen->GetColorPopUp()->signalEntrySelected(QStringLiteral("#123456"), false);
    EXPECT_EQ(Writes(), std::vector<std::string>{R"({"path":")" + CMusic_MonitorWidget::BusPath(3) +
                                                  R"(","value":{"color":"#000000"}})"});
    pScreen->GetColorPopUp()->close();

    // Only the confirmation resets.
    {
        ModalAnswer answer(ModalAnswer::Validation(), ModalAnswer::ChooseYes(false));
        pScreen->slotMixEntryClicked(15);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered(); }, 10000));
        Drain();
    }
    EXPECT_TRUE(Writes().empty());
    {
        ModalAnswer answer(ModalAnswer::Validation(), ModalAnswer::ChooseYes(true));
        pScreen->slotMixEntryClicked(15);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered(); }, 10000));
        Drain();
    }
    const std::vector<std::string> reset = Writes();
    ASSERT_EQ(reset.size(), 2u);
    EXPECT_EQ(reset[0], R"({"path":")" + CMusic_MonitorWidget::BusPath(3) + R"(","value":{"reset":true}})");
}

TEST_F(MonitorScreenMenus, TheRoutingPageHoldsTheHomeKeyUntilClosed)
{
    CMusic_MonitorWidget* pScreen = Open(0);
    ASSERT_NE(pScreen, nullptr);
    pScreen->slotMenuEntryClicked(16);
    ASSERT_NE(pScreen->GetRoutingPage(), nullptr);
    Drain();
    EXPECT_TRUE(pScreen->HasOpenedPopUp());
    EXPECT_FALSE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), QStringLiteral("BUS ROUTING"));
    Shoot(QStringLiteral("monitor-bus-routing"));

    PressHome();
    Drain();
    EXPECT_EQ(CurrentScreen(), pScreen);
    EXPECT_FALSE(pScreen->HasOpenedPopUp());
    EXPECT_TRUE(pScreen->GetMixButton()->GetClickTarget()->isEnabled());
    EXPECT_EQ(CurrentNavigator()->GetStatusBar()->Title(), pScreen->GetBusNames().value(0));
}

} // namespace
