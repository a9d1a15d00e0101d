#pragma once

// The monitor row widgets' test kit: a host screen at 800 x 480 under the
// standard look, strips set up as the strips area sets them up, the
// model's objects handed over as JSON text, and a record of every write.

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"

#include "json/Json.h"
#include "shell/CQuarnaMusic_Defs.h"

#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

using namespace Navigator::Music_MonitorWidget_private;
using oem_ui_process::music_engine::CChangeSet;
using EButton = CStripWidgetBase::EButton;

inline const std::string kStrip4 = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==4)][0]";
inline const std::string kSend4 = kStrip4 + ".sends[?(@.id==3)][0]";

inline std::string StripPathOf(int id)
{
    return "$._oem_ui_process_engine.music.mixer.strips[?(@.id==" + std::to_string(id) + ")][0]";
}

inline std::string InputPathOf(int id)
{
    return "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==" + std::to_string(id) + ")][0]";
}

using namespace Navigator::Music_MonitorWidget_private;
using oem_ui_process::music_engine::CChangeSet;
using EButton = CStripWidgetBase::EButton;


inline SharedJsonDocument Parse(const std::string& text)
{
    auto ptr = NewJsonDocument();
    ptr->Parse(text.c_str());
    EXPECT_FALSE(ptr->HasParseError()) << text;
    return ptr;
}

inline std::string ToText(const JsonValue& value)
{
    JsonStringBuffer buffer;
    rapidjson::Writer<JsonStringBuffer, JsonEncoding, JsonEncoding, MemoryPoolAllocator> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Every write of a widget, as "path|name|value" with the value's JSON type
// visible (true, 4, "text").
struct Writes {
    explicit Writes(CStripWidgetBase* pWidget)
    {
        using Base = CStripWidgetBase;
        QObject::connect(pWidget,
                         qOverload<const std::string&, const std::string&, bool>(&Base::signalSetValue_AbsolutePath),
                         [this](const std::string& p, const std::string& n, bool b) {
                             list.push_back(p + "|" + n + "|" + (b ? "true" : "false"));
                         });
        QObject::connect(pWidget,
                         qOverload<const std::string&, const std::string&, int>(&Base::signalSetValue_AbsolutePath),
                         [this](const std::string& p, const std::string& n, int i) {
                             list.push_back(p + "|" + n + "|" + std::to_string(i));
                         });
        QObject::connect(pWidget,
                         qOverload<const std::string&, const std::string&, const std::string&>(
                             &Base::signalSetValue_AbsolutePath),
                         [this](const std::string& p, const std::string& n, const std::string& s) {
                             list.push_back(p + "|" + n + "|\"" + s + "\"");
                         });
        QObject::connect(pWidget, qOverload<const std::string&, const JsonValue&>(&Base::signalSetValue_AbsolutePath),
                         [this](const std::string& p, const JsonValue& v) { list.push_back(p + "|" + ToText(v)); });
        QObject::connect(pWidget, &Base::signalConfigure_RotaryButton,
                         [this](SharedJsonDocument ptr) { rotary.push_back(ToText(*ptr)); });
    }
    std::vector<std::string> list;
    std::vector<std::string> rotary;
};

// Every request of a widget to the strips area or the screen other than a
// write: "eq 4", "dynamics 4", "reverb 3", "dynamics bus", "bus 7",
// "group 4 strip", "color 3 link", "jump <class> <arguments>".
struct Requests {
    explicit Requests(CStripWidgetBase* pWidget)
    {
        using Base = CStripWidgetBase;
        const auto add = [this](const std::string& text) { list.push_back(text); };
        QObject::connect(pWidget, &Base::signalShowStripEq, [add](int id) { add("eq " + std::to_string(id)); });
        QObject::connect(pWidget, &Base::signalShowStripDynamics,
                         [add](int id) { add("dynamics " + std::to_string(id)); });
        QObject::connect(pWidget, &Base::signalEditReverb, [add](int id) { add("reverb " + std::to_string(id)); });
        QObject::connect(pWidget, &Base::signalEditDynamics, [add] { add("dynamics bus"); });
        QObject::connect(pWidget, &Base::signalSetSendId, [add](int id) { add("bus " + std::to_string(id)); });
        const auto chooser = [add](const char* pszName) {
            return [add, pszName](int id, bool bStrip, bool bLink) {
                add(std::string(pszName) + " " + std::to_string(id) + (bStrip ? " strip" : "") + (bLink ? " link" : ""));
            };
        };
        QObject::connect(pWidget, &Base::signalOpenGroupPopUp, chooser("group"));
        QObject::connect(pWidget, &Base::signalOpenColorPopUp, chooser("color"));
        QObject::connect(pWidget, &Base::signalNavigator_Jump, [add](CWidgetInfo info) {
            std::string text = "jump " + info.m_qsClassName.toStdString();
            for (const QVariant& argument : info.m_listArguments)
                text += " " + argument.toString().toStdString();
            add(text);
        });
    }
    std::vector<std::string> list;
};

class RowWidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    }

    void SetUp() override
    {
        m_Screen.resize(800, 480);
        m_Screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Screen));
    }

    // A strip as the strips area sets it up, showing bus 3 of type 1.
    CStripWidget* MakeStrip(int id, int type, int mode = 0, int x = 0)
    {
        auto* pStrip = new CStripWidget(id, type, &m_Screen, &m_Screen);
        Place(pStrip, mode, x);
        return pStrip;
    }

    void Place(CStripWidgetBase* pWidget, int mode, int x)
    {
        pWidget->setGeometry(x, 0, CStripWidgetBase::kWidth, CStripWidgetBase::kHeight);
        pWidget->SetSendId(3);
        pWidget->SetSendType(1);
        pWidget->SetDisplayMode(mode);
        pWidget->show();
    }

    static void Strip(CStripWidget* pStrip, const std::string& relPath, const std::string& json,
                      CChangeSet* pChanges = nullptr)
    {
        CChangeSet changes;
        auto ptr = Parse(json);
        pStrip->UpdateStrip(relPath, *ptr, pChanges ? *pChanges : changes);
    }

    static void Input(CStripWidget* pStrip, const std::string& relPath, const std::string& json,
                      CChangeSet* pChanges = nullptr)
    {
        CChangeSet changes;
        auto ptr = Parse(json);
        pStrip->UpdateInput(relPath, *ptr, pChanges ? *pChanges : changes);
    }

    QWidget m_Screen;
};

// Two strips of a type linked (3 and 4 unless told), shown as one.
struct LinkFixture {
    LinkFixture(int type, int mode, int x = 0, int firstId = 3)
    {
        left.reset(new CStripWidget(firstId, type, &host, &host));
        right.reset(new CStripWidget(firstId + 1, type, &host, &host));
        link.reset(new CLinkWidget(firstId, type, &host, &host));
        for (CStripWidgetBase* p : {static_cast<CStripWidgetBase*>(left.get()),
                                    static_cast<CStripWidgetBase*>(right.get()),
                                    static_cast<CStripWidgetBase*>(link.get())}) {
            p->SetSendId(3);
            p->SetSendType(1);
            p->SetDisplayMode(mode);
        }
        link->setGeometry(x, 0, 88, 448);
        left->SetDisplayNumber(2);
        right->SetDisplayNumber(3);
    }
    QWidget host;
    std::unique_ptr<CStripWidget> left;
    std::unique_ptr<CStripWidget> right;
    std::unique_ptr<CLinkWidget> link;
};

} // namespace quarna_test
