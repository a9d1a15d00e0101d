#pragma once

// What the dynamics and reverb screen tests share: taps by mouse and by
// touch delivered through the window, the argument lists the monitor's
// jumps carry, stand-in side panels that record what their host tells
// them, and JSON texts in one comparable form.

#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxSidePanel.h"
#include "screens/FxScreenJumpArgs.h"

#include "json/JsonParse.h"
#include "json/JsonWriter.h"

#include <QColor>
#include <QCoreApplication>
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

} // namespace quarna_test
