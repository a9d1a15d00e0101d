// Pan knobs across the range and in their dimmed looks, and the pan pop-up
// open under one of them.

#include "../CGalleryRegistry.h"

#include "widgets/CPanPopUpWidget.h"
#include "widgets/CPanWidget.h"

#include <QApplication>
#include <QWidget>

namespace {

using UI_Components::CPanPopUpWidget;
using UI_Components::CPanWidget;

QWidget* MakePanPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(800, 480);
    pPage->setStyleSheet(QStringLiteral("background-color: #0A0A0A;"));
    const struct {
        int iPan;
        bool bInactive;
        bool bLinked;
    } knobs[] = {{-100, false, false}, {-25, false, false}, {0, false, false}, {60, false, false},
                 {100, false, false},  {-40, true, false},  {40, false, true}};
    int x = 0;
    for (const auto& k : knobs) {
        auto* pKnob = new CPanWidget(pPage, pPage);
        pKnob->move(x, 0);
        pKnob->SetPan(k.iPan);
        pKnob->SetInactive(k.bInactive);
        pKnob->SetLinked(k.bLinked, QStringLiteral("Drums"));
        x += 96;
    }
    // Open, it would close at the first press anywhere in the gallery.
    auto* pPopUp = new CPanPopUpWidget(QRect(96, 0, 88, 46), QStringLiteral("Vocals"), false, pPage);
    qApp->removeEventFilter(pPopUp);
    pPopUp->SetPan(-25);
    return pPage;
}

const bool s_panPageRegistered = CGalleryRegistry::Add(QStringLiteral("pan"), QStringLiteral("Pan knob and pop-up"), &MakePanPage);

} // namespace
