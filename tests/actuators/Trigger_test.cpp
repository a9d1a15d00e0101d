#include "TriggerTestSupport.h"

#include "actuators/CQuarna_Trigger_VKey.h"
#include "actuators/ITriggerHardware.h"
#include "json/Json.h"

#include <QColor>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using quarna_test::CTestDefs;
using quarna_test::FrontPanel;
using quarna_test::InstallDefs;
using quarna_test::KeySignalRecorder;
using Lines = std::vector<std::string>;

namespace {

const QString kBase = QStringLiteral("     border: 0px solid #303030;     border-radius: 0px;     color: #FFFFFF;"
                                     "     font: 30px \"Arial\";");

std::string StateJson(const CQuarna_Trigger& trigger)
{
    JsonDocument document;
    document.SetObject();
    trigger.ToJson(document, document.GetAllocator());
    return JsonToString(document);
}

// The style sheet that the next refresh of the trigger's face carries.
QString FaceAfterRefresh(CQuarna_Trigger* pTrigger)
{
    QSignalSpy spy(pTrigger, SIGNAL(signalSetStyleSheet(QString)));
    pTrigger->slotStateRefresh();
    return spy.size() == 1 ? spy.at(0).at(0).toString() : QStringLiteral("<no single refresh>");
}

class FakeHardware : public ITriggerHardware {
public:
    bool SetGpioState(bool bState) override
    {
        m_GpioStates.push_back(bState);
        return true;
    }
    bool SetLedColor(std::uint8_t, int) override { return true; }
    bool SetLedIntensity(std::uint8_t) override { return true; }

    std::vector<bool> m_GpioStates;
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { InstallDefs(new CTestDefs(quarna_test::kNeverLongPress)); }

    FrontPanel m_Panel;
};

TEST_F(TriggerTest, PressHeldPastTheDelayIsALongPress)
{
    InstallDefs(new CTestDefs(20));
    CQuarna_Trigger* pKey = m_Panel.Key(3);
    KeySignalRecorder recorder(pKey);
    QSignalSpy longSpy(pKey, &CQuarna_Trigger::signalKeyLongPressed);

    pKey->slotKeyPressed();
    EXPECT_TRUE(pKey->IsPressed());
    EXPECT_EQ(recorder.m_Lines, Lines({"pressed 3"}));
    ASSERT_TRUE(longSpy.wait(10000));
    EXPECT_TRUE(pKey->IsLongPressed());

    pKey->slotKeyReleased();
    EXPECT_EQ(recorder.m_Lines, Lines({"pressed 3", "long 3", "released 3 true"}));
    EXPECT_FALSE(pKey->IsPressed());
    EXPECT_FALSE(pKey->IsLongPressed());
}

TEST_F(TriggerTest, ShortPressesAndStrayReleases)
{
    CQuarna_Trigger* pKey = m_Panel.Key(1);
    KeySignalRecorder recorder(pKey);

    pKey->slotKeyReleased();
    pKey->slotKeyPressed();
    pKey->slotKeyReleased();
    // A press while down reports again; slotLongPress only signals, so the
    // release still reports a short press.
    pKey->slotKeyPressed();
    pKey->slotKeyPressed();
    pKey->slotLongPress();
    EXPECT_FALSE(pKey->IsLongPressed());
    pKey->slotKeyReleased();

    EXPECT_EQ(recorder.m_Lines, Lines({"released 1 false", "pressed 1", "released 1 false", "pressed 1", "pressed 1",
                                       "long 1", "released 1 false"}));
}

TEST_F(TriggerTest, EachPressRestartsTheDelayFromTheCurrentDefinitions)
{
    CQuarna_Trigger* pKey = m_Panel.Key(2);
    KeySignalRecorder recorder(pKey);
    QSignalSpy longSpy(pKey, &CQuarna_Trigger::signalKeyLongPressed);

    pKey->slotKeyPressed();
    // Replaced definitions are read at the next press, which restarts the
    // timer with the new delay.
    InstallDefs(new CTestDefs(20));
    pKey->slotKeyPressed();
    ASSERT_TRUE(longSpy.wait(10000));
    pKey->slotKeyReleased();
    EXPECT_EQ(recorder.m_Lines, Lines({"pressed 2", "pressed 2", "long 2", "released 2 true"}));
}

TEST_F(TriggerTest, KindsAndNames)
{
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(m_Panel.Key(n)->type(), 0);
        EXPECT_EQ(m_Panel.Key(n)->objectName(), QStringLiteral("K%1").arg(n));
        EXPECT_EQ(m_Panel.Key(n)->GetKeyCode(), Qt::Key_F1 + n);
        EXPECT_EQ(m_Panel.Key(n)->GetKeyIndex(), n);
    }
    EXPECT_EQ(m_Panel.Gpio()->type(), 2);
    EXPECT_EQ(m_Panel.Gpio()->objectName(), QStringLiteral("GPIO"));
    EXPECT_EQ(m_Panel.Gpio()->GetKeyCode(), Qt::Key_F11);
    CQuarna_Trigger_VKey vkey(QStringLiteral("V"), 50, nullptr);
    EXPECT_EQ(vkey.type(), 1);
}

struct FaceCase {
    const char* name;
    int iTrigger; // 200 is the GPIO trigger, -1 a virtual key
    CTriggerColor qcBackground;
    CTriggerColor qcText;
    QString qsImage;
    QString qsExpectedTail;
};

TEST_F(TriggerTest, FaceStyleSheets)
{
    const CTriggerColor red(Qt::red), blue(Qt::blue);
    const std::vector<FaceCase> cases = {
        {"fresh key", 1, CTriggerColor(), CTriggerColor(), QString(), "background-color: #000000;color: #000000;"},
        {"key writes its text in the face colour", 1, blue, red, QString(),
         "background-color: #0000ff;color: #0000ff;"},
        {"GPIO writes its text in the text colour", 200, blue, red, QString(),
         "background-color: #0000ff;color: #ff0000;"},
        {"virtual key is faced like a key", -1, blue, red, QString(), "background-color: #0000ff;color: #0000ff;"},
        {"picture over the face", 4, CTriggerColor(0x12, 0xAB, 0xEF), red, QStringLiteral(":/Speaker"),
         "background-color: #12abef;color: #12abef;border-image: url(:/Speaker) 0 0 0 0 stretch stretch;"},
        {"GPIO picture", 200, blue, CTriggerColor(0, 0xC0, 0), QStringLiteral(":/Gpo"),
         "background-color: #0000ff;color: #00c000;border-image: url(:/Gpo) 0 0 0 0 stretch stretch;"},
    };
    CQuarna_Trigger_VKey vkey(QStringLiteral("V"), 50, nullptr);
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQuarna_Trigger* pTrigger = c.iTrigger < 0 ? &vkey : m_Panel.m_Triggers.value(c.iTrigger);
        if (c.qcBackground.IsValid())
            pTrigger->slotSetState(false, c.qcBackground, CTriggerColor(), c.qcText, c.qsImage, QStringLiteral("T"));
        EXPECT_EQ(FaceAfterRefresh(pTrigger), kBase + c.qsExpectedTail);
        if (c.qsImage.isEmpty()) {
            EXPECT_FALSE(FaceAfterRefresh(pTrigger).contains(QStringLiteral("border-image")));
        }
    }
}

TEST_F(TriggerTest, SettingTheLookRefreshesTheFaceAndSignalsOnce)
{
    CQuarna_Trigger* pKey = m_Panel.Key(5);
    std::vector<std::string> order;
    QObject context;
    QObject::connect(static_cast<CQuarna_Trigger_Key*>(pKey), &CQuarna_Trigger_Key::signalStateRefresh, &context,
                     [&] { order.push_back("refresh"); });
    QObject::connect(static_cast<CQuarna_Trigger_Key*>(pKey), &CQuarna_Trigger_Key::signalSetStyleSheet, &context,
                     [&](const QString&) { order.push_back("style"); });
    QObject::connect(static_cast<CQuarna_Trigger_Key*>(pKey), &CQuarna_Trigger_Key::signalSetText, &context,
                     [&](const QString& qsText) { order.push_back("text " + qsText.toStdString()); });
    QObject::connect(pKey, &CQuarna_Trigger::signalStateChanged, &context,
                     [&](int iId) { order.push_back("changed " + std::to_string(iId)); });

    pKey->slotSetState(false, Qt::green, Qt::black, Qt::white, QString(), QStringLiteral("TALK"), QPoint(2, -4));
    EXPECT_EQ(order, Lines({"refresh", "style", "text TALK", "changed 5"}));
    EXPECT_EQ(pKey->GetTextTranslate(), QPoint(2, -4));

    order.clear();
    pKey->slotSetState(true, Qt::red, Qt::yellow);
    EXPECT_EQ(order, Lines({"refresh", "style", "text TALK", "changed 5"}));

    // The short form without a blink-off colour keeps the previous one.
    order.clear();
    pKey->slotSetState(false, Qt::blue);
    EXPECT_EQ(order, Lines({"refresh", "style", "text TALK", "changed 5"}));
    EXPECT_EQ(pKey->GetBackgroundColorBlinkOff(), CTriggerColor(Qt::yellow));
    EXPECT_EQ(pKey->GetBackgroundColor(), CTriggerColor(Qt::blue));
    EXPECT_FALSE(pKey->IsBlinking());
    // The short form leaves the rest of the look alone.
    EXPECT_EQ(pKey->GetText(), QStringLiteral("TALK"));
    EXPECT_EQ(pKey->GetTextColor(), CTriggerColor(Qt::white));
}

TEST_F(TriggerTest, Blinking)
{
    CQuarna_Trigger* pKey = m_Panel.Key(6);
    QSignalSpy faces(pKey, SIGNAL(signalSetStyleSheet(QString)));
    const auto lastFace = [&] { return faces.isEmpty() ? QString() : faces.last().at(0).toString(); };

    // Not blinking: pulses leave the face alone.
    pKey->slotSetState(false, Qt::red, Qt::green);
    faces.clear();
    pKey->slotBlinkPulse(false);
    pKey->slotBlinkPulse(true);
    EXPECT_EQ(faces.size(), 0);

    pKey->slotSetState(true, Qt::red, Qt::green);
    faces.clear();
    pKey->slotBlinkPulse(false);
    EXPECT_TRUE(lastFace().endsWith(QStringLiteral("background-color: #00ff00;color: #00ff00;")));
    pKey->slotBlinkPulse(true);
    EXPECT_TRUE(lastFace().endsWith(QStringLiteral("background-color: #ff0000;color: #ff0000;")));
    EXPECT_EQ(faces.size(), 2);

    // A blink-off colour of black freezes the face: pulses do nothing.
    pKey->slotSetState(true, Qt::red, Qt::black);
    faces.clear();
    pKey->slotBlinkPulse(false);
    pKey->slotBlinkPulse(true);
    EXPECT_EQ(faces.size(), 0);

    // A blink-off colour that was never set shows black in the off phase.
    CQuarna_Trigger* pFresh = m_Panel.Key(0);
    QSignalSpy freshFaces(pFresh, SIGNAL(signalSetStyleSheet(QString)));
    pFresh->slotSetState(true, Qt::red);
    pFresh->slotBlinkPulse(false);
    ASSERT_EQ(freshFaces.size(), 2);
    EXPECT_TRUE(
        freshFaces.last().at(0).toString().endsWith(QStringLiteral("background-color: #000000;color: #000000;")));
    EXPECT_FALSE(pFresh->GetBlinkState());
}

TEST_F(TriggerTest, GpioRefreshDrivesTheOutputWithTheBlinkingFlag)
{
    auto ptrHardware = std::make_shared<FakeHardware>();
    CQuarna_Trigger_GPIO gpio(QStringLiteral("GPIO"), 200, Qt::Key_F11, ptrHardware, nullptr);
    gpio.slotSetState(true, Qt::red);
    gpio.slotSetState(false, Qt::red);
    gpio.slotBlinkPulse(false);
    EXPECT_EQ(ptrHardware->m_GpioStates, std::vector<bool>({true, false}));

    // Without a hardware object (remote mode) the face still refreshes.
    CQuarna_Trigger_GPIO remote(QStringLiteral("GPIO"), 200, Qt::Key_F11, nullptr, nullptr);
    EXPECT_TRUE(FaceAfterRefresh(&remote).startsWith(kBase));
}

TEST_F(TriggerTest, StateJson)
{
    EXPECT_EQ(StateJson(*m_Panel.Key(4)),
              R"({"id":4,"type":0,"enabled":true,"background_color":"#000000","text_color":"#000000",)"
              R"("text_translate":0,"blink":false,"text":"","image_url":""})");

    CQuarna_Trigger_GPIO* pGpio = m_Panel.Gpio();
    pGpio->SetEnabled(false);
    pGpio->slotSetState(true, CTriggerColor(0xAB, 0xCD, 0xEF), Qt::black, CTriggerColor(1, 2, 3),
                        QStringLiteral(":/Speaker"), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"), QPoint(3, 5));
    EXPECT_EQ(StateJson(*pGpio),
              "{\"id\":200,\"type\":2,\"enabled\":false,\"background_color\":\"#abcdef\",\"text_color\":\"#010203\","
              "\"text_translate\":196613,\"blink\":true,\"text\":\"Gr\xC3\xBC\xC3\x9F\",\"image_url\":\":/Speaker\"}");
}

TEST(TriggerTextTranslate, PacksBothHalvesAndSurvivesNegativeOffsets)
{
    struct Case {
        QPoint qpOffset;
        std::uint32_t uiPacked;
    };
    const Case cases[] = {
        {{0, 0}, 0u},
        {{3, 5}, 196613u},
        {{0, 10}, 10u},
        {{-3, 5}, 0xFFFD0005u},
        {{3, -5}, 0x0003FFFBu},
        {{-1, -1}, 0xFFFFFFFFu},
        {{-32768, 32767}, 0x80007FFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qpOffset.x() << "," << c.qpOffset.y());
        EXPECT_EQ(CQuarna_Trigger::PackTextTranslate(c.qpOffset), c.uiPacked);
        EXPECT_EQ(CQuarna_Trigger::UnpackTextTranslate(c.uiPacked), c.qpOffset);
    }

    // Written as an unsigned number, so a reader gets the negative offset back.
    InstallDefs(new CTestDefs(quarna_test::kNeverLongPress));
    CQuarna_Trigger_VKey vkey(QStringLiteral("V"), 1, nullptr);
    vkey.slotSetState(false, Qt::red, Qt::black, Qt::white, QString(), QString(), QPoint(-3, 5));
    JsonDocument document;
    ASSERT_TRUE(JsonParse(document, StateJson(vkey)));
    const JsonValue& packed = JsonFindMember(document, "text_translate");
    ASSERT_TRUE(packed.IsUint());
    EXPECT_EQ(CQuarna_Trigger::UnpackTextTranslate(JsonReadUint32(packed)), QPoint(-3, 5));
}

} // namespace

// The triggers keep their own colour type; it has to mean what Qt's colour
// means for every colour a caller may hand them.
TEST(TriggerColor, AgreesWithQtsColours)
{
    for (int n = Qt::color0; n <= Qt::transparent; ++n) {
        const auto eColor = static_cast<Qt::GlobalColor>(n);
        SCOPED_TRACE(n);
        EXPECT_TRUE(CTriggerColor(eColor).IsValid());
        EXPECT_EQ(CTriggerColor(eColor).GetArgb(), QColor(eColor).rgba());
        EXPECT_EQ(CTriggerColor(eColor).GetName(), QColor(eColor).name());
    }

    const struct {
        int r, g, b, a;
    } components[] = {{0x12, 0xAB, 0xEF, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, {256, 0, 0, 255},
                      {0, -1, 0, 255},         {0, 0, 0, 256}};
    for (const auto& c : components) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                     std::to_string(c.a));
        const CTriggerColor mine(c.r, c.g, c.b, c.a);
        const QColor qts(c.r, c.g, c.b, c.a);
        ASSERT_EQ(mine.IsValid(), qts.isValid());
        if (qts.isValid()) {
            EXPECT_EQ(mine.GetArgb(), qts.rgba());
            EXPECT_EQ(mine.GetName(), qts.name());
        }
    }

    EXPECT_EQ(CTriggerColor(), CTriggerColor());
    EXPECT_NE(CTriggerColor(), CTriggerColor(Qt::black));
    // Opaque black is what freezes a blinking face; a transparent black is not.
    EXPECT_NE(CTriggerColor(0, 0, 0, 0), CTriggerColor(Qt::black));
    EXPECT_EQ(CTriggerColor(0, 0, 0), CTriggerColor(Qt::black));
    EXPECT_EQ(CTriggerColor().GetName(), QStringLiteral("#000000"));
}
