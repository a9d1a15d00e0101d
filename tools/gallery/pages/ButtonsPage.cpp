// The id, spin and date push buttons in their usual states, and a button
// whose text the proxy style turns to read upward.

#include "../CGalleryRegistry.h"

#include "shell/CQuarna_Defs.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSpinDatePushButton.h"
#include "widgets/CSpinPushButton.h"
#include "widgets/QtPushButtonStyleProxy.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

using namespace UI_Components;

QWidget* MakeButtonsPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("QWidget { background-color: #202020; } QLabel { color: white; }"));
    auto* pLayout = new QGridLayout(pPage);
    int nRow = 0;
    const auto AddRow = [&](const QString& qsCaption, QWidget* pButton) {
        pButton->setFixedSize(160, 64);
        pLayout->addWidget(new QLabel(qsCaption, pPage), nRow, 0);
        pLayout->addWidget(pButton, nRow, 1);
        ++nRow;
    };

    auto* pIdle = new CPushButton_int(1, pPage, 800);
    pIdle->setText(QStringLiteral("Idle"));
    pIdle->setStyleSheet(g_pDefs->GetGreyButtonStyleSheet());
    AddRow(QStringLiteral("id button"), pIdle);

    auto* pDown = new CPushButton_int(2, pPage, 800);
    pDown->setText(QStringLiteral("Held"));
    pDown->setStyleSheet(g_pDefs->GetGreyButtonStyleSheet());
    pDown->setDown(true);
    AddRow(QStringLiteral("id button, held"), pDown);

    auto* pChecked = new CPushButton_int(3, pPage);
    pChecked->setText(QStringLiteral("On"));
    pChecked->setStyleSheet(g_pDefs->GetToggleButtonStyleSheet(false));
    pChecked->setCheckable(true);
    pChecked->setChecked(true);
    AddRow(QStringLiteral("checkable, checked"), pChecked);

    auto* pDisabled = new CPushButton_int(4, pPage);
    pDisabled->setText(QStringLiteral("Off"));
    pDisabled->setStyleSheet(g_pDefs->GetGreyButtonStyleSheet());
    pDisabled->setEnabled(false);
    AddRow(QStringLiteral("disabled"), pDisabled);

    auto* pSpin = new CSpinPushButton(5, 42, 0, 100, 1, pPage);
    pSpin->setStyleSheet(g_pDefs->GetValueButtonStyleSheet(0));
    AddRow(QStringLiteral("spin"), pSpin);

    auto* pSpinChecked = new CSpinPushButton(6, 7, 0, 10, 1, pPage);
    pSpinChecked->setStyleSheet(g_pDefs->GetValueButtonStyleSheet(0));
    pSpinChecked->setChecked(true);
    AddRow(QStringLiteral("spin, checked (arrow keys step)"), pSpinChecked);

    auto* pDate = new CSpinDatePushButton(7, QDate(2024, 2, 29), pPage);
    pDate->setStyleSheet(g_pDefs->GetValueButtonStyleSheet(0));
    AddRow(QStringLiteral("date"), pDate);

    // The proxy belongs to the page, so it outlives the button that uses it.
    auto* pProxy = new QtPushButtonStyleProxy(QPoint(0, 0), true, Qt::AlignCenter);
    pProxy->setParent(pPage);
    auto* pVertical = new QPushButton(QStringLiteral("INPUT 1"), pPage);
    pVertical->setStyle(pProxy);
    pVertical->setFixedSize(48, 160);
    pLayout->addWidget(new QLabel(QStringLiteral("text turned upward"), pPage), nRow, 0);
    pLayout->addWidget(pVertical, nRow, 1);
    return pPage;
}

const bool s_buttonsPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("buttons"), QStringLiteral("Id, spin and date buttons"), &MakeButtonsPage);

} // namespace
