// The multi-choice button on a settings screen: label and short label, a
// disabled one, and its choices pop-up open with the lift showing; then a
// list as long as the time-zone row's.

#include "../CGalleryRegistry.h"

#include "shell/CQuarna_Defs.h"
#include "widgets/CMultiChoiceWidget.h"

#include <QLabel>
#include <QTimeZone>
#include <QWidget>

namespace {

using UI_Components::CMultiChoiceWidget;
using Item = UI_Components::CMultiChoiceWidget_Item;

QWidget* MakeScreen()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(800, 480);
    pPage->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    pPage->setAttribute(Qt::WA_StyledBackground);
    pPage->setObjectName(QStringLiteral("screen"));
    pPage->setStyleSheet(pPage->styleSheet() + QStringLiteral("QWidget#screen { background-color: #e0e0e0; }"));
    return pPage;
}

CMultiChoiceWidget* AddButton(QWidget* pPage, const QString& qsCaption, QPoint pos, const QVector<Item>& items,
                              int iValue, bool bDisabled = false)
{
    auto* pLabel = new QLabel(qsCaption, pPage);
    pLabel->setGeometry(pos.x(), pos.y() - 24, 250, 24);
    auto* pButton =
        new CMultiChoiceWidget(0, items, g_pDefs->GetMultiChoiceStyleSheet(250), bDisabled, pPage);
    pButton->setGeometry(pos.x(), pos.y(), 250, 60);
    pButton->SetValue(iValue, true);
    return pButton;
}

QWidget* MakeMultiChoicePage()
{
    QWidget* pPage = MakeScreen();
    const QVector<Item> rates = {
        Item(QStringLiteral("44.1 kHz"), QStringLiteral("44.1"), 44100),
        Item(QStringLiteral("48 kHz"), QStringLiteral("48"), 48000),
        Item(QStringLiteral("88.2 kHz"), QStringLiteral("88.2"), 88200),
        Item(QStringLiteral("96 kHz"), QStringLiteral("96"), 96000),
        Item(QStringLiteral("176.4 kHz (not with this clock)"), QStringLiteral("176.4"), 176400,
                 Item::Flag_Disabled),
        Item(QStringLiteral("192 kHz"), QStringLiteral("192"), 192000),
        Item(QStringLiteral("384 kHz"), QStringLiteral("384"), 384000, Item::Flag_Hidden),
        Item(QStringLiteral("Follow the network"), QStringLiteral("Net"), 1),
        Item(QStringLiteral("Follow word clock"), QStringLiteral("WCK"), 2),
        Item(QStringLiteral("Follow the AES input"), QStringLiteral("AES"), 3),
    };
    AddButton(pPage, QStringLiteral("Label fits"), {20, 40}, rates, 48000);
    AddButton(pPage, QStringLiteral("Short label (label too wide)"), {20, 150},
              {Item(QStringLiteral("Follow the AES input of slot 2"), QStringLiteral("AES 2"), 1)}, 1);
    AddButton(pPage, QStringLiteral("Disabled"), {20, 260}, rates, 96000, true);
    // Near the right edge and low: the list grows upwards, pulled left.
    CMultiChoiceWidget* pOpen =
        AddButton(pPage, QStringLiteral("Open: lift, checked row second"), {520, 380}, rates, 192000);
    pOpen->slotClicked();
    return pPage;
}

QWidget* MakeTimeZonesPage()
{
    QWidget* pPage = MakeScreen();
    QVector<Item> zones;
    const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    for (int i = 0; i < ids.size(); ++i) {
        const QString qsId = QString::fromLatin1(ids.at(i));
        zones.push_back(Item(qsId, qsId.section(QLatin1Char('/'), -1), i));
    }
    CMultiChoiceWidget* pButton =
        AddButton(pPage, QStringLiteral("%1 time zones").arg(zones.size()), {20, 60}, zones,
                  std::max(0, static_cast<int>(ids.indexOf("Europe/Paris"))));
    pButton->slotClicked();
    return pPage;
}

const bool s_multiChoicePageRegistered = CGalleryRegistry::Add(QStringLiteral("multi-choice"),
                                                QStringLiteral("Multi-choice button and pop-up"), &MakeMultiChoicePage);
const bool s_registeredZones = CGalleryRegistry::Add(QStringLiteral("multi-choice-timezones"),
                                                     QStringLiteral("Multi-choice, time-zone list"), &MakeTimeZonesPage);

} // namespace
