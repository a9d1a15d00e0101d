// The rotary encoder's overlay over a screen: one value, a volume at its
// minimum (minus infinity) and three values side by side.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "widgets/CRotaryButtonWidget.h"

#include "engine/CRotaryConfig.h"
#include "json/Json.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CControlValueInfo;
using Navigator::CRotaryConfig;

QWidget* MakeRotaryScreen(const std::shared_ptr<CGalleryDeviceLink>& ptrLink, const std::vector<CControlValueInfo>& values,
                    const std::string& title, int divider, const std::string& format, QWidget* pParent)
{
    auto* pScreen = new QWidget(pParent);
    pScreen->setFixedSize(800, 480);
    pScreen->setStyleSheet(QStringLiteral("background-color: #303840; color: #c0c0c0; font: 24px \"Arial\";"));
    // Something underneath, to show that the panel lets the screen through.
    auto* pLayout = new QVBoxLayout(pScreen);
    for (const char* text : {"IN 1    IN 2    IN 3    IN 4", "BUS A   BUS B   MAIN", "48 kHz   PTP locked"})
        pLayout->addWidget(new QLabel(QString::fromLatin1(text), pScreen));

    auto* pOverlay = new Navigator::CRotaryButtonWidget(ptrLink, {}, pScreen);
    pOverlay->setGeometry(0, 0, 800, 480);
    pOverlay->SetOverlayRect(QRect(30, 90, 740, 300));
    // Mode 2 has no inactivity time-out: the panel stays until a press.
    if (const SharedJsonDocument config =
            CRotaryConfig::MakeConfig(2, 1, values, CRotaryConfig::kOverlayOn, title, divider, format))
        pOverlay->Configure(false, "", *config);
    return pScreen;
}

QWidget* MakeRotaryOverlayPage()
{
    auto ptrLink = std::make_shared<CGalleryDeviceLink>(
        R"({"path":"$","value":{"out":{"attenuation":-125},"main":{"volume":-1445},)"
        R"("eq":{"freq":1000,"gain":-35,"q":7}}})");
    auto* pPage = new QWidget();
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->addWidget(MakeRotaryScreen(ptrLink, {CControlValueInfo("$.out", "attenuation", -960, 0, 5, 0, 0, false, 1)},
                                  "Speaker A", 10, "%-2.1f dB", pPage));
    pLayout->addWidget(MakeRotaryScreen(ptrLink, {CControlValueInfo("$.main", "volume", -1445, 60, 5, 0, 0, false, 1)},
                                  "Main volume", 10, "%-2.1f", pPage));
    pLayout->addWidget(MakeRotaryScreen(ptrLink,
                                  {CControlValueInfo("$.eq", "freq", 20, 20000, 1, 1000, 1000, false, 1.0293),
                                   CControlValueInfo("$.eq", "gain", -150, 150, 5, 0, 0, true, 1),
                                   CControlValueInfo("$.eq", "q", 1, 100, 1, 7, 7, false, 1)},
                                  "EQ band 2", 1, "%i", pPage));
    return pPage;
}

const bool s_rotaryOverlayPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("rotary-overlay"), QStringLiteral("Rotary encoder overlay"), &MakeRotaryOverlayPage);

} // namespace
