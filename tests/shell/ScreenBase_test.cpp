// The screen base against the recording link: the change documents it
// writes, the notify-self filter, the replay on waking, the handling of
// hooks that throw, and the hand-back of the encoder.

#include "shell/CWidgetBase.h"

#include "CRecordingDeviceLink.h"
#include "StdoutCapture.h"
#include "json/Json.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using oem_ui_process::qt_oem_qven_device_ipc_interface;
using quarna_test::CRecordingDeviceLink;
using quarna_test::StdoutCapture;
using Link = qt_oem_qven_device_ipc_interface;

// Records every hook call as "<hook> <document>"; a hook throws what the
// test puts into m_fnThrow.
class CProbeScreen : public CWidgetBase {
public:
    using CWidgetBase::CWidgetBase;
    using CWidgetBase::ConnectDeviceIPC;

    std::vector<std::string> m_calls;
    std::function<void()> m_fnThrow;

protected:
    void onSet(const JsonDocument& document) override { Record("set", document); }
    void onQuery(const JsonDocument& document) override { Record("query", document); }
    void onStatus(const JsonDocument& document) override { Record("status", document); }
    void onMeters(const JsonDocument& document) override { Record("meters", document); }
    void onMonitoringMeters(const JsonDocument& document) override { Record("monitoring", document); }

private:
    void Record(const char* pszHook, const JsonDocument& document)
    {
        m_calls.push_back(std::string(pszHook) + " " + JsonToString(document));
        if (m_fnThrow)
            m_fnThrow();
    }
};

// Delivers the echo of a change while its Set is still running, as a link
// that processes events inside Set would.
class CEchoingLink : public CRecordingDeviceLink {
public:
    void Set(const SharedConstJsonDocument& ptrjsChange) override
    {
        CRecordingDeviceLink::Set(ptrjsChange);
        Emit(&Link::signalSet, ptrjsChange);
        QCoreApplication::sendPostedEvents();
    }
};

SharedConstJsonDocument Parse(const std::string& text)
{
    return CRecordingDeviceLink::ParseDocument(text);
}

std::vector<std::string> Texts(const std::vector<CRecordingDeviceLink::Record>& records)
{
    std::vector<std::string> texts;
    for (const auto& record : records)
        texts.push_back(record.channel.empty() ? record.text : record.channel + " " + record.text);
    return texts;
}

class ScreenBase : public testing::Test {
protected:
    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
};

TEST_F(ScreenBase, ConstructionWithoutALinkThrows)
{
    try {
        CProbeScreen screen(nullptr, {}, nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "error: ptrQvenDeviceIPC empty!");
    }
}

TEST_F(ScreenBase, ChangeDocumentsCopyTheValueWithPathFirst)
{
    CProbeScreen screen(m_link, {}, nullptr);
    SharedConstJsonDocument value = Parse(R"({"gain":-120,"names":["a","b"],"on":true})");
    EXPECT_TRUE(screen.SetValue_AbsolutePath("$.strips[0]", *value, true));
    value.reset();

    struct Case {
        std::string name;
        std::function<bool(CProbeScreen&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"", [](CProbeScreen& s) { return s.SetValue_AbsolutePath("$.a", "", -120, true); }, R"({"path":"$.a","value":-120})"},
        {"gain", [](CProbeScreen& s) { return s.SetValue_AbsolutePath("$.a", "gain", -120, true); },
         R"({"path":"$.a","value":{"gain":-120}})"},
        {"", [](CProbeScreen& s) { return s.SetValue_AbsolutePath("$.b", "", true, true); }, R"({"path":"$.b","value":true})"},
        {"mute", [](CProbeScreen& s) { return s.SetValue_AbsolutePath("$.b", "mute", false, true); },
         R"({"path":"$.b","value":{"mute":false}})"},
        {"", [](CProbeScreen& s) { return s.SetValue_AbsolutePath("$.c", "", std::string("Vox"), true); },
         R"({"path":"$.c","value":"Vox"})"},
        {"name", [](CProbeScreen& s) { return s.SetValue_AbsolutePath("$.c", "name", std::string("Vox"), true); },
         R"({"path":"$.c","value":{"name":"Vox"}})"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.set(screen)) << c.expected;

    std::vector<std::string> expected = {R"({"path":"$.strips[0]","value":{"gain":-120,"names":["a","b"],"on":true}})"};
    for (const Case& c : cases)
        expected.emplace_back(c.expected);
    EXPECT_EQ(Texts(m_link->Sets()), expected);
}

TEST_F(ScreenBase, AValueThatCannotBeCopiedIsNotSent)
{
    SharedJsonDocument document = NewJsonDocument();
    ASSERT_TRUE(document);
    document->GetAllocator().SetProhibited(true);
    StdoutCapture capture;
    EXPECT_FALSE(CWidgetBase::MakeChangeDocument(*document, "$.a", *Parse(R"({"x":1})")));
    EXPECT_NE(capture.Text().find("change of $.a not sent"), std::string::npos);
    EXPECT_TRUE(document->IsNull()) << "no change with a null value";
}

TEST_F(ScreenBase, NotifySelfFiltersOnlyTheEchoDuringTheCall)
{
    auto link = std::make_shared<CEchoingLink>();
    CProbeScreen screen(link, {}, nullptr);
    ASSERT_TRUE(screen.Init());
    screen.m_calls.clear();

    JsonValue value(5);
    screen.SetValue_AbsolutePath("$.quiet", value, false);
    EXPECT_TRUE(screen.m_calls.empty());
    screen.SetValue_AbsolutePath("$.loud", value, true);
    EXPECT_EQ(screen.m_calls, std::vector<std::string>{R"(set {"path":"$.loud","value":5})"});

    // The flag is back on after a quiet call.
    screen.m_calls.clear();
    screen.SetValue_AbsolutePath("$.quiet", value, false);
    link->Emit(&Link::signalSet, Parse(R"({"path":"$.later","value":1})"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(screen.m_calls, std::vector<std::string>{R"(set {"path":"$.later","value":1})"});
}

TEST_F(ScreenBase, WakingConnectsAndReplaysTheWholeConfiguration)
{
    CProbeScreen screen(m_link, {}, nullptr);
    // Without a readable configuration nothing is replayed, yet the screen
    // is awake.
    ASSERT_TRUE(screen.Init());
    EXPECT_TRUE(screen.m_calls.empty());

    m_link->SetConfigFixture(Parse(R"({"identity":{"name":"D"},"_oem_ui_process_engine":{"x":1}})"));
    screen.Sleep();
    ASSERT_TRUE(screen.WakeUp());
    EXPECT_EQ(screen.m_calls,
              std::vector<std::string>{R"(set {"path":"$","value":{"identity":{"name":"D"},"_oem_ui_process_engine":{"x":1}}})"});

    // One notification of each kind arrives once, queued.
    screen.m_calls.clear();
    const SharedConstJsonDocument document = Parse(R"({"path":"$.p","value":0})");
    for (auto signal : {&Link::signalSet, &Link::signalQuery, &Link::signalStatus, &Link::signalMeters,
                        &Link::signalMonitoringMeters, &Link::signalLogs})
        m_link->Emit(signal, document);
    EXPECT_TRUE(screen.m_calls.empty()) << "delivered through the event loop";
    QCoreApplication::sendPostedEvents();
    const std::string doc = R"( {"path":"$.p","value":0})";
    EXPECT_EQ(screen.m_calls, (std::vector<std::string>{"set" + doc, "query" + doc, "status" + doc, "meters" + doc,
                                                         "monitoring" + doc}));

    // Connecting again without sleeping doubles the traffic; sleeping stops it.
    screen.m_calls.clear();
    ASSERT_TRUE(screen.ConnectDeviceIPC());
    m_link->Emit(&Link::signalStatus, document);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(screen.m_calls.size(), 2u);
    screen.Sleep();
    screen.m_calls.clear();
    m_link->Emit(&Link::signalStatus, document);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(screen.m_calls.empty());

    // After Exit the screen has no link to wake with.
    screen.Exit();
    EXPECT_FALSE(screen.WakeUp());
}

TEST_F(ScreenBase, AReplayThatThrowsARuntimeErrorFailsTheWaking)
{
    m_link->SetConfigFixture(Parse(R"({"identity":{}})"));
    CProbeScreen screen(m_link, {}, nullptr);
    screen.m_fnThrow = [] { throw std::runtime_error("replay broke"); };
    StdoutCapture capture;
    EXPECT_FALSE(screen.WakeUp());
    EXPECT_NE(capture.Text().find("replay broke"), std::string::npos);
    EXPECT_EQ(m_link->Publishes().size(), 1u);

    // Other exceptions are the caller's.
    screen.m_fnThrow = [] { throw 7; };
    EXPECT_THROW(screen.WakeUp(), int);
}

TEST_F(ScreenBase, HooksThatThrowAreContained)
{
    CProbeScreen screen(m_link, {}, nullptr);
    ASSERT_TRUE(screen.Init());
    const SharedConstJsonDocument document = Parse(R"({"path":"$","value":{}})");

    struct Case {
        void (Link::*signal)(const SharedConstJsonDocument&);
        const char* pszLine;
    };
    const Case cases[] = {
        {&Link::signalSet, "CWidgetBase::slotSet: exception when calling onSet()"},
        {&Link::signalQuery, "CWidgetBase::slotQuery: exception when calling onQuery()"},
        {&Link::signalStatus, "CWidgetBase::slotStatus: exception when calling onStatus()"},
        {&Link::signalMeters, "CWidgetBase::slotMeter: exception when calling onMeters()"},
        {&Link::signalMonitoringMeters,
         "CWidgetBase::slotMonitoringMeters: exception when calling onMonitoringMeters()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        m_link->ClearRecords();

        // A runtime error: its text traced once and one record for the user.
        screen.m_fnThrow = [] { throw std::range_error("level 9 beyond 8"); };
        StdoutCapture runtimeCapture;
        m_link->Emit(c.signal, document);
        QCoreApplication::sendPostedEvents();
        const std::string runtimeText = runtimeCapture.Text();
        EXPECT_NE(runtimeText.find("level 9 beyond 8"), std::string::npos);
        EXPECT_EQ(runtimeText.find("exception when calling"), std::string::npos);
        EXPECT_EQ(Texts(m_link->Publishes()),
                  std::vector<std::string>{
                      R"(/ravenna/logs {"logs":[{"user":true,"category":"Engine","severity":4,"code":-2100,)"
                      R"("message":"An unexpected behaviour has occurred. Proper operation of the software cannot )"
                      R"(be guaranteed. Please contact Orvelle's tech support and provide a debug report"}]})"});

        // Anything else: only the slot's line.
        m_link->ClearRecords();
        screen.m_fnThrow = [] { throw std::logic_error("not shown"); };
        StdoutCapture otherCapture;
        m_link->Emit(c.signal, document);
        QCoreApplication::sendPostedEvents();
        const std::string otherText = otherCapture.Text();
        EXPECT_NE(otherText.find(c.pszLine), std::string::npos) << otherText;
        EXPECT_EQ(otherText.find("not shown"), std::string::npos);
        EXPECT_TRUE(m_link->Publishes().empty());
    }

    // The screen keeps receiving.
    screen.m_fnThrow = nullptr;
    screen.m_calls.clear();
    m_link->Emit(&Link::signalStatus, document);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(screen.m_calls.size(), 1u);
}

TEST_F(ScreenBase, TheEncoderIsHandedBackOnlyFromAnAlternateMode)
{
    const std::string release = R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":6}})";
    struct Case {
        std::vector<const char*> configs;
        bool bReleased;
    };
    const Case cases[] = {
        {{R"({"mode":1})"}, false},
        {{R"({"mode":0})"}, false},
        {{R"({"mode":2})"}, true},
        {{R"({"mode":3,"control":{}})"}, true},
        {{R"({"mode":4})"}, true},
        {{R"({"mode":5})"}, true},
        {{R"({"mode":6})"}, false},
        {{R"({"mode":3})", R"({"mode":1})"}, false},
        {{R"({"mode":3})", R"({"mode":null})"}, false},
        // Modes that say nothing leave the last one standing.
        {{R"({"mode":3})", R"({"mode":-1})"}, true},
        {{R"({"mode":3})", R"({"mode":7})"}, true},
        {{R"({"mode":3})", R"({"mode":"x"})"}, true},
        {{R"({"mode":3})", R"({"control":{}})"}, true},
    };
    for (const Case& c : cases) {
        m_link->ClearRecords();
        std::vector<std::string> expected;
        {
            CProbeScreen screen(m_link, {}, nullptr);
            for (const char* pszConfig : c.configs) {
                screen.Configure_RotaryButton(Parse(pszConfig));
                if (std::string(pszConfig).find("mode") != std::string::npos)
                    expected.push_back(R"({"path":"$._oem_ui_process_engine.rotary_button","value":)" +
                                       std::string(pszConfig) + "}");
            }
        }
        if (c.bReleased)
            expected.push_back(release);
        EXPECT_EQ(Texts(m_link->Sets()), expected) << c.configs.back();
    }
}

TEST_F(ScreenBase, RotaryConfigurationsWithoutAModeAreNotSent)
{
    CProbeScreen screen(m_link, {}, nullptr);
    StdoutCapture capture;
    screen.Configure_RotaryButton(nullptr);
    screen.Configure_RotaryButton(Parse(R"({"control":{}})"));
    screen.Configure_RotaryButton(Parse(R"([1,2])"));
    EXPECT_NE(capture.Text().find("not an object [mode]"), std::string::npos);
    EXPECT_TRUE(m_link->Sets().empty());

    // The hand-back goes out at Exit, while the link is still there.
    screen.Configure_RotaryButton(Parse(R"({"mode":2})"));
    screen.Exit();
    ASSERT_EQ(m_link->Sets().size(), 2u);
    EXPECT_EQ(m_link->Sets()[1].text, R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":6}})");
}

TEST_F(ScreenBase, ServicesForwardToTheLink)
{
    m_link->SetConfigFixture(Parse(R"({"identity":{},"_oem_ui_process_engine":{}})"));
    m_link->SetQueryAnswer("peers", Parse(R"({"n":2})"));
    CProbeScreen screen(m_link, {QVariant(3)}, nullptr);

    SharedJsonDocument config = NewJsonDocument();
    ASSERT_TRUE(screen.GetConfig(config, false));
    EXPECT_EQ(JsonToString(*config), R"({"path":"$","value":{"identity":{}}})");
    SharedJsonDocument answer = NewJsonDocument();
    EXPECT_TRUE(screen.Query("peers", answer));
    EXPECT_EQ(JsonToString(*answer), R"({"n":2})");
    EXPECT_TRUE(screen.SendCommand("restart"));
    EXPECT_EQ(m_link->Commands(), std::vector<std::string>{"restart"});
}

} // namespace
