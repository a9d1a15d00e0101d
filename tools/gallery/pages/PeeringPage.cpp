// The peering chooser of an eight-channel group with its second half
// peered, and the peering group button unchecked and checked in each
// peering state.

#include "../CGalleryRegistry.h"

#include "widgets/CPeeringIOButtonWidget.h"
#include "widgets/CPeeringPopUpWidget.h"

#include <QApplication>
#include <QWidget>

namespace {

using UI_Components::CPeeringIOButtonWidget;
using UI_Components::CPeeringPopUpWidget;

QWidget* MakePeeringPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(920, 480);
    pPage->setObjectName(QStringLiteral("screen"));
    pPage->setAttribute(Qt::WA_StyledBackground);
    pPage->setStyleSheet(QStringLiteral("QWidget#screen { background-color: #0A0A0A; }"));

    qApp->removeEventFilter(new CPeeringPopUpWidget(QStringLiteral("DEV_A_ANALOG IN : PEERED INPUT CHANNELS"),
                                                    QRect(2, 3, 448, 337), 1, 8, 8, 12, 4, pPage));

    const char* const states[] = {"unchecked", "0 none", "1 connected", "2 error", "3 disconnected",
                                  "4 receiving", "5 warning", "6 RTP error"};
    for (int i = 0; i < 8; ++i) {
        const QRect rc(470 + 220 * (i % 2), 3 + 110 * (i / 2), 210, 100);
        auto* pButton = new CPeeringIOButtonWidget(i, QString::fromLatin1(states[i]), rc, pPage);
        if (i > 0) {
            pButton->SetState(i - 1);
            pButton->SetChecked(true);
        }
    }
    return pPage;
}

const bool s_peeringPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("peering"), QStringLiteral("Peering"), &MakePeeringPage);

} // namespace
