// The strip, link and group menus: their entries as tables by strip type,
// shown bus and mirror, and what each entry writes or asks for; an entry
// chosen in the open menu; the keyboard and the confirmation answered or
// not.

#include "MenuText.h"
#include "RowWidgetTest.h"

#include "ModalAnswer.h"

#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QSignalSpy>

namespace {

using namespace quarna_test;
using UI_Components::MenuEntry;

class MonitorMenus : public RowWidgetTest {};

TEST_F(MonitorMenus, StripMenuEntries)
{
    struct Case {
        const char* pszName;
        int id;
        int type;
        int busType;
        const char* pszStrip;
        const char* pszInput;
        bool bTalkInput;
        std::vector<std::string> entries;
    } cases[] = {
        {"input on its own cue bus, analog, linked, grouped", 4, 1, 2,
         R"({"self_cue_id": 3, "group_id": 1})",
         R"({"analog": true, "linked_input_id": 5, "_link_with_left": true, "_unlink": true})", false,
         {"0,0 PREAMP 20", "0,1 EQ 21", "0,2 DYNAMICS 22 grey", "1,0 NAME 38", "1,1 COLOR 33",
          "1,2 MY INPUT 25 checked", "2,0 GROUP 31", "2,1 UNGROUP 32", "2,2 LINK WITH LEFT 28", "2,3 UNLINK 30",
          "2,4 COLLAPSE LINK 26"}},
        {"input on a monitor bus, the talk input", 4, 1, 1, R"({"self_cue_id": 5})",
         R"({"_link_with_right": true})", true,
         {"0,0 EQ 21", "0,1 DYNAMICS 22 grey", "1,0 NAME 38", "1,1 COLOR 33", "1,2 MY INPUT 24",
          "1,3 GO TO MY CUE 23", "1,4 TALK INPUT 39 checked", "2,0 GROUP 31", "2,1 LINK WITH RIGHT 29"}},
        {"input without self cue on an effect bus", 4, 1, 3, R"({"self_cue_id": -1})", "{}", false,
         {"0,0 EQ 21", "0,1 DYNAMICS 22 grey", "1,0 NAME 38", "1,1 COLOR 33", "2,0 GROUP 31"}},
        {"talk microphone on a monitor bus", 2, 2, 1, "{}", "{}", false,
         {"0,0 EQ 21", "0,1 DYNAMICS 22 grey", "0,2 TALK INPUT 39"}},
        {"talk microphone on a cue bus", 2, 2, 2, "{}", "{}", false, {"0,0 EQ 21", "0,1 DYNAMICS 22 grey"}},
        {"DAW playback, not analog, no link: empty", 40, 4, 1, "{}", "{}", false, {}},
        {"linked DAW playback", 40, 4, 1, "{}", R"({"linked_input_id": 41})", false, {"0,0 COLLAPSE LINK 26"}},
        {"linked reverb return", 14, 7, 1, "{}", R"({"linked_input_id": 15})", false,
         {"0,0 EDIT REV 34", "0,1 GO TO REV BUS 36", "0,2 COLLAPSE LINK 26"}},
        {"dynamics return", 17, 7, 1, "{}", "{}", false, {"0,0 EDIT DYN 35", "0,1 GO TO DYN BUS 37"}},
        {"other FX return, linked", 18, 7, 1, "{}", R"({"linked_input_id": 19})", false,
         {"0,0 COLLAPSE LINK 26"}},
        {"linked cue return", 8, 6, 1, "{}", R"({"linked_input_id": 9})", false,
         {"0,0 EQ 21", "0,1 DYNAMICS 22 grey", "2,0 COLLAPSE LINK 26"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CStripWidget> pStrip(MakeStrip(c.id, c.type));
        pStrip->SetSendType(c.busType);
        Strip(pStrip.get(), "", c.pszStrip);
        Input(pStrip.get(), "", c.pszInput);
        pStrip->SetTalkInput(c.bTalkInput);
        EXPECT_EQ(DescribeMenu(pStrip->MenuEntries()), c.entries) << c.pszName;
    }
}

TEST_F(MonitorMenus, LinkAndGroupMenuEntries)
{
    struct Case {
        const char* pszName;
        int type;
        int firstId;
        int busType;
        const char* pszFirst;
        std::vector<std::string> entries;
    } cases[] = {
        {"cue-return pair", 6, 8, 1, "{}", {"0,0 GO TO CUE 23"}},
        {"grouped input pair on a monitor bus", 1, 3, 1, R"({"self_cue_id": 4, "group_id": 0})",
         {"0,0 PREAMP 20", "0,1 EQ 21", "0,2 DYNAMICS 22 grey", "1,0 COLOR 33", "1,1 MY INPUT 24",
          "1,2 GO TO MY CUE 23", "2,0 GROUP 31", "2,1 UNGROUP 32", "2,2 UNLINK 30", "2,3 EXPAND LINK 27"}},
        {"input pair on its cue bus", 1, 3, 2, R"({"self_cue_id": 3})",
         {"0,0 PREAMP 20", "0,1 EQ 21", "0,2 DYNAMICS 22 grey", "1,0 COLOR 33", "1,1 MY INPUT 25 checked",
          "2,0 GROUP 31", "2,1 UNLINK 30", "2,2 EXPAND LINK 27"}},
        {"reverb-return pair", 7, 14, 1, "{}", {"0,0 EDIT REV 34", "0,1 GO TO REV BUS 36", "0,2 EXPAND LINK 27"}},
        {"DAW pair", 4, 40, 1, "{}", {"0,0 EXPAND LINK 27"}},
        {"mix-return pair", 5, 10, 1, "{}", {"0,0 PREAMP 20", "0,1 EQ 21", "0,2 DYNAMICS 22 grey"}},
    };
    for (const Case& c : cases) {
        LinkFixture f(c.type, 0, 0, c.firstId);
        f.link->SetSendType(c.busType);
        Strip(f.left.get(), "", c.pszFirst);
        f.link->AddStrip(f.left.get());
        f.link->AddStrip(f.right.get());
        EXPECT_EQ(DescribeMenu(f.link->MenuEntries()), c.entries) << c.pszName;
    }

    QWidget host;
    CGroupWidget group(2, &host, &host);
    group.SetSendId(3);
    EXPECT_EQ(DescribeMenu(group.MenuEntries()),
              (std::vector<std::string>{"0,0 CLEAR GROUP 17", "0,1 NAME 38", "0,2 COLLAPSE 18"}));
    CChangeSet changes;
    auto ptr = Parse(R"({"collapsed_on_bus": [false, false, false, true]})");
    group.UpdateGroup("", *ptr, changes);
    EXPECT_EQ(DescribeMenu(group.MenuEntries()),
              (std::vector<std::string>{"0,0 CLEAR GROUP 17", "0,1 NAME 38", "0,2 EXPAND 19"}));
}

TEST_F(MonitorMenus, StripActions)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    pStrip->SetSendType(2);
    Strip(pStrip.get(), "", R"({"self_cue_id": 3, "group_id": 1})");
    Input(pStrip.get(), "", R"({"linked_input_id": 5, "module_id": 40, "channel_id": 1})");
    Writes writes(pStrip.get());
    QSignalSpy sendIds(pStrip.get(), &CStripWidgetBase::signalSetSendId);
    QSignalSpy jumps(pStrip.get(), &CStripWidgetBase::signalNavigator_Jump);
    QSignalSpy groups(pStrip.get(), &CStripWidgetBase::signalOpenGroupPopUp);

    for (int id : {25, 24, 26, 28, 29, 30, 32, 39, 23, 36, 37, 20, 31, 99})
        pStrip->slotMenuEntryClicked(id);
    pStrip->SetTalkInput(true);
    pStrip->slotMenuEntryClicked(39);

    const std::string settings = "$._oem_ui_process_engine.music.mixer.settings";
    EXPECT_EQ(writes.list,
              (std::vector<std::string>{
                  kStrip4 + "|self_cue_id|-1", StripPathOf(5) + "|self_cue_id|-1", kStrip4 + "|self_cue_id|3",
                  StripPathOf(5) + "|self_cue_id|3", InputPathOf(4) + "|collapsed_link|true",
                  InputPathOf(5) + "|collapsed_link|true", InputPathOf(4) + "|_link_with_left|true",
                  InputPathOf(4) + "|_link_with_right|true", InputPathOf(4) + "|_unlink|true",
                  kStrip4 + "|group_id|-1", StripPathOf(5) + "|group_id|-1", settings + "|talk_input|4",
                  settings + "|talk_input|998"}));
    ASSERT_EQ(sendIds.count(), 3);
    EXPECT_EQ(sendIds.at(0).at(0).toInt(), 3);
    EXPECT_EQ(sendIds.at(1).at(0).toInt(), 7);
    EXPECT_EQ(sendIds.at(2).at(0).toInt(), 8);
    ASSERT_EQ(jumps.count(), 1);
    const auto info = jumps.at(0).at(0).value<CWidgetInfo>();
    EXPECT_EQ(info.m_qsClassName, QStringLiteral("CQuarna_InputsWidget"));
    EXPECT_EQ(info.m_listArguments, (QList<QVariant>{40, 1}));
    ASSERT_EQ(groups.count(), 1);
    EXPECT_EQ(groups.at(0), (QList<QVariant>{4, true, false}));
}

// What the strip's and the link's other entries write or ask for, on bus 3.
TEST_F(MonitorMenus, StripAndLinkEntryRequests)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    LinkFixture pair(1, 0);
    for (CStripWidget* pMember : {pair.left.get(), pair.right.get()}) {
        Input(pMember, "", R"({"module_id": 40, "channel_id": )" + std::to_string(pMember->GetId()) + "}");
        pair.link->AddStrip(pMember);
    }
    struct Row {
        bool bLink;
        int id;
        std::vector<std::string> expected;
    } rows[] = {
        {false, 21, {"eq 4"}},
        {false, 22, {"dynamics 4"}},
        {false, 33, {"color 4 strip"}},
        {false, 34, {"reverb 3"}},
        {false, 35, {"dynamics bus"}},
        // The link's preamp is its first member's.
        {true, 20, {"member jump CQuarna_InputsWidget 40 3"}},
        {true, 21, {"eq 3"}},
        {true, 22, {"dynamics 3"}},
        {true, 31, {"group 3 link"}},
        {true, 32, {StripPathOf(3) + "|group_id|-1", StripPathOf(4) + "|group_id|-1"}},
        {true, 33, {"color 3 link"}},
        {true, 34, {"reverb 3"}},
        {true, 35, {"dynamics bus"}},
        {true, 36, {"bus 7"}},
        {true, 37, {"bus 8"}},
    };
    // The recorders live as long as the widgets they listen to.
    Writes stripWrites(pStrip.get());
    Requests stripRequests(pStrip.get());
    Writes linkWrites(pair.link.get());
    Requests linkRequests(pair.link.get());
    Requests member(pair.left.get());
    for (const Row& row : rows) {
        Writes& writes = row.bLink ? linkWrites : stripWrites;
        Requests& requests = row.bLink ? linkRequests : stripRequests;
        for (std::vector<std::string>* pList : {&writes.list, &requests.list, &member.list})
            pList->clear();
        (row.bLink ? static_cast<CStripWidgetBase*>(pair.link.get()) : pStrip.get())->slotMenuEntryClicked(row.id);
        std::vector<std::string> all = requests.list;
        for (const std::string& request : member.list)
            all.push_back("member " + request);
        all.insert(all.end(), writes.list.begin(), writes.list.end());
        EXPECT_EQ(all, row.expected) << (row.bLink ? "link " : "strip ") << row.id;
    }
}

TEST_F(MonitorMenus, NameThroughTheKeyboard)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1));
    Strip(pStrip.get(), "", R"({"name": "Kick"})");
    Writes writes(pStrip.get());
    {
        ModalAnswer cancel(ModalAnswer::Keyboard(), ModalAnswer::Type(QStringLiteral("Snare"), false));
        pStrip->slotMenuEntryClicked(38);
        EXPECT_TRUE(cancel.Answered());
    }
    EXPECT_TRUE(writes.list.empty());
    {
        ModalAnswer confirm(ModalAnswer::Keyboard(), ModalAnswer::Type(QStringLiteral("Snare"), true));
        pStrip->slotMenuEntryClicked(38);
        EXPECT_TRUE(confirm.Answered());
    }
    ASSERT_EQ(writes.list.size(), 1u);
    EXPECT_EQ(writes.list[0].substr(0, kStrip4.size() + 6), kStrip4 + "|name|");
    EXPECT_NE(writes.list[0].find("Snare"), std::string::npos);

    CGroupWidget group(2, &m_Screen, &m_Screen);
    Writes groupWrites(&group);
    ModalAnswer confirm(ModalAnswer::Keyboard(), ModalAnswer::Type(QStringLiteral("BRASS"), true));
    group.slotMenuEntryClicked(38);
    ASSERT_EQ(groupWrites.list.size(), 1u);
    EXPECT_EQ(groupWrites.list[0].rfind("$._oem_ui_process_engine.music.mixer.groups[2]|name|\"", 0), 0u);
}

TEST_F(MonitorMenus, GroupAndLinkActions)
{
    CGroupWidget group(2, &m_Screen, &m_Screen);
    group.SetSendId(3);
    std::vector<std::unique_ptr<CStripWidget>> members;
    for (int id : {9, 4}) {
        members.emplace_back(MakeStrip(id, 1));
        group.AddStrip(members.back().get());
    }
    Writes writes(&group);
    group.slotMenuEntryClicked(18);
    group.slotMenuEntryClicked(19);
    EXPECT_EQ(writes.list, (std::vector<std::string>{
                               "$._oem_ui_process_engine.music.mixer.groups[2].collapsed_on_bus[3]||true",
                               "$._oem_ui_process_engine.music.mixer.groups[2].collapsed_on_bus[3]||false"}));

    // CLEAR GROUP asks first; only its yes empties the group.
    writes.list.clear();
    for (bool bYes : {false, true}) {
        group.slotMenuEntryClicked(17);
        auto* pQuestion = m_Screen.findChild<UI_Components::CValidationChoicePopUpWidget*>();
        ASSERT_NE(pQuestion, nullptr);
        EXPECT_EQ(pQuestion->pos(), QPoint((800 - 88) / 2 - pQuestion->width() / 2, 240 - pQuestion->height() / 2));
        if (bYes)
            emit pQuestion->signalYes();
        delete pQuestion;
    }
    EXPECT_EQ(writes.list,
              (std::vector<std::string>{StripPathOf(4) + "|group_id|-1", StripPathOf(9) + "|group_id|-1"}));

    // A cue-return pair asks for the bus it returns.
    LinkFixture cue(6, 0, 0, 8);
    cue.link->AddStrip(cue.left.get());
    cue.link->AddStrip(cue.right.get());
    QSignalSpy sendIds(cue.link.get(), &CStripWidgetBase::signalSetSendId);
    cue.link->slotMenuEntryClicked(23);
    ASSERT_EQ(sendIds.count(), 1);
    EXPECT_EQ(sendIds.at(0).at(0).toInt(), 4);

    LinkFixture pair(1, 0);
    pair.link->AddStrip(pair.left.get());
    pair.link->AddStrip(pair.right.get());
    Writes linkWrites(pair.link.get());
    pair.link->slotMenuEntryClicked(27);
    pair.link->slotMenuEntryClicked(30);
    pair.link->slotMenuEntryClicked(24);
    pair.link->SetSendType(3);
    pair.link->slotMenuEntryClicked(25); // not on an effect bus
    EXPECT_EQ(linkWrites.list,
              (std::vector<std::string>{InputPathOf(3) + "|collapsed_link|false",
                                        InputPathOf(4) + "|collapsed_link|false", InputPathOf(3) + "|_unlink|true",
                                        StripPathOf(3) + "|self_cue_id|3", StripPathOf(4) + "|self_cue_id|3"}));
}

TEST_F(MonitorMenus, AnEntryChosenInTheOpenMenu)
{
    std::unique_ptr<CStripWidget> pStrip(MakeStrip(4, 1, 0, 176));
    Input(pStrip.get(), "", R"({"_unlink": true})");
    Writes writes(pStrip.get());
    QPushButton* pTarget = pStrip->GetMenuButton()->GetClickTarget();
    QTest::mouseClick(pTarget, Qt::LeftButton);
    UI_Components::CMenuPopUpWidget* pMenu = pStrip->GetMenuPopUp();
    ASSERT_NE(pMenu, nullptr);
    UI_Components::CPushButton_int* pUnlink = nullptr;
    for (UI_Components::CPushButton_int* pButton : pMenu->GetButtons())
        if (pButton->text() == QStringLiteral("UNLINK"))
            pUnlink = pButton;
    ASSERT_NE(pUnlink, nullptr);
    QTest::mouseClick(pUnlink, Qt::LeftButton);
    EXPECT_EQ(writes.list, (std::vector<std::string>{InputPathOf(4) + "|_unlink|true"}));
    EXPECT_TRUE(QTest::qWaitFor([&pStrip] { return pStrip->GetMenuPopUp() == nullptr; }, 5000));
    EXPECT_FALSE(pTarget->isChecked());
}

} // namespace
