#include "CGalleryWindow.h"

#include "CGalleryRegistry.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>

CGalleryWindow::CGalleryWindow(QWidget* pParent)
    : QWidget(pParent)
{
    setWindowTitle(QStringLiteral("quarna-gallery"));
    auto* pLayout = new QHBoxLayout(this);
    m_pList = new QListWidget(this);
    m_pList->setFixedWidth(180);
    m_pArea = new QScrollArea(this);
    m_pArea->setWidgetResizable(false);
    pLayout->addWidget(m_pList);
    pLayout->addWidget(m_pArea, 1);
    for (const auto& page : CGalleryRegistry::Pages())
        m_pList->addItem(page.qsTitle);
    connect(m_pList, &QListWidget::currentRowChanged, this, &CGalleryWindow::ShowPage);
    resize(1100, 700);
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
}

void CGalleryWindow::ShowPage(int nRow)
{
    const auto pages = CGalleryRegistry::Pages();
    if (nRow < 0 || nRow >= static_cast<int>(pages.size()))
        return;
    // The area deletes the page it showed before.
    m_pArea->setWidget(pages[static_cast<size_t>(nRow)].fnMake());
}
