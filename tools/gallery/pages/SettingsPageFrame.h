#pragma once

// The gallery's frame for settings rows: a settings page under the settings
// look, 800 px wide, on a fixed device configuration, as tall as its rows.

#include "../CGalleryDeviceLink.h"

#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace gallery {

// The row holders read the application sheet only: they take the settings
// values now and keep them once the standard sheet is back, which has no
// row blocks.
inline void TakeSettingsRowStyles(std::initializer_list<const char*> rowClasses)
{
    const QString qsStandard = qApp->styleSheet();
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    for (const char* pszClass : rowClasses)
        Navigator::SettingsRows::CClassRow_Properties::Instance(QString::fromLatin1(pszClass));
    qApp->setStyleSheet(qsStandard);
}

// strConfig is the configuration document {"path": "$", "value": ...}. fill
// adds the rows; the page then wakes up (the configuration through every
// row) and lays itself out.
inline QWidget* MakeSettingsPageFrame(const std::string& strConfig,
                                      const std::function<void(Navigator::SettingsRows::CSettingsRowsWidget_Impl*)>& fill)
{
    auto* pFrame = new QWidget();
    pFrame->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    pFrame->setFixedWidth(800);
    auto* pLayout = new QVBoxLayout(pFrame);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pPage = Navigator::SettingsRows::CreateSettingsRowsPage(std::make_shared<CGalleryDeviceLink>(strConfig), {},
                                                                  pFrame);
    pPage->resize(800, 480);
    fill(pPage);
    pPage->Init();
    pLayout->addWidget(pPage);
    pFrame->setFixedHeight(pPage->height());
    return pFrame;
}

} // namespace gallery
