// The strip menu button under each of its colour rules, with its marks,
// links, badge and checked look, and the mix button enabled, checked and
// disabled with short and long bus names.

#include "../CGalleryRegistry.h"

#include "widgets/CMixButtonWidget.h"
#include "widgets/CStripButtonMenuWidget.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

namespace {

using UI_Components::CMixButtonWidget;
using UI_Components::CStripButtonMenuWidget;

QWidget* MakeStripButtonsPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(740, 200);
    pPage->setStyleSheet(QStringLiteral("background-color: #0A0A0A;"));
    using Setup = std::function<void(CStripButtonMenuWidget&)>;
    const Setup strips[] = {
        [](auto& b) { b.SetFilled(true); b.SetColor(QStringLiteral("#00C000")); b.SetName(QStringLiteral("Drums")); },
        [](auto& b) {
            b.SetBadgeColor(QStringLiteral("#FF8000"));
            b.SetBadgeText(QStringLiteral("MY INPUT"));
        },
        [](auto& b) {
            b.SetOwnColor(QStringLiteral("#00A0FF"));
            b.SetTextColor(QStringLiteral("#000000"));
            b.SetEqOn(true);
            b.SetDynamicsOn(true);
        },
        [](auto& b) { b.SetOwnColor(QStringLiteral("#000000")); b.SetTalkInput(true); },
        [](auto& b) { b.SetColor(QStringLiteral("#C000C0")); b.SetLinkedRight(true); },
        [](auto& b) { b.SetLinkedLeft(true); b.SetSelected(true); },
        [](auto& b) { b.SetName(QStringLiteral("Backing vocals far left")); },
        [](auto& b) {
            b.SetOwnColor(QStringLiteral("#00A0FF"));
            b.SetBadgeText(QStringLiteral("HEADPHONES 2"));
            b.GetClickTarget()->setChecked(true);
        },
    };
    int x = 0;
    int iNumber = 1;
    for (const Setup& setup : strips) {
        auto* pButton = new CStripButtonMenuWidget(QRect(x, 10, 79, 70), 18, pPage);
        pButton->SetTopText(QString::number(iNumber++));
        pButton->SetName(QStringLiteral("Vox"));
        setup(*pButton);
        x += 85;
    }

    const struct {
        const char* pszName;
        const char* pszColour;
        bool bChecked;
        bool bEnabled;
    } mixes[] = {{"MIX", "#00A0FF", false, true},         {"Monitor wedge 3", "#FF8000", false, true},
                 {"A very long bus name", "#000000", false, true}, {"MIX", "#00A0FF", true, true},
                 {"Drums", "#00A0FF", false, false}};
    x = 0;
    for (const auto& m : mixes) {
        auto* pMix = new CMixButtonWidget(QRect(x, 110, 80, 70), 21, pPage);
        pMix->SetColor(QString::fromLatin1(m.pszColour));
        pMix->SetEqOn(true);
        pMix->SetDynamicsOn(x == 0);
        pMix->SetText(QString::fromUtf8(m.pszName));
        pMix->GetClickTarget()->setChecked(m.bChecked);
        pMix->GetClickTarget()->setEnabled(m.bEnabled);
        x += 90;
    }
    return pPage;
}

const bool s_stripButtonsPageRegistered = CGalleryRegistry::Add(QStringLiteral("strip_buttons"), QStringLiteral("Strip and mix buttons"),
                                                &MakeStripButtonsPage);

} // namespace
