// The "Please wait..." panel as the main window shows it: 533 x 160,
// centred on the 800 x 480 screen.

#include "../CGalleryRegistry.h"

#include "shell/CQuarna_Defs.h"
#include "widgets/CLoadingPopUpWidget.h"

#include <QWidget>

namespace {

QWidget* MakeLoadingPanelPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(800, 480);
    pPage->setStyleSheet(QStringLiteral("QWidget#screen { background-color: #0A0A0A; }"));
    pPage->setObjectName(QStringLiteral("screen"));
    pPage->setAttribute(Qt::WA_StyledBackground);
    new UI_Components::CLoadingPopUpWidget(QRect(400 - 266, 240 - 80, 533, 160), g_pDefs->GetLoadingPopUpStyleSheet(),
                                           pPage);
    return pPage;
}

const bool s_loadingPanelPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("loading-panel"), QStringLiteral("Loading panel"), &MakeLoadingPanelPage);

} // namespace
