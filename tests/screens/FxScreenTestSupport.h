#pragma once

// What the dynamics and reverb screen tests share: taps by mouse and by
// touch delivered through the window, the argument lists the monitor's
// jumps carry, stand-in side panels that record what their host tells
// them, and JSON texts in one comparable form.

#include "ScreenTestKit.h"

#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxHostScreen.h"
#include "screens/CFxSidePanel.h"
#include "screens/FxScreenJumpArgs.h"

#include "json/JsonParse.h"
#include "json/JsonPath.h"
#include "json/JsonWriter.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTouchDevice>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

enum class Input { Mouse, Touch };

inline const char* InputName(Input input)
{
    return input == Input::Mouse ? "mouse" : "touch";
}

inline QTouchDevice* TouchScreen()
{
    static QTouchDevice* s_pDevice = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return s_pDevice;
}

// A press and release at a point of a widget, delivered to its window as
// the window system does.
inline void Tap(Input input, QWidget* pTarget, const QPoint& local)
{
    QWidget* pWindow = pTarget->window();
    const QPoint pos = pTarget->mapTo(pWindow, local);
    if (input == Input::Mouse) {
        QTest::mouseClick(pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
    } else {
        QTest::touchEvent(pWindow, TouchScreen()).press(0, pos, pWindow);
        QTest::touchEvent(pWindow, TouchScreen()).release(0, pos, pWindow);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void TapCentre(Input input, QWidget* pTarget)
{
    Tap(input, pTarget, pTarget->rect().center());
}

// The compact text of a JSON text, for comparing documents.
inline std::string Compact(const std::string& json)
{
    JsonDocument document;
    EXPECT_TRUE(JsonParse(document, json)) << json;
    return JsonToString(document);
}

// Part of a JSON text at a path ("control.alternate.values[0]"), compact;
// empty when the text does not hold it.
inline std::string CompactAt(const std::string& json, const std::string& path)
{
    JsonDocument document;
    EXPECT_TRUE(JsonParse(document, json)) << json;
    const JsonValue* pValue = JsonPathFind("$", &document, "$." + path);
    return pValue ? JsonToString(*pValue) : std::string();
}

// A change of an object holding one number, which may be one that JSON text
// cannot carry (an infinity, NaN), as the link delivers it.
inline void EmitNumberChange(CRecordingDeviceLink& link, const std::string& path, const char* pszMember, double value)
{
    const SharedJsonDocument document =
        CRecordingDeviceLink::ParseDocument(R"({"path": ")" + path + R"(", "value": {}})");
    ASSERT_TRUE(document);
    MemoryPoolAllocator& allocator = document->GetAllocator();
    (*document)["value"].AddMember(JsonValue(pszMember, allocator), JsonValue(value), allocator);
    link.Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, SharedConstJsonDocument(document));
}

// A side panel that only records what its host tells it.
class CStandInPanel : public Navigator::CFxSidePanel {
public:
    using CFxSidePanel::CFxSidePanel;
    void slotColorsUpdate(QColor colorBackground, QColor colorText) override
    {
        m_Colors.push_back({colorBackground, colorText});
    }
    std::vector<std::pair<QColor, QColor>> m_Colors;
};

class CStandInCreator : public Navigator::CCustomWidgetCreator {
public:
    Navigator::CFxSidePanel* create(const CWidgetBase::DeviceIPC& ptrLink, const QList<QVariant>& listArguments,
                                    const QString&, QWidget* pParent) const override
    {
        return new CStandInPanel(ptrLink, listArguments, pParent);
    }
};

// The list of a monitor jump to an FX screen, with or without stand-in
// panels.
inline Navigator::FxScreenJumpArgs FxArgs(int iId, int iSendId, const char* pszTemplate, bool bPanels,
                                          bool bDark = true)
{
    Navigator::FxScreenJumpArgs args;
    args.m_iId = iId;
    args.m_iSendId = iSendId;
    args.m_bDarkColours = bDark;
    args.m_qsPathTemplate = QString::fromLatin1(pszTemplate);
    args.m_qsMetersPath = QString::fromLatin1(Navigator::FxScreenJumpArgs::kMusicMetersPath);
    args.m_qsBackClass = QStringLiteral("CMusic_MonitorWidget");
    args.m_qsBackTitle = QStringLiteral("Monitor");
    if (bPanels) {
        args.m_ptrLeftCreator = std::make_shared<CStandInCreator>();
        args.m_ptrRightCreator = std::make_shared<CStandInCreator>();
    }
    args.m_qsMenuStyle = Navigator::FxScreenJumpArgs::MenuStyle();
    return args;
}

// The screen tests' kit on the recording link, with change notifications
// and the writes of the screen under test.
class FxScreenTest : public ScreenTestKit {
protected:
    void UseLink(SharedConstJsonDocument tree = nullptr) { m_pLink = &UseRecordingLink(std::move(tree)); }

    // A change notification as the link delivers it.
    void Change(const std::string& path, const std::string& valueJson)
    {
        const std::string json = R"({"path": ")" + path + R"(", "value": )" + valueJson + "}";
        const SharedJsonDocument document = CRecordingDeviceLink::ParseDocument(json);
        ASSERT_TRUE(document);
        m_pLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet, document);
        Drain();
    }

    // Every write since the last call, as compact texts.
    std::vector<std::string> Writes()
    {
        std::vector<std::string> writes;
        for (const auto& record : m_pLink->Sets())
            writes.push_back(record.text);
        m_pLink->ClearRecords();
        return writes;
    }

    // A host opened with stand-in panels and the inverted palette: the
    // panels at their places, told the inverted colours once, and the
    // screen painted on the inverted background.
    static void ExpectInvertedHostWithPanels(Navigator::CFxHostScreen* pScreen)
    {
        auto* pLeft = dynamic_cast<CStandInPanel*>(pScreen->GetLeftPanel());
        auto* pRight = dynamic_cast<CStandInPanel*>(pScreen->GetRightPanel());
        ASSERT_NE(pLeft, nullptr);
        ASSERT_NE(pRight, nullptr);
        EXPECT_EQ(pLeft->geometry(), QRect(0, 0, 90, 448));
        EXPECT_EQ(pRight->geometry(), QRect(704, 0, 96, 448));
        const std::pair<QColor, QColor> inverted{QColor(0xDD, 0xDD, 0xDD), QColor(63, 63, 63)};
        EXPECT_EQ(pLeft->m_Colors, (std::vector<std::pair<QColor, QColor>>{inverted}));
        EXPECT_EQ(pRight->m_Colors, (std::vector<std::pair<QColor, QColor>>{inverted}));
        EXPECT_EQ(pScreen->grab().toImage().pixelColor(400, 4), QColor(0xF5, 0xF5, 0xF5));
    }

    CRecordingDeviceLink* m_pLink = nullptr;
};

} // namespace quarna_test
