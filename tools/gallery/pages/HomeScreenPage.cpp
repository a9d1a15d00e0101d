// The settings side's home page as the music mission shows it: missions,
// settings, logs and peering, the centre square left empty.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "screens/CQuarna_HomeWidget.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

QWidget* MakeHomeScreenPage()
{
    auto* pPage = new QWidget();
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->setContentsMargins(0, 0, 0, 0);
    const auto link = std::make_shared<CGalleryDeviceLink>(std::string());
    auto* pHome = new Navigator::CQuarna_HomeWidget(link, {}, pPage);
    pHome->setFixedSize(800, 448);
    pLayout->addWidget(pHome);
    return pPage;
}

const bool s_homeScreenPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("home-screen"), QStringLiteral("Home screen"), &MakeHomeScreenPage);

} // namespace
