// The monitor screen's bus and main menus on the recording link: the
// entries each kind of bus offers, what the entries write, the bus name
// with its two return strips, the colour's "none", the reset after its
// question, and the routing page that the home key closes.

#include "MenuText.h"
#include "MonitorTestKit.h"

#include "screens/FxScreenJumpArgs.h"
#include "widgets/CColorPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMixButtonWidget.h"
#include "widgets/COutputRoutingWidget.h"
#include "widgets/CPushButton_int.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::ModalAnswer;
using UI_Components::MenuEntry;

class MonitorScreenMenus : public quarna_test::MonitorTestKit {
protected:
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
    // The button of an open menu or chooser with this text; null when none.
    static UI_Components::CPushButton_int* Entry(const QVector<UI_Components::CPushButton_int*>& buttons,
                                                 const QString& qsText)
    {
        for (UI_Components::CPushButton_int* pButton : buttons) {
            if (pButton->text() == qsText)
                return pButton;
        }
        return nullptr;
    }
    // How far each button of the open menu lies right of where the same
    // menu without shifted columns puts it, and how much wider it is.
    static std::vector<int> Shifts(const UI_Components::CMenuPopUpWidget& menu, const QVector<MenuEntry>& entries,
                                   QWidget* pParent)
    {
        UI_Components::CMenuPopUpWidget plain(entries, menu.GetAnchor(), menu.GetOpener(), pParent);
        std::vector<int> shifts;
        for (int i = 0; i < menu.GetButtons().size(); ++i)
            shifts.push_back(menu.GetButtons().at(i)->x() - plain.GetButtons().at(i)->x());
        shifts.push_back(menu.width() - plain.width());
        return shifts;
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
        CMusic_MonitorWidget* pScreen = OpenShowing(row.bus);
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
    CMusic_MonitorWidget* pScreen = OpenShowing(0);
    QTest::mouseClick(pScreen->GetMixButton()->GetClickTarget(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetBusMenu(), nullptr);
    Shoot(QStringLiteral("monitor-bus-menu"));
    RecordedWrites();
    emit pScreen->GetBusMenu()->signalEntrySelected(2);
    EXPECT_EQ(RecordedWrites(), std::vector<std::string>{R"({"path":")" + std::string(CMusic_MonitorWidget::kPagePath) +
                                                  R"(","value":{"send_id":2}})"});
}

// Where the two menus' entries sit, the bus menu's greyed BUS DYNAMICS, the
// rectangles they open at and the gap before their last column.
TEST_F(MonitorScreenMenus, TheMenusLayOutTheirEntries)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(2);
    ASSERT_NE(pScreen, nullptr);
    const auto name = [pScreen](int id) { return pScreen->GetBusNames().value(id).toStdString(); };
    std::vector<std::string> bus;
    for (const auto& [id, place] : std::vector<std::pair<int, const char*>>{
             {0, "0,0"}, {7, "0,1"}, {8, "0,2"}, {9, "0,3"}, {10, "0,4"}, {11, "0,5"},
             {1, "1,0"}, {2, "1,1"}, {3, "1,2"}, {4, "1,3"}, {5, "1,4"}, {6, "1,5"}})
        bus.push_back(std::string(place) + " " + name(id) + " " + std::to_string(id) + (id == 2 ? " checked" : ""));
    for (const char* pszAction : {"2,0 BUS ROUTING 16", "2,1 BUS EQ 21", "2,2 BUS DYNAMICS 22 grey", "2,3 NAME 38",
                                  "2,4 COLOR 33", "2,5 RESET 15"})
        bus.push_back(pszAction);
    EXPECT_EQ(quarna_test::DescribeMenu(pScreen->BusMenuEntries()), bus);
    EXPECT_EQ(quarna_test::DescribeMenu(pScreen->MainMenuEntries()),
              (std::vector<std::string>{"0,0 RESET PEAKS 4", "0,1 FINE PRECISION 2", "0,2 SHOW ALL DAW 5",
                                        "1,0 BUS ROUTING 16", "1,1 STRIPS SETUP 11", "1,2 SNAPSHOTS 13",
                                        "1,3 PEERING 12", "1,4 SETTINGS 14"}));

    QTest::mouseClick(pScreen->GetMixButton()->GetClickTarget(), Qt::LeftButton);
    UI_Components::CMenuPopUpWidget* pBusMenu = pScreen->GetBusMenu();
    ASSERT_NE(pBusMenu, nullptr);
    EXPECT_EQ(pBusMenu->GetAnchor(), QRect(710, 58, 80, 70));
    EXPECT_EQ(pBusMenu->GetOpener(), QRect(704, 58, 80, 70));
    std::vector<int> shifts;
    for (const MenuEntry& entry : pScreen->BusMenuEntries())
        shifts.push_back(entry.iColumn == 2 ? 14 : 0);
    shifts.push_back(14);
    EXPECT_EQ(Shifts(*pBusMenu, pScreen->BusMenuEntries(), pScreen), shifts);
    delete pBusMenu;

    QTest::mouseClick(pScreen->GetMenuButton(), Qt::LeftButton);
    UI_Components::CMenuPopUpWidget* pMainMenu = pScreen->GetMainMenu();
    ASSERT_NE(pMainMenu, nullptr);
    EXPECT_EQ(pMainMenu->GetAnchor(), QRect(699, 378, 80, 80));
    EXPECT_EQ(pMainMenu->GetOpener(), QRect(704, 368, 80, 80));
    shifts.clear();
    for (const MenuEntry& entry : pScreen->MainMenuEntries())
        shifts.push_back(entry.iColumn == 1 ? 10 : 0);
    shifts.push_back(10);
    EXPECT_EQ(Shifts(*pMainMenu, pScreen->MainMenuEntries(), pScreen), shifts);
    delete pMainMenu;
}

// The entries that lead to another screen hand the navigator its record
// after closing the screen's pages.
TEST_F(MonitorScreenMenus, EntriesThatOpenAnotherScreen)
{
    using Navigator::FxScreenJumpArgs;
    CMusic_MonitorWidget* pScreen = OpenShowing(3);
    ASSERT_NE(pScreen, nullptr);
    // Only what the screen hands over counts here, not where it leads.
    QObject::disconnect(pScreen, &CWidgetBase::signalJump, nullptr, nullptr);
    QObject::disconnect(pScreen, &CWidgetBase::signalGotoSettingsNavigator, nullptr, nullptr);
    QSignalSpy jumps(pScreen, &CWidgetBase::signalJump);
    QSignalSpy settings(pScreen, &CWidgetBase::signalGotoSettingsNavigator);
    struct Row {
        bool bBusMenu;
        int id;
        const char* pszClass;
        const char* pszPage;
        const char* pszTemplate; // the FX screens' block; none for the others
        int elements;
    } rows[] = {{false, 11, "CMusic_MoveStripsWidget", "STRIPS SETUP", nullptr, 0},
                {false, 12, "CQuarna_PeeringWidget", "PEERING", nullptr, 0},
                {false, 14, "_SettingsRoot", "Settings", nullptr, 0},
                {true, 21, "CQuarna_EQWidget", "EQ", FxScreenJumpArgs::kBusEqTemplate, 10},
                {true, 22, "CQuarna_DynWidget", "DYNAMICS", FxScreenJumpArgs::kBusDynamicsTemplate, 11}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        pScreen->slotMenuEntryClicked(16);
        ASSERT_TRUE(pScreen->HasOpenedPopUp());
        const int before = jumps.count() + settings.count();
        if (row.bBusMenu)
            pScreen->slotMixEntryClicked(row.id);
        else
            pScreen->slotMenuEntryClicked(row.id);
        EXPECT_FALSE(pScreen->HasOpenedPopUp());
        ASSERT_EQ(jumps.count() + settings.count(), before + 1);
        QSignalSpy& spy = QString::fromLatin1(row.pszClass) == QStringLiteral("_SettingsRoot") ? settings : jumps;
        const CWidgetInfo info = spy.last().at(0).value<CWidgetInfo>();
        EXPECT_EQ(info.m_qsClassName, QString::fromLatin1(row.pszClass));
        EXPECT_EQ(info.m_qsName, QString::fromLatin1(row.pszPage));
        EXPECT_EQ(info.m_listArguments.size(), row.elements);
        if (!row.pszTemplate)
            continue;
        const FxScreenJumpArgs args(info.m_listArguments);
        EXPECT_EQ(args.m_iId, 3);
        EXPECT_EQ(args.m_qsPathTemplate, QString::fromLatin1(row.pszTemplate));
        EXPECT_EQ(args.m_qsBackClass, QStringLiteral("CMusic_MonitorWidget"));
        EXPECT_EQ(args.m_ptrLeftCreator, nullptr);
    }
}

// The bus's colour chooser marks the colour the bus takes, and NO COLOR
// gives it none again, all through the window.
TEST_F(MonitorScreenMenus, TheBusColourChooserFollowsTheBusColour)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(3);
    ASSERT_NE(pScreen, nullptr);
    QTest::mouseClick(pScreen->GetMixButton()->GetClickTarget(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetBusMenu(), nullptr);
    UI_Components::CPushButton_int* pColorEntry = Entry(pScreen->GetBusMenu()->GetButtons(), QStringLiteral("COLOR"));
    ASSERT_NE(pColorEntry, nullptr);
    QTest::mouseClick(pColorEntry, Qt::LeftButton);
    UI_Components::CColorPopUpWidget* pChooser = pScreen->GetColorPopUp();
    ASSERT_NE(pChooser, nullptr);
    UI_Components::CPushButton_int* pNone = pChooser->GetNoneButton();
    ASSERT_TRUE(pNone->isChecked()) << pScreen->GetBusColor().toStdString();

    UI_Components::CPushButton_int* pSwatch = nullptr;
    for (UI_Components::CPushButton_int* pButton : pChooser->GetEntryButtons()) {
        const QString qsColor = pButton->property("color").toString();
        if (!pSwatch && qsColor.startsWith(QLatin1Char('#')) && qsColor != QStringLiteral("#000000"))
            pSwatch = pButton;
    }
    ASSERT_NE(pSwatch, nullptr);
    const QString qsColor = pSwatch->property("color").toString();
    const std::string bus = CMusic_MonitorWidget::BusPath(3);
    RecordedWrites();
    QTest::mouseClick(pSwatch, Qt::LeftButton);
    EXPECT_EQ(RecordedWrites(),
              std::vector<std::string>{R"({"path":")" + bus + R"(","value":{"color":")" + qsColor.toStdString() + R"("}})"});
    Drain();
    EXPECT_EQ(pScreen->GetBusColor(), qsColor);
    EXPECT_TRUE(pSwatch->isChecked());
    EXPECT_FALSE(pNone->isChecked());

    QTest::mouseClick(pNone, Qt::LeftButton);
    EXPECT_EQ(RecordedWrites(), std::vector<std::string>{R"({"path":")" + bus + R"(","value":{"color":"#000000"}})"});
    Drain();
    EXPECT_TRUE(pNone->isChecked());
    EXPECT_FALSE(pSwatch->isChecked());
    pChooser->close();
}

TEST_F(MonitorScreenMenus, TheMainMenuTogglesWhatItShows)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(2);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(Column(pScreen->MainMenuEntries(), 0), "RESET PEAKS|FINE PRECISION|SHOW ALL DAW");
    EXPECT_EQ(Column(pScreen->MainMenuEntries(), 1), "BUS ROUTING|STRIPS SETUP|SNAPSHOTS|PEERING|SETTINGS");

    pScreen = OpenShowing(0);
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(Column(pScreen->MainMenuEntries(), 0),
              "RESET PEAKS|FINE PRECISION|SHOW ALL DAW|SHOW ALL CUES|SHOW ALL TALKS");
    ASSERT_TRUE(Write(std::string(CMusic_MonitorWidget::kMixerPath) + ".settings", "fine_precision", "true"));
    const QVector<MenuEntry> entries = pScreen->MainMenuEntries();
    EXPECT_EQ(Column(entries, 0), "RESET PEAKS|FINE PRECISION*|SHOW ALL DAW|SHOW ALL CUES|SHOW ALL TALKS");

    QTest::mouseClick(pScreen->GetMenuButton(), Qt::LeftButton);
    ASSERT_NE(pScreen->GetMainMenu(), nullptr);
    Shoot(QStringLiteral("monitor-main-menu"));
    RecordedWrites();
    // The checked entry's id turns fine precision off.
    emit pScreen->GetMainMenu()->signalEntrySelected(entries[1].iId);
    EXPECT_EQ(RecordedWrites(), std::vector<std::string>{R"({"path":")" + std::string(CMusic_MonitorWidget::kMixerPath) +
                                                  R"(.settings","value":{"fine_precision":false}})"});
    pScreen->slotMenuEntryClicked(entries[2].iId);
    pScreen->slotMenuEntryClicked(4);
    const std::vector<std::string> writes = RecordedWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].find(R"({"muted_daws_shown":true})"), std::string::npos) << writes[0];
    EXPECT_EQ(writes[1], R"({"path":"$._modules[?(@.id==3)][0].actions.meter_reset_all_holds","value":[]})");
}

TEST_F(MonitorScreenMenus, NameColourAndResetOfACueBus)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(3);
    ASSERT_NE(pScreen, nullptr);
    RecordedWrites();
    {
        ModalAnswer answer(ModalAnswer::Keyboard(), ModalAnswer::Type(QStringLiteral("BAND"), true));
        pScreen->slotMixEntryClicked(38);
        EXPECT_TRUE(answer.Answered());
    }
    const std::vector<std::string> names = RecordedWrites();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], R"({"path":")" + CMusic_MonitorWidget::BusPath(3) + R"(","value":{"name":"BAND"}})");
    EXPECT_EQ(names[1], R"({"path":")" + quarna_test::StripPath(6) + R"(","value":{"name":"BAND-L"}})");
    EXPECT_EQ(names[2], R"({"path":")" + quarna_test::StripPath(7) + R"(","value":{"name":"BAND-R"}})");

    pScreen->slotMixEntryClicked(33);
    ASSERT_NE(pScreen->GetColorPopUp(), nullptr);
    emit pScreen->GetColorPopUp()->signalEntrySelected(QStringLiteral("#123456"), false);
    EXPECT_EQ(RecordedWrites(), std::vector<std::string>{R"({"path":")" + CMusic_MonitorWidget::BusPath(3) +
                                                  R"(","value":{"color":"#000000"}})"});
    pScreen->GetColorPopUp()->close();

    // Only the confirmation resets.
    {
        ModalAnswer answer(ModalAnswer::Validation(), ModalAnswer::ChooseYes(false));
        pScreen->slotMixEntryClicked(15);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered(); }, 10000));
        Drain();
    }
    EXPECT_TRUE(RecordedWrites().empty());
    {
        ModalAnswer answer(ModalAnswer::Validation(), ModalAnswer::ChooseYes(true));
        pScreen->slotMixEntryClicked(15);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.Answered(); }, 10000));
        Drain();
    }
    const std::vector<std::string> reset = RecordedWrites();
    ASSERT_EQ(reset.size(), 2u);
    EXPECT_EQ(reset[0], R"({"path":")" + CMusic_MonitorWidget::BusPath(3) + R"(","value":{"reset":true}})");
}

TEST_F(MonitorScreenMenus, TheRoutingPageHoldsTheHomeKeyUntilClosed)
{
    CMusic_MonitorWidget* pScreen = OpenShowing(0);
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
