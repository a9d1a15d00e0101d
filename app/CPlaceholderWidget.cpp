#include "CPlaceholderWidget.h"

#include "shell/CQuarna_Properties.h"

#include <QPainter>
#include <QTextOption>

#include <utility>

namespace Navigator {

CPlaceholderWidget::CPlaceholderWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QString qsScreen,
                                       QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent), m_qsScreen(std::move(qsScreen))
{
    SetupForm("Placeholder", QSize(800, 448));
}

CPlaceholderWidget::~CPlaceholderWidget() = default;

void CPlaceholderWidget::onSet(const JsonDocument&)
{
}

void CPlaceholderWidget::paintEvent(QPaintEvent*)
{
    const CQuarna_Properties* pProperties = CQuarna_Properties::Instance();
    QPainter painter(this);
    painter.fillRect(rect(), pProperties->BackgroundColor());
    painter.setPen(pProperties->TextColor());
    painter.setFont(pProperties->Font());
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    painter.drawText(QRectF(rect().adjusted(20, 20, -20, -20)),
                     tr("The screen %1 will stand here.").arg(m_qsScreen), option);
}

} // namespace Navigator
