#include "shell/CTemplateWidget.h"

#include "shell/CQuarna_Properties.h"

#include <QPainter>
#include <QTextOption>

#include <utility>

namespace Navigator {

CTemplateWidget::CTemplateWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("Template", QSize(400, 300));
}

CTemplateWidget::~CTemplateWidget() = default;

bool CTemplateWidget::Init()
{
    return CWidgetBase::Init();
}

void CTemplateWidget::onSet(const JsonDocument& document)
{
    // A real screen reads what it watches from here.
    FindInDocument(document, GetRootPath());
}

void CTemplateWidget::paintEvent(QPaintEvent*)
{
    const CQuarna_Properties* pProperties = CQuarna_Properties::Instance();
    QPainter painter(this);
    painter.fillRect(rect(), pProperties->BackgroundColor());
    painter.setPen(pProperties->TextColor());
    painter.setFont(pProperties->Font());
    painter.drawText(QRectF(rect()), QStringLiteral("CTemplateWidget"), QTextOption());
}

} // namespace Navigator
