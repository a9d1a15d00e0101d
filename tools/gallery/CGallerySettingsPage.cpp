#include "CGallerySettingsPage.h"

#include "CGalleryDeviceLink.h"

#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QVBoxLayout>

#include <memory>

QWidget* MakeGallerySettingsPage(std::initializer_list<const char*> rowClasses, const char* pszConfig,
                                 const GallerySettingsPageStep& fill, const GallerySettingsPageStep& after)
{
    // The holders keep these values once the standard sheet is back, which
    // has no row blocks.
    const QString qsStandard = qApp->styleSheet();
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    for (const char* pszClass : rowClasses)
        Navigator::SettingsRows::CClassRow_Properties::Instance(QString::fromLatin1(pszClass));
    qApp->setStyleSheet(qsStandard);

    auto* pFrame = new QWidget();
    pFrame->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    pFrame->setFixedWidth(800);
    auto* pLayout = new QVBoxLayout(pFrame);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pPage = Navigator::SettingsRows::CreateSettingsRowsPage(std::make_shared<CGalleryDeviceLink>(pszConfig), {},
                                                                  pFrame);
    pPage->resize(800, 480);
    if (fill)
        fill(pPage);
    pPage->Init();
    if (after)
        after(pPage);
    pLayout->addWidget(pPage);
    pFrame->setFixedHeight(pPage->height());
    return pFrame;
}
