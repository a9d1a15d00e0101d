// The strip setup screen with the device simulator and the music engine:
// what it shows of the model (only physical-input strips, in display
// order, a group's header once, a collapsed link once, disabled strips at
// the end with SHOW ALL), the selection and the move arrows that follow it
// through the engine's new order, the writes of its buttons, menus and
// choosers, the re-open window, and leaving it. Placement of the arrows and
// bad input run on the recording link.

#include "stripsetup/CGroupWidget.h"
#include "stripsetup/CLinkWidget.h"
#include "stripsetup/CMusic_MoveStripsWidget.h"
#include "stripsetup/CStripWidget.h"
#include "stripsetup/CStripsWidget.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include "json/JsonMembers.h"
#include "shell/ScreenBounds.h"

#include "ScreenTestKit.h"

#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTouchDevice>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Navigator::CMusic_MoveStripsWidget;
using Navigator::Music_MoveStripsWidget_private::CGroupWidget;
using Navigator::Music_MoveStripsWidget_private::CLinkWidget;
using Navigator::Music_MoveStripsWidget_private::CStripsWidget;
using Navigator::Music_MoveStripsWidget_private::CStripWidget;
using Navigator::Music_MoveStripsWidget_private::CStripWidgetBase;
using quarna_test::CRecordingDeviceLink;
using UI_Components::CColorPopUpWidget;
using UI_Components::CGroupPopUpWidget;
using UI_Components::CMenuPopUpWidget;
using UI_Components::CPushButton_int;
using UI_Components::CValidationChoicePopUpWidget;

const std::string kMixer = "$._oem_ui_process_engine.music.mixer";
const QString kLeft = QString(QChar(0x25C0));
const QString kRight = QString(QChar(0x25B6));
// The physical inputs the simulated device shows: two microphones, two
// line inputs and two peered channels.
const std::vector<std::string> kStartColumns = {"1000", "1001", "1002", "1003", "1500", "1501"};

// What the columns write, as "path-below-the-mixer member=value".
class WriteLog {
public:
    void Attach(CStripsWidget* pArea)
    {
        using Area = CStripsWidget;
        QObject::connect(pArea, qOverload<std::string, std::string, bool>(&Area::signalSetValue_AbsolutePath),
                         &m_context, [this](std::string p, std::string n, bool v) { Add(p, n, v ? "true" : "false"); });
        QObject::connect(pArea, qOverload<std::string, std::string, int>(&Area::signalSetValue_AbsolutePath),
                         &m_context, [this](std::string p, std::string n, int v) { Add(p, n, std::to_string(v)); });
        QObject::connect(pArea, qOverload<std::string, std::string, std::string>(&Area::signalSetValue_AbsolutePath),
                         &m_context, [this](std::string p, std::string n, std::string v) { Add(p, n, '"' + v + '"'); });
    }
    std::vector<std::string> Take() { return std::exchange(m_writes, {}); }

private:
    void Add(const std::string& path, const std::string& name, const std::string& value)
    {
        const std::string rest = path.rfind(kMixer + ".", 0) == 0 ? path.substr(kMixer.size() + 1) : path;
        m_writes.push_back(rest + " " + name + "=" + value);
    }
    QObject m_context;
    std::vector<std::string> m_writes;
};

std::string Strip(int id)
{
    return "strips[?(@.id==" + std::to_string(id) + ")][0]";
}

std::string Input(int id)
{
    return "inputs[?(@.id==" + std::to_string(id) + ")][0]";
}

class MoveStripsScreen : public quarna_test::ScreenTestKit {
protected:
    // On the recording link, with this device tree when one is given.
    CMusic_MoveStripsWidget* Open(bool bSimulator, SharedConstJsonDocument tree = nullptr)
    {
        if (bSimulator) {
            if (!UseSimulator())
                return nullptr;
        } else {
            UseRecordingLink(std::move(tree));
        }
        OpenMusic();
        m_pScreen = JumpTo<CMusic_MoveStripsWidget>(QStringLiteral("CMusic_MoveStripsWidget"),
                                                    QStringLiteral("STRIPS SETUP"));
        if (!m_pScreen || !m_pScreen->GetStripsArea())
            return nullptr;
        m_Writes.Attach(m_pScreen->GetStripsArea());
        // The two peered inputs get their identity, and a place in the
        // order, once the device's IO description has reached the engine.
        if (bSimulator && !Until([this] { return Columns() == kStartColumns; })) {
            ADD_FAILURE() << "the strips did not settle";
            return nullptr;
        }
        return m_pScreen;
    }

    CStripsWidget* Area() const { return m_pScreen->GetStripsArea(); }
    CStripWidget* StripWidget(int id) const { return Area()->Strip(id); }

    // A change to the engine through the link, as another client makes it;
    // the test waits for what it expects the screen to show.
    void Change(const std::string& relativePath, const std::string& json)
    {
        const std::string path = kMixer + "." + relativePath;
        Link()->Set(CRecordingDeviceLink::ParseDocument("{\"path\":\"" + path + "\",\"value\":" + json + "}"));
        Drain();
    }

    // Links the input with its right neighbour; the model collapses a new
    // link at once, so expanding it is a change of its own.
    bool LinkPair(int left, bool bCollapsed)
    {
        Change(Input(left), R"({"_link_with_right":true})");
        const auto shown = [this, left](bool bLink) {
            const CLinkWidget* pLink = Area()->Link(left);
            return pLink && pLink->GetMembers().size() == 2 && pLink->isVisible() == bLink &&
                   StripWidget(left)->isVisible() != bLink && StripWidget(left + 1)->isVisible() != bLink;
        };
        if (!Until([&] { return shown(true); }))
            return false;
        if (bCollapsed)
            return true;
        Change(Input(left), R"({"collapsed_link":false})");
        Change(Input(left + 1), R"({"collapsed_link":false})");
        return Until([&] { return shown(false); });
    }

    // A change at a path under the mixer, as the device notifies it.
    void Notify(const std::string& path, const std::string& json)
    {
        Link()->Set(CRecordingDeviceLink::ParseDocument("{\"path\":\"" + kMixer + "." + path + "\",\"value\":" +
                                                        json + "}"));
        ASSERT_NE(WaitForEcho(kMixer + "." + path), nullptr);
        Drain();
    }

    template <class Condition>
    static bool Until(Condition condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }

    // The visible columns from left to right: strip ids, "G<g>" for a
    // group's header, "L<key>" for a collapsed link.
    std::vector<std::string> Columns() const
    {
        std::map<int, std::string> byX;
        for (const auto& strip : Area()->Strips())
            if (strip.second->isVisible())
                byX[strip.second->x()] = std::to_string(strip.first);
        for (const CGroupWidget* pGroup : Area()->Groups())
            if (pGroup->isVisible())
                byX[pGroup->x()] = "G" + std::to_string(pGroup->GetId());
        for (const auto& link : Area()->Links())
            if (link.second->isVisible())
                byX[link.second->x()] = "L" + std::to_string(link.first);
        std::vector<std::string> columns;
        for (const auto& column : byX)
            columns.push_back(column.second);
        return columns;
    }

    // The move buttons shown: "<k>:<arrow>:<id>".
    std::vector<std::string> Arrows() const
    {
        std::vector<std::string> arrows;
        for (int k = 0; k < CMusic_MoveStripsWidget::kMoveButtonCount; ++k) {
            const CPushButton_int* pButton = m_pScreen->GetMoveButtons().at(k);
            if (pButton->isVisible())
                arrows.push_back(std::to_string(k) + ":" + (pButton->text() == kLeft ? "<" : ">") + ":" +
                                 std::to_string(m_pScreen->GetMoveButtonId(k)));
        }
        return arrows;
    }

    enum class Press { Mouse, Touch };

    // A tap on the column's frame, by mouse or through the window as a
    // touch.
    static void Tap(QWidget* pWidget, Press press, QPoint pos = QPoint(44, 180))
    {
        if (press == Press::Mouse) {
            QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, pos);
        } else {
            QTest::touchEvent(pWidget->window(), TouchDevice()).press(0, pos, pWidget);
            QTest::touchEvent(pWidget->window(), TouchDevice()).release(0, pos, pWidget);
        }
        QCoreApplication::processEvents();
    }

    static QTouchDevice* TouchDevice()
    {
        static QTouchDevice* s_pDevice = QTest::createTouchDevice();
        return s_pDevice;
    }

    // Opens the column's menu with a tap on its menu button.
    CMenuPopUpWidget* OpenMenu(CStripWidgetBase* pWidget)
    {
        Tap(pWidget->GetMenuButton()->GetClickTarget(), Press::Mouse, QPoint(40, 35));
        return pWidget->GetMenuPopUp();
    }

    // The menu's entries: "TEXT@column,row".
    static std::vector<std::string> Entries(const CMenuPopUpWidget* pMenu)
    {
        std::vector<std::string> entries;
        for (const CPushButton_int* pButton : pMenu->GetButtons())
            entries.push_back(pButton->text().toStdString() + "@" + std::to_string(pButton->property("PosX").toInt()) +
                              "," + std::to_string((pButton->y() - 4) / 60));
        return entries;
    }

    static void Choose(CMenuPopUpWidget* pMenu, const QString& qsText)
    {
        ASSERT_NE(pMenu, nullptr);
        for (CPushButton_int* pButton : pMenu->GetButtons()) {
            if (pButton->text() == qsText) {
                QTest::mouseClick(pButton, Qt::LeftButton);
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "no entry " << qsText.toStdString();
    }

    // The open question (one that has been answered may still wait for its
    // deletion).
    CValidationChoicePopUpWidget* Question() const
    {
        for (auto* pAsk : m_pScreen->findChildren<CValidationChoicePopUpWidget*>())
            if (pAsk->isVisible())
                return pAsk;
        return nullptr;
    }

    void Confirm(bool bYes)
    {
        auto* pAsk = Question();
        ASSERT_NE(pAsk, nullptr);
        QTest::mouseClick(bYes ? pAsk->GetYesButton() : pAsk->GetNoButton(), Qt::LeftButton);
        // Gone, as the event loop deletes it, before the next press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CMusic_MoveStripsWidget* m_pScreen = nullptr;
    WriteLog m_Writes;
};

TEST_F(MoveStripsScreen, PaintsNoStripAvailableUntilTheWholeConfiguration)
{
    // The screen as the navigator creates it, fed by hand.
    class Screen : public CMusic_MoveStripsWidget {
    public:
        using CMusic_MoveStripsWidget::CMusic_MoveStripsWidget;
        using CMusic_MoveStripsWidget::onSet;
    };
    CRecordingDeviceLink& link = UseRecordingLink();
    Screen screen(Link(), {}, nullptr);
    screen.resize(800, 448);
    const auto textPixels = [&screen] {
        QImage image(screen.size(), QImage::Format_ARGB32);
        screen.render(&image);
        // The text's colour, which nothing else on the screen has.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(QStringLiteral("#CACACA"));
        return n;
    };
    EXPECT_GT(textPixels(), 0);

    // A mixer change before the whole configuration builds nothing.
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    ASSERT_TRUE(link.GetConfig(ptrjsConfig, true));
    const JsonValue* pMixer = CWidgetBase::FindInDocument(*ptrjsConfig, kMixer);
    ASSERT_NE(pMixer, nullptr);
    JsonDocument change;
    change.SetObject();
    JsonAddStringMember(change, "path", kMixer, change.GetAllocator());
    JsonValue mixer;
    mixer.CopyFrom(*pMixer, change.GetAllocator());
    change.AddMember("value", mixer, change.GetAllocator());
    screen.onSet(change);
    EXPECT_FALSE(screen.IsBuilt());
    EXPECT_EQ(screen.GetStripsArea(), nullptr);

    screen.onSet(*ptrjsConfig);
    ASSERT_TRUE(screen.IsBuilt());
    EXPECT_EQ(textPixels(), 0);
    EXPECT_EQ(screen.GetResetButton()->text(), QStringLiteral("RESET\nDISPLAY"));
    EXPECT_EQ(screen.GetEnableAllButton()->text(), QStringLiteral("ENABLE\nALL"));
    EXPECT_EQ(screen.GetShowAllButton()->text(), QStringLiteral("SHOW\nALL"));
    EXPECT_TRUE(screen.GetShowAllButton()->isCheckable());
    EXPECT_EQ(screen.GetStripsArea()->geometry(), QRect(0, 80, 704, 368));
    EXPECT_FALSE(screen.GetStripsArea()->Strips().empty());
}

TEST_F(MoveStripsScreen, ShowsPhysicalStripsInOrderWithGroupHeadersAndCollapsedLinksOnce)
{
    ASSERT_NE(Open(true), nullptr);
    // Only the four physical inputs the device has; the returns, playback
    // and talk strips stand in the order too but are never shown here.
    EXPECT_EQ(Area()->ShownCount(), 6);
    EXPECT_GT(Area()->DisplayOrder().size(), 6);

    Change(Strip(1002), R"({"group_id":0})");
    Change(Strip(1003), R"({"group_id":0})");
    ASSERT_TRUE(Until([this] { return Area()->Group(0)->GetMembers().size() == 2 && Columns().size() == 7; }));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1001", "G0", "1002", "1003", "1500", "1501"}));
    EXPECT_EQ(StripWidget(1002)->GetMenuButton()->GetColor(), Area()->Group(0)->GetGroupColor());

    // A new link comes collapsed: one column for the pair.
    ASSERT_TRUE(LinkPair(1000, true));
    CLinkWidget* pLink = Area()->Link(1000);
    EXPECT_EQ(pLink->GetMenuButton()->GetTopText(), QStringLiteral("1/2"));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"L1000", "G0", "1002", "1003", "1500", "1501"}));
    EXPECT_EQ(pLink->LabelText(), QStringLiteral("MIC 1 / MIC 2"));
    // Renamed while collapsed, the link takes its first strip's new name
    // without a final "-L"; one that merely contains it stays whole.
    Change(Strip(1000), R"({"name":"Keys-L"})");
    ASSERT_TRUE(Until([&] { return pLink->GetMenuButton()->GetName() == QStringLiteral("Keys"); }));
    Change(Strip(1000), R"({"name":"A-Lead"})");
    ASSERT_TRUE(Until([&] { return pLink->GetMenuButton()->GetName() == QStringLiteral("A-Lead"); }));
    EXPECT_EQ(pLink->LabelText(), QStringLiteral("A-Lead / MIC 2"));
    Shoot(QStringLiteral("stripsetup-link-and-group"));

    // Expanded, the two strips stand on their own with their link bars.
    Change(Input(1000), R"({"collapsed_link":false})");
    Change(Input(1001), R"({"collapsed_link":false})");
    ASSERT_TRUE(Until([this] { return Columns().front() == "1000"; }));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1001", "G0", "1002", "1003", "1500", "1501"}));

    // Unlinked, the link column goes and the strips come back.
    Change(Input(1000), R"({"_unlink":true})");

    ASSERT_TRUE(Until([this] { return Area()->Link(1000) == nullptr; }));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1001", "G0", "1002", "1003", "1500", "1501"}));
}

TEST_F(MoveStripsScreen, ShowAllAppendsDisabledStripsWhichIgnoreTaps)
{
    ASSERT_NE(Open(true), nullptr);
    CStripWidget* pStrip = StripWidget(1001);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(pStrip->GetEnableButton()->text(), QStringLiteral("DISABLE"));
    QTest::mouseClick(pStrip->GetEnableButton(), Qt::LeftButton);
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{Strip(1001) + " enabled=false"}));
    // The strip changes only when the model answers.
    EXPECT_TRUE(pStrip->IsEnabled());
    ASSERT_TRUE(Until([&] { return !pStrip->IsEnabled() && Columns().size() == 5; }));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1002", "1003", "1500", "1501"}));
    EXPECT_EQ(pStrip->GetEnableButton()->text(), QStringLiteral("ENABLE"));
    EXPECT_EQ(pStrip->LabelText(), QStringLiteral("MIC 2  DISABLED"));

    // SHOW ALL lays out again without a write; the disabled strip comes
    // last, numbered after the last shown one, and is not counted.
    QTest::mouseClick(m_pScreen->GetShowAllButton(), Qt::LeftButton);
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1002", "1003", "1500", "1501", "1001"}));
    EXPECT_EQ(Area()->ShownCount(), 5);
    EXPECT_EQ(pStrip->GetMenuButton()->GetTopText(),
              QString::number(StripWidget(1501)->GetDisplayNumber() + 2));
    EXPECT_TRUE(m_Writes.Take().empty());

    for (Press press : {Press::Mouse, Press::Touch}) {
        Tap(pStrip, press);
        EXPECT_FALSE(pStrip->IsSelected());
        EXPECT_TRUE(Arrows().empty());
    }
    Shoot(QStringLiteral("stripsetup-show-all-disabled"));

    QTest::mouseClick(m_pScreen->GetShowAllButton(), Qt::LeftButton);
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1002", "1003", "1500", "1501"}));
}

TEST_F(MoveStripsScreen, ArrowsMoveTheSelectedStripAndFollowItsNewPlace)
{
    ASSERT_NE(Open(true), nullptr);
    for (Press press : {Press::Mouse, Press::Touch}) {
        SCOPED_TRACE(press == Press::Mouse ? "mouse" : "touch");
        Tap(StripWidget(1001), press);
        EXPECT_TRUE(StripWidget(1001)->IsSelected());
        EXPECT_TRUE(StripWidget(1001)->GetEnableButton()->isChecked());
        EXPECT_EQ(Arrows(), (std::vector<std::string>{"0:<:1001", "2:>:1001"}));
        // A second tap deselects.
        Tap(StripWidget(1001), press);
        EXPECT_FALSE(StripWidget(1001)->IsSelected());
        EXPECT_TRUE(Arrows().empty());
    }

    Tap(StripWidget(1001), Press::Mouse);
    Shoot(QStringLiteral("stripsetup-selected-with-arrows"));
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(2), Qt::LeftButton);
    ASSERT_TRUE(Until([this] { return Columns().at(2) == "1001"; }));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1002", "1001", "1003", "1500", "1501"}));
    // Still selected; the arrows stand beside its new column.
    EXPECT_TRUE(StripWidget(1001)->IsSelected());
    EXPECT_EQ(Arrows(), (std::vector<std::string>{"1:<:1001", "3:>:1001"}));

    // The last shown element has no right arrow.
    Tap(StripWidget(1501), Press::Mouse);
    EXPECT_FALSE(StripWidget(1001)->IsSelected());
    EXPECT_EQ(Arrows(), (std::vector<std::string>{"4:<:1501"}));

    // A scroll by the user drops the selection and the arrows.
    Area()->slotSliderValueChanged(88);
    EXPECT_FALSE(StripWidget(1001)->IsSelected());
    EXPECT_EQ(Area()->SelectedId(), -1);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MoveStripsScreen, AGroupMovesByItsLowestMemberWhereverItStands)
{
    ASSERT_NE(Open(true), nullptr);
    Change(Strip(1003), R"({"group_id":2})");
    Change(Strip(1001), R"({"group_id":2})");
    ASSERT_TRUE(Until([this] { return Area()->Group(2)->GetMembers().size() == 2; }));
    CGroupWidget* pGroup = Area()->Group(2);
    ASSERT_TRUE(pGroup->isVisible());
    Tap(pGroup, Press::Touch);
    EXPECT_TRUE(pGroup->IsSelected());
    EXPECT_TRUE(StripWidget(1001)->IsSelected());
    EXPECT_TRUE(StripWidget(1003)->IsSelected());
    const std::vector<std::string> arrows = Arrows();
    ASSERT_FALSE(arrows.empty());
    for (const std::string& arrow : arrows)
        EXPECT_EQ(arrow.substr(arrow.size() - 4), "1001") << arrow;

    const int k = pGroup->ScreenX() / 88;
    ASSERT_GE(k, 1);
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(k - 1), Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return pGroup->ScreenX() / 88 == k - 1; }));
    EXPECT_TRUE(pGroup->IsSelected());
}

TEST_F(MoveStripsScreen, EnableDisableOfALinkedStripWritesBothLowerFirst)
{
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(LinkPair(1002, false));
    Tap(StripWidget(1003), Press::Mouse);
    // Selecting one strip of an expanded link marks both; the pair stands
    // in columns 2 and 3, the arrows on their buttons.
    EXPECT_TRUE(StripWidget(1002)->IsSelected());
    EXPECT_EQ(Arrows(), (std::vector<std::string>{"2:<:1003", "3:>:1003"}));

    QTest::mouseClick(StripWidget(1003)->GetEnableButton(), Qt::LeftButton);
    EXPECT_EQ(m_Writes.Take(),
              (std::vector<std::string>{Strip(1002) + " enabled=false", Strip(1003) + " enabled=false"}));
    // Disabling a selected strip deselects it first.
    EXPECT_FALSE(StripWidget(1002)->IsSelected());
    EXPECT_TRUE(Arrows().empty());
    ASSERT_TRUE(Until([this] { return !StripWidget(1002)->IsEnabled() && !StripWidget(1003)->IsEnabled(); }));
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1000", "1001", "1500", "1501"}));
}

TEST_F(MoveStripsScreen, ResetAndEnableAllWriteOnlyAfterYes)
{
    ASSERT_NE(Open(false), nullptr);
    auto& link = dynamic_cast<CRecordingDeviceLink&>(*Link());
    struct Case {
        QPushButton* pButton;
        const char* pszQuestion;
        int iMode;
    };
    for (const Case& c : {Case{m_pScreen->GetResetButton(), "Reset all strips arrangement ?", 1},
                          Case{m_pScreen->GetEnableAllButton(), "Enable all strips ?", 2}}) {
        SCOPED_TRACE(c.pszQuestion);
        Tap(StripWidget(1002), Press::Mouse);
        ASSERT_FALSE(Arrows().empty());
        link.ClearRecords();
        QTest::mouseClick(c.pButton, Qt::LeftButton);
        auto* pAsk = Question();
        ASSERT_NE(pAsk, nullptr);
        EXPECT_EQ(pAsk->pos(), QPoint((800 - 88) / 2 - pAsk->width() / 2, 448 / 2 - pAsk->height() / 2));
        Confirm(false);
        Drain();
        EXPECT_TRUE(link.Sets().empty());
        EXPECT_TRUE(StripWidget(1002)->IsSelected());
        // ENABLE ALL's yes runs with the engine and the simulator below.
        if (c.iMode == 2)
            continue;

        QTest::mouseClick(c.pButton, Qt::LeftButton);
        Confirm(true);
        EXPECT_FALSE(StripWidget(1002)->IsSelected());
        EXPECT_EQ(Area()->SelectedId(), -1);
        EXPECT_TRUE(Arrows().empty());
        ASSERT_EQ(link.Sets().size(), 1u);
        EXPECT_EQ(JsonToString(*link.Sets().front().document),
                  "{\"path\":\"" + kMixer + "\",\"value\":{\"_reset_displayed_strips\":" + std::to_string(c.iMode) +
                      "}}");
    }
}

// ENABLE ALL's yes with the engine: the strip comes back, the device gets
// the routing matrix (once per physical strip of the model, hundreds of
// writes, each echoed), and the simulator can still quit at the end (the
// kit's teardown checks its exit).
TEST_F(MoveStripsScreen, EnableAllAfterYesReenablesTheStripsOnTheEngine)
{
    ASSERT_NE(Open(true), nullptr);
    Change(Strip(1003), R"({"enabled":false})");
    ASSERT_TRUE(Until([this] { return !StripWidget(1003)->IsEnabled() && !StripWidget(1003)->isVisible(); }));
    Tap(StripWidget(1002), Press::Mouse);
    ASSERT_FALSE(Arrows().empty());
    while (WaitForEcho(kMixer, 0)) {
    }
    const auto matrixWrite = [](const JsonValue& line) {
        const JsonMember* pReceived = JsonLocateMember(line, "received");
        const JsonMember* pDocument = JsonLocateMember(line, "document");
        const JsonMember* pPath = pDocument ? JsonLocateMember(pDocument->value, "path") : nullptr;
        if (!pReceived || !pReceived->value.IsInt() || pReceived->value.GetInt() != 102 || !pPath ||
            !pPath->value.IsString())
            return false;
        const std::string path = JsonReadStdString(pPath->value);
        return path.size() > 7 && path.compare(path.size() - 7, 7, ".nodes!") == 0;
    };
    const std::size_t nBefore = Recorded(matrixWrite).size();

    QTest::mouseClick(m_pScreen->GetEnableAllButton(), Qt::LeftButton);
    Confirm(true);
    EXPECT_EQ(Area()->SelectedId(), -1);
    EXPECT_TRUE(Arrows().empty());
    const SharedConstJsonDocument echo = WaitForEcho(kMixer);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(JsonToString(*echo), "{\"path\":\"" + kMixer + "\",\"value\":{\"_reset_displayed_strips\":2}}");
    ASSERT_TRUE(Until([this] { return StripWidget(1003)->IsEnabled() && StripWidget(1003)->isVisible(); }))
        << testing::PrintToString(Columns());
    // Written before the engine published the reset.
    EXPECT_GE(Recorded(matrixWrite).size() - nBefore, 6u);
}

TEST_F(MoveStripsScreen, ResetDisplayBringsBackTheModelsOrder)
{
    ASSERT_NE(Open(true), nullptr);
    Tap(StripWidget(1000), Press::Mouse);
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(1), Qt::LeftButton);
    ASSERT_TRUE(Until([this] { return Columns().front() == "1001"; }));
    QTest::mouseClick(m_pScreen->GetResetButton(), Qt::LeftButton);
    Confirm(true);
    EXPECT_TRUE(Arrows().empty());
    ASSERT_TRUE(Until([this] { return Columns() == kStartColumns; }));
    EXPECT_EQ(Area()->SelectedId(), -1);
}

TEST_F(MoveStripsScreen, MenusOfferTheirEntriesByState)
{
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(LinkPair(1000, false));
    Change(Strip(1002), R"({"group_id":1})");
    Change(Strip(1003), R"({"enabled":false})");
    ASSERT_TRUE(Until([this] { return StripWidget(1002)->GetGroupId() == 1 && !StripWidget(1003)->IsEnabled(); }));

    // A linked strip: no link offers but UNLINK, and COLLAPSE LINK.
    CMenuPopUpWidget* pMenu = OpenMenu(StripWidget(1001));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Entries(pMenu), (std::vector<std::string>{"NAME@0,0", "COLOR@0,1", "TALK INPUT@0,2", "GROUP@1,0",
                                                         "UNLINK@1,1", "COLLAPSE LINK@1,2"}));
    Shoot(QStringLiteral("stripsetup-linked-strip-menu"));
    pMenu->close();
    ASSERT_TRUE(Until([this] { return !StripWidget(1001)->GetMenuButton()->GetClickTarget()->isChecked(); }));

    struct Case {
        int iStrip;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        // Grouped, with a neighbour to link with on the right only.
        {1002, {"NAME@0,0", "COLOR@0,1", "TALK INPUT@0,2", "GROUP@1,0", "UNGROUP@1,1", "LINK WITH RIGHT@1,2"}},
        // Disabled: only what a disabled strip may change.
        {1003, {"NAME@0,0", "COLOR@0,1", "TALK INPUT@0,2"}},
    };
    QTest::mouseClick(m_pScreen->GetShowAllButton(), Qt::LeftButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iStrip);
        pMenu = OpenMenu(StripWidget(c.iStrip));
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(Entries(pMenu), c.entries);
        pMenu->close();
        Drain();
    }

    pMenu = OpenMenu(Area()->Link(1000));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Entries(pMenu), (std::vector<std::string>{"COLOR@0,0", "GROUP@1,0", "UNLINK@1,1", "EXPAND LINK@1,2"}));
    pMenu->close();
    Drain();
    pMenu = OpenMenu(Area()->Group(1));
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Entries(pMenu), (std::vector<std::string>{"CLEAR GROUP@0,0", "NAME@0,1"}));
}

TEST_F(MoveStripsScreen, MenuActionsWriteWhatTheModelTakes)
{
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(LinkPair(1000, false));

    // Opening a menu drops the selection and the arrows, even when the
    // menu is then dismissed.
    Tap(StripWidget(1002), Press::Mouse);
    ASSERT_FALSE(Arrows().empty());
    CMenuPopUpWidget* pMenu = OpenMenu(StripWidget(1002));
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(Area()->SelectedId(), -1);
    Choose(pMenu, QStringLiteral("TALK INPUT"));
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{"settings talk_input=1002"}));
    ASSERT_TRUE(Until([this] { return StripWidget(1002)->IsTalkInput(); }));
    Choose(OpenMenu(StripWidget(1002)), QStringLiteral("TALK INPUT"));
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{"settings talk_input=998"}));
    ASSERT_TRUE(Until([this] { return !StripWidget(1002)->IsTalkInput(); }));

    Choose(OpenMenu(StripWidget(1003)), QStringLiteral("LINK WITH LEFT"));
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{Input(1003) + " _link_with_left=true"}));
    ASSERT_TRUE(Until([this] { return Area()->Link(1002) != nullptr; }));

    Choose(OpenMenu(StripWidget(1001)), QStringLiteral("COLLAPSE LINK"));
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{Input(1001) + " collapsed_link=true",
                                                         Input(1000) + " collapsed_link=true"}));
    ASSERT_TRUE(Until([this] { return Columns().front() == "L1000"; }));
    Choose(OpenMenu(Area()->Link(1000)), QStringLiteral("EXPAND LINK"));
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{Input(1000) + " collapsed_link=false",
                                                         Input(1001) + " collapsed_link=false"}));
    ASSERT_TRUE(Until([this] { return Columns().front() == "1000"; }));

    // NAME through the keyboard: OK writes, cancel writes nothing.
    for (bool bConfirm : {false, true}) {
        quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::Keyboard(),
                                        quarna_test::ModalAnswer::Type(QStringLiteral("Lead Vox"), bConfirm));
        Choose(OpenMenu(StripWidget(1000)), QStringLiteral("NAME"));
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(m_Writes.Take(), bConfirm ? std::vector<std::string>{Strip(1000) + " name=\"Lead Vox\""}
                                            : std::vector<std::string>{});
    }
    ASSERT_TRUE(Until([this] { return StripWidget(1000)->GetName() == QStringLiteral("Lead Vox"); }));
    EXPECT_EQ(Area()->Link(1000)->LabelText(), QStringLiteral("Lead Vox / MIC 2"));

    // The group chooser on a linked strip writes both, its own first; a
    // group's CLEAR GROUP asks, then writes -1 per member in id order.
    Choose(OpenMenu(StripWidget(1001)), QStringLiteral("GROUP"));
    CGroupPopUpWidget* pGroups = StripWidget(1001)->GetGroupPopUp();
    ASSERT_NE(pGroups, nullptr);
    EXPECT_EQ(pGroups->pos(), QPoint(352 - pGroups->width() / 2, 218 - pGroups->height() / 2));
    QTest::mouseClick(pGroups->GetEntryButtons().at(3), Qt::LeftButton);
    EXPECT_EQ(m_Writes.Take(),
              (std::vector<std::string>{Strip(1001) + " group_id=3", Strip(1000) + " group_id=3"}));
    ASSERT_TRUE(Until([this] { return Area()->Group(3)->GetMembers().size() == 2; }));
    EXPECT_EQ(pGroups->GetSelectedGroup(), 3);
    pGroups->close();
    Drain();
    {
        quarna_test::ModalAnswer answer(quarna_test::ModalAnswer::Keyboard(),
                                        quarna_test::ModalAnswer::Type(QStringLiteral("PAIR"), true));
        Choose(OpenMenu(Area()->Group(3)), QStringLiteral("NAME"));
        EXPECT_TRUE(answer.Answered());
    }
    // Groups are addressed by their position.
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{"groups[3] name=\"PAIR\""}));
    ASSERT_TRUE(Until([this] { return Area()->Group(3)->GetName() == QStringLiteral("PAIR"); }));
    EXPECT_EQ(Area()->GetGroupNames().value(3), QStringLiteral("PAIR"));
    Choose(OpenMenu(Area()->Group(3)), QStringLiteral("CLEAR GROUP"));
    EXPECT_TRUE(m_Writes.Take().empty());
    ASSERT_NE(Question(), nullptr);
    Confirm(true);
    EXPECT_EQ(m_Writes.Take(),
              (std::vector<std::string>{Strip(1000) + " group_id=-1", Strip(1001) + " group_id=-1"}));
}

TEST_F(MoveStripsScreen, ColourChooserReopensOnTheNextStripWithinTheWindow)
{
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(LinkPair(1000, false));

    Choose(OpenMenu(StripWidget(1001)), QStringLiteral("COLOR"));
    QPointer<CColorPopUpWidget> pColors = StripWidget(1001)->GetColorPopUp();
    ASSERT_FALSE(pColors.isNull());
    EXPECT_TRUE(pColors->GetTitle().startsWith(QStringLiteral("MIC 2")));
    Shoot(QStringLiteral("stripsetup-colour-chooser"));
    // A colour goes to both strips of the pair, the chosen one first; the
    // none entry takes it from both.
    const QString qsColor = pColors->GetEntryButtons().at(0)->property("color").toString();
    QTest::mouseClick(pColors->GetEntryButtons().at(0), Qt::LeftButton);
    const std::string color = '"' + qsColor.toStdString() + '"';
    EXPECT_EQ(m_Writes.Take(), (std::vector<std::string>{Strip(1001) + " color=" + color, Strip(1000) + " color=" + color}));
    ASSERT_TRUE(Until([&] { return pColors->GetSelectedColor() == qsColor; }));
    QTest::mouseClick(pColors->GetNoneButton(), Qt::LeftButton);
    EXPECT_EQ(m_Writes.Take(),
              (std::vector<std::string>{Strip(1001) + " color=\"#000000\"", Strip(1000) + " color=\"#000000\""}));

    // A tap on another strip's menu button closes the chooser and, within
    // the window, opens it for that strip instead of its menu.
    Tap(StripWidget(1003)->GetMenuButton()->GetClickTarget(), Press::Mouse, QPoint(40, 35));
    ASSERT_TRUE(Until([&] { return pColors.isNull(); }));
    EXPECT_EQ(StripWidget(1003)->GetMenuPopUp(), nullptr);
    ASSERT_NE(StripWidget(1003)->GetColorPopUp(), nullptr);
    EXPECT_FALSE(Area()->ReOpenTimer().isActive());
    EXPECT_FALSE(StripWidget(1002)->IsReOpenArmed());

    // Closed the same way, the window opens for 400 ms; when it has run
    // out the menu opens again.
    pColors = StripWidget(1003)->GetColorPopUp();
    Tap(StripWidget(1002)->GetMenuButton()->GetClickTarget(), Press::Touch, QPoint(40, 35));
    ASSERT_TRUE(Until([&] { return pColors.isNull(); }));
    ASSERT_NE(StripWidget(1002)->GetColorPopUp(), nullptr);
    StripWidget(1002)->GetColorPopUp()->close();
    Drain();
    Area()->slotEnableReOpenPopUp(false, true);
    EXPECT_TRUE(Area()->ReOpenTimer().isActive());
    EXPECT_EQ(Area()->ReOpenTimer().interval(), 400);
    EXPECT_TRUE(StripWidget(1000)->IsReOpenArmed());
    Area()->slotDisableReOpenPopUp();
    EXPECT_NE(OpenMenu(StripWidget(1000)), nullptr);
    EXPECT_EQ(StripWidget(1000)->GetColorPopUp(), nullptr);
}

TEST_F(MoveStripsScreen, HomeKeyReturnsToTheMonitorAndLeavingSavesTheScrollOnce)
{
    ASSERT_NE(Open(true), nullptr);
    EXPECT_FALSE(m_pScreen->KeepAlive());
    EXPECT_EQ(m_pScreen->GetRootPath(), "$._oem_ui_process_engine.music");
    QPointer<CMusic_MoveStripsWidget> pScreen = m_pScreen;
    const std::string path = CMusic_MoveStripsWidget::kScrollPagePath;
    const int nBefore = Traffic().Count("signalSet");
    PressHome();
    ASSERT_TRUE(Until([&] { return pScreen.isNull(); }));
    EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CMusic_MonitorWidget"));
    const SharedConstJsonDocument echo = WaitForEcho(path);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(JsonReadInt32(JsonFindMember(JsonFindMember(*echo, "value"), "strips_scroll_pos")), 0);
    Drain();
    EXPECT_EQ(WaitForEcho(path, 200), nullptr);
    EXPECT_GT(Traffic().Count("signalSet"), nBefore);
}

// The arrows by the element's column, the number of shown elements and
// the link, without a model.
TEST_F(MoveStripsScreen, ArrowsStandByColumnCountAndLink)
{
    ASSERT_NE(Open(false), nullptr);
    struct Case {
        const char* pszWhat;
        int x, iId, iLinkId, n;
        bool bGroup;
        std::vector<std::string> arrows;
    };
    const Case cases[] = {
        {"leftmost single", 0, 1000, -1, 4, false, {"1:>:1000"}},
        {"leftmost, alone", 0, 1000, -1, 1, false, {}},
        {"last of four", 3 * 88, 1003, -1, 4, false, {"2:<:1003"}},
        {"rightmost of ten", 7 * 88 + 10, 1007, -1, 10, false, {"6:<:1007"}},
        {"group in the middle", 2 * 88, 1002, -1, 5, true, {"1:<:1002", "3:>:1002"}},
        {"right strip of a pair, left one scrolled out", 0, 1001, 1000, 9, false, {"0:>:1001"}},
        {"left strip of a pair in the last column", 7 * 88, 1000, 1001, 9, false, {"7:<:1000"}},
        {"left strip of a pair", 2 * 88, 1000, 1001, 9, false, {"2:<:1000", "3:>:1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        m_pScreen->slotStripSelected(true, c.iId, c.iLinkId, c.bGroup, QRect(c.x, 0, 88, 368), c.n);
        EXPECT_EQ(Arrows(), c.arrows);
    }

    // Outside the eight columns nothing changes; id -1 only hides.
    for (const int x : {-1, 704}) {
        m_pScreen->slotStripSelected(true, 1003, -1, false, QRect(x, 0, 88, 368), 9);
        EXPECT_EQ(Arrows(), (std::vector<std::string>{"2:<:1000", "3:>:1000"}));
    }
    m_pScreen->slotStripSelected(true, -1, -1, false, QRect(88, 0, 88, 368), 9);
    EXPECT_TRUE(Arrows().empty());

    // Each arrow writes its move on the id it carries.
    auto& link = dynamic_cast<CRecordingDeviceLink&>(*Link());
    link.ClearRecords();
    m_pScreen->slotStripSelected(true, 1002, -1, true, QRect(2 * 88, 0, 88, 368), 5);
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(1), Qt::LeftButton);
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(3), Qt::LeftButton);
    m_pScreen->slotStripSelected(true, 1001, -1, false, QRect(88, 0, 88, 368), 5);
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(0), Qt::LeftButton);
    QTest::mouseClick(m_pScreen->GetMoveButtons().at(2), Qt::LeftButton);
    std::vector<std::string> sets;
    for (const auto& record : link.Sets())
        sets.push_back(JsonToString(*record.document));
    const auto move = [](int id, const char* pszMember) {
        return "{\"path\":\"" + kMixer + "." + Strip(id) + "\",\"value\":{\"" + pszMember + "\":true}}";
    };
    EXPECT_EQ(sets, (std::vector<std::string>{move(1002, "_move_group_left"), move(1002, "_move_group_right"),
                                              move(1001, "_move_left"), move(1001, "_move_right")}));
}

TEST_F(MoveStripsScreen, ANewOrderScrollsTheSelectionIntoViewAndKeepsIt)
{
    ASSERT_NE(Open(false), nullptr);
    const auto order = [this](std::vector<int> ids) {
        std::string json = "[";
        for (std::size_t i = 0; i < ids.size(); ++i)
            json += "{\"id\":" + std::to_string(ids[i]) + ",\"display_number\":" + std::to_string(i) + "},";
        json.back() = ']';
        const std::string path = kMixer + ".displayed_strips";
        Link()->Set(CRecordingDeviceLink::ParseDocument("{\"path\":\"" + path + "\",\"value\":" + json + "}"));
        ASSERT_NE(WaitForEcho(path), nullptr);
        Drain();
    };
    // Twelve network inputs: four columns beyond the eight shown.
    std::vector<int> ids;
    for (int id = 1200; id < 1212; ++id)
        ids.push_back(id);
    order(ids);
    ASSERT_EQ(Columns().size(), 12u);
    Tap(StripWidget(1201), Press::Mouse);
    EXPECT_EQ(Arrows(), (std::vector<std::string>{"0:<:1201", "2:>:1201"}));

    // Moved to the end by another client: the area scrolls as far as it
    // goes, the strip stays selected and the arrows stand by its column.
    ids.erase(ids.begin() + 1);
    ids.push_back(1201);
    order(ids);
    EXPECT_EQ(Area()->ScrollPosition(), 12 * 88 - 704);
    EXPECT_TRUE(StripWidget(1201)->IsSelected());
    EXPECT_EQ(Arrows(), (std::vector<std::string>{"6:<:1201"}));
    EXPECT_EQ(StripWidget(1201)->ScreenX(), 7 * 88);

    // The user scrolling back drops it.
    Area()->GetScrollArea()->horizontalScrollBar()->setValue(0);
    EXPECT_FALSE(StripWidget(1201)->IsSelected());
    EXPECT_EQ(Area()->SelectedId(), -1);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MoveStripsScreen, IgnoresMemberPathsUnknownIdsAndGroupsOutsideTheTable)
{
    ASSERT_NE(Open(false), nullptr);
    const std::vector<std::string> columns = Columns();
    ASSERT_FALSE(columns.empty());
    const auto notify = [this](const std::string& path, const std::string& json) { Notify(path, json); };
    // A member path is not an element record: the strip stays enabled.
    notify(Strip(1000) + ".enabled", "false");
    EXPECT_TRUE(StripWidget(1000)->IsEnabled());
    // Ids without a widget, group ids outside the table, a header of no
    // group, values that are not objects.
    notify(Strip(4242), R"({"enabled":false})");
    notify(Strip(1000), R"({"group_id":42})");
    EXPECT_EQ(StripWidget(1000)->GetGroupId(), 42);
    notify("groups[?(@.id==42)][0]", R"({"name":"NOPE"})");
    notify(Strip(1001), "17");
    notify(Input(1001), "[1,2]");
    notify("displayed_strips", R"([{"id":3042},{"id":3009},{"id":1002,"display_number":0},{"id":4242}])");
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1002"}));
    EXPECT_TRUE(StripWidget(1001)->IsEnabled());
    for (const CGroupWidget* pGroup : Area()->Groups())
        EXPECT_EQ(pGroup->GetMembers().count(1000), 0u);
    // Selecting a group that is not in the table announces nothing.
    Area()->slotStripSelected(true, 42, -1, true, false, QRect(0, 0, 88, 70));
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(MoveStripsScreen, DisplayNumbersAtTheIntLimitsShowWithoutOverflow)
{
    ASSERT_NE(Open(false), nullptr);
    Notify(Input(1000), R"({"linked_input_id":1001})");
    Notify(Input(1001), R"({"linked_input_id":1000})");
    ASSERT_NE(Area()->Link(1000), nullptr);
    Notify(Strip(1003), R"({"enabled":false})");
    Notify("displayed_strips", R"([{"id":1000,"display_number":-2147483648},{"id":1001,"display_number":2147483647},)"
                               R"({"id":1002,"display_number":2147483647}])");
    EXPECT_EQ(StripWidget(1000)->GetMenuButton()->GetTopText(), QStringLiteral("-2147483647"));
    EXPECT_EQ(StripWidget(1002)->GetMenuButton()->GetTopText(), QStringLiteral("2147483648"));
    EXPECT_EQ(Area()->Link(1000)->GetMenuButton()->GetTopText(), QStringLiteral("-2147483647/2147483648"));
    // SHOW ALL numbers the disabled strip after the last shown one, which
    // already has the largest number.
    QTest::mouseClick(m_pScreen->GetShowAllButton(), Qt::LeftButton);
    EXPECT_EQ(StripWidget(1003)->GetMenuButton()->GetTopText(), QStringLiteral("2147483648"));
}

// What a misbehaving device, or a peer in remote mode, may send: the
// fixture's mixer grown past what the screen takes.
using GrowMixer = std::function<void(JsonValue& mixer, MemoryPoolAllocator& allocator)>;

SharedJsonDocument TreeWith(const GrowMixer& grow)
{
    const SharedJsonDocument engine = quarna_test::MusicEngineTree();
    if (grow)
        grow((*engine)["music"]["mixer"], engine->GetAllocator());
    quarna_test::DeviceTreeBuilder builder;
    builder.Engine(*engine);
    return builder.Build();
}

JsonValue CopyOfElement(const JsonValue& array, int id, MemoryPoolAllocator& allocator)
{
    for (const JsonValue& element : array.GetArray())
        if (element["id"].GetInt() == id)
            return JsonValue(element, allocator);
    ADD_FAILURE() << "no element " << id;
    return JsonValue(rapidjson::kObjectType);
}

void SetText(JsonValue& object, const char* pszMember, const std::string& text, MemoryPoolAllocator& allocator)
{
    JsonGetOrAddMember(object, pszMember, allocator)
        .SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

// Physical-input strips beyond the fixture's, each with its input and all
// displayed.
void AddStrips(JsonValue& mixer, MemoryPoolAllocator& allocator, int count)
{
    // An ungrouped, unlinked input as the pattern.
    const int kPattern = 1002;
    JsonValue strip = CopyOfElement(mixer["strips"], kPattern, allocator);
    strip["group_id"].SetInt(-1);
    const JsonValue input = CopyOfElement(mixer["inputs"], kPattern, allocator);
    JsonValue& order = mixer["displayed_strips"];
    for (int k = 0; k < count; ++k) {
        const int id = 20000 + k;
        JsonValue newStrip(strip, allocator);
        newStrip["id"].SetInt(id);
        SetText(newStrip, "name", "X" + std::to_string(k), allocator);
        mixer["strips"].PushBack(newStrip, allocator);
        JsonValue newInput(input, allocator);
        newInput["id"].SetInt(id);
        mixer["inputs"].PushBack(newInput, allocator);
        JsonValue entry(rapidjson::kObjectType);
        JsonAddIntMember(entry, "id", id, allocator);
        JsonAddIntMember(entry, "display_number", static_cast<int>(order.Size()), allocator);
        order.PushBack(entry, allocator);
    }
}

// The display order listed over and over.
void RepeatOrder(JsonValue& mixer, MemoryPoolAllocator& allocator, int count)
{
    JsonValue& order = mixer["displayed_strips"];
    const rapidjson::SizeType nOwn = order.Size();
    for (rapidjson::SizeType i = 0; static_cast<int>(order.Size()) < count; ++i) {
        JsonValue entry(order[i % nOwn], allocator);
        order.PushBack(entry, allocator);
    }
}

// Groups up to `count`, every physical-input strip a member of the last.
void AddGroups(JsonValue& mixer, MemoryPoolAllocator& allocator, int count)
{
    JsonValue& groups = mixer["groups"];
    const JsonValue pattern(groups[0], allocator);
    for (int id = static_cast<int>(groups.Size()); id < count; ++id) {
        JsonValue group(pattern, allocator);
        group["id"].SetInt(id);
        SetText(group, "name", "G" + std::to_string(id), allocator);
        groups.PushBack(group, allocator);
    }
    for (JsonValue& strip : mixer["strips"].GetArray())
        if (strip["type"].GetInt() == CStripWidgetBase::kPhysicalInput)
            strip["group_id"].SetInt(count - 1);
}

// A text of 20,000 right-to-left marks, or of as many letters.
std::string LongText(bool bRightToLeft)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += bRightToLeft ? "\u200F" : "N";
    return text;
}

int BuiltStrips(const CMusic_MoveStripsWidget& screen)
{
    return static_cast<int>(screen.GetStripsArea()->Strips().size());
}

int DisplayedEntries(const CMusic_MoveStripsWidget& screen)
{
    return screen.GetStripsArea()->DisplayOrder().size();
}

int GroupWidgets(const CMusic_MoveStripsWidget& screen)
{
    return screen.GetStripsArea()->Groups().size();
}

// The groups the choosers offer.
int GroupsOffered(const CMusic_MoveStripsWidget& screen)
{
    return std::max(screen.GetGroupNames().size(), screen.GetStripsArea()->GetGroupNames().size());
}

// The longest device text the screen holds for its columns, labels and
// choosers.
int LongestText(const CMusic_MoveStripsWidget& screen)
{
    int n = 0;
    const auto take = [&n](const QString& qsText) { n = std::max(n, qsText.size()); };
    const CStripsWidget* pArea = screen.GetStripsArea();
    for (const QVector<QString>* pList : {&screen.GetBusNames(), &screen.GetGroupNames(), &pArea->GetGroupNames()})
        std::for_each(pList->begin(), pList->end(), take);
    for (const auto& strip : pArea->Strips()) {
        for (const QString& qsText : {strip.second->GetName(), strip.second->GetPeeredDeviceName(),
                                      strip.second->GetSelfCueName(), strip.second->GetColor()})
            take(qsText);
    }
    for (const CGroupWidget* pGroup : pArea->Groups()) {
        take(pGroup->GetName());
        take(pGroup->GetGroupColor());
    }
    for (const auto& link : pArea->Links())
        take(link.second->GetMenuButton()->GetName());
    return n;
}

struct SetupBound {
    std::string what;
    GrowMixer grow;
    int (*measure)(const CMusic_MoveStripsWidget&);
    int bound;
    // A change under the mixer after the screen is open.
    std::string changePath;
    std::string changeJson;
};

void PrintTo(const SetupBound& row, std::ostream* pOut)
{
    *pOut << row.what;
}

std::vector<SetupBound> SetupBounds()
{
    using namespace ScreenBounds;
    std::vector<SetupBound> rows = {
        {"StripsAllDisplayed", [](JsonValue& m, MemoryPoolAllocator& a) { AddStrips(m, a, kMaxStrips + 40); },
         BuiltStrips, kMaxStrips, {}, {}},
        {"DisplayedEntries",
         [](JsonValue& m, MemoryPoolAllocator& a) { RepeatOrder(m, a, kMaxDisplayedEntries + 100); },
         DisplayedEntries, kMaxDisplayedEntries, {}, {}},
        {"GroupsEveryStripInTheLast", [](JsonValue& m, MemoryPoolAllocator& a) { AddGroups(m, a, kMaxGroups + 20); },
         GroupWidgets, kMaxGroups, {}, {}},
        {"GroupsOffered", [](JsonValue& m, MemoryPoolAllocator& a) { AddGroups(m, a, kMaxGroups + 20); },
         GroupsOffered, kMaxGroups, {}, {}},
    };
    const std::pair<const char*, const char*> texts[] = {{"strips", "name"},   {"groups", "name"},
                                                         {"busses", "name"},   {"inputs", "peered_device_name"},
                                                         {"strips", "color"},  {"groups", "color"}};
    for (const bool bRightToLeft : {true, false}) {
        const std::string kind = bRightToLeft ? "RightToLeft" : "Plain";
        for (const auto& [pszArray, pszMember] : texts) {
            rows.push_back({std::string(pszArray) + "_" + pszMember + "_" + kind,
                            [=, pszArray = pszArray, pszMember = pszMember](JsonValue& m, MemoryPoolAllocator& a) {
                                for (JsonValue& element : m[pszArray].GetArray())
                                    SetText(element, pszMember, LongText(bRightToLeft), a);
                            },
                            LongestText, kMaxNameLength, {}, {}});
        }
        rows.push_back({"GroupRenamed_" + kind, nullptr, LongestText, kMaxNameLength, "groups[?(@.id==0)][0]",
                        R"({"name":")" + LongText(bRightToLeft) + R"("})"});
    }
    return rows;
}

class MoveStripsBounds : public MoveStripsScreen, public ::testing::WithParamInterface<SetupBound> {};

TEST_P(MoveStripsBounds, TakesNoMoreThanTheScreenCanShow)
{
    const SetupBound& row = GetParam();
    ASSERT_NE(Open(false, TreeWith(row.grow)), nullptr);
    if (!row.changePath.empty())
        Notify(row.changePath, row.changeJson);
    EXPECT_LE(row.measure(*m_pScreen), row.bound);
    // The fixture's columns still stand and paint.
    EXPECT_GT(Area()->ShownCount(), 0);
    EXPECT_FALSE(m_pScreen->grab().isNull());
}

INSTANTIATE_TEST_SUITE_P(HostileMixer, MoveStripsBounds, ::testing::ValuesIn(SetupBounds()),
                         [](const ::testing::TestParamInfo<SetupBound>& info) { return info.param.what; });

} // namespace
