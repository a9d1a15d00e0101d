// The menu pop-up on the 800 x 480 screen in three of its placements: above
// and left-aligned with its MENU button (two columns, the second shifted),
// above and right-aligned near the right edge (a checked and a grey entry),
// and left of a button near the top right corner.

#include "../CGalleryRegistry.h"

#include "widgets/CMenuPopUpWidget.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace {

using UI_Components::CMenuPopUpWidget;
using UI_Components::MenuEntry;

QRect AddOpener(QWidget* pPage, const QRect& rc)
{
    auto* pButton = new QPushButton(QStringLiteral("MENU"), pPage);
    pButton->setGeometry(rc);
    pButton->setStyleSheet(QStringLiteral("QPushButton {font: 18px \"Arial\"; color: #FFFFFF;"
                                          " background-color: #282828; border: 2px solid #A9A9A9;"
                                          " border-radius: 4px;}"));
    return rc;
}

CMenuPopUpWidget* Open(QWidget* pPage, const QVector<MenuEntry>& entries, const QRect& rcOpener)
{
    auto* pMenu = new CMenuPopUpWidget(entries, rcOpener, rcOpener, pPage);
    // Open, it would close at the first press anywhere in the gallery.
    qApp->removeEventFilter(pMenu);
    return pMenu;
}

QWidget* MakeMenuPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(800, 480);
    pPage->setObjectName(QStringLiteral("screen"));
    pPage->setAttribute(Qt::WA_StyledBackground);
    pPage->setStyleSheet(QStringLiteral("QWidget#screen { background-color: #0A0A0A; }"));

    const QRect rcLeft = AddOpener(pPage, QRect(20, 400, 79, 70));
    CMenuPopUpWidget* pMain = Open(pPage,
                                   {MenuEntry(QStringLiteral("SNAPSHOTS"), 1, {0, 0}, false, true),
                                    MenuEntry(QStringLiteral("SETTINGS"), 2, {0, 1}, false, true),
                                    MenuEntry(QStringLiteral("FINE PRECISION"), 3, {1, 0}, true, true),
                                    MenuEntry(QStringLiteral("RESET ARRANGEMENT"), 4, {1, 1}, false, true)},
                                   rcLeft);
    pMain->ShiftColumn(1, 10);

    const QRect rcRight = AddOpener(pPage, QRect(640, 400, 79, 70));
    Open(pPage,
         {MenuEntry(QStringLiteral("GROUP"), 10, {0, 0}, false, true),
          MenuEntry(QStringLiteral("COLOR"), 11, {0, 1}, false, true),
          MenuEntry(QStringLiteral("LINK"), 12, {0, 2}, true, true),
          MenuEntry(QStringLiteral("UNLINK"), 13, {0, 3}, false, false)},
         rcRight);

    const QRect rcTop = AddOpener(pPage, QRect(640, 20, 79, 70));
    Open(pPage,
         {MenuEntry(QStringLiteral("COMPRESSOR"), 20, {0, 0}, true, true),
          MenuEntry(QStringLiteral("GATE"), 21, {0, 1}, false, true)},
         rcTop);
    return pPage;
}

const bool s_menuPageRegistered = CGalleryRegistry::Add(QStringLiteral("menus"), QStringLiteral("Menus"), &MakeMenuPage);

} // namespace
