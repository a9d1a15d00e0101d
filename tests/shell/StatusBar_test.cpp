// The status bars fed with device documents through the recording link:
// what they show (the items they paint), their layout, the back label and
// the log indicator. Both bars are grabbed for review.

#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_StatusBarWidget.h"
#include "shell/CStatusBarWidget.h"
#include "shell/qt_qven_logger.h"

#include "CRecordingDeviceLink.h"
#include "LiveHeap.h"
#include "LongDeviceData.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CQuarna_StatusBarWidget;
using Navigator::CStatusBarWidget;
using oem_ui_process::qt_qven_logger;
using quarna_test::CRecordingDeviceLink;
using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;
using Item = CStatusBarWidget::Item;

const QColor kGrey(QStringLiteral("#404040"));
const QColor kRed(QStringLiteral("#FF0000"));

class StatusBar : public testing::Test {
protected:
    void SetUp() override
    {
        qApp->setStyleSheet(m_defs.GetStandardApplicationStyleSheet());
        m_bar = std::make_unique<CStatusBarWidget>(m_link, QList<QVariant>(), nullptr);
        m_device = std::make_unique<CQuarna_StatusBarWidget>(1, 2, QStringLiteral("$.talk.t%1"), m_link,
                                                             QList<QVariant>(), nullptr);
        for (CStatusBarWidget* pBar : Bars()) {
            pBar->resize(800, pBar->height());
            ASSERT_TRUE(pBar->Init());
        }
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    std::vector<CStatusBarWidget*> Bars() { return {m_bar.get(), m_device.get()}; }

    void Send(void (Link::*signal)(const SharedConstJsonDocument&), const std::string& text)
    {
        m_link->Emit(signal, CRecordingDeviceLink::ParseDocument(text));
        QCoreApplication::sendPostedEvents();
    }
    void Set(const std::string& text) { Send(&Link::signalSet, text); }
    void Status(const std::string& text) { Send(&Link::signalStatus, text); }
    void Meters(const std::string& text) { Send(&Link::signalMonitoringMeters, text); }

    static const Item* TextItem(const CStatusBarWidget& bar, const QString& qsText, std::vector<Item>& items)
    {
        items = bar.Items();
        for (const Item& item : items) {
            if (item.qsIcon.isEmpty() && item.qsText == qsText)
                return &item;
        }
        return nullptr;
    }
    static QColor TextColor(const CStatusBarWidget& bar, const QString& qsText)
    {
        std::vector<Item> items;
        const Item* item = TextItem(bar, qsText, items);
        return item ? item->color : QColor();
    }
    static QColor TextColorAt(const CStatusBarWidget& bar, const QRect& rect)
    {
        for (const Item& item : bar.Items()) {
            if (item.qsIcon.isEmpty() && item.rect == rect)
                return item.color;
        }
        return QColor();
    }
    static QString IconAt(const CStatusBarWidget& bar, const QRect& rect)
    {
        for (const Item& item : bar.Items()) {
            if (!item.qsIcon.isEmpty() && item.rect == rect)
                return item.qsIcon;
        }
        return QString();
    }

    Quarna_Defs::CQuarnaMusic_Defs m_defs;
    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    std::unique_ptr<CStatusBarWidget> m_bar;
    std::unique_ptr<CQuarna_StatusBarWidget> m_device;
};

// With the standard look: S = 32 on an 800-pixel bar.
const QRect kPtp(658, 0, 16, 32);
const QRect kLog(620, 0, 32, 32);
const QRect kPoE(582, 0, 32, 32);
const QRect kMidi(544, 0, 32, 32);
const QRect kCutIcon(102, 1, 30, 30);
const QRect kTalkIcon(180, 1, 30, 30);

TEST_F(StatusBar, SampleRateText)
{
    struct Case {
        const char* pszRate;
        const char* pszText;
    };
    const Case cases[] = {
        {"48000", "48kHz"}, {"44100", "44.1kHz"}, {"176400", "176.4kHz"}, {"352800", "DXD/DSD"},
        {"0", "0kHz"},      {"96000", "96kHz"},   {"88200", "88.2kHz"},
        // Not a number: the text stays.
        {"\"96000\"", "88.2kHz"}, {"{}", "88.2kHz"}, {"null", "0kHz"},
    };
    for (const Case& c : cases) {
        Set(std::string(R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":)") + c.pszRate + "}}]}}");
        for (CStatusBarWidget* pBar : Bars())
            EXPECT_EQ(pBar->SampleRateText(), QString::fromLatin1(c.pszText)) << c.pszRate;
        EXPECT_EQ(TextColor(*m_bar, QString::fromLatin1(c.pszText)), m_bar->property("TextColor").value<QColor>());
    }
    // A change of the configuration alone reaches it too.
    Set(R"({"path":"$.ios[0].configuration","value":{"sampleRate":192000}})");
    EXPECT_EQ(m_device->SampleRateText(), QStringLiteral("192kHz"));
}

TEST_F(StatusBar, TemperatureIsComputedThoughNotShown)
{
    Status(R"({"path":"$","value":{"_modules":[{"id":3},{"id":0,"state":{"temperature":65}}]}})");
    for (CStatusBarWidget* pBar : Bars()) {
        EXPECT_EQ(pBar->TemperatureText(), QStringLiteral("45\u00B0C"));
        std::vector<Item> items;
        EXPECT_EQ(TextItem(*pBar, QStringLiteral("45\u00B0C"), items), nullptr);
    }
    // Set documents run the status handling as well.
    Set(R"({"path":"$._modules","value":[{"id":0,"state":{"temperature":20}}]})");
    EXPECT_EQ(m_bar->TemperatureText(), QStringLiteral("0\u00B0C"));
}

TEST_F(StatusBar, PtpRoleAndLockColour)
{
    struct Case {
        const char* pszStatus;
        const char* pszLetter;
        QColor color;
    };
    const Case cases[] = {
        {R"({"Interfaces":[{"State":5}],"LockStatus":0})", "M", QColor(Qt::lightGray)},
        {R"({"Interfaces":[{"State":4}],"LockStatus":1})", "S", QColor(QStringLiteral("#FF0000"))},
        {R"({"Interfaces":[{"State":5},{"State":1}],"LockStatus":2})", "M", QColor(QStringLiteral("#FFE400"))},
        {R"({"LockStatus":3})", "M", QColor(QStringLiteral("#2fc32f"))},
        {R"({"Interfaces":[{"State":9}],"LockStatus":7})", "S", QColor(Qt::red)},
    };
    for (const Case& c : cases) {
        Status(std::string(R"({"path":"$","value":{"network":{"PTP":{"Status":)") + c.pszStatus + "}}}}");
        for (CStatusBarWidget* pBar : Bars()) {
            std::vector<Item> items;
            const Item* item = TextItem(*pBar, QString::fromLatin1(c.pszLetter), items);
            ASSERT_NE(item, nullptr) << c.pszStatus;
            EXPECT_EQ(item->rect, kPtp);
            EXPECT_EQ(item->color, c.color) << c.pszStatus;
        }
    }
}

TEST_F(StatusBar, MalformedDocumentsChangeNothing)
{
    Status(R"({"path":"$","value":{"network":{"PTP":{"Status":{"Interfaces":[{"State":5}],"LockStatus":2}}},)"
           R"("_modules":[{"id":0,"state":{"temperature":50}}]}})");
    Set(R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":44100}}]}})");
    const char* const documents[] = {
        R"({"path":"$","value":{"network":{"PTP":{"Status":{"Interfaces":"x","LockStatus":"2"}}}}})",
        R"({"path":"$","value":{"network":{"PTP":{"Status":{"Interfaces":[7],"LockStatus":{}}}}}})",
        R"({"path":"$","value":{"network":{"PTP":{"Status":{"Interfaces":[{"State":"5"}]}}}}})",
        R"({"path":"$","value":{"network":{"PTP":{"Status":[]}}}})",
        R"({"path":"$","value":{"_modules":[{"id":0,"state":7}]}})",
        R"({"path":"$","value":{"_modules":[{"id":0,"state":{"temperature":"hot"}}]}})",
        R"({"path":"$","value":{"_modules":"x","ios":"y"}})",
        R"({"path":"$","value":{"ios":[{"configuration":[44100]}]}})",
        R"({"path":7,"value":{}})",
        R"([1,2,3])",
        R"({"path":"$","value":{"_modules":[{"id":154,"custom":{"ins":{"channels":[{"cut":true},{"cut":true},{"cut":true}]}}},)"
        R"({"id":155,"custom":{"ins":{"channels":[3,{"cut":"yes"}]}}},{"id":158,"custom":{"ins":{"channels":{"cut":true}}}},)"
        R"({"id":201,"enabled":"on","state":{"receiving":[],"emitting":{}}}]}})",
    };
    quarna_test::StdoutCapture capture;
    for (const char* pszDocument : documents) {
        Set(pszDocument);
        Status(pszDocument);
        Meters(pszDocument);
    }
    capture.Text();
    for (CStatusBarWidget* pBar : Bars()) {
        EXPECT_EQ(pBar->SampleRateText(), QStringLiteral("44.1kHz"));
        EXPECT_EQ(pBar->TemperatureText(), QStringLiteral("30\u00B0C"));
        EXPECT_EQ(TextColor(*pBar, QStringLiteral("M")), QColor(QStringLiteral("#FFE400")));
    }
    EXPECT_EQ(IconAt(*m_device, kCutIcon), QStringLiteral(":/Cut_Off"));
    EXPECT_EQ(IconAt(*m_device, kMidi), QStringLiteral(":/Gpio_In_Out"));
}

TEST_F(StatusBar, CutCells)
{
    // Columns of two: 1 above 2, 3 above 4, then the talkback microphone.
    const std::vector<QRect> cells = m_device->CutCellRects();
    const std::vector<QRect> expected = {QRect(132, 1, 14, 15), QRect(132, 16, 14, 15), QRect(146, 1, 14, 15),
                                         QRect(146, 16, 14, 15), QRect(160, 1, 14, 15)};
    EXPECT_EQ(cells, expected);

    const QColor spotlight = m_device->property("SpotlightColor").value<QColor>();
    ASSERT_TRUE(spotlight.isValid());
    auto labelColours = [&] {
        std::vector<QColor> colours;
        for (const char* pszLabel : {"1", "2", "3", "4", "TB"})
            colours.push_back(TextColor(*m_device, QString::fromLatin1(pszLabel)));
        return colours;
    };
    EXPECT_EQ(labelColours(), std::vector<QColor>(5, kGrey));
    EXPECT_EQ(IconAt(*m_device, kCutIcon), QStringLiteral(":/Cut_Off"));

    Set(R"({"path":"$","value":{"_modules":[)"
        R"({"id":154,"custom":{"ins":{"channels":[{"cut":false,"m48V":false},{"cut":true,"m48V":false}]}}},)"
        R"({"id":155,"custom":{"ins":{"channels":[{"cut":true},{"cut":false}]}}},)"
        R"({"id":158,"custom":{"ins":{"channels":[{"cut":1}]}}}]}})");
    EXPECT_EQ(labelColours(), (std::vector<QColor>{kGrey, spotlight, spotlight, kGrey, spotlight}));
    EXPECT_EQ(IconAt(*m_device, kCutIcon), QStringLiteral(":/Cut_On"));

    // One module alone; the others keep their cells.
    Set(R"({"path":"$._modules[?(@.id==155)][0].custom.ins.channels","value":[{"cut":false},{"cut":false}]})");
    EXPECT_EQ(labelColours(), (std::vector<QColor>{kGrey, spotlight, kGrey, kGrey, spotlight}));
}

TEST_F(StatusBar, PhantomPowerAndClipIndicators)
{
    EXPECT_EQ(TextColor(*m_device, QStringLiteral("48V")), kGrey);
    Set(R"({"path":"$._modules[?(@.id==154)][0].custom.ins.channels","value":[{"m48V":false},{"m48V":true}]})");
    EXPECT_EQ(TextColor(*m_device, QStringLiteral("48V")), kRed);

    EXPECT_EQ(TextColor(*m_device, QStringLiteral("OV")), kGrey);
    const std::string meters = R"({"path":"$._oem_ui_process_engine.monitoring_meters","value":)";
    Meters(meters + R"({"ov_clips":2,"ov_clips_hold":1}})");
    EXPECT_EQ(TextColor(*m_device, QStringLiteral("CLP")), kRed);
    Meters(meters + R"({"ov_clips":3}})");
    EXPECT_EQ(TextColor(*m_device, QStringLiteral("OV")), kRed) << "overload wins";

    // With peak hold on, the held flags count.
    Set(R"({"path":"$._modules[?(@.id==3)][0].vumeter","value":{"peak_hold":true}})");
    Meters(meters + R"({"ov_clips":1,"ov_clips_hold":0}})");
    EXPECT_EQ(TextColor(*m_device, QStringLiteral("OV")), kGrey);
    Meters(meters + R"({"ov_clips":0,"ov_clips_hold":258}})");
    EXPECT_EQ(TextColor(*m_device, QStringLiteral("CLP")), kRed) << "low eight bits";
}

TEST_F(StatusBar, PoEMidiAndTalkIcons)
{
    EXPECT_EQ(IconAt(*m_device, kPoE), QStringLiteral(":/PoE_Off"));
    EXPECT_EQ(IconAt(*m_device, kMidi), QStringLiteral(":/Gpio_In_Out"));
    EXPECT_EQ(IconAt(*m_device, kTalkIcon), QStringLiteral(":/Talk_Off"));

    Set(R"({"path":"$._oem_ui_process_engine.quarna_settings","value":{"psu":{"PoE":true}}})");
    EXPECT_EQ(IconAt(*m_device, kPoE), QStringLiteral(":/PoE_On"));

    Set(R"({"path":"$._modules[?(@.id==201)][0]","value":{"enabled":true}})");
    EXPECT_EQ(IconAt(*m_device, kMidi), QStringLiteral(":/Midi_In_Out"));
    struct Case {
        const char* pszState;
        const char* pszIcon;
    };
    const Case cases[] = {
        {R"({"receiving":true,"emitting":true})", ":/Midi_In_Out_On"},
        {R"({"receiving":true,"emitting":false})", ":/Midi_In_On"},
        {R"({"receiving":false,"emitting":true})", ":/Midi_Out_On"},
        {R"({"receiving":false,"emitting":false})", ":/Midi_In_Out"},
    };
    for (const Case& c : cases) {
        Status(std::string(R"({"path":"$._modules[?(@.id==201)][0].state","value":)") + c.pszState + "}");
        EXPECT_EQ(IconAt(*m_device, kMidi), QString::fromLatin1(c.pszIcon)) << c.pszState;
    }

    // Talk inputs 1 and 2 at "$.talk.t1" and "$.talk.t2".
    Set(R"({"path":"$.talk","value":{"t2":true}})");
    EXPECT_EQ(IconAt(*m_device, kTalkIcon), QStringLiteral(":/Talk_On"));
    // The talk grid's cells, one above the other.
    EXPECT_EQ(TextColorAt(*m_device, QRect(204, 1, 15, 15)), kGrey);
    EXPECT_EQ(TextColorAt(*m_device, QRect(204, 16, 15, 15)), QColor(0, 66, 255));
    Set(R"({"path":"$.talk.t2","value":false})");
    EXPECT_EQ(IconAt(*m_device, kTalkIcon), QStringLiteral(":/Talk_Off"));
}

TEST_F(StatusBar, BackLabelReplacesTheLeftIndicators)
{
    QSignalSpy back(m_device.get(), &CStatusBarWidget::signalBack);
    m_device->show();
    QTest::mouseClick(m_device.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    EXPECT_EQ(back.count(), 0) << "no back label to press";

    m_device->SetBackButton(true, QStringLiteral("Inputs"));
    EXPECT_EQ(m_device->BackLabel(), QString(QChar(0xFF1C)) + QStringLiteral(" Inputs"));
    std::vector<Item> items;
    const Item* label = TextItem(*m_device, m_device->BackLabel(), items);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, QRect(4, 0, 240, 32));
    for (const char* pszHidden : {"48V", "OV", "TB"})
        EXPECT_EQ(TextItem(*m_device, QString::fromLatin1(pszHidden), items), nullptr) << pszHidden;
    EXPECT_EQ(IconAt(*m_device, kCutIcon), QString());
    EXPECT_EQ(IconAt(*m_device, kPoE), QStringLiteral(":/PoE_Off"));
    EXPECT_EQ(IconAt(*m_device, kMidi), QStringLiteral(":/Gpio_In_Out"));

    QTest::mouseClick(m_device.get(), Qt::LeftButton, Qt::NoModifier, QPoint(243, 10));
    QTest::mouseClick(m_device.get(), Qt::RightButton, Qt::NoModifier, QPoint(100, 10));
    QTest::mouseClick(m_device.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_EQ(back.count(), 1);
    m_device->slotBack();
    EXPECT_EQ(back.count(), 2);
}

TEST_F(StatusBar, TitleAndItsColour)
{
    m_bar->SetBarTitleWithColor(QStringLiteral("Inputs"), Qt::cyan);
    EXPECT_EQ(TextColor(*m_bar, QStringLiteral("Inputs")), QColor(Qt::cyan));
    m_bar->SetBarTitle(QStringLiteral("Mixer"));
    std::vector<Item> items;
    const Item* title = TextItem(*m_bar, QStringLiteral("Mixer"), items);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color, m_bar->property("TextColor").value<QColor>());
    EXPECT_EQ(title->rect, QRect(0, 0, 800, 28));
}

// Titles and back labels come from the screens, which hand on names of the
// device's documents as they arrive (a trigger's, an input page's).
TEST_F(StatusBar, LongTitlesAndBackLabelsAreCutBeforeTheBarDrawsThem)
{
    const QString kBack = QString(QChar(0xFF1C)) + QLatin1Char(' ');
    for (const quarna_test::LongDeviceName& name : quarna_test::LongDeviceNames()) {
        SCOPED_TRACE(name.pszWhat);
        const QString qsSent = QString::fromStdString(name.text);
        for (CStatusBarWidget* pBar : Bars()) {
            pBar->SetBarTitle(qsSent);
            EXPECT_EQ(pBar->Title(), name.qsShown);
            pBar->SetBarTitleWithColor(qsSent, Qt::cyan);
            EXPECT_EQ(pBar->Title(), name.qsShown);
            pBar->SetBackButton(true, qsSent);
            EXPECT_EQ(pBar->BackLabel(), kBack + name.qsShown);
            std::vector<Item> items;
            EXPECT_NE(TextItem(*pBar, name.qsShown, items), nullptr);
            pBar->grab();
            pBar->SetBackButton(false, QString());
        }
    }
}

TEST_F(StatusBar, LogIndicatorBlinksWhileEntriesAreNew)
{
    auto logger = std::make_shared<qt_qven_logger>(m_link);
    ASSERT_TRUE(logger->Init());
    m_bar->SetLogger(logger);
    EXPECT_EQ(IconAt(*m_bar, kLog), QStringLiteral(":/Log_Background"));
    EXPECT_FALSE(m_bar->IsBlinking());

    Send(&Link::signalLogs,
         R"({"logs":[{"user":true,"category":"Engine","severity":1,"code":0,"message":"fault"}]})");
    EXPECT_TRUE(m_bar->IsBlinking());
    std::vector<QString> sequence;
    for (int i = 0; i < 4; ++i) {
        sequence.push_back(IconAt(*m_bar, kLog));
        QMetaObject::invokeMethod(m_bar.get(), "slotBlinkTimeout");
    }
    EXPECT_EQ(sequence, (std::vector<QString>{QStringLiteral(":/Log_Error"), QStringLiteral(":/Log_Background"),
                                              QStringLiteral(":/Log_Error"), QStringLiteral(":/Log_Background")}));

    // Cleared in the off phase: steady, and back in the on phase.
    logger->Clear();
    EXPECT_FALSE(m_bar->IsBlinking());
    EXPECT_EQ(IconAt(*m_bar, kLog), QStringLiteral(":/Log_Background"));

    // A warning after the clear blinks with its own icon.
    Send(&Link::signalLogs,
         R"({"logs":[{"user":true,"category":"Engine","severity":3,"code":0,"message":"careful"}]})");
    EXPECT_EQ(IconAt(*m_bar, kLog), QStringLiteral(":/Log_Warning"));
}

// The bar repaints with every screen shown and every blink of the log sign:
// its pictures must not leave something behind at each paint (a picture
// loaded afresh lands in Qt's pixmap cache under a new key every time).
TEST_F(StatusBar, RepaintsLeaveTheHeapWhereTheFirstPaintLeftIt)
{
    auto logger = std::make_shared<qt_qven_logger>(m_link);
    ASSERT_TRUE(logger->Init());
    m_device->SetLogger(logger);
    Send(&Link::signalLogs,
         R"({"logs":[{"user":true,"category":"Engine","severity":1,"code":0,"message":"fault"}]})");
    ASSERT_TRUE(m_device->IsBlinking());
    // Both phases of the blink, so that every picture has been painted once.
    const auto paintBoth = [this] {
        for (int phase = 0; phase < 2; ++phase) {
            m_device->grab();
            QMetaObject::invokeMethod(m_device.get(), "slotBlinkTimeout");
        }
    };
    constexpr int kPaints = 200;
    // A few kilobytes each time before the mend; allocator noise stays far
    // below this.
    const std::ptrdiff_t grown = quarna_test::HeapGrowthAfterFirst(paintBoth, kPaints);
    EXPECT_LT(grown, 32 * 1024) << "grew by " << grown << " bytes over " << kPaints << " repaints";
}

TEST_F(StatusBar, LayoutAndHeightFollowTheSheet)
{
    EXPECT_EQ(m_device->height(), 32);
    EXPECT_EQ(m_device->FreeArea(), QRect(QPoint(400, 0), QPoint(614, 32)));
    // Hidden widgets learn of their size only when shown.
    m_device->show();
    QSignalSpy resized(m_device.get(), &CStatusBarWidget::signalResized);
    qApp->setStyleSheet(m_defs.GetSettingsApplicationStyleSheet());
    EXPECT_EQ(m_device->height(), 64) << "the new height applies at once";
    m_device->resize(1000, 64);
    EXPECT_GE(resized.count(), 1);
    EXPECT_EQ(IconAt(*m_device, QRect(782, 0, 32, 32)), QStringLiteral(":/PoE_Off"));
}

TEST_F(StatusBar, Shots)
{
    Set(R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":96000}}],"network":{"PTP":{"Status":)"
        R"({"Interfaces":[{"State":5}],"LockStatus":3}}},"_modules":[)"
        R"({"id":154,"custom":{"ins":{"channels":[{"cut":true,"m48V":true},{"cut":false,"m48V":false}]}}},)"
        R"({"id":158,"custom":{"ins":{"channels":[{"cut":true}]}}},{"id":201,"enabled":true}],)"
        R"("_oem_ui_process_engine":{"quarna_settings":{"psu":{"PoE":true}}},"talk":{"t1":true}}})");
    Meters(R"({"path":"$._oem_ui_process_engine.monitoring_meters","value":{"ov_clips":2}})");
    auto logger = std::make_shared<qt_qven_logger>(m_link);
    ASSERT_TRUE(logger->Init());
    m_device->SetLogger(logger);
    Send(&Link::signalLogs, R"({"logs":[{"user":true,"category":"Engine","severity":3,"code":0,"message":"w"}]})");
    m_device->SetBarTitle(QStringLiteral("Monitor"));
    m_bar->SetBarTitle(QStringLiteral("Settings"));
    m_bar->SetBackButton(true, QStringLiteral("Home"));
    EXPECT_FALSE(quarna_test::SaveShot(m_device.get(), QStringLiteral("statusbar_device")).isEmpty());
    EXPECT_FALSE(quarna_test::SaveShot(m_bar.get(), QStringLiteral("statusbar_generic_back")).isEmpty());
}

} // namespace
