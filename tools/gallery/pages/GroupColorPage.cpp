// The group and colour choosers: a strip in group 3, a strip without group
// on a mixer that lists only three groups, and a bus colour.

#include "../CGalleryRegistry.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QWidget>

namespace {

using UI_Components::CColorPopUpWidget;
using UI_Components::CGroupPopUpWidget;

const QVector<QString> kNames{"DRUMS", "BASS", "GUITARS", "KEYS", "VOCALS", "BRASS", "FX", "AMBIENCE"};
const QVector<QString> kColors{"#E53935", "#43A047", "#1E88E5", "#FDD835",
                               "#8E24AA", "#00ACC1", "#FB8C00", "#6D4C41"};

// Each chooser sits at the top left of its own 520 x 300 host.
QWidget* Host(QWidget* pPage)
{
    auto* pHost = new QWidget(pPage);
    pHost->setFixedSize(520, 300);
    return pHost;
}

QWidget* MakeGroupColorPage()
{
    auto* pPage = new QWidget();
    pPage->setObjectName(QStringLiteral("screen"));
    pPage->setAttribute(Qt::WA_StyledBackground);
    pPage->setStyleSheet(QStringLiteral("QWidget#screen { background-color: #0A0A0A; }"));
    auto* pLayout = new QGridLayout(pPage);

    QWidget* pHost = Host(pPage);
    qApp->removeEventFilter(
        new CGroupPopUpWidget(QStringLiteral("IN 3"), 3, kNames, kColors, QRect(), pHost, 1));
    pLayout->addWidget(pHost, 0, 0);

    pHost = Host(pPage);
    qApp->removeEventFilter(new CGroupPopUpWidget(QStringLiteral("IN 4"), -1, kNames.mid(0, 3),
                                                  kColors.mid(0, 3), QRect(), pHost, 1));
    pLayout->addWidget(pHost, 0, 1);

    pHost = Host(pPage);
    qApp->removeEventFilter(
        new CColorPopUpWidget(QStringLiteral("MAIN"), QStringLiteral("#1E88E5"), kColors, QRect(), pHost, 0));
    pLayout->addWidget(pHost, 1, 0);
    return pPage;
}

const bool s_groupColorPageRegistered = CGalleryRegistry::Add(QStringLiteral("group-color"), QStringLiteral("Group and colour"),
                                                &MakeGroupColorPage);

} // namespace
