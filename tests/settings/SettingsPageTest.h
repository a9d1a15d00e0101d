#pragma once

// A settings page on the recording device link under the settings sheet,
// a parameter that records what the row feeds it, touches, and answers to
// the confirmation box.

#include "settings/CParamBase.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "CRecordingDeviceLink.h"
#include "devicelink/JsonDocumentMetaTypes.h"
#include "json/Json.h"
#include "json/JsonWriter.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "widgets/CSettingsMessageBox.h"

#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

inline void Send(QWidget* pWidget, QEvent::Type type, QPoint pos)
{
    QMouseEvent event(type, pos, pWidget->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

inline void Tap(QWidget* pWidget, QPoint press, QPoint release)
{
    Send(pWidget, QEvent::MouseButtonPress, press);
    Send(pWidget, QEvent::MouseButtonRelease, release);
}

// Answers the settings box from inside its own loop.
inline void AnswerBoxLater(QMessageBox::StandardButton answer, int* pAsked)
{
    QTimer::singleShot(0, qApp, [answer, pAsked] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pBox = qobject_cast<QMessageBox*>(pWidget);
            if (pBox && pWidget->objectName() == QLatin1String(UI_Components::CSettingsMessageBox::kObjectName) &&
                pWidget->isVisible()) {
                ++*pAsked;
                pBox->button(answer)->click();
                return;
            }
        }
        ADD_FAILURE() << "no box open";
    });
}

// Offers every signal a parameter may carry, one overload the page has no
// slot for, and records the values and touches it receives.
class CTestParam : public QPushButton, public Navigator::SettingsRows::CParamBase {
    Q_OBJECT

public:
    CTestParam(const QString& qsPath, const QString& qsValueName, bool bWholeChange = false,
               const QString& qsStyleSheet = QString())
        : QPushButton(nullptr),
          CParamBase(this, qsPath, qsValueName, QStringLiteral("Label"), qsStyleSheet, bWholeChange)
    {
        resize(96, 48);
    }

    void setValue(const JsonValue& jsValue) override { m_vecValues.push_back(JsonToString(jsValue)); }
    void onSet(const JsonDocument& document) override { m_vecWholeChanges.push_back(JsonToString(document)); }
    void click() override { ++m_iClicks; }

    std::vector<std::string> m_vecValues;
    std::vector<std::string> m_vecWholeChanges;
    int m_iClicks = 0;

signals:
    void signalSetParam(QString, QString, bool);
    void signalSetParam(QString, QString, QString);
    void signalSetParam(QString, QString, int);
    void signalSetParam(QString, QString, double);
    void signalSetParam(QString, SharedJsonDocument);
    void signalSetParam(QString, QString, QColor);
    void signalCommand(QString);
    void signalNavigatorBack();
    void signalConfigure_RotaryButton(SharedJsonDocument);
};

class SettingsPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    }

    void SetUp() override
    {
        m_link->SetConfigFixture(CRecordingDeviceLink::ParseDocument(
            R"({"actions":{"mute":false},"net":{"name":"box","dhcp":true,"state":"up"},"list":[1,2]})"));
        m_page.reset(Navigator::SettingsRows::CreateSettingsRowsPage(m_link, {}, nullptr));
        m_page->resize(800, 480);
        // Hidden widgets get their resize events only when shown; rows lay
        // out their contents on resize.
        m_page->show();
    }

    std::vector<std::string> SetTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& record : m_link->Sets())
            texts.push_back(record.text);
        return texts;
    }

    std::shared_ptr<CRecordingDeviceLink> m_link = std::make_shared<CRecordingDeviceLink>();
    std::unique_ptr<Navigator::SettingsRows::CSettingsRowsWidget_Impl> m_page;
};

} // namespace quarna_test
