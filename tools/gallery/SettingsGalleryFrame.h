#pragma once

// A settings page for a gallery page: an 800-px frame under the settings
// sheet holding an empty page on a gallery link with a fixed device tree.
// The style holders read the application sheet only: the constructor has
// the settings sheet fill the ones named, which keep those values once the
// standard sheet is back.

#include "CGalleryDeviceLink.h"

#include "settings/CClassParam_properties.h"
#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

class CSettingsGalleryFrame {
public:
    // pszConfig is the configuration document {"path": "$", "value": ...}.
    CSettingsGalleryFrame(const char* pszConfig, std::initializer_list<const char*> rowClasses,
                          std::initializer_list<const char*> paramClasses = {})
    {
        const QString qsStandard = qApp->styleSheet();
        qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
        for (const char* pszClass : rowClasses)
            Navigator::SettingsRows::CClassRow_Properties::Instance(QString::fromLatin1(pszClass));
        for (const char* pszClass : paramClasses)
            Navigator::SettingsRows::CClassParam_properties::Instance(QString::fromLatin1(pszClass));
        qApp->setStyleSheet(qsStandard);

        m_pFrame = new QWidget();
        m_pFrame->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
        m_pFrame->setFixedWidth(800);
        m_pPage = Navigator::SettingsRows::CreateSettingsRowsPage(std::make_shared<CGalleryDeviceLink>(pszConfig), {},
                                                                  m_pFrame);
        m_pPage->resize(800, 480);
    }

    Navigator::SettingsRows::CSettingsRowsWidget_Impl* Page() const { return m_pPage; }

    // Initialises the page (values and layout) and fits the frame to it.
    QWidget* Finish()
    {
        m_pPage->Init();
        auto* pLayout = new QVBoxLayout(m_pFrame);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(m_pPage);
        m_pFrame->setFixedHeight(m_pPage->height());
        return m_pFrame;
    }

private:
    QWidget* m_pFrame;
    Navigator::SettingsRows::CSettingsRowsWidget_Impl* m_pPage;
};
