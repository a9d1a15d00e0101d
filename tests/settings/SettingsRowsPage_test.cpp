// The page of rows: layout with collapsible titles, the tap rows, the
// confirmation flow and the page's wake-up.

#include "SettingsPageTest.h"

#include "settings/CClassRow_Properties.h"
#include "settings/CRow_Goto.h"
#include "settings/CRow_Pressable.h"
#include "settings/CRow_Params.h"
#include "settings/CRow_Title.h"
#include "widgets/CSettingsMessageBox.h"
#include "widgets/QScrollText.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

using Navigator::SettingsRows::CClassRow_Properties;
using Navigator::SettingsRows::CRow_Goto;
using Navigator::SettingsRows::CRow_Params;
using Navigator::SettingsRows::CRow_Title;
using Navigator::SettingsRows::CRowBase;
using quarna_test::AnswerBoxLater;
using quarna_test::CTestParam;
using quarna_test::Send;
using quarna_test::SettingsPageTest;
using quarna_test::Tap;

// Stands in for the navigator, which scrolls the regions the page names.
class CRegionSink : public QWidget {
    Q_OBJECT

public:
    std::vector<QRect> m_vecRegions;

public slots:
    void slotMakeRegionVisible(QRect rcRegion) { m_vecRegions.push_back(rcRegion); }
};

TEST_F(SettingsPageTest, CollapsedTitlesHideTheirSectionsAndTheSelectedRowIsShownWithItsTitle)
{
    CRegionSink navigator;
    // The page goes before the navigator that parents it.
    const auto releasePage = qScopeGuard([this] { m_page.reset(); });
    navigator.show();
    m_page.reset(Navigator::SettingsRows::CreateSettingsRowsPage(m_link, {}, &navigator));
    m_page->resize(800, 480);
    m_page->show();
    auto* pFirst = static_cast<CRowBase*>(m_page->addTitle(QStringLiteral("General"), true, true));
    auto* pHidden = static_cast<CRowBase*>(m_page->addRowGoto(QStringLiteral("Info"), CWidgetInfo(), QImage()));
    auto* pSecond = static_cast<CRowBase*>(m_page->addTitle(QStringLiteral("Network"), true, true));
    auto* pThird = static_cast<CRowBase*>(m_page->addTitle(QStringLiteral("Audio"), false, false));
    auto* pNote = static_cast<CRowBase*>(m_page->addNote(QStringLiteral("Takes effect at once")));
    auto* pParams = static_cast<CRowBase*>(m_page->addRowParams(QStringLiteral("Rate"), QImage(), true, QImage()));
    pParams->setSelected(true);
    pFirst->setSelected(true);
    ASSERT_TRUE(m_page->Init());

    const int iRow = CClassRow_Properties::Instance(QStringLiteral("CRow_Title"))->Height();
    const int iParams = iRow + CClassRow_Properties::Instance(QStringLiteral("CRow_Params"))->LegendHeight();
    ASSERT_EQ(iRow, 68);
    EXPECT_FALSE(pFirst->isSelected()) << "a title is never selected";
    EXPECT_FALSE(pFirst->isHidden());
    EXPECT_TRUE(pHidden->isHidden());
    EXPECT_FALSE(pSecond->isHidden()) << "a title ends the collapsed section before it";
    EXPECT_FALSE(pThird->isHidden()) << "a collapsed title hides nothing past the next title";
    EXPECT_EQ(pThird->y(), 2 * iRow);
    EXPECT_EQ(pNote->geometry(), QRect(0, 3 * iRow, 800, iRow));
    EXPECT_EQ(m_page->height(), 4 * iRow + iParams);
    EXPECT_EQ(m_page->GetContentHeight(), m_page->height());
    ASSERT_EQ(navigator.m_vecRegions.size(), 1U);
    EXPECT_EQ(navigator.m_vecRegions[0], QRect(0, 2 * iRow, 800, 2 * iRow + iParams));

    // The collapse box opens the first section and the page grows by it.
    auto* pTitle = static_cast<CRow_Title*>(pFirst);
    const QPoint box(795, 30);
    Tap(pTitle, box, QPoint(10, 30));
    EXPECT_TRUE(pTitle->isCollapsed()) << "released outside the box";
    Tap(pTitle, QPoint(10, 30), box);
    EXPECT_TRUE(pTitle->isCollapsed()) << "pressed outside the box";
    Tap(pTitle, box, box);
    EXPECT_FALSE(pTitle->isCollapsed());
    EXPECT_FALSE(pHidden->isHidden());
    EXPECT_EQ(m_page->height(), 5 * iRow + iParams);
    EXPECT_EQ(navigator.m_vecRegions.size(), 2U);
    EXPECT_EQ(navigator.m_vecRegions.back().top(), 3 * iRow);
}

TEST_F(SettingsPageTest, TitlesThatDoNotCollapseIgnoreTheBoxAndNarrowTitlesKeepNoNegativeText)
{
    auto* pFixed = static_cast<CRow_Title*>(m_page->addTitle(QStringLiteral("fixed"), false, false));
    auto* pNarrow = static_cast<CRow_Title*>(m_page->addTitle(QStringLiteral("narrow"), true, false));
    ASSERT_TRUE(m_page->Init());
    EXPECT_EQ(pFixed->GetText(), QStringLiteral("FIXED"));
    QSignalSpy layouts(pFixed, &CRow_Title::signalUpdateLayout);
    pFixed->setCollapsed(true);
    Tap(pFixed, QPoint(795, 30), QPoint(795, 30));
    EXPECT_FALSE(pFixed->isCollapsed());
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_EQ(pFixed->GetScrollText()->width(), 800);

    pNarrow->resize(50, pNarrow->height());
    EXPECT_EQ(pNarrow->GetScrollText()->width(), 0);
    pNarrow->resize(800, pNarrow->height());
    EXPECT_EQ(pNarrow->GetScrollText()->width(), 800 - 3 * 10 - 54);
}

TEST_F(SettingsPageTest, TapRowsActOnlyWhenReleasedInside)
{
    const CWidgetInfo target(QStringLiteral("_SettingsNetwork"), QStringLiteral("Network"));
    auto* pGoto = static_cast<CRow_Goto*>(m_page->addRowGoto(QStringLiteral("Network"), target, QImage()));
    QWidget* pCommand = m_page->addRowCommand(QStringLiteral("Save"), QStringLiteral("save"), QImage(), {});
    QWidget* pAction = m_page->addRowAction(QStringLiteral("$.actions"), QStringLiteral("mute"),
                                            QStringLiteral("true"), QStringLiteral("Mute"), QImage(), 0, {});
    ASSERT_TRUE(m_page->Init());
    QSignalSpy gotos(m_page.get(), &CWidgetBase::signalGoto);
    const QPoint inside(400, 30);
    const QPoint outside(400, 200);

    for (QWidget* pRow : {static_cast<QWidget*>(pGoto), pCommand, pAction}) {
        Send(pRow, QEvent::MouseButtonPress, inside);
        EXPECT_TRUE(static_cast<Navigator::SettingsRows::CRow_Pressable*>(pRow)->IsPressed());
        Send(pRow, QEvent::MouseButtonRelease, outside);
        EXPECT_FALSE(static_cast<Navigator::SettingsRows::CRow_Pressable*>(pRow)->IsPressed());
        Send(pRow, QEvent::MouseButtonRelease, inside);
    }
    EXPECT_EQ(gotos.count(), 0);
    EXPECT_TRUE(m_link->Commands().empty());
    EXPECT_TRUE(m_link->Sets().empty());

    for (QWidget* pRow : {static_cast<QWidget*>(pGoto), pCommand, pAction})
        Tap(pRow, inside, inside);
    ASSERT_EQ(gotos.count(), 1);
    EXPECT_EQ(gotos[0][0].value<CWidgetInfo>(), target);
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"save"});
    EXPECT_EQ(SetTexts(), std::vector<std::string>{R"({"path":"$.actions.mute","value":true})"});
}

TEST_F(SettingsPageTest, ConfirmedRowsActOnlyOnYes)
{
    const CConfirmInfo ask{true, QStringLiteral("Reboot ?"), QStringLiteral("The device restarts.")};
    QWidget* pCommand = m_page->addRowCommand(QStringLiteral("Reboot"), QStringLiteral("reboot"), QImage(), ask);
    QWidget* pAction = m_page->addRowAction(QStringLiteral("$.actions"), QStringLiteral("mute"),
                                            QStringLiteral("true"), QStringLiteral("Mute"), QImage(), 2, ask);
    ASSERT_TRUE(m_page->Init());
    QSignalSpy backs(m_page.get(), &CWidgetBase::signalBack);
    int iAsked = 0;

    for (QWidget* pRow : {pCommand, pAction}) {
        AnswerBoxLater(QMessageBox::No, &iAsked);
        Tap(pRow, QPoint(5, 5), QPoint(5, 5));
    }
    EXPECT_EQ(iAsked, 2);
    EXPECT_TRUE(m_link->Commands().empty());
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_EQ(backs.count(), 0);

    for (QWidget* pRow : {pCommand, pAction}) {
        AnswerBoxLater(QMessageBox::Yes, &iAsked);
        Tap(pRow, QPoint(5, 5), QPoint(5, 5));
    }
    EXPECT_EQ(iAsked, 4);
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"reboot"});
    EXPECT_EQ(SetTexts(), std::vector<std::string>{R"({"path":"$.actions.mute","value":true})"});
    EXPECT_EQ(backs.count(), 1) << "after-action 2 goes back after the write";
}

TEST_F(SettingsPageTest, ActionsSendTheirValueAndThenReloadOrGoBack)
{
    struct Case {
        const char* pszText;
        int iAfterAction;
        const char* pszSent;
        int iReloads;
        int iBacks;
    };
    const Case cases[] = {
        {R"({"a":[1,"é"]})", 0, R"({"path":"$.actions.mute","value":{"a":[1,"é"]}})", 0, 0},
        {"tru", 1, R"({"path":"$.actions.mute","value":null})", 1, 0},
        {"", 2, R"({"path":"$.actions.mute","value":null})", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        m_link->ClearRecords();
        SetUp();
        QWidget* pAction =
            m_page->addRowAction(QStringLiteral("$.actions"), QStringLiteral("mute"), QString::fromUtf8(c.pszText),
                                 QStringLiteral("Mute"), QImage(), c.iAfterAction, {});
        ASSERT_TRUE(m_page->Init());
        QSignalSpy reloads(m_page.get(), &CWidgetBase::signalReload);
        QSignalSpy backs(m_page.get(), &CWidgetBase::signalBack);
        Tap(pAction, QPoint(5, 5), QPoint(5, 5));
        EXPECT_EQ(SetTexts(), std::vector<std::string>{c.pszSent});
        EXPECT_EQ(reloads.count(), c.iReloads);
        EXPECT_EQ(backs.count(), c.iBacks);
    }
}

class CThrowingRow : public CRowBase {
public:
    using CRowBase::CRowBase;
    void onSet(const JsonDocument&) override { throw std::runtime_error("unreadable"); }
};

TEST_F(SettingsPageTest, WakeUpFeedsEveryRowBeforeTheLayoutAndAFailedOneLaysNothingOut)
{
    auto* pRow = static_cast<CRow_Params*>(m_page->addRowParams(QStringLiteral("Name"), QImage(), false, QImage()));
    auto* pParam = new CTestParam(QStringLiteral("$.net"), QStringLiteral("name"));
    ASSERT_TRUE(pRow->addParam(pParam));
    ASSERT_TRUE(m_page->Init());
    EXPECT_EQ(pParam->m_vecValues, std::vector<std::string>{R"("box")"});
    EXPECT_EQ(m_page->height(), 68);

    // A replay that fails leaves the rows where they were built.
    std::unique_ptr<Navigator::SettingsRows::CSettingsRowsWidget_Impl> pPage(
        Navigator::SettingsRows::CreateSettingsRowsPage(m_link, {}, nullptr));
    pPage->resize(800, 480);
    pPage->show();
    QWidget* pTitle = pPage->addTitle(QStringLiteral("t"), false, false);
    auto* pThrowing = new CThrowingRow(nullptr);
    pPage->addRow(pThrowing);
    EXPECT_FALSE(pPage->Init());
    EXPECT_EQ(pPage->height(), 480);
    EXPECT_EQ(pTitle->width(), 100) << "no layout after a failed wake-up";
    EXPECT_TRUE(pPage->IsScrollable());
}

// A row of another kind that writes through the page without signalSet.
class CQuietRow : public CRowBase {
public:
    using CRowBase::CRowBase;
};

class CWritingRow : public CRowBase {
    Q_OBJECT

public:
    using CRowBase::CRowBase;

signals:
    void signalSet(QString Path, SharedJsonDocument ptrjsDocument);
};

TEST_F(SettingsPageTest, ReadyMadeRowsAreAdoptedWithOrWithoutTheirWriteSignal)
{
    EXPECT_EQ(m_page->addRow(nullptr), nullptr);
    EXPECT_TRUE(m_page->GetRows().isEmpty());

    auto* pQuiet = new CQuietRow(nullptr);
    pQuiet->resize(100, 40);
    auto* pWriting = new CWritingRow(nullptr);
    pWriting->resize(100, 30);
    EXPECT_EQ(m_page->addRow(pQuiet), pQuiet);
    EXPECT_EQ(m_page->addRow(pWriting), pWriting);
    EXPECT_EQ(pQuiet->parent(), m_page.get());
    ASSERT_TRUE(m_page->Init());
    EXPECT_EQ(m_page->height(), 70);

    emit pWriting->signalSet(QStringLiteral("$.net.name"),
                             quarna_test::CRecordingDeviceLink::ParseDocument(R"("ünï")"));
    emit pWriting->signalSet(QStringLiteral("$.net.name"), SharedJsonDocument());
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{R"({"path":"$.net.name","value":"ünï"})",
                                                    R"({"path":"$.net.name","value":null})"}));

    m_page->clearRows();
    EXPECT_FALSE(pQuiet->isHidden()) << "forgotten, not hidden";
    m_page->slotUpdateLayout();
    EXPECT_EQ(m_page->height(), 0);
}

} // namespace

#include "SettingsRowsPage_test.moc"
