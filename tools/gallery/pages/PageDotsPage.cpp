// The page dots at the inputs screen's size (132 x 28) for a few page
// counts, and one wider.

#include "../CGalleryRegistry.h"

#include "widgets/CDotProgressIndicatorWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

using UI_Components::CDotProgressIndicatorWidget;

QWidget* MakePageDotsPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #202020; }"));
    auto* pLayout = new QGridLayout(pPage);
    struct Dots {
        const char* pszCaption;
        unsigned int uPages;
        unsigned int uCurrent;
        QSize size;
    };
    const Dots all[] = {
        {"no pages", 0, 0, {132, 28}},
        {"2 pages, second current", 2, 1, {132, 28}},
        {"10 pages, first current", 10, 0, {132, 28}},
        {"11 pages, last current", 11, 10, {132, 28}},
        {"4 pages, none current", 4, 4, {132, 28}},
        {"6 pages on 300 x 40", 6, 2, {300, 40}},
    };
    int nRow = 0;
    for (const Dots& dots : all) {
        auto* pDots = new CDotProgressIndicatorWidget(pPage);
        pDots->setFixedSize(dots.size);
        pDots->SetNbOfPages(dots.uPages);
        pDots->SetCurrentPage(dots.uCurrent);
        pLayout->addWidget(new QLabel(QString::fromLatin1(dots.pszCaption), pPage), nRow, 0);
        pLayout->addWidget(pDots, nRow, 1);
        ++nRow;
    }
    return pPage;
}

const bool s_pageDotsPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("page-dots"), QStringLiteral("Page dots"), &MakePageDotsPage);

} // namespace
