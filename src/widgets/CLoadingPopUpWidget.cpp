#include "widgets/CLoadingPopUpWidget.h"

#include <QLabel>

namespace UI_Components {

CLoadingPopUpWidget::CLoadingPopUpWidget(const QRect& rcGeometry, const QString& qsLabelStyleSheet, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(rcGeometry);
    m_pLabel = new QLabel(QStringLiteral("Please wait..."), this);
    m_pLabel->setGeometry(0, 0, rcGeometry.width(), rcGeometry.height());
    m_pLabel->setStyleSheet(qsLabelStyleSheet);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->show();
    show();
}

CLoadingPopUpWidget::~CLoadingPopUpWidget() = default;

} // namespace UI_Components
