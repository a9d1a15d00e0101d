// The parameter row: which parameter sees which part of a change or status
// document, how the parameters line up from the right, how they are wired
// to the page, and what a touch on the row does.

#include "SettingsPageTest.h"

#include "settings/CRow_Params.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <utility>

namespace {

using Navigator::SettingsRows::CParamBase;
using Navigator::SettingsRows::CRow_Params;
using quarna_test::CRecordingDeviceLink;
using quarna_test::CTestParam;
using quarna_test::SettingsPageTest;

using Values = std::vector<std::string>;

class RowParamsTest : public SettingsPageTest {
protected:
    CRow_Params* AddRow(bool bLegend = false)
    {
        return static_cast<CRow_Params*>(m_page->addRowParams(QStringLiteral("Row"), QImage(), bLegend, QImage()));
    }

    CTestParam* Add(CRow_Params* pRow, const char* pszPath, const char* pszName, bool bWholeChange = false)
    {
        auto* pParam = new CTestParam(QString::fromUtf8(pszPath), QString::fromUtf8(pszName), bWholeChange);
        EXPECT_TRUE(pRow->addParam(pParam));
        return pParam;
    }

    static void Set(CRow_Params* pRow, const char* pszChange)
    {
        pRow->onSet(*CRecordingDeviceLink::ParseDocument(pszChange));
    }
};

TEST_F(RowParamsTest, ParametersOnOnePathTakeTheirOwnMembersOrTheOthers)
{
    auto* pRow = AddRow();
    CTestParam* pName = Add(pRow, "$.net", "name");
    CTestParam* pDhcp = Add(pRow, "$.net", "dhcp");
    ASSERT_TRUE(pRow->IsSinglePath());

    struct Case {
        const char* pszChange;
        Values name;
        Values dhcp;
    };
    const Case cases[] = {
        {R"({"path":"$.net","value":{"name":"a","dhcp":false}})", {R"("a")"}, {"false"}},
        {R"({"path":"$.net","value":{"name":"b"}})", {R"("b")"}, {}},
        {R"({"path":"$","value":{"net":{"dhcp":true}}})", {}, {"true"}},
        {R"({"path":"$.net.name","value":"c"})", {}, {}},
        {R"({"path":"$.net","value":7})", {"7"}, {"7"}},
        {R"({"path":"$.net","value":[{"name":"d"}]})", {}, {}},
        {R"({"path":"$.other","value":{"name":"e"}})", {}, {}},
        {R"({"path":"$.net","value":{"!others":1}})", {}, {}},
        {R"({"value":{"name":"f"}})", {}, {}},
        {R"([1])", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszChange);
        pName->m_vecValues.clear();
        pDhcp->m_vecValues.clear();
        Set(pRow, c.pszChange);
        EXPECT_EQ(pName->m_vecValues, c.name);
        EXPECT_EQ(pDhcp->m_vecValues, c.dhcp);
    }

    // A "!" path falls back to the object's "!others" member.
    auto* pOthersRow = AddRow();
    CTestParam* pOthers = Add(pOthersRow, "$.nodes!", "in3");
    CTestParam* pOwn = Add(pOthersRow, "$.nodes!", "in1");
    Set(pOthersRow, R"({"path":"$.nodes!","value":{"in1":-3,"!others":-90}})");
    EXPECT_EQ(pOthers->m_vecValues, Values{"-90"});
    EXPECT_EQ(pOwn->m_vecValues, Values{"-3"});
}

TEST_F(RowParamsTest, MixedPathsAreFedAloneAndStatusReachesOnlyStatusParameters)
{
    auto* pRow = AddRow();
    CTestParam* pState = Add(pRow, "$.net.state", "");
    CTestParam* pName = Add(pRow, "$.net", "name");
    CTestParam* pNone = Add(pRow, "", "x");
    CTestParam* pWhole = Add(pRow, "$.meter", "", true);
    EXPECT_FALSE(pRow->IsSinglePath());
    EXPECT_TRUE(pRow->HasStatus());

    const char* pszChange = R"({"path":"$","value":{"net":{"name":"n","state":"up"},"meter":-20}})";
    Set(pRow, pszChange);
    EXPECT_EQ(pState->m_vecValues, Values{R"("up")"});
    EXPECT_EQ(pName->m_vecValues, Values{R"("n")"});
    EXPECT_TRUE(pNone->m_vecValues.empty());
    EXPECT_EQ(pWhole->m_vecValues, Values{"-20"});
    EXPECT_EQ(pWhole->m_vecWholeChanges, Values{pszChange}) << "the whole change follows the value";
    EXPECT_TRUE(pName->m_vecWholeChanges.empty());

    pRow->onStatus(*CRecordingDeviceLink::ParseDocument(pszChange));
    EXPECT_EQ(pState->m_vecValues, (Values{R"("up")", R"("up")"}));
    EXPECT_EQ(pName->m_vecValues.size(), 1U) << "no status path";
    EXPECT_EQ(pWhole->m_vecWholeChanges.size(), 1U) << "status documents are no changes";

    auto* pPlain = AddRow();
    CTestParam* pPlainName = Add(pPlain, "$.net", "name");
    EXPECT_FALSE(pPlain->HasStatus());
    pPlain->onStatus(*CRecordingDeviceLink::ParseDocument(pszChange));
    EXPECT_TRUE(pPlainName->m_vecValues.empty());

    // A row of valueless buttons sees nothing, not even whole changes.
    auto* pButtons = AddRow();
    CTestParam* pButton = Add(pButtons, "", "", true);
    Set(pButtons, pszChange);
    EXPECT_TRUE(pButton->m_vecWholeChanges.empty());
    EXPECT_FALSE(pButtons->addParam(nullptr));
    EXPECT_EQ(pButtons->GetParams().size(), 1);
}

TEST_F(RowParamsTest, ParametersLineUpFromTheRightInTheOrderAdded)
{
    auto* pRow = AddRow(true);
    auto* pFirst = Add(pRow, "$.a", "x");
    pFirst->resize(96, 48);
    auto* pSecond = Add(pRow, "$.a", "y");
    pSecond->resize(120, 48);
    ASSERT_TRUE(m_page->Init());
    EXPECT_EQ(pSecond->geometry(), QRect(660, 10 + 58, 120, 48));
    EXPECT_EQ(pFirst->geometry(), QRect(544, 10 + 58, 96, 48));
    EXPECT_EQ(pRow->GetParamsLeft(), 544);

    // Set spacings replace the gap; the left spacing carries to the next.
    pSecond->m_iLeftSpacing = 5;
    pSecond->m_iRightSpacing = 0;
    pRow->resize(801, pRow->height());
    pRow->resize(800, pRow->height());
    EXPECT_EQ(pSecond->x(), 680);
    EXPECT_EQ(pFirst->x(), 680 - 96 - 20);
    EXPECT_EQ(pRow->GetParamsLeft(), 564);
}

TEST_F(RowParamsTest, EverySignalOfThePageInterfaceIsWiredByNameAndWritesThroughThePage)
{
    auto* pRow = AddRow();
    auto* pParam = new CTestParam(QStringLiteral("$.p"), QStringLiteral("v"));
    ASSERT_TRUE(pRow->addParam(pParam));
    EXPECT_EQ(pRow->connectByName(pParam, "signalSetParam", "slotSetParam"), 5) << "all but the colour overload";
    EXPECT_EQ(pRow->connectByName(pParam, "signalCommand", "slotCommand"), 1);
    EXPECT_EQ(pRow->connectByName(pParam, "signalNavigatorGoto", "slotNavigatorGoto"), 0);
    EXPECT_EQ(pRow->connectByName(nullptr, "signalCommand", "slotCommand"), 0);
    ASSERT_TRUE(m_page->Init());

    // Wired once by addParam: each emission is one write.
    m_link->ClearRecords();
    QObject::disconnect(pParam, nullptr, m_page.get(), nullptr);
    auto* pWired = new CTestParam(QStringLiteral("$.p"), QStringLiteral("v"));
    ASSERT_TRUE(pRow->addParam(pWired));
    emit pWired->signalSetParam(QStringLiteral("$.p"), QStringLiteral("on"), true);
    emit pWired->signalSetParam(QStringLiteral("$.p"), QStringLiteral("näme"), QStringLiteral("ünï"));
    emit pWired->signalSetParam(QStringLiteral("$.p"), QString(), 3);
    emit pWired->signalSetParam(QStringLiteral("$.p"), QStringLiteral("g"), -2.5);
    emit pWired->signalSetParam(QStringLiteral("$.p"), CRecordingDeviceLink::ParseDocument(R"({"k":[1]})"));
    emit pWired->signalSetParam(QStringLiteral("$.p"), QStringLiteral("c"), QColor(Qt::red));
    emit pWired->signalCommand(QStringLiteral("save"));
    QSignalSpy backs(m_page.get(), &CWidgetBase::signalBack);
    emit pWired->signalNavigatorBack();
    EXPECT_EQ(SetTexts(), (Values{R"({"path":"$.p","value":{"on":true}})",
                                  R"({"path":"$.p","value":{"näme":"ünï"}})", R"({"path":"$.p","value":3})",
                                  R"({"path":"$.p","value":{"g":-2.5}})", R"({"path":"$.p","value":{"k":[1]}})"}));
    EXPECT_EQ(m_link->Commands(), Values{"save"});
    EXPECT_EQ(backs.count(), 1);

    emit pWired->signalConfigure_RotaryButton(CRecordingDeviceLink::ParseDocument(R"({"mode":1})"));
    ASSERT_EQ(m_link->Sets().size(), 6U);
    EXPECT_NE(m_link->Sets().back().text.find("rotary_button"), std::string::npos);
}

TEST_F(RowParamsTest, ATouchOnTheRowGoesToItsOnlyParameter)
{
    auto* pRow = AddRow();
    CTestParam* pParam = Add(pRow, "$.a", "x");
    ASSERT_TRUE(m_page->Init());
    auto tap = [pRow](QPoint release) {
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pRow, &press);
        QMouseEvent up(QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pRow, &up);
    };
    tap(QPoint(10, 10));
    tap(QPoint(10, 300));
    EXPECT_EQ(pParam->m_iClicks, 1) << "a release outside the row does nothing";

    CTestParam* pOther = Add(pRow, "$.a", "y");
    tap(QPoint(10, 10));
    EXPECT_EQ(pParam->m_iClicks + pOther->m_iClicks, 1) << "two parameters: the row is no button";
}

TEST(ParamBase, RowParamWidthComesFromTheStyleSheet)
{
    struct Case {
        const char* pszSheet;
        int iWidth;
    };
    const Case cases[] = {
        {"", 0},
        {"QPushButton { qproperty-row_param_width: 270px; }", 270},
        {"qproperty-row_param_width:270px;", 270},
        {"a {\n qproperty-row_param_width:\t 80px;\n}\nb { border: 2px; }", 0},
        {"qproperty-row_param_width: wide px;", 0},
        {"QPushButton { border: 2px; }", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CParamBase::ParseRowParamWidth(QString::fromUtf8(c.pszSheet)), c.iWidth) << c.pszSheet;
    CTestParam param(QStringLiteral("$.a!"), QStringLiteral("x"), false,
                     QStringLiteral("qproperty-row_param_width: 270px;"));
    EXPECT_EQ(param.GetRowParamWidth(), 270);
    EXPECT_TRUE(param.HasOthers());
}

} // namespace
