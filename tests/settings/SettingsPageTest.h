#pragma once

// A settings page on the recording device link under the settings sheet,
// and a parameter that records what the row feeds it.

#include "settings/CParamBase.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "CRecordingDeviceLink.h"
#include "devicelink/JsonDocumentMetaTypes.h"
#include "json/Json.h"
#include "json/JsonWriter.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QColor>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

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
