// The navigator with probe screens whose arguments choose their behaviour:
// parking and waking, history, the next list, failures to create, reload,
// scrolling and the back key; and the template screen as a person sees it.

#include "shell/CLocalLoops.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Properties.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CTemplateWidget.h"

#include "CRecordingDeviceLink.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CNavigatorWidgetBase;
using Navigator::CStatusBarWidget;
using Navigator::CTemplateWidget;
using quarna_test::CRecordingDeviceLink;

std::vector<std::string> g_events;

// Behaviour by the first argument's words: "keep" parks it, "scroll" makes
// it a tall scrollable screen, "popup" opens a pop-up and offers a next
// target, "badinit" fails its Init.
class CProbe : public CWidgetBase {
public:
    CProbe(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
        : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent),
          m_qsFlags(m_listArguments.value(0).toString())
    {
        Log("create");
    }
    ~CProbe() override { Log("delete"); }

    bool Init() override
    {
        Log("init");
        if (Has("scroll"))
            resize(800, 2000);
        return !Has("badinit") && CWidgetBase::Init();
    }
    bool WakeUp() override
    {
        Log("wake");
        return CWidgetBase::WakeUp();
    }
    void Sleep() override
    {
        Log("sleep");
        CWidgetBase::Sleep();
    }
    bool KeepAlive() override { return Has("keep"); }
    bool IsScrollable() override { return Has("scroll"); }
    bool HasBarTitle() override { return !Has("notitle"); }
    bool HasOpenedPopUp() override { return m_bPopUp; }
    void ClosePopUps() override
    {
        Log("close");
        m_bPopUp = false;
    }
    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override
    {
        if (Has("popup"))
            pNext->push_back(CWidgetInfo(QStringLiteral("CProbe"), QStringLiteral("Next")));
    }

private:
    bool Has(const char* pszWord) const { return m_qsFlags.contains(QLatin1String(pszWord)); }
    void Log(const char* pszWhat)
    {
        const QString qsName = m_qsFlags.isEmpty() ? QStringLiteral("plain") : m_qsFlags;
        g_events.push_back(std::string(pszWhat) + " " + qsName.toStdString());
    }

    QString m_qsFlags;
    bool m_bPopUp = Has("popup");
};

QWidget* CreateNothing(const CWidgetBase::DeviceIPC&, const QList<QVariant>&, QWidget*)
{
    return nullptr;
}

class CTestNavigator : public CNavigatorWidgetBase {
public:
    CTestNavigator(CWidgetBase::DeviceIPC ptrLink, bool bHistory)
        : CNavigatorWidgetBase(std::move(ptrLink), nullptr, nullptr), m_bHistory(bHistory)
    {
    }

    CWidgetInfo m_Home{QStringLiteral("CProbe"), QStringLiteral("Home")};
    bool m_bNoStatusBar = false;

protected:
    QWidget* CreateStatusBar(const CWidgetBase::DeviceIPC& ptrLink, const QList<QVariant>& arguments,
                             QWidget* parent) override
    {
        return m_bNoStatusBar ? nullptr : CNavigatorWidgetBase::CreateStatusBar(ptrLink, arguments, parent);
    }
    void RegisterWidgets() override
    {
        RegisterWidget(QStringLiteral("CProbe"), &Navigator::CreateWidget<CProbe>);
        RegisterWidget(QStringLiteral("CTemplateWidget"), &Navigator::CreateWidget<CTemplateWidget>);
        RegisterWidget(QStringLiteral("CNothing"), &CreateNothing);
    }
    CWidgetInfo GetHomeWidgetInfo() override { return m_Home; }
    bool IsHistoryEnabled() override { return m_bHistory; }

private:
    bool m_bHistory;
};

CWidgetInfo Probe(const char* pszName, const char* pszFlags = "")
{
    return CWidgetInfo(QStringLiteral("CProbe"), QString::fromLatin1(pszName),
                       pszFlags[0] ? QList<QVariant>{QString::fromLatin1(pszFlags)} : QList<QVariant>());
}

class NavigatorBase : public testing::Test {
protected:
    void SetUp() override
    {
        qApp->setStyleSheet(m_defs.GetStandardApplicationStyleSheet());
        g_events.clear();
    }
    void TearDown() override
    {
        m_navigator.reset();
        qApp->setStyleSheet(QString());
    }

    CTestNavigator& Make(bool bHistory)
    {
        m_navigator = std::make_unique<CTestNavigator>(m_link, bHistory);
        return *m_navigator;
    }
    CTestNavigator& MakeAndInit(bool bHistory)
    {
        CTestNavigator& navigator = Make(bHistory);
        EXPECT_TRUE(navigator.Init());
        g_events.clear();
        return navigator;
    }
    static void Deliver() { QCoreApplication::sendPostedEvents(); }
    CStatusBarWidget& Bar() { return *m_navigator->GetStatusBar(); }

    Quarna_Defs::CQuarnaMusic_Defs m_defs;
    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    std::unique_ptr<CTestNavigator> m_navigator;
};

using Events = std::vector<std::string>;

TEST_F(NavigatorBase, InitShowsTheHomeScreenUnderTheStatusBar)
{
    CTestNavigator& navigator = Make(false);
    ASSERT_TRUE(navigator.Init());
    EXPECT_EQ(g_events, (Events{"create plain", "init plain", "wake plain"}));
    CWidgetBase* pHome = navigator.GetCurrentWidget();
    ASSERT_NE(pHome, nullptr);
    EXPECT_EQ(pHome->parent(), &navigator);
    EXPECT_EQ(pHome->geometry(), QRect(0, 32, 800, 448));
    EXPECT_EQ(Bar().geometry(), QRect(0, 0, 800, 32));
    EXPECT_EQ(Bar().Title(), QStringLiteral("Home"));
    EXPECT_FALSE(Bar().IsBackButtonVisible());
    EXPECT_EQ(navigator.GetScrollArea()->geometry(), QRect(0, 32, 800, 448));
}

TEST_F(NavigatorBase, InitFailsWithoutLinkOrStatusBar)
{
    m_link.reset();
    CTestNavigator& noLink = Make(false);
    quarna_test::StdoutCapture capture;
    EXPECT_FALSE(noLink.Init());
    EXPECT_NE(capture.Text().find("QvenDeviceIPC_Connect failed"), std::string::npos);
    EXPECT_EQ(noLink.GetStatusBar(), nullptr);

    m_link = std::make_shared<CRecordingDeviceLink>();
    CTestNavigator& noBar = Make(false);
    noBar.m_bNoStatusBar = true;
    EXPECT_FALSE(noBar.Init());
    EXPECT_EQ(noBar.GetCurrentWidget(), nullptr);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(NavigatorBase, AKeptScreenIsParkedAndWokenOnce)
{
    CTestNavigator& navigator = MakeAndInit(false);
    navigator.slotGoto(Probe("Monitor", "keep"));
    CWidgetBase* pKept = navigator.GetCurrentWidget();
    navigator.slotGoto(Probe("Other"));
    EXPECT_TRUE(pKept->isHidden());
    navigator.slotGoto(Probe("Monitor", "keep"));
    EXPECT_EQ(navigator.GetCurrentWidget(), pKept) << "the same instance";
    EXPECT_FALSE(pKept->isHidden());
    EXPECT_EQ(g_events, (Events{"delete plain", "create keep", "init keep", "wake keep", "sleep keep",
                                "create plain", "init plain", "wake plain", "delete plain", "wake keep"}));

    // Its signals were connected once again, not twice.
    g_events.clear();
    emit pKept->signalJump(Probe("Third"));
    Deliver();
    EXPECT_EQ(g_events, (Events{"sleep keep", "create plain", "init plain", "wake plain"}));
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("Third"));

    // A parked screen sends nothing on.
    emit pKept->signalJump(Probe("Fourth"));
    Deliver();
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("Third"));
}

TEST_F(NavigatorBase, AScreenLeftUnderItsOwnBoxGoesOnceTheHandlerThatOpenedItHasReturned)
{
    CTestNavigator& navigator = MakeAndInit(false);
    const QPointer<CWidgetBase> pScreen = navigator.GetCurrentWidget();
    ASSERT_TRUE(pScreen);
    bool bKeptThroughItsHandler = false;
    // A handler of the screen runs a box's loop; inside it the screen is
    // left (a queued navigation, a rebuild) and then the box answered.
    QTimer::singleShot(0, pScreen, [&] {
        QEventLoop box;
        const Navigator::CLocalLoops::Scope scope([&box] { box.exit(0); });
        emit pScreen->signalJump(Probe("Other"));
        QMetaObject::invokeMethod(&box, [&box] { box.exit(1); }, Qt::QueuedConnection);
        EXPECT_EQ(box.exec(), 1);
        // The handler goes on with its own widget.
        bKeptThroughItsHandler = pScreen && pScreen->isHidden();
        if (pScreen)
            pScreen->setEnabled(true);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pScreen.isNull(); }, 5000));
    EXPECT_TRUE(bKeptThroughItsHandler);
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("Other"));
    EXPECT_EQ(g_events, (Events{"create plain", "init plain", "wake plain", "delete plain"}));
    EXPECT_EQ(Navigator::CLocalLoops::PendingDeletes(), 0);

    // With no loop open a screen goes at once, before the next comes.
    g_events.clear();
    navigator.slotJump(Probe("Third"));
    EXPECT_EQ(g_events, (Events{"delete plain", "create plain", "init plain", "wake plain"}));
}

TEST_F(NavigatorBase, MovingToTheCurrentScreenDoesNothing)
{
    CTestNavigator& navigator = MakeAndInit(true);
    navigator.slotGoto(Probe("A"));
    g_events.clear();
    navigator.slotGoto(Probe("A"));
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(navigator.GetBackStack().size(), 1);
    navigator.slotJump(Probe("A"));
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(navigator.GetBackStack().isEmpty()) << "a jump forgets the way back even so";
    navigator.slotJumpToHome();
    navigator.slotJumpToHome();
    EXPECT_EQ(g_events, (Events{"delete plain", "create plain", "init plain", "wake plain"}));
}

TEST_F(NavigatorBase, HistoryKeepsTheWayBackWithScrollPositions)
{
    CTestNavigator& navigator = MakeAndInit(true);
    navigator.slotGoto(Probe("A", "scroll"));
    QScrollArea* pArea = navigator.GetScrollArea();
    EXPECT_EQ(pArea->widget(), navigator.GetCurrentWidget());
    EXPECT_EQ(Bar().BackLabel(), QString(QChar(0xFF1C)) + QStringLiteral(" Home"));
    pArea->verticalScrollBar()->setValue(300);

    navigator.slotGoto(Probe("B"));
    EXPECT_TRUE(Bar().IsBackButtonVisible());
    EXPECT_EQ(Bar().BackLabel(), QString(QChar(0xFF1C)) + QStringLiteral(" A"));
    EXPECT_TRUE(pArea->isHidden());

    emit Bar().signalBack();
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("A", "scroll"));
    EXPECT_EQ(pArea->verticalScrollBar()->value(), 300);
    EXPECT_EQ(Bar().BackLabel(), QString(QChar(0xFF1C)) + QStringLiteral(" Home"));

    // Backspace is the back key, also when the focused status bar passes it
    // on; the arrows only trace.
    QTest::keyClick(&navigator, Qt::Key_Up);
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("A", "scroll"));
    QTest::keyClick(&Bar(), Qt::Key_Backspace);
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("Home"));
    EXPECT_FALSE(Bar().IsBackButtonVisible());
    QTest::keyClick(&navigator, Qt::Key_Backspace);
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("Home")) << "nothing to go back to";
}

TEST_F(NavigatorBase, WithoutHistoryThereIsNoWayBack)
{
    CTestNavigator& navigator = MakeAndInit(false);
    navigator.slotGoto(Probe("A"));
    navigator.slotGoto(Probe("B"));
    EXPECT_TRUE(navigator.GetBackStack().isEmpty());
    EXPECT_FALSE(Bar().IsBackButtonVisible());
    navigator.GoBack();
    EXPECT_EQ(navigator.GetCurrentInfo(), Probe("B"));
}

TEST_F(NavigatorBase, TheNextTargetWaitsForAnOpenPopUp)
{
    CTestNavigator& navigator = MakeAndInit(false);
    navigator.slotGoto(Probe("Popup", "popup"));
    ASSERT_EQ(navigator.GetNextWidgets().size(), 1);
    g_events.clear();
    navigator.slotGotoNext();
    EXPECT_EQ(g_events, Events{"close popup"});
    navigator.slotGotoNext();
    EXPECT_EQ(navigator.GetCurrentInfo(), CWidgetInfo(QStringLiteral("CProbe"), QStringLiteral("Next")));
    EXPECT_TRUE(navigator.GetNextWidgets().isEmpty());
    g_events.clear();
    navigator.slotGotoNext();
    EXPECT_TRUE(g_events.empty());
}

TEST_F(NavigatorBase, ScreensThatCannotBeMadeLeaveTheNavigatorEmptyUntilTheNextJump)
{
    CTestNavigator& navigator = MakeAndInit(true);
    navigator.show();
    navigator.slotGoto(Probe("Popup", "popup"));
    struct Case {
        CWidgetInfo info;
        const char* pszLine;
    };
    const Case cases[] = {
        {CWidgetInfo(QStringLiteral("CMissing"), QStringLiteral("X")), "Class CMissing is not registered"},
        {CWidgetInfo(QStringLiteral("CNothing"), QStringLiteral("X")), "Current widget is NULL !"},
    };
    for (const Case& c : cases) {
        navigator.slotJump(Probe("Popup", "popup"));
        quarna_test::StdoutCapture capture;
        navigator.SwitchTo(c.info);
        EXPECT_NE(capture.Text().find(c.pszLine), std::string::npos) << c.pszLine;
        EXPECT_EQ(navigator.GetCurrentWidget(), nullptr);
        EXPECT_EQ(navigator.GetCurrentInfo(), CWidgetInfo());
        EXPECT_TRUE(navigator.GetNextWidgets().isEmpty());
    }
    navigator.slotJump(Probe("Back"));
    ASSERT_NE(navigator.GetCurrentWidget(), nullptr);
    EXPECT_EQ(Bar().Title(), QStringLiteral("Back"));

    // A screen whose Init fails stays current, not shown.
    quarna_test::StdoutCapture capture;
    navigator.slotGoto(Probe("Bad", "badinit popup"));
    EXPECT_NE(capture.Text().find("Unable to init widget"), std::string::npos);
    ASSERT_NE(navigator.GetCurrentWidget(), nullptr);
    EXPECT_TRUE(navigator.GetCurrentWidget()->isHidden());
    EXPECT_TRUE(navigator.GetNextWidgets().isEmpty());
}

TEST_F(NavigatorBase, ReloadRecreatesOrReawakens)
{
    CTestNavigator& navigator = MakeAndInit(false);
    navigator.slotGoto(Probe("Kept", "keep"));
    CWidgetBase* pKept = navigator.GetCurrentWidget();
    g_events.clear();
    emit pKept->signalReload();
    Deliver();
    EXPECT_EQ(g_events, (Events{"sleep keep", "wake keep"}));
    EXPECT_EQ(navigator.GetCurrentWidget(), pKept);

    navigator.slotGoto(Probe("Plain"));
    g_events.clear();
    navigator.slotReload();
    EXPECT_EQ(g_events, (Events{"delete plain", "create plain", "init plain", "wake plain"}));
}

TEST_F(NavigatorBase, RegionsAreScrolledIntoView)
{
    CTestNavigator& navigator = MakeAndInit(true);
    navigator.slotGoto(Probe("Tall", "scroll"));
    QScrollBar* pBar = navigator.GetScrollArea()->verticalScrollBar();
    EXPECT_EQ(pBar->maximum(), 2000);

    navigator.slotMakeRegionVisible(QRect(0, 500, 100, 100));
    EXPECT_EQ(pBar->value(), 500);
    // Taller than the 448-pixel area: its bottom comes into view.
    navigator.slotMakeRegionVisible(QRect(0, 1000, 800, 600));
    EXPECT_EQ(pBar->value(), 1152);
    EXPECT_EQ(navigator.GetCurrentInfo().m_nScrollPosition, 1152);

    // Only for scrollable screens.
    navigator.slotGoto(Probe("Flat"));
    navigator.slotMakeRegionVisible(QRect(0, 10, 10, 10));
    EXPECT_EQ(navigator.GetCurrentInfo().m_nScrollPosition, 0);
}

TEST_F(NavigatorBase, TitlesFollowTheScreens)
{
    CTestNavigator& navigator = MakeAndInit(false);
    navigator.slotGoto(Probe("Untitled", "notitle"));
    EXPECT_EQ(Bar().Title(), QString());
    CWidgetBase* pScreen = navigator.GetCurrentWidget();
    emit pScreen->signalSetBarTitle(QStringLiteral("Later"));
    EXPECT_EQ(Bar().Title(), QString()) << "queued";
    Deliver();
    EXPECT_EQ(Bar().Title(), QStringLiteral("Later"));
    emit pScreen->signalSetBarTitleWithColor(QStringLiteral("Red"), Qt::red);
    EXPECT_EQ(Bar().TitleColor(), QColor(Qt::red)) << "direct";

    QSignalSpy settings(&navigator, &CNavigatorWidgetBase::signalGotoSettingsNavigator);
    emit pScreen->signalGotoSettingsNavigator(Probe("Logs"));
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).at(0).value<CWidgetInfo>(), Probe("Logs"));
}

TEST_F(NavigatorBase, TemplateScreenShowsItsClassName)
{
    CTestNavigator& navigator = Make(false);
    navigator.m_Home = CWidgetInfo(QStringLiteral("CTemplateWidget"), QStringLiteral("Template"));
    ASSERT_TRUE(navigator.Init());
    navigator.show();
    EXPECT_EQ(Bar().Title(), QStringLiteral("Template"));
    CWidgetBase* pTemplate = navigator.GetCurrentWidget();
    ASSERT_NE(qobject_cast<CTemplateWidget*>(pTemplate), nullptr);

    const QImage image = pTemplate->grab().toImage();
    const QColor background = Navigator::CQuarna_Properties::Instance()->BackgroundColor();
    const QColor text = Navigator::CQuarna_Properties::Instance()->TextColor();
    ASSERT_NE(background, text);
    // The text sits in the top-left corner; the rest is the background.
    auto countNear = [&](const QRect& area, const QColor& colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                n += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                             std::abs(pixel.blue() - colour.blue()) < 30;
            }
        return n;
    };
    EXPECT_GT(countNear(QRect(0, 0, 250, 40), text), 20);
    EXPECT_EQ(countNear(QRect(0, 60, 800, 380), background), 800 * 380);
    EXPECT_FALSE(quarna_test::SaveShot(&navigator, QStringLiteral("navigator_template")).isEmpty());
}

} // namespace
