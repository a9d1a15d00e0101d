// The monitor screen on a link that misbehaves or a tree that is short of
// what the screen looks up: nothing is built or stored before the whole
// state, a failing fetch or an absent bus leaves the shown bus alone, lists
// shorter than the ids are never read or written past their end, and an
// error thrown while the selection refreshes the screen is logged.

#include "MonitorTestKit.h"

#include "Shots.h"
#include "StdoutCapture.h"

#include "shell/CQuarna_Defs.h"
#include "widgets/CMixButtonWidget.h"

#include <QApplication>
#include <QPushButton>

#include <stdexcept>

namespace {

using Navigator::CMusic_MonitorWidget;
using quarna_test::CRecordingDeviceLink;
using quarna_test::StdoutCapture;

class CFaultyLink : public CRecordingDeviceLink {
public:
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override
    {
        return !m_bFailConfig && CRecordingDeviceLink::GetConfig(ptrjsAnswer, bWithEngine);
    }
    void Set(const SharedConstJsonDocument& ptrjsChange) override
    {
        const JsonValue* pPath = ptrjsChange && ptrjsChange->IsObject() ? &JsonFindMember(*ptrjsChange, "path") : nullptr;
        if (pPath && JsonReadString(*pPath) == CWidgetBase::kRotaryButtonPath && m_iRotaryWritesBeforeThrow >= 0 &&
            m_iRotaryWritesBeforeThrow-- == 0)
            throw std::runtime_error("rotary configuration refused");
        CRecordingDeviceLink::Set(ptrjsChange);
    }

    bool m_bFailConfig = false;
    // The rotary write that throws, counted from 0; -1 for none.
    int m_iRotaryWritesBeforeThrow = -1;
};

class MonitorInput : public quarna_test::MonitorTestKit {
protected:
    static SharedJsonDocument Tree(int iSendId) { return TreeShowing(iSendId); }

    void Open(SharedJsonDocument tree)
    {
        m_ptrLink->SetConfigFixture(std::move(tree));
        m_ptrScreen = std::make_unique<CMusic_MonitorWidget>(m_ptrLink, QList<QVariant>(), nullptr);
        m_ptrScreen->resize(800, 448);
        EXPECT_TRUE(m_ptrScreen->Init());
        m_ptrScreen->show();
    }

    void Deliver(const std::string& path, const std::string& json)
    {
        const SharedJsonDocument document =
            CRecordingDeviceLink::ParseDocument(R"({"path":")" + path + R"(","value":)" + json + "}");
        m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, document);
        Drain();
    }
    void DeliverWholeState()
    {
        const SharedJsonDocument document = NewJsonDocument();
        const bool bFail = m_ptrLink->m_bFailConfig;
        m_ptrLink->m_bFailConfig = false;
        ASSERT_TRUE(m_ptrLink->GetConfig(document, true));
        m_ptrLink->m_bFailConfig = bFail;
        m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, document);
        Drain();
    }

    void TearDown() override
    {
        m_ptrScreen.reset();
        MonitorTestKit::TearDown();
    }

    std::shared_ptr<CFaultyLink> m_ptrLink = std::make_shared<CFaultyLink>();
    std::unique_ptr<CMusic_MonitorWidget> m_ptrScreen;
};

TEST_F(MonitorInput, NothingBeforeTheWholeStateAndAFailedFetchKeepsTheBus)
{
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    m_ptrLink->m_bFailConfig = true;
    Open(Tree(0));
    EXPECT_FALSE(m_ptrScreen->IsBuilt());
    Deliver(quarna_test::SendPath(1000, 0), R"({"gain":-65})");
    Deliver(CMusic_MonitorWidget::kPagePath, R"({"send_id":2})");
    EXPECT_FALSE(m_ptrScreen->IsBuilt());
    EXPECT_EQ(m_ptrScreen->GetStripsArea(), nullptr);
    EXPECT_EQ(m_ptrScreen->GetSendId(), -1);
    EXPECT_FALSE(quarna_test::SaveShot(m_ptrScreen.get(), QStringLiteral("monitor-no-strips")).isEmpty());

    // The whole state builds; the bus selection's fetch fails.
    {
        StdoutCapture capture;
        DeliverWholeState();
        EXPECT_NE(capture.Text().find("GetConfig failed"), std::string::npos);
    }
    ASSERT_TRUE(m_ptrScreen->IsBuilt());
    EXPECT_EQ(m_ptrScreen->GetSendId(), -1);
    EXPECT_EQ(m_ptrScreen->GetButton1()->text(), QStringLiteral("DIM"));

    m_ptrLink->m_bFailConfig = false;
    m_ptrLink->SetConfigFixture(Tree(2));
    Deliver(CMusic_MonitorWidget::kPagePath, R"({"send_id":2})");
    EXPECT_EQ(m_ptrScreen->GetSendId(), 2);
    EXPECT_EQ(m_ptrScreen->GetButton1()->text(), QStringLiteral("TALK"));
}

TEST_F(MonitorInput, AbsentBussesAndShortListsAreNeverReadPastTheirEnd)
{
    // A page record naming no bus, and busses 5 to 11 without a name.
    SharedJsonDocument tree = Tree(42);
    JsonValue& busses = (*tree)["_oem_ui_process_engine"]["music"]["mixer"]["busses"];
    for (rapidjson::SizeType i = 5; i < busses.Size(); ++i)
        busses[i].RemoveMember("name");
    Open(tree);
    ASSERT_TRUE(m_ptrScreen->IsBuilt());
    // The screen shows bus 0 instead.
    EXPECT_EQ(m_ptrScreen->GetSendId(), 0);
    EXPECT_EQ(m_ptrScreen->GetBusNames().size(), 5);

    SharedJsonDocument bus9 = Tree(9);
    JsonValue& busses9 = (*bus9)["_oem_ui_process_engine"]["music"]["mixer"]["busses"];
    for (rapidjson::SizeType i = 5; i < busses9.Size(); ++i)
        busses9[i].RemoveMember("name");
    m_ptrLink->SetConfigFixture(bus9);
    Deliver(CMusic_MonitorWidget::kPagePath, R"({"send_id":9})");
    EXPECT_EQ(m_ptrScreen->GetSendId(), 9);
    EXPECT_EQ(m_ptrScreen->GetMixButton()->GetText(), QString());
    Deliver(CMusic_MonitorWidget::BusPath(9), R"({"name":"SEND1","color":"#123456","master_gain":-30})");
    EXPECT_EQ(m_ptrScreen->GetBusNames().size(), 5);
    EXPECT_EQ(m_ptrScreen->GetMasterGain(), -30);
    EXPECT_EQ(m_ptrScreen->GetBusColor(), QStringLiteral("#123456"));

    // Strips that are not in the first tree get no widget.
    Deliver(quarna_test::StripPath(4321), R"({"name":"LATE","group_id":0})");
    EXPECT_EQ(m_ptrScreen->GetStripsArea()->GetStrip(4321), nullptr);
    // Group names by an id the list does not hold are not stored.
    m_ptrScreen->GetStripsArea()->slotUpdateGroupName(99, QStringLiteral("NINETY-NINE"));
    EXPECT_FALSE(m_ptrScreen->GetStripsArea()->GetGroupNames().contains(QStringLiteral("NINETY-NINE")));
}

// A page record naming no bus shows bus 0, with the encoder's set for it;
// no write names the bus that does not exist.
TEST_F(MonitorInput, APageRecordNamingNoBusShowsBusZero)
{
    for (const int id : {-1, 12, 2147483647}) {
        SCOPED_TRACE(id);
        m_ptrScreen.reset();
        m_ptrLink->ClearRecords();
        Open(Tree(id));
        ASSERT_TRUE(m_ptrScreen->IsBuilt());
        EXPECT_EQ(m_ptrScreen->GetSendId(), 0);
        // Later, while another bus is shown.
        m_ptrLink->SetConfigFixture(Tree(2));
        Deliver(CMusic_MonitorWidget::kPagePath, R"({"send_id":2})");
        ASSERT_EQ(m_ptrScreen->GetSendId(), 2);
        m_ptrLink->SetConfigFixture(Tree(id));
        Deliver(CMusic_MonitorWidget::kPagePath, R"({"send_id":)" + std::to_string(id) + "}");
        EXPECT_EQ(m_ptrScreen->GetSendId(), 0);

        int rotaryWrites = 0;
        for (const auto& record : m_ptrLink->Sets()) {
            EXPECT_EQ(record.text.find("busses[?(@.id==" + std::to_string(id) + ")]"), std::string::npos)
                << record.text;
            if (record.text.find(CWidgetBase::kRotaryButtonPath) == std::string::npos)
                continue;
            ++rotaryWrites;
            EXPECT_TRUE(record.text.find(CMusic_MonitorWidget::BusPath(0)) != std::string::npos ||
                        record.text.find(CMusic_MonitorWidget::BusPath(2)) != std::string::npos)
                << record.text;
        }
        EXPECT_GT(rotaryWrites, 0);
    }
}

TEST_F(MonitorInput, AnErrorWhileTheSelectionRefreshesIsLoggedAndTheBusStays)
{
    Open(Tree(0));
    ASSERT_EQ(m_ptrScreen->GetSendId(), 0);
    m_ptrLink->SetConfigFixture(Tree(2));
    // The first rotary write configures the encoder for the new bus, the
    // second comes from the selection's refresh.
    m_ptrLink->m_iRotaryWritesBeforeThrow = 1;
    StdoutCapture capture;
    Deliver(CMusic_MonitorWidget::kPagePath, R"({"send_id":2})");
    const std::string text = capture.Text();
    EXPECT_NE(text.find("rotary configuration refused"), std::string::npos) << text;
    EXPECT_EQ(m_ptrScreen->GetSendId(), 2);
    EXPECT_EQ(m_ptrScreen->GetButton1()->text(), QStringLiteral("TALK"));
}

} // namespace
