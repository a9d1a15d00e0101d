// The strips area fed with mixer trees and changes as the screen hands them
// on: the build with its groups and links, the row in the displayed order
// with hidden sends, collapsed groups and collapsed links, link widgets
// that come and go, the pop-up re-open window and the scroll that rests on
// strip boundaries.

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"
#include "monitor/CStripsWidget.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMusic_MeterWidget.h"
#include "widgets/CStripButtonMenuWidget.h"

#include "json/Json.h"
#include "json/JsonParse.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/ScreenBounds.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Navigator::Music_MonitorWidget_private::CGroupWidget;
using Navigator::Music_MonitorWidget_private::CLinkWidget;
using Navigator::Music_MonitorWidget_private::CStripsWidget;
using Navigator::Music_MonitorWidget_private::CStripWidget;

constexpr int kBus = 0;

std::string Collapsed(bool bCollapsed)
{
    std::string list;
    for (int i = 0; i < 12; ++i)
        list += std::string(i ? "," : "") + (bCollapsed && i == kBus ? "true" : "false");
    return "[" + list + "]";
}

// Strips 1 to count of type 1 (input 1 to count), all visible on the bus,
// gain -100; groups 0 and 1; the displayed order as given.
std::string Mixer(int count, const std::string& order)
{
    std::string strips;
    std::string inputs;
    for (int id = 1; id <= count; ++id) {
        const std::string sep = id == 1 ? "" : ",";
        strips += sep + R"({"id":)" + std::to_string(id) + R"(,"type":1,"name":"IN )" + std::to_string(id) +
                  R"(","color":"#000000","group_id":-1,"self_cue_id":-1,"sends":[{"id":0,"gain":-100,"pan":0,)"
                  R"("solo":false,"mute":false,"visible":true},{"id":2,"gain":0,"visible":true}]})";
        inputs += sep + R"({"id":)" + std::to_string(id) +
                  R"(,"linked_input_id":-1,"collapsed_link":false,"connection_state":1,"module_id":154,"channel_id":0})";
    }
    return R"({"strips":[)" + strips + R"(],"inputs":[)" + inputs + R"(],"groups":[)" +
           R"({"id":0,"name":"DRUMS","color":"#c01010","collapsed_on_bus":)" + Collapsed(false) + "}," +
           R"({"id":1,"name":"VOX","color":"#1010c0","collapsed_on_bus":)" + Collapsed(false) + "}]," +
           R"("displayed_strips":)" + order + "}";
}

// Links two inputs of a Mixer() tree with each other.
void LinkInTree(std::string& mixer, int left, int right)
{
    for (const auto& [id, partner] : {std::pair{left, right}, std::pair{right, left}}) {
        const std::string from = R"({"id":)" + std::to_string(id) + R"(,"linked_input_id":-1)";
        mixer.replace(mixer.find(from), from.size(),
                      R"({"id":)" + std::to_string(id) + R"(,"linked_input_id":)" + std::to_string(partner));
    }
}

std::string Order(std::initializer_list<int> ids)
{
    std::string list;
    int number = 0;
    for (const int id : ids) {
        list += std::string(list.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"display_number":)" +
                std::to_string(number++) + "}";
    }
    return "[" + list + "]";
}

class StripsWidget : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    }
    static void TearDownTestSuite() { qApp->setStyleSheet(QString()); }

    void SetUp() override
    {
        m_Screen.resize(800, 448);
        m_pStrips = new CStripsWidget(&m_Screen);
        m_pStrips->setGeometry(0, 0, 704, 448);
        m_pStrips->SetSendId(kBus, 1);
        m_pStrips->SetBusNames({QStringLiteral("MIXER"), QStringLiteral("MIXER-ALT"), QStringLiteral("CUE1")});
        m_pStrips->SetBusColors({QStringLiteral("#000000"), QStringLiteral("#000000"), QStringLiteral("#20a020")});
        m_pStrips->SetGroupNames({QStringLiteral("DRUMS"), QStringLiteral("VOX")});
        m_pStrips->SetGroupColors({QStringLiteral("#c01010"), QStringLiteral("#1010c0")});
        m_Screen.show();
    }

    void Update(const std::string& relPath, const std::string& json)
    {
        JsonDocument value;
        ASSERT_TRUE(JsonParse(value, json)) << json;
        m_pStrips->Update(relPath, value);
    }
    static std::string StripRel(int id) { return "strips[?(@.id==" + std::to_string(id) + ")][0]"; }
    static std::string InputRel(int id) { return "inputs[?(@.id==" + std::to_string(id) + ")][0]"; }
    void Link(int left, int right)
    {
        Update(InputRel(left), R"({"linked_input_id":)" + std::to_string(right) + "}");
        Update(InputRel(right), R"({"linked_input_id":)" + std::to_string(left) + "}");
    }

    // The x of each shown widget of the row, as "s<id>", "g<id>" or "l<key>".
    std::string Row() const
    {
        std::map<int, std::string> byX;
        for (QObject* pChild : m_pStrips->Container()->children()) {
            auto* pWidget = qobject_cast<QWidget*>(pChild);
            if (!pWidget || pWidget->isHidden())
                continue;
            std::string name;
            if (auto* pLink = qobject_cast<CLinkWidget*>(pWidget))
                name = "l" + std::to_string(pLink->GetId());
            else if (auto* pGroup = qobject_cast<CGroupWidget*>(pWidget))
                name = "g" + std::to_string(pGroup->GetId());
            else if (auto* pStrip = qobject_cast<CStripWidget*>(pWidget))
                name = "s" + std::to_string(pStrip->GetId());
            else
                continue;
            byX[pWidget->x()] += name;
        }
        std::string row;
        int expected = 0;
        for (const auto& [x, name] : byX) {
            row += (row.empty() ? "" : " ") + name + (x == expected ? "" : "@" + std::to_string(x));
            expected = x + CStripsWidget::kStripWidth;
        }
        return row;
    }

    QWidget m_Screen;
    CStripsWidget* m_pStrips = nullptr;
};

TEST_F(StripsWidget, BuildsOnceAndLaysTheRowOutInTheDisplayedOrder)
{
    // Strip 2 is not sent to the bus; header 3007 names an absent group;
    // id 99 has no strip.
    std::string mixer = Mixer(6, Order({3000, 1, 2, 3, 4, 99, 3007, 5, 6, 3001}));
    const std::string hidden = R"("sends":[{"id":0,"gain":-100,"pan":0,"solo":false,"mute":false,"visible":false})";
    mixer.replace(mixer.find(R"("sends":[{"id":0)", mixer.find(R"("id":2,"type")")),
                  std::string(R"("sends":[{"id":0,"gain":-100,"pan":0,"solo":false,"mute":false,"visible":true})").size(),
                  hidden);
    Update("", mixer);
    ASSERT_TRUE(m_pStrips->IsBuilt());
    EXPECT_EQ(m_pStrips->ScrollArea()->widget(), m_pStrips->Container());
    EXPECT_EQ(Row(), "g0 s1 s3 s4 s5 s6 g1");
    EXPECT_EQ(m_pStrips->Container()->width(), 7 * CStripsWidget::kStripWidth);
    EXPECT_EQ(m_pStrips->GetStrip(1)->GetDisplayNumber(), 1);
    EXPECT_EQ(m_pStrips->GetLinkCount(), 0u);

    // A later whole mixer updates the widgets it has and adds none.
    Update("", Mixer(7, Order({1, 7})));
    EXPECT_EQ(m_pStrips->GetStrip(7), nullptr);
    EXPECT_EQ(Row(), "s1");
    Update(StripRel(7), R"({"name":"LATE"})");
    Update(InputRel(7), R"({"linked_input_id":1})");
    EXPECT_EQ(m_pStrips->GetLinkCount(), 0u);

    // "display_number" values reach the strips even with the same order.
    Update("displayed_strips", Order({1, 2}));
    const int layouts = m_pStrips->GetLayoutCount();
    Update("displayed_strips", R"([{"id":1,"display_number":41},{"id":2,"display_number":42}])");
    EXPECT_EQ(m_pStrips->GetStrip(2)->GetDisplayNumber(), 42);
    EXPECT_EQ(m_pStrips->GetLayoutCount(), layouts + 1);
}

TEST_F(StripsWidget, ASendChangeReachesOneStripAndMovesNothing)
{
    Update("", Mixer(4, Order({1, 2, 3, 4})));
    const int layouts = m_pStrips->GetLayoutCount();
    Update(StripRel(3) + ".sends[?(@.id==0)][0]", R"({"gain":-65})");
    EXPECT_EQ(m_pStrips->GetStrip(3)->GetSendGain(), -65);
    EXPECT_EQ(m_pStrips->GetStrip(2)->GetSendGain(), -100);
    // Another bus's send is not shown.
    Update(StripRel(3) + ".sends[?(@.id==2)][0]", R"({"gain":-10})");
    EXPECT_EQ(m_pStrips->GetStrip(3)->GetSendGain(), -65);
    // Paths the area does not know, ids without a widget, a group index
    // past the list and a non-object value change nothing.
    Update("strips[?(@.id==)][0]", R"({"name":"X"})");
    Update(StripRel(77) + ".sends[?(@.id==0)][0]", R"({"gain":-1})");
    Update("groups[?(@.id==9)][0]", R"({"name":"NINE"})");
    Update(StripRel(3), "[1,2]");
    Update("settings", R"({"fine_precision":true})");
    EXPECT_EQ(m_pStrips->GetLayoutCount(), layouts);

    // Visibility on the shown bus lays the row out again.
    Update(StripRel(2) + ".sends[?(@.id==0)][0]", R"({"visible":false})");
    EXPECT_EQ(m_pStrips->GetLayoutCount(), layouts + 1);
    EXPECT_EQ(Row(), "s1 s3 s4");
}

TEST_F(StripsWidget, GroupsCollapseBehindTheirHeader)
{
    Update("", Mixer(5, Order({1, 3000, 2, 3, 4, 5})));
    Update(StripRel(2), R"({"group_id":0})");
    Update(StripRel(3), R"({"group_id":0})");
    CGroupWidget* pGroup = m_pStrips->GetGroup(0);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetMembers().size(), 2u);
    EXPECT_EQ(Row(), "s1 g0 s2 s3 s4 s5");

    Update("groups[?(@.id==0)][0]", R"({"collapsed_on_bus":)" + Collapsed(true) + "}");
    EXPECT_TRUE(pGroup->IsCollapsed());
    EXPECT_EQ(Row(), "s1 g0 s4 s5");
    // A member that leaves the group shows again.
    Update(StripRel(3), R"({"group_id":-1})");
    EXPECT_EQ(pGroup->GetMembers().size(), 1u);
    EXPECT_EQ(Row(), "s1 g0 s3 s4 s5");
}

TEST_F(StripsWidget, LinkWidgetsComeWithTheFirstLinkAndGoWithTheLastMember)
{
    // A pair already linked in the first tree gets its widget from the
    // same update.
    std::string mixer = Mixer(6, Order({1, 2, 3, 4, 5, 6}));
    LinkInTree(mixer, 3, 4);
    Update("", mixer);
    ASSERT_NE(m_pStrips->GetLink(3), nullptr);
    EXPECT_EQ(m_pStrips->GetLink(3)->GetMembers().size(), 2u);
    EXPECT_EQ(Row(), "s1 s2 s3 s4 s5 s6");

    // Collapsed on its first member, the link stands in for both strips.
    Update(InputRel(3), R"({"collapsed_link":true})");
    EXPECT_EQ(Row(), "s1 s2 l3 s5 s6");

    Link(5, 6);
    ASSERT_NE(m_pStrips->GetLink(5), nullptr);
    EXPECT_EQ(m_pStrips->GetLinkCount(), 2u);

    // The widget leaves the map with its last member and is deleted once
    // control returns to the event loop.
    QPointer<CLinkWidget> pLink = m_pStrips->GetLink(5);
    Update(InputRel(5), R"({"linked_input_id":-1})");
    EXPECT_NE(m_pStrips->GetLink(5), nullptr);
    Update(InputRel(6), R"({"linked_input_id":-1})");
    EXPECT_EQ(m_pStrips->GetLink(5), nullptr);
    EXPECT_FALSE(pLink.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pLink.isNull());
    EXPECT_EQ(Row(), "s1 s2 l3 s5 s6");
}

// A pair linked in the first tree shows the pair's link level at once, in
// both layouts, although each strip object comes with the input that names
// its partner.
TEST_F(StripsWidget, AFirstTreeShowsItsLinksAtTheirLevel)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        if (mode != 0) {
            // A fresh area: the build runs once per area.
            delete m_pStrips;
            SetUp();
        }
        m_pStrips->SetDisplayMode(mode);
        JsonDocument mixer;
        ASSERT_TRUE(JsonParse(mixer, Mixer(4, Order({1, 2, 3, 4}))));
        for (const auto& [index, partner] : {std::pair{2u, 4}, std::pair{3u, 3}}) {
            JsonValue& send = mixer["strips"][index]["sends"][0];
            send["gain"].SetInt(CLinkWidget::kGainMin);
            send.AddMember("link_gain", CLinkWidget::kGainMin, mixer.GetAllocator());
            mixer["inputs"][index]["linked_input_id"].SetInt(partner);
        }
        m_pStrips->Update("", mixer);
        CLinkWidget* pLink = m_pStrips->GetLink(3);
        ASSERT_NE(pLink, nullptr);
        EXPECT_EQ(pLink->GetFader()->GetGain(), CLinkWidget::kGainMin);
        EXPECT_EQ(pLink->GetGainDisc()->GetText(), QStringLiteral("-144.5"));
        EXPECT_EQ(pLink->GetGainDisc()->isHidden(), mode == 0);
    }
}

// A new numbering of a link's members renumbers the link's top text.
TEST_F(StripsWidget, ALinksTopTextFollowsItsMembersNumbers)
{
    Update("", Mixer(4, Order({1, 2, 3, 4})));
    Link(3, 4);
    CLinkWidget* pLink = m_pStrips->GetLink(3);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->GetMenuButton()->GetTopText(), QStringLiteral("3/4"));
    Update("displayed_strips", R"([{"id":1,"display_number":0},{"id":2,"display_number":1},)"
                               R"({"id":3,"display_number":10},{"id":4,"display_number":11}])");
    EXPECT_EQ(m_pStrips->GetStrip(4)->GetMenuButton()->GetTopText(), QStringLiteral("12"));
    EXPECT_EQ(pLink->GetMenuButton()->GetTopText(), QStringLiteral("11/12"));
}

TEST_F(StripsWidget, DisplayNumbersAtTheIntLimitsShowWithoutOverflow)
{
    // The device's numbers are any int; a strip and a link show one more.
    const std::string order = R"([{"id":1,"display_number":2147483647},{"id":2,"display_number":-2147483648},)"
                              R"({"id":3,"display_number":2147483647}])";
    std::string mixer = Mixer(3, order);
    LinkInTree(mixer, 2, 3);
    Update("", mixer);
    ASSERT_NE(m_pStrips->GetLink(2), nullptr);
    EXPECT_EQ(m_pStrips->GetStrip(1)->GetMenuButton()->GetTopText(), QStringLiteral("2147483648"));
    EXPECT_EQ(m_pStrips->GetStrip(2)->GetMenuButton()->GetTopText(), QStringLiteral("-2147483647"));
    EXPECT_EQ(m_pStrips->GetLink(2)->GetMenuButton()->GetTopText(), QStringLiteral("-2147483647/2147483648"));
}

TEST_F(StripsWidget, AMixerOfMoreStripsThanTheAreaHoldsIsCut)
{
    // Every strip displayed, and the order as long again with unknown ids.
    const int nStrips = ScreenBounds::kMaxStrips + 50;
    std::string order;
    for (int k = 0; k < 2 * nStrips; ++k)
        order += std::string(k ? "," : "") + R"({"id":)" + std::to_string(k + 1) + "}";
    Update("", Mixer(nStrips, "[" + order + "]"));
    ASSERT_TRUE(m_pStrips->IsBuilt());
    EXPECT_NE(m_pStrips->GetStrip(ScreenBounds::kMaxStrips), nullptr);
    EXPECT_EQ(m_pStrips->GetStrip(ScreenBounds::kMaxStrips + 1), nullptr);
    EXPECT_EQ(m_pStrips->GetDisplayedOrder().size(), static_cast<std::size_t>(ScreenBounds::kMaxDisplayedEntries));
    EXPECT_EQ(m_pStrips->Container()->width(), ScreenBounds::kMaxStrips * CStripsWidget::kStripWidth);
}

TEST_F(StripsWidget, LongNamesAreCutToWhatALabelShows)
{
    Update("", Mixer(2, Order({3000, 1, 2})));
    const std::string huge(64 * 1024, 'N');
    Update(StripRel(1), R"({"name":")" + huge + R"("})");
    Update("groups[?(@.id==0)][0]", R"({"name":")" + huge + R"("})");
    EXPECT_EQ(m_pStrips->GetStrip(1)->GetName(), QString(ScreenBounds::kMaxNameLength, QLatin1Char('N')));
    EXPECT_EQ(m_pStrips->GetGroup(0)->GetName(), QString(ScreenBounds::kMaxNameLength, QLatin1Char('N')));
    // A name the labels can hold stays whole.
    Update(StripRel(2), R"({"name":"KICK \u00e9"})");
    EXPECT_EQ(m_pStrips->GetStrip(2)->GetName(), QStringLiteral("KICK \u00e9"));
}

TEST_F(StripsWidget, MetersReachStripsGroupsAndLinks)
{
    Update("", Mixer(4, Order({3000, 1, 2, 3, 4})));
    Update(StripRel(1), R"({"group_id":0})");
    Update(StripRel(2), R"({"group_id":0})");
    Link(3, 4);
    // Send gain -100 adds -10 dB to each strip's level.
    JsonDocument meters;
    ASSERT_TRUE(JsonParse(meters, R"({"strips":[{"id":1,"levels":[65535]},{"id":2,"levels":[6554]},)"
                                  R"({"id":3,"levels":[65535]},{"id":4,"levels":[655]},{"id":"x","levels":[1]}]})"));
    m_pStrips->UpdateMeters(meters);
    const auto level = [](const Navigator::Music_MonitorWidget_private::CStripWidgetBase* pWidget, int i) {
        return pWidget->GetMeters().value(i) ? pWidget->GetMeters().value(i)->GetLevel() : 1000.0f;
    };
    EXPECT_NEAR(level(m_pStrips->GetStrip(1), 0), -10.0f, 0.01f);
    EXPECT_NEAR(level(m_pStrips->GetStrip(2), 0), -30.0f, 0.01f);
    // The group shows its loudest member, the link each member.
    EXPECT_NEAR(level(m_pStrips->GetGroup(0), 0), -10.0f, 0.01f);
    EXPECT_NEAR(level(m_pStrips->GetLink(3), 0), -10.0f, 0.01f);
    EXPECT_NEAR(level(m_pStrips->GetLink(3), 1), -50.0f, 0.01f);

    // Without "strips" nothing changes.
    JsonDocument empty;
    ASSERT_TRUE(JsonParse(empty, R"({"busses":[]})"));
    m_pStrips->UpdateMeters(empty);
    EXPECT_NEAR(level(m_pStrips->GetStrip(1), 0), -10.0f, 0.01f);
}

TEST_F(StripsWidget, AClosedGroupChooserReopensForTheNextStripWithin400Ms)
{
    Update("", Mixer(3, Order({1, 2, 3})));
    m_pStrips->slotEnableReOpenPopUp(true, false);
    EXPECT_TRUE(m_pStrips->IsReOpenWindowOpen());
    EXPECT_EQ(m_pStrips->ReOpenTimer().interval(), CStripsWidget::kReOpenWindowMs);
    EXPECT_TRUE(m_pStrips->GetStrip(2)->IsReOpenArmed());

    // A tap on strip 2's menu button opens its group chooser, not its menu.
    QTest::mouseClick(m_pStrips->GetStrip(2)->GetMenuButton()->GetClickTarget(), Qt::LeftButton);
    EXPECT_NE(m_pStrips->GetStrip(2)->GetGroupPopUp(), nullptr);
    EXPECT_EQ(m_pStrips->GetStrip(2)->GetMenuPopUp(), nullptr);
    EXPECT_FALSE(m_pStrips->IsReOpenWindowOpen());
    EXPECT_FALSE(m_pStrips->GetStrip(3)->IsReOpenArmed());
    delete m_pStrips->GetStrip(2)->GetGroupPopUp();

    // Once the window has run out, a tap opens the menu.
    m_pStrips->slotEnableReOpenPopUp(false, true);
    // The timer's time-out.
    m_pStrips->slotDisableReOpenPopUp();
    EXPECT_FALSE(m_pStrips->GetStrip(3)->IsReOpenArmed());
    QTest::mouseClick(m_pStrips->GetStrip(3)->GetMenuButton()->GetClickTarget(), Qt::LeftButton);
    EXPECT_EQ(m_pStrips->GetStrip(3)->GetColorPopUp(), nullptr);
}

TEST_F(StripsWidget, AFlickRestsOnAStripBoundaryAndReportsItOnce)
{
    std::initializer_list<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Update("", Mixer(16, Order(ids)));
    ASSERT_GT(m_pStrips->HorizontalScrollBar()->maximum(), 5 * CStripsWidget::kStripWidth);
    QSignalSpy saved(m_pStrips, &CStripsWidget::signalSaveScrollPos);

    QScroller* pScroller = QScroller::scroller(m_pStrips->ScrollArea());
    const qint64 start = 1000;
    pScroller->handleInput(QScroller::InputPress, QPointF(600, 200), start);
    for (int step = 1; step <= 10; ++step)
        pScroller->handleInput(QScroller::InputMove, QPointF(600 - step * 30, 200), start + step * 10);
    pScroller->handleInput(QScroller::InputRelease, QPointF(300, 200), start + 110);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pScroller->state() == QScroller::Inactive; }, 10000));
    ASSERT_EQ(saved.count(), 1);
    const int pos = saved.at(0).at(0).toInt();
    EXPECT_GT(pos, 0);
    EXPECT_EQ(pos % CStripsWidget::kStripWidth, 0) << pos;
    EXPECT_EQ(m_pStrips->HorizontalScrollBar()->value(), pos);
}

} // namespace
