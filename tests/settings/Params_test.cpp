// The parameter widgets on a settings page: what each shows of the values
// the page passes on, what a touch on it or on its one-parameter row
// writes, the confirmations, and the read-only and disabled kinds.

#include "SettingsPageTest.h"

#include "settings/CClassParam_properties.h"
#include "settings/CParamAction.h"
#include "settings/CParamCommand.h"
#include "settings/CParamGoto.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamOnOff.h"
#include "settings/CParamString.h"
#include "settings/CParamValue.h"
#include "settings/CRow_Params.h"

#include "json/JsonPath.h"
#include "widgets/CChoicesSelectorPopup.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>

#include <functional>

namespace {

using Navigator::SettingsRows::CClassParam_properties;
using Navigator::SettingsRows::CParamAction;
using Navigator::SettingsRows::CParamBase;
using Navigator::SettingsRows::CParamCommand;
using Navigator::SettingsRows::CParamGoto;
using Navigator::SettingsRows::CParamMultiChoice;
using Navigator::SettingsRows::CParamOnOff;
using Navigator::SettingsRows::CParamString;
using Navigator::SettingsRows::CParamValue;
using Navigator::SettingsRows::CRow_Params;
using quarna_test::AnswerBoxLater;
using quarna_test::CRecordingDeviceLink;
using quarna_test::SettingsPageTest;
using quarna_test::Tap;
using UI_Components::CMultiChoiceWidget_Item;
using UI_Components::CVirtualKeyboardWidget;

using Values = std::vector<std::string>;

const QPoint kRowTitle(10, 10);

class ParamsTest : public SettingsPageTest {
protected:
    CRow_Params* AddRow()
    {
        return static_cast<CRow_Params*>(m_page->addRowParams(QStringLiteral("Row"), QImage(), false, QImage()));
    }

    // The parameter the row added last.
    template <class Param>
    static Param* Last(CRow_Params* pRow)
    {
        auto* pParam = dynamic_cast<Param*>(pRow->GetParams().back());
        EXPECT_NE(pParam, nullptr);
        return pParam;
    }

    static void TapCentre(QWidget* pWidget)
    {
        const QPoint centre = pWidget->rect().center();
        Tap(pWidget, centre, centre);
    }

    // A change notification, as the device link delivers it (queued), and
    // the repaints it asks for.
    void Notify(const std::string& change)
    {
        m_link->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                     SharedConstJsonDocument(CRecordingDeviceLink::ParseDocument(change)));
        // Each pass delivers what the one before posted: the notification,
        // the update request, the paint.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The device echoes the last change it received.
    void EchoLast()
    {
        ASSERT_FALSE(m_link->Sets().empty());
        Notify(m_link->Sets().back().text);
    }

    const JsonValue* InLastSet(const char* pszPath) const
    {
        const auto sets = m_link->Sets();
        return sets.empty() ? nullptr : JsonPathFind("$", sets.back().document.get(), pszPath);
    }
};

TEST_F(ParamsTest, OnOffShowsItsValueAndWritesTheOppositeFromItselfOrItsRow)
{
    for (const bool bInverted : {false, true}) {
        SCOPED_TRACE(bInverted ? "inverted" : "plain");
        m_link->ClearRecords();
        auto* pRow = AddRow();
        ASSERT_TRUE(pRow->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QStringLiteral("DHCP"),
                                        g_pDefs->GetOnOffButtonStyleSheet(), CConfirmInfo{}, false, bInverted));
        auto* pParam = Last<CParamOnOff>(pRow);
        ASSERT_TRUE(m_page->Init());
        EXPECT_EQ(pParam->isChecked(), !bInverted) << "dhcp is true";
        EXPECT_EQ(pParam->text(), QStringLiteral("DHCP"));
        EXPECT_EQ(pParam->GetLabel(), QStringLiteral("DHCP"));

        TapCentre(pParam);
        EXPECT_EQ(SetTexts(), Values{R"({"path":"$.net","value":{"dhcp":false}})"});
        EchoLast();
        EXPECT_EQ(pParam->isChecked(), bInverted);

        Tap(pRow, kRowTitle, kRowTitle);
        ASSERT_EQ(m_link->Sets().size(), 2U);
        EXPECT_EQ(m_link->Sets().back().text, R"({"path":"$.net","value":{"dhcp":true}})");
        EXPECT_EQ(pParam->isChecked(), bInverted) << "the shown state waits for the echo";
    }

    // Values of any type: what counts as true is checked, the rest not.
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamOnOff(QStringLiteral("$.x"), QStringLiteral("on"), QString(), QString(), CConfirmInfo{},
                                    false, false));
    auto* pParam = Last<CParamOnOff>(pRow);
    const struct {
        const char* pszValue;
        bool bChecked;
    } values[] = {{"true", true}, {"false", false}, {"2", true}, {"0", false}, {"null", false},
                  {R"("true")", false}, {"[true]", false}, {"{}", false}};
    for (const auto& v : values) {
        pParam->setChecked(!v.bChecked);
        pParam->setValue(*CRecordingDeviceLink::ParseDocument(v.pszValue));
        EXPECT_EQ(pParam->isChecked(), v.bChecked) << v.pszValue;
    }
}

TEST_F(ParamsTest, OnOffConfirmationNoRestoresTheStateBeforeTheTouchAndSendsNothing)
{
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QStringLiteral("DHCP"), QString(),
                                    CConfirmInfo{true, QStringLiteral("Change DHCP ?"), QString()}, false, false));
    auto* pParam = Last<CParamOnOff>(pRow);
    ASSERT_TRUE(m_page->Init());
    ASSERT_TRUE(pParam->isChecked());

    int iAsked = 0;
    for (const std::function<void()>& touch : std::vector<std::function<void()>>{
             [pParam] { TapCentre(pParam); }, [pRow] { Tap(pRow, kRowTitle, kRowTitle); }}) {
        AnswerBoxLater(QMessageBox::No, &iAsked);
        touch();
        EXPECT_TRUE(pParam->isChecked());
        EXPECT_TRUE(m_link->Sets().empty());
    }
    EXPECT_EQ(iAsked, 2);

    AnswerBoxLater(QMessageBox::Yes, &iAsked);
    TapCentre(pParam);
    EXPECT_EQ(SetTexts(), Values{R"({"path":"$.net","value":{"dhcp":false}})"});
}

TEST_F(ParamsTest, ReadOnlyAndDisabledParametersIgnoreEveryTouch)
{
    const CConfirmInfo ask{true, QStringLiteral("Sure ?"), QString()};
    std::vector<QWidget*> params;
    std::vector<CRow_Params*> rows;
    const auto add = [&](const std::function<bool(CRow_Params*)>& fnAdd) {
        CRow_Params* pRow = AddRow();
        ASSERT_TRUE(fnAdd(pRow));
        rows.push_back(pRow);
        params.push_back(pRow->GetParams().back()->GetOwner());
    };
    add([&](CRow_Params* pRow) {
        return pRow->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QString(), QString(), ask, true,
                                   false);
    });
    add([&](CRow_Params* pRow) {
        return pRow->addParamString(QStringLiteral("$.net"), QStringLiteral("name"), QString(), QString(), true);
    });
    add([&](CRow_Params* pRow) {
        return pRow->addParamValue(QStringLiteral("$.out"), QStringLiteral("gain"), QStringLiteral("Gain"), -960, 120,
                                   5, 0, -960, 10, QStringLiteral("%.1f"), QString(), true, false);
    });
    add([&](CRow_Params* pRow) {
        return pRow->addParamAction(QStringLiteral("$.actions"), QStringLiteral("mute"), QStringLiteral("true"),
                                    QString(), 2, ask, true);
    });
    add([&](CRow_Params* pRow) { return pRow->addParamCommand(QStringLiteral("reboot"), QString(), ask, true); });
    ASSERT_TRUE(m_page->Init());
    QSignalSpy backs(m_page.get(), &CWidgetBase::signalBack);

    // Should a touch open the keyboard after all, the edit ends at once.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        if (auto* pKeyboard = m_page->findChild<CVirtualKeyboardWidget*>()) {
            ADD_FAILURE() << "a read-only string opened the keyboard";
            pKeyboard->slotCancel();
        }
    });
    watchdog.start(0);
    m_link->ClearRecords();
    for (std::size_t i = 0; i < params.size(); ++i) {
        TapCentre(params[i]);
        Tap(rows[i], kRowTitle, kRowTitle);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_TRUE(m_link->Commands().empty());
    EXPECT_EQ(backs.count(), 0);
    EXPECT_FALSE(params[0]->isEnabled());
    EXPECT_TRUE(params[1]->isEnabled()) << "a read-only string looks like any other";
    EXPECT_FALSE(params[3]->isEnabled());
    EXPECT_FALSE(params[4]->isEnabled());
}

class StringEditTest : public ParamsTest {
protected:
    // Touches the string; fnAct runs on the open keyboard inside the edit's
    // loop and must end it.
    void EditBy(QWidget* pTouched, const std::function<void(CVirtualKeyboardWidget*)>& fnAct)
    {
        bool bActed = false;
        QTimer::singleShot(0, m_page.get(), [&] {
            auto* pKeyboard = m_page->findChild<CVirtualKeyboardWidget*>();
            ASSERT_NE(pKeyboard, nullptr);
            bActed = true;
            EXPECT_EQ(pKeyboard->geometry(), CParamString::kKeyboardRect);
            fnAct(pKeyboard);
        });
        TapCentre(pTouched);
        EXPECT_TRUE(bActed) << "no keyboard";
        if (m_page) {
            EXPECT_EQ(m_page->findChild<CVirtualKeyboardWidget*>(), nullptr);
        }
    }
};

TEST_F(StringEditTest, NamesShowAndRoundTripAsUtf8)
{
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamString(QStringLiteral("$.net"), QStringLiteral("name"), QStringLiteral("Name"),
                                     g_pDefs->GetValueButtonStyleSheet(0), false));
    auto* pParam = Last<CParamString>(pRow);
    ASSERT_TRUE(m_page->Init());
    EXPECT_EQ(pParam->text(), QStringLiteral("box"));

    Notify(R"({"path":"$.net","value":{"name":"Bühne ＆ Sänger & Co"}})");
    const QString qsStage = QString::fromUtf8("Bühne ＆ Sänger & Co");
    EXPECT_EQ(pParam->GetValueText(), qsStage);
    EXPECT_EQ(pParam->text(), QString::fromUtf8("Bühne ＆ Sänger && Co")) << "no shortcut mark";

    // Other types leave the name; null empties it.
    Notify(R"({"path":"$.net","value":{"name":5}})");
    Notify(R"({"path":"$.net","value":{"name":{"a":1}}})");
    EXPECT_EQ(pParam->GetValueText(), qsStage);
    Notify(R"({"path":"$.net","value":{"name":null}})");
    EXPECT_EQ(pParam->GetValueText(), QString());
    Notify(R"({"path":"$.net","value":{"name":"Bühne"}})");

    // The keyboard starts from the name; its own "＆" key types U+FF06.
    EditBy(pParam, [](CVirtualKeyboardWidget* pKeyboard) {
        QLineEdit* pField = pKeyboard->GetTextField();
        EXPECT_EQ(pField->text(), QString::fromUtf8("Bühne"));
        pField->insert(QString::fromUtf8(" Zürich 東京 "));
        const auto& keys = CVirtualKeyboardWidget::Layout(pKeyboard->GetLayout());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].character == QChar(0xFF06))
                pKeyboard->slotKeyPressed(static_cast<int>(i));
        }
        if (!pField->text().endsWith(QChar(0xFF06)))
            pField->insert(QString(QChar(0xFF06)));
        pKeyboard->slotOK();
    });
    EXPECT_EQ(SetTexts(), Values{R"({"path":"$.net","value":{"name":"Bühne Zürich 東京 ＆"}})"});
    EXPECT_EQ(pParam->GetValueText(), QString::fromUtf8("Bühne Zürich 東京 ＆"));
    EchoLast();
    EXPECT_EQ(pParam->GetValueText(), QString::fromUtf8("Bühne Zürich 東京 ＆"));

    // Editing again starts from exactly that text and writes it unchanged.
    EditBy(pParam, [](CVirtualKeyboardWidget* pKeyboard) { pKeyboard->slotOK(); });
    ASSERT_EQ(m_link->Sets().size(), 2U);
    EXPECT_EQ(m_link->Sets()[1].text, m_link->Sets()[0].text);

    // Cancel writes and changes nothing; a touch on the row opens nothing.
    EditBy(pParam, [](CVirtualKeyboardWidget* pKeyboard) {
        pKeyboard->GetTextField()->insert(QStringLiteral("x"));
        pKeyboard->slotCancel();
    });
    Tap(pRow, kRowTitle, kRowTitle);
    EXPECT_EQ(m_link->Sets().size(), 2U);
    EXPECT_EQ(pParam->GetValueText(), QString::fromUtf8("Bühne Zürich 東京 ＆"));
}

TEST_F(StringEditTest, APageThatGoesWhileTheUserAnswersTakesItsParametersWithIt)
{
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamString(QStringLiteral("$.net"), QStringLiteral("name"), QString(), QString(), false));
    auto* pName = Last<CParamString>(pRow);
    ASSERT_TRUE(m_page->Init());

    // The page is rebuilt (a reload) while the keyboard is open.
    EditBy(pName, [this](CVirtualKeyboardWidget* pKeyboard) {
        pKeyboard->GetTextField()->insert(QStringLiteral("x"));
        m_page.reset();
    });
    EXPECT_TRUE(m_link->Sets().empty());

    // And, on a fresh page, while the confirmation box is open.
    SetUp();
    pRow = AddRow();
    ASSERT_TRUE(pRow->addParamOnOff(QStringLiteral("$.net"), QStringLiteral("dhcp"), QString(), QString(),
                                    CConfirmInfo{true, QStringLiteral("Sure ?"), QString()}, false, false));
    auto* pSwitch = Last<CParamOnOff>(pRow);
    ASSERT_TRUE(m_page->Init());
    // The box goes with the page that asked; a Yes given to one that stayed
    // would still write nothing.
    bool bBoxStayed = true;
    QTimer::singleShot(0, qApp, [this, &bBoxStayed] {
        m_page.reset();
        bBoxStayed = false;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pBox = qobject_cast<QMessageBox*>(pWidget);
            if (pBox && pBox->objectName() == QLatin1String(UI_Components::CSettingsMessageBox::kObjectName) &&
                pBox->isVisible()) {
                bBoxStayed = true;
                pBox->button(QMessageBox::Yes)->click();
            }
        }
    });
    TapCentre(pSwitch);
    EXPECT_FALSE(bBoxStayed);
    EXPECT_TRUE(m_link->Sets().empty());
}

TEST(ParamValueText, ReadOutsGoThroughTheSafeFormatter)
{
    const struct {
        const char* pszFormat;
        int iDivisor;
        double value;
        const char* pszText;
    } cases[] = {
        {"%-2.1f dB", 10, -200, "-20.0 dB"},
        {"%.0f", 1, 48, "48"},
        {"%i", 1, 12.5, "12"},
        {"%.0f %", 1, 37, "37 %"},
        {"%s %n", 1, 5, "%s %n"},
        {"%.1f", 0, 7, "7.0"},
    };
    for (const auto& c : cases) {
        CParamValue value(false, QStringLiteral("$.v"), QStringLiteral("x"), QString(), 0, 100, 1, 0, 0, c.iDivisor,
                          QString::fromUtf8(c.pszFormat), QString(), false, false, nullptr);
        value.setValue(JsonValue(c.value));
        EXPECT_EQ(value.Text(), QString::fromUtf8(c.pszText)) << c.pszFormat;
    }
}

TEST_F(ParamsTest, ValueReadOutFollowsNumbersAndRepaintsOnlyOnAChange)
{
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamValue(QStringLiteral("$.fan"), QStringLiteral("speed"), QStringLiteral("Speed"), 0, 100,
                                    1, 50, 0, 1, QStringLiteral("%.0f"), QString(), false, false));
    auto* pParam = Last<CParamValue>(pRow);
    ASSERT_TRUE(m_page->Init());
    int iPaints = 0;
    struct CPaintCounter : QObject {
        int* m_pCount;
        explicit CPaintCounter(int* pCount) : m_pCount(pCount) {}
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            *m_pCount += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&iPaints);
    pParam->installEventFilter(&counter);

    const struct {
        const char* pszValue;
        const char* pszText;
        bool bRepaint;
    } steps[] = {
        {"48", "48", true},     {"48", "48", false},  {"50", "50", true},      {R"("60")", "50", false},
        {"true", "50", false},  {"{}", "50", false},  {"[60]", "50", false},   {"null", "0", true},
        {"-12.7", "-13", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pszValue);
        iPaints = 0;
        Notify(std::string(R"({"path":"$.fan","value":{"speed":)") + step.pszValue + "}}");
        EXPECT_EQ(pParam->Text(), QString::fromUtf8(step.pszText));
        EXPECT_EQ(iPaints > 0, step.bRepaint);
    }
}

TEST_F(ParamsTest, ValueTouchHandsItToTheEncoderAndTheFrameFollowsTheEncoder)
{
    auto* pGainRow = AddRow();
    ASSERT_TRUE(pGainRow->addParamValue(QStringLiteral("$.out"), QStringLiteral("gain"), QStringLiteral("Gain"), -960,
                                        120, 5, 0, -960, 10, QStringLiteral("%-2.1f dB"), QString(), false, true));
    auto* pGain = Last<CParamValue>(pGainRow);
    auto* pDelayRow = AddRow();
    ASSERT_TRUE(pDelayRow->addParamValue(QStringLiteral("$.out"), QStringLiteral("delay"), QStringLiteral("Delay"),
                                         0.0, 2.5, 0.01, 0.0, 0.0, QStringLiteral("%.2f ms"), QString(), false, false));
    auto* pDelay = Last<CParamValue>(pDelayRow);
    ASSERT_TRUE(m_page->Init());
    pGain->setValue(JsonValue(-200));
    EXPECT_EQ(pGain->Text(), QStringLiteral("-20.0 dB"));

    const struct {
        QWidget* pTouched;
        int iType;
        const char* pszName;
        const char* pszTitle;
        int iDivider;
        const char* pszFormat;
    } touches[] = {
        {pGain, 0, "gain", "Gain", 10, "%-2.1f dB"},
        {pGainRow, 0, "gain", "Gain", 10, "%-2.1f dB"},
        {pDelay, 1, "delay", "Delay", 1, "%.2f ms"},
    };
    for (const auto& touch : touches) {
        SCOPED_TRACE(touch.pszName);
        m_link->ClearRecords();
        if (touch.pTouched == pGainRow)
            Tap(pGainRow, kRowTitle, kRowTitle);
        else
            TapCentre(touch.pTouched);
        ASSERT_EQ(m_link->Sets().size(), 1U);
        EXPECT_EQ(JsonReadString(*InLastSet("$.path")), CWidgetBase::kRotaryButtonPath);
        EXPECT_EQ(JsonReadInt32(*InLastSet("$.value.mode")), 2);
        EXPECT_EQ(JsonReadInt32(*InLastSet("$.value.control.alternate.value_settings.type")), touch.iType);
        EXPECT_TRUE(InLastSet("$.value.control.alternate.display.overlay")->GetBool());
        EXPECT_EQ(JsonReadString(*InLastSet("$.value.control.alternate.display.title")), touch.pszTitle);
        EXPECT_EQ(JsonReadInt32(*InLastSet("$.value.control.alternate.display.divider")), touch.iDivider);
        EXPECT_EQ(JsonReadString(*InLastSet("$.value.control.alternate.display.formater")), touch.pszFormat);
        EXPECT_EQ(JsonReadString(*InLastSet("$.value.control.alternate.values[0].path")), "$.out");
        EXPECT_EQ(JsonReadString(*InLastSet("$.value.control.alternate.values[0].name")), touch.pszName);
    }
    EXPECT_EQ(InLastSet("$.value.control.alternate.values[0].max")->GetDouble(), 2.5);

    // The encoder's configuration comes back through the engine tree.
    const auto configure = [this](const char* pszName) {
        Notify(std::string(R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":2,"control":)") +
               R"({"alternate":{"values":[{"path":"$.out","name":")" + pszName + R"("},{"path":""}]}}}})");
    };
    configure("gain");
    EXPECT_TRUE(pGain->IsControlled());
    EXPECT_FALSE(pDelay->IsControlled());
    configure("delay");
    EXPECT_FALSE(pGain->IsControlled());
    EXPECT_TRUE(pDelay->IsControlled());
    Notify(R"({"path":"$.out","value":{"gain":-30}})");
    EXPECT_TRUE(pDelay->IsControlled()) << "a change without the configuration keeps the frame";
    Notify(R"({"path":"$._oem_ui_process_engine","value":{"rotary_button":{"mode":0}}})");
    EXPECT_FALSE(pDelay->IsControlled());
}

TEST_F(ParamsTest, ReadOnlyReadOutIsDrawnInItsOwnColour)
{
    const CClassParam_properties* pStyle = CClassParam_properties::Instance(QStringLiteral("CParamValue"));
    ASSERT_NE(pStyle->ReadOnlyTextColor(), pStyle->TextColor());
    for (const bool bReadOnly : {false, true}) {
        CParamValue value(true, QStringLiteral("$.v"), QStringLiteral("x"), QString(), 0, 100, 1, 0, 0, 1,
                          QStringLiteral("%.0f"), QString(), bReadOnly, false, nullptr);
        value.setValue(JsonValue(88));
        // The text is the darkest thing drawn; its edges are blended.
        const QImage image = value.grab().toImage();
        QColor darkest(Qt::white);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                    darkest = QColor(image.pixel(x, y));
            }
        }
        EXPECT_EQ(darkest, bReadOnly ? pStyle->ReadOnlyTextColor() : pStyle->TextColor());
    }
}

TEST_F(ParamsTest, MultiChoiceSelectsByValueAndWritesIntegersOrBooleans)
{
    const CParamMultiChoice::Items items{CMultiChoiceWidget_Item(QStringLiteral("Off"), QStringLiteral("0"), 0),
                                         CMultiChoiceWidget_Item(QStringLiteral("Slow"), QStringLiteral("S"), 1),
                                         CMultiChoiceWidget_Item(QStringLiteral("Fast"), QStringLiteral("F"), 2)};
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamMultiChoice(QStringLiteral("$.fan"), QStringLiteral("mode"), QStringLiteral("Fan"),
                                          items, g_pDefs->GetMultiChoiceStyleSheet(180), CConfirmInfo{}, false));
    auto* pInt = Last<CParamMultiChoice>(pRow);
    ASSERT_TRUE(pRow->addParamMultiChoiceBool(QStringLiteral("$.fan"), QStringLiteral("auto"), QStringLiteral("Auto"),
                                              items, QString(), CConfirmInfo{}, false));
    auto* pBool = Last<CParamMultiChoice>(pRow);
    ASSERT_TRUE(m_page->Init());
    EXPECT_FALSE(pInt->IsBoolean());
    EXPECT_TRUE(pBool->IsBoolean());
    EXPECT_EQ(pInt->text(), QStringLiteral("Off"));

    const struct {
        const char* pszValue;
        int iInt;
        int iBool;
    } values[] = {
        {"2", 2, 1},       {"7", 2, 1},      {R"("1")", 2, 0}, {"1.5", 2, 1}, {"1.0", 1, 1},
        {"false", 1, 0},   {"[1]", 1, 0},    {"true", 1, 1},   {"null", 0, 0},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.pszValue);
        Notify(std::string(R"({"path":"$.fan","value":{"mode":)") + v.pszValue + R"(,"auto":)" + v.pszValue + "}}");
        EXPECT_EQ(pInt->GetItemValue(), v.iInt);
        EXPECT_EQ(pBool->GetItemValue(), v.iBool);
    }

    // A touch opens the choices; a pick writes and waits for the echo to
    // show. A touch on the row opens nothing.
    m_link->ClearRecords();
    Tap(pRow, kRowTitle, kRowTitle);
    EXPECT_EQ(pInt->GetPopup(), nullptr);
    TapCentre(pInt);
    ASSERT_NE(pInt->GetPopup(), nullptr);
    pInt->GetPopup()->slotItemClicked(1);
    EXPECT_EQ(SetTexts(), Values{R"({"path":"$.fan","value":{"mode":1}})"});
    EXPECT_EQ(pInt->GetItemValue(), 0);
    m_link->ClearRecords();
    for (const int iPick : {2, 1}) {
        pInt->slotItemSelected(iPick);
        pBool->slotItemSelected(iPick);
    }
    pBool->slotItemSelected(0);
    EXPECT_EQ(SetTexts(), (Values{R"({"path":"$.fan","value":{"mode":2}})", R"({"path":"$.fan","value":{"auto":false}})",
                                  R"({"path":"$.fan","value":{"mode":1}})", R"({"path":"$.fan","value":{"auto":true}})"}))
        << "picking the selected item writes nothing";
    EXPECT_EQ(pInt->GetItemValue(), 0);
    EchoLast();
    EXPECT_EQ(pBool->GetItemValue(), 1);
}

TEST_F(ParamsTest, MultiChoiceAsksWithTheLabelOfThePickedItem)
{
    const CParamMultiChoice::Items items{CMultiChoiceWidget_Item(QStringLiteral("44.1 kHz"), QStringLiteral("44"), 0),
                                         CMultiChoiceWidget_Item(QStringLiteral("96 kHz"), QStringLiteral("96"), 2)};
    auto* pRow = AddRow();
    ASSERT_TRUE(pRow->addParamMultiChoice(QStringLiteral("$.clock"), QStringLiteral("rate"), QStringLiteral("Rate"),
                                          items, QString(),
                                          CConfirmInfo{true, QStringLiteral("unused"), QStringLiteral("Audio stops.")},
                                          false));
    auto* pParam = Last<CParamMultiChoice>(pRow);
    ASSERT_TRUE(m_page->Init());
    EXPECT_EQ(pParam->ConfirmText(2), QStringLiteral("Are you sure you want to select 96 kHz ?"));

    QString qsText;
    QString qsInformative;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (auto* pBox = qobject_cast<QMessageBox*>(pWidget); pBox && pBox->isVisible()) {
                qsText = pBox->text();
                qsInformative = pBox->informativeText();
                pBox->button(QMessageBox::No)->click();
            }
        }
    });
    pParam->slotItemSelected(2);
    EXPECT_EQ(qsText, pParam->ConfirmText(2));
    EXPECT_EQ(qsInformative, QStringLiteral("Audio stops."));
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_EQ(pParam->GetItemValue(), 0);

    int iAsked = 0;
    AnswerBoxLater(QMessageBox::Yes, &iAsked);
    pParam->slotItemSelected(2);
    EXPECT_EQ(SetTexts(), Values{R"({"path":"$.clock","value":{"rate":2}})"});
}

TEST_F(ParamsTest, ActionCommandAndGotoButtonsActOnTheirTouchOrTheirRows)
{
    auto* pRow = AddRow();
    const struct {
        const char* pszValueText;
        int iAfterAction;
        const char* pszSent;
        int iReloads;
        int iBacks;
    } actions[] = {
        {"{}", 0, R"({"path":"$.actions.mute","value":{}})", 0, 0},
        {"true", 1, R"({"path":"$.actions.mute","value":true})", 1, 0},
        {"tru", 2, R"({"path":"$.actions.mute","value":null})", 0, 1},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.pszValueText);
        auto* pActionRow = AddRow();
        ASSERT_TRUE(pActionRow->addParamAction(QStringLiteral("$.actions"), QStringLiteral("mute"),
                                               QString::fromUtf8(a.pszValueText), g_pDefs->GetPlusMinusButtonStyleSheet(1),
                                               a.iAfterAction, CConfirmInfo{}, false));
        auto* pAction = Last<CParamAction>(pActionRow);
        EXPECT_TRUE(pAction->text().isEmpty());
        QSignalSpy reloads(m_page.get(), &CWidgetBase::signalReload);
        QSignalSpy backs(m_page.get(), &CWidgetBase::signalBack);
        for (QWidget* pTouched : {static_cast<QWidget*>(pAction), static_cast<QWidget*>(pActionRow)}) {
            m_link->ClearRecords();
            if (pTouched == pActionRow)
                Tap(pActionRow, kRowTitle, kRowTitle);
            else
                TapCentre(pAction);
            EXPECT_EQ(SetTexts(), Values{a.pszSent});
        }
        EXPECT_EQ(reloads.count(), 2 * a.iReloads);
        EXPECT_EQ(backs.count(), 2 * a.iBacks);
    }

    // A command: No sends nothing, Yes sends it once.
    ASSERT_TRUE(pRow->addParamCommand(QStringLiteral("reboot"), QString(),
                                      CConfirmInfo{true, QStringLiteral("Reboot ?"), QString()}, false));
    auto* pCommand = Last<CParamCommand>(pRow);
    int iAsked = 0;
    AnswerBoxLater(QMessageBox::No, &iAsked);
    Tap(pRow, kRowTitle, kRowTitle);
    EXPECT_TRUE(m_link->Commands().empty());
    AnswerBoxLater(QMessageBox::Yes, &iAsked);
    TapCentre(pCommand);
    EXPECT_EQ(m_link->Commands(), Values{"reboot"});
    EXPECT_EQ(iAsked, 2);

    // Navigation: its label is the target's name.
    auto* pGotoRow = AddRow();
    const CWidgetInfo target(QStringLiteral("_SettingsOutputs"), QStringLiteral("Outputs"));
    ASSERT_TRUE(pGotoRow->addParamGoto(target, QString()));
    auto* pGoto = Last<CParamGoto>(pGotoRow);
    EXPECT_EQ(pGoto->GetLabel(), QStringLiteral("Outputs"));
    QSignalSpy gotos(m_page.get(), &CWidgetBase::signalGoto);
    TapCentre(pGoto);
    Tap(pGotoRow, kRowTitle, kRowTitle);
    ASSERT_EQ(gotos.count(), 1) << "a navigation button does not take its row's touch";
    EXPECT_EQ(gotos.front().front().value<CWidgetInfo>(), target);
}

TEST_F(ParamsTest, SizesComeFromTheHoldersAndTheRowParamWidth)
{
    auto* pRow = AddRow();
    const struct {
        const char* pszSheet;
        int iWidth;
    } onOffs[] = {
        {"", 96},
        {"QPushButton { border: none; } qproperty-row_param_width:270px;", 270},
        {"qproperty-row_param_width: wide px;", 96},
        {"qproperty-row_param_width:270px; QPushButton { border: 2px; }", 96},
    };
    for (const auto& o : onOffs) {
        ASSERT_TRUE(pRow->addParamOnOff(QStringLiteral("$.a"), QStringLiteral("b"), QString(),
                                        QString::fromUtf8(o.pszSheet), CConfirmInfo{}, false, false));
        EXPECT_EQ(Last<CParamOnOff>(pRow)->size(), QSize(o.iWidth, 48)) << o.pszSheet;
    }
    ASSERT_TRUE(pRow->addParamString(QStringLiteral("$.a"), QStringLiteral("c"), QString(),
                                     g_pDefs->GetValueButtonStyleSheet(1), false));
    EXPECT_EQ(Last<CParamString>(pRow)->size(), QSize(350, 48));
    ASSERT_TRUE(pRow->addParamValue(QStringLiteral("$.a"), QStringLiteral("d"), QString(), 0.0, 1.0, 0.1, 0.0, 0.0,
                                    QStringLiteral("%.1f"), g_pDefs->GetNarrowValueStyleSheet(), false, false));
    EXPECT_EQ(Last<CParamValue>(pRow)->size(), QSize(240, 48));
    ASSERT_TRUE(pRow->addParamMultiChoice(QStringLiteral("$.a"), QStringLiteral("e"), QString(),
                                          {CMultiChoiceWidget_Item(QStringLiteral("A"), QStringLiteral("A"), 0)},
                                          g_pDefs->GetMultiChoiceStyleSheet(210), CConfirmInfo{}, false));
    EXPECT_EQ(Last<CParamMultiChoice>(pRow)->size(), QSize(210, 48));
    ASSERT_TRUE(pRow->addParamCommand(QStringLiteral("x"), g_pDefs->GetPlusMinusButtonStyleSheet(0), CConfirmInfo{},
                                      false));
    EXPECT_EQ(Last<CParamCommand>(pRow)->size(), QSize(64, 64));
}

TEST_F(ParamsTest, TheProgramsSheetsBuildEveryKindWithoutWarnings)
{
    static QStringList s_warnings;
    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& /*context*/, const QString& qsMessage) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                s_warnings << qsMessage;
        });
    // The program's sheets, and one that holds nothing but the width.
    const QString qsBare = QStringLiteral("qproperty-row_param_width:270px;");
    const CMultiChoiceWidget_Item item(QStringLiteral("A"), QStringLiteral("A"), 0);
    auto* pRow = AddRow();
    for (const QString& qsSheet : {g_pDefs->GetOnOffButtonStyleSheet(), qsBare})
        pRow->addParamOnOff(QStringLiteral("$.a"), QStringLiteral("b"), QString(), qsSheet, CConfirmInfo{}, true, false);
    for (const QString& qsSheet :
         {g_pDefs->GetValueButtonStyleSheet(0), g_pDefs->GetPresetNameStyleSheet(), qsBare})
        pRow->addParamString(QStringLiteral("$.a"), QStringLiteral("c"), QString(), qsSheet, false);
    pRow->addParamValue(QStringLiteral("$.a"), QStringLiteral("d"), QString(), 0.0, 1.0, 0.1, 0.0, 0.0,
                        QStringLiteral("%.1f"), g_pDefs->GetNarrowValueStyleSheet(), false, false);
    // The multi-choice button applies its sheet before it is a parameter:
    // a bare width would be reported there, so none of its sheets has one.
    pRow->addParamMultiChoice(QStringLiteral("$.a"), QStringLiteral("e"), QString(), {item},
                              g_pDefs->GetMultiChoiceStyleSheet(180), CConfirmInfo{}, true);
    for (const QString& qsSheet : {g_pDefs->GetCreateActionButtonStyleSheet(), qsBare}) {
        pRow->addParamAction(QStringLiteral("$.a"), QStringLiteral("f"), QStringLiteral("1"), qsSheet, 0,
                             CConfirmInfo{}, false);
        pRow->addParamCommand(QStringLiteral("x"), qsSheet, CConfirmInfo{}, true);
        pRow->addParamGoto(CWidgetInfo(), qsSheet);
    }
    ASSERT_TRUE(m_page->Init());
    for (CParamBase* pParam : pRow->GetParams())
        pParam->GetOwner()->grab();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(s_warnings.isEmpty()) << s_warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
